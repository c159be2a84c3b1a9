/*
 * Starts the helper on a new thread, falling back to running it here when no thread can be
 * created, then runs own() and keeps calling look() until the helper's flag is set.
 */
#include "reduction/core/beside_helper.h"

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

namespace brontevaskil::reduction_detail {

void RunBesideHelper(const std::function<void(bool onItsOwnThread)>& helper, const std::function<void()>& own,
                     const std::function<void()>& look) {
  std::atomic<bool> helperDone{false};
  std::thread thread;
  try {
    thread = std::thread([&] {
      helper(true);
      helperDone.store(true);
    });
  } catch (const std::system_error&) {
    helper(false);
    helperDone.store(true);
  }
  own();
  while (!helperDone.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    look();
  }
  if (thread.joinable()) thread.join();
}

}  // namespace brontevaskil::reduction_detail
