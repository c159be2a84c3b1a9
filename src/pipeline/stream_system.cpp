#include "pipeline/stream_system.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "filters/apply_filters.h"
#include "model/bet_table.h"

namespace brontevaskil {

namespace {

// Maps one block's progress (0..100 as the filters report it) onto the share of the whole
// system that block stands for.
class BlockProgress final : public ProgressReporter {
 public:
  explicit BlockProgress(ProgressReporter& outer) : outer_(outer) {}
  void setSpan(double from, double to) {
    from_ = from;
    to_ = to;
  }
  void setProgress(int percent) override {
    outer_.setProgress(static_cast<int>(from_ + (to_ - from_) * percent / 100.0));
  }
  void setCaption(const std::string& text) override { outer_.setCaption(text); }
  bool checkpoint() override { return outer_.checkpoint(); }
  bool stopPending() override { return outer_.stopPending(); }

 private:
  ProgressReporter& outer_;
  double from_ = 0;
  double to_ = 100;
};

// The k-subsets of 1..v in lexicographic order, a block at a time.
class SubsetCursor {
 public:
  SubsetCursor(int v, int k) : v_(v), k_(k) {
    for (int i = 0; i < k; ++i) c_[i] = static_cast<uint8_t>(i + 1);
  }
  bool done() const { return done_; }
  // Writes up to `max` subsets into `out` (k bytes each); returns how many.
  int32_t fill(uint8_t* out, int32_t max) {
    int32_t n = 0;
    while (n < max && !done_) {
      uint8_t* bet = out + static_cast<size_t>(n) * k_;
      for (int i = 0; i < k_; ++i) bet[i] = c_[i];  // a plain loop: a library copy call per bet costs more
      ++n;
      advance();
    }
    return n;
  }

 private:
  void advance() {
    int i = k_ - 1;
    while (i >= 0 && c_[i] == v_ - (k_ - 1 - i)) --i;
    if (i < 0) {
      done_ = true;
      return;
    }
    ++c_[static_cast<size_t>(i)];
    for (int j = i + 1; j < k_; ++j) c_[j] = static_cast<uint8_t>(c_[j - 1] + 1);
  }

  int v_;
  int k_;
  std::array<uint8_t, kMaxK> c_{};
  bool done_ = false;
};

constexpr int32_t kGenerationYield = 2000;  // generation yields every 2000 bets

}  // namespace

uint64_t ExactCombinationCount(int v, int k) {
  if (k < 0 || v < 0 || k > v) return 0;
  k = std::min(k, v - k);
  // C(v-k+i, i) step by step; dividing by the common factor first keeps every step exact
  uint64_t c = 1;
  for (int i = 1; i <= k; ++i) {
    const uint64_t g = std::gcd(c, static_cast<uint64_t>(i));
    const uint64_t factor = static_cast<uint64_t>(v - k + i) / (static_cast<uint64_t>(i) / g);
    if (__builtin_mul_overflow(c / g, factor, &c)) return 0;
  }
  return c;
}

StreamResult StreamFilteredSystem(const StreamRequest& request) {
  StreamResult result;
  const int v = request.base.markedCount();
  const int k = request.base.k;
  if (k < kMinK || k > kMaxK || v < k) return result;
  result.initialCount = ExactCombinationCount(v, k);
  if (result.initialCount == 0) {
    result.ending = StreamEnding::Failed;
    result.error = "el sistema completo no cabe en 64 bits";
    return result;
  }

  const std::vector<uint8_t> numbers = request.base.numberList();
  const int32_t blockSize = std::max<int32_t>(kGenerationYield, request.blockSize);
  FilterSettings filters = request.filters;
  BetTable block(k, BetCoding::Index);
  std::string error;
  if (!block.allocate(static_cast<int32_t>(std::min<uint64_t>(blockSize, result.initialCount)), k, &error)) {
    result.ending = StreamEnding::Failed;
    result.error = error;
    return result;
  }
  std::vector<uint8_t> passed(static_cast<size_t>(block.count()) * k);
  BlockProgress blockProgress(request.progress);
  SubsetCursor cursor(v, k);
  const double total = static_cast<double>(result.initialCount);

  while (!cursor.done()) {
    // Generate one block, yielding as the generator does.
    int32_t n = 0;
    while (n < block.count() && !cursor.done()) {
      n += cursor.fill(block.bet(n + 1), std::min(kGenerationYield, block.count() - n));
      if (request.progress.checkpoint()) {
        result.ending = StreamEnding::Stopped;
        return result;
      }
    }
    blockProgress.setSpan(100.0 * result.generated / total, 100.0 * (result.generated + n) / total);
    result.generated += static_cast<uint64_t>(n);

    ApplyFiltersResult filtered = ApplyFilters({.table = block,
                                                .count = n,
                                                .k = static_cast<int16_t>(k),
                                                .numbers = numbers,
                                                .settings = filters,
                                                .progress = blockProgress});
    if (filtered.stopped) {
      result.ending = StreamEnding::Stopped;
      return result;
    }
    for (FilterId id : kAllFilters) {
      result.eliminations[FilterIndex(id)] += static_cast<uint64_t>(filtered.counts[id]);
      result.filtersRun[FilterIndex(id)] = IsEnabled(filters, id);
    }

    // The bets that passed, number-coded, to the sink.
    int32_t kept = 0;
    for (int32_t b = 1; b <= n; ++b) {
      if (filtered.marks[static_cast<size_t>(b - 1)]) continue;
      const uint8_t* bet = block.bet(b);
      uint8_t* out = passed.data() + static_cast<size_t>(kept) * k;
      for (int p = 0; p < k; ++p) out[p] = numbers[bet[p] - 1];
      ++kept;
    }
    if (kept > 0 && !request.sink.write(passed.data(), kept, k)) {
      result.ending = StreamEnding::Failed;
      result.error = request.sink.error();
      return result;
    }
    result.conditionedCount += static_cast<uint64_t>(kept);
  }
  request.progress.setProgress(100);
  result.ending = StreamEnding::Done;
  return result;
}

}  // namespace brontevaskil
