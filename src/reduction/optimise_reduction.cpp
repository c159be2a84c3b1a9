#include "reduction/optimise_reduction.h"

#include "reduction/core/set_up_stop.h"
#include "reduction/search/optimise_pass.h"

namespace brontevaskil {

using reduction_detail::ForEachInStretches;
using reduction_detail::NotRun;
using reduction_detail::OptimisePass;
using reduction_detail::Stopped;
using reduction_detail::Unchanged;

OptimiseResult OptimiseReduction(const OptimiseInputs& in) {
  if (in.options.exact || in.reduced.count() == 0 || in.count == 0) return Unchanged(in);
  if (in.k < kMinK || in.k > kMaxK || in.v < in.k || in.v > 128 ||
      static_cast<size_t>(in.v) != in.numberList.size() || in.count > in.conditioned.count() ||
      in.conditioned.width() != in.k || in.reduced.width() != in.k)
    return Unchanged(in, NotRun("la base no corresponde a las tablas"));
  bool valid = true;
  const bool checked = ForEachInStretches(1, int64_t{in.count} + 1, in.progress, [&](int64_t b) {
    int previous = 0;
    for (int p = 0; p < in.k; ++p) {
      const int position = in.conditioned.bet(static_cast<int32_t>(b))[p];
      valid = valid && position > previous && position <= in.v;
      previous = position;
    }
  });
  if (!checked) return Stopped(in);
  if (!valid) return Unchanged(in, NotRun("una apuesta condicionada no es válida"));
  return in.v <= 64 ? OptimisePass<uint64_t>(in).run() : OptimisePass<Mask128>(in).run();
}

}  // namespace brontevaskil
