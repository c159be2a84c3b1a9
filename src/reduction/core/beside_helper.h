// Two pieces of a search at once, one on a helper thread: the searches of the optimising pass
// use both cores this way. Only the calling thread talks to the host (progress, stop requests).
#pragma once

#include <functional>

namespace brontevaskil::reduction_detail {

// Runs helper(true) on a thread of its own beside own() on this one, then calls look() every
// 10 ms until the helper is done, so that a stop request still reaches it. With no second
// thread to be had, helper(false) runs first on this thread, then own(): the same work one
// piece after the other, so that a result never depends on the thread it was found on.
void RunBesideHelper(const std::function<void(bool onItsOwnThread)>& helper, const std::function<void()>& own,
                     const std::function<void()>& look);

}  // namespace brontevaskil::reduction_detail
