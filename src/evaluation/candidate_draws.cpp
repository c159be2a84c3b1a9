#include "evaluation/candidate_draws.h"

#include <algorithm>
#include <string>

#include "evaluation/guarantee_table.h"
#include "model/base_combination.h"
#include "model/generation.h"

namespace brontevaskil {

namespace {

// Passes checkpoints on and remembers a stop request: the generators do not stop by
// themselves, so the calculation looks at this once they are done.
class StopWatcher final : public ProgressReporter {
 public:
  explicit StopWatcher(ProgressReporter& inner) : inner_(inner) {}
  void setProgress(int percent) override { inner_.setProgress(percent); }
  void setFilter(int filter) override { inner_.setFilter(filter); }
  bool checkpoint() override {
    if (!stopRequested_ && inner_.checkpoint()) stopRequested_ = true;
    return stopRequested_;
  }
  bool stopRequested() const { return stopRequested_; }

 private:
  ProgressReporter& inner_;
  bool stopRequested_ = false;
};

uint8_t TranslateIndex(uint8_t position, const std::vector<uint8_t>& numberList) {
  if (position < 1 || position > numberList.size()) return 0;
  return numberList[position - 1];
}

bool StrictlyAscendingNumbers(const std::vector<uint8_t>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] < 1 || list[i] > kMaxNumber) return false;
    if (i > 0 && list[i] <= list[i - 1]) return false;
  }
  return true;
}

uint8_t KeepNumber(uint8_t value) {
  return value >= 1 && value <= kMaxNumber ? value : 0;
}

// Copies the first `read` positions of every bet of `source` into a K-wide draw list,
// converting each value; the remaining positions hold 0.
template <typename Convert>
bool CopyDraws(const BetTable& source, int k, int read, Convert convert, CandidateDraws& out) {
  std::string error;
  if (!out.draws.allocate(source.count(), k, &error)) {
    out.error = Message::fixed(MessageIcon::Error, "ERROR: " + error);
    return false;
  }
  out.draws.setCoding(BetCoding::Number);
  read = std::min({read, k, source.width()});
  for (int32_t b = 1; b <= source.count(); ++b) {
    const uint8_t* in = source.bet(b);
    uint8_t* draw = out.draws.bet(b);
    for (int p = 0; p < k; ++p) draw[p] = p < read ? convert(in[p]) : 0;
  }
  return true;
}

}  // namespace

CandidateDraws BuildCandidateDraws(const GuaranteeBasis& basis, int k, ProgressReporter& progress) {
  CandidateDraws out;
  out.draws = BetTable(k, BetCoding::Number);
  if (k < kMinK || k > kMaxK) return out;
  const auto& list = basis.numberList;
  const auto translate = [&list](uint8_t p) { return TranslateIndex(p, list); };
  const int v = static_cast<int>(list.size());

  switch (basis.kind) {
    case GuaranteeBasisKind::Imported:
      if (basis.imported) CopyDraws(*basis.imported, k, k, KeepNumber, out);
      return out;
    case GuaranteeBasisKind::Conditioned:
      if (basis.conditioned) CopyDraws(*basis.conditioned, k, k, translate, out);
      return out;
    case GuaranteeBasisKind::FullSystem:
    case GuaranteeBasisKind::HitsLevel:
      break;
  }

  StopWatcher watcher(progress);
  BetTable generated;
  GenerationResult made;
  const bool full = basis.kind == GuaranteeBasisKind::FullSystem;
  if (full) {
    if (v < k) return out;  // no K-subset at all
    made = GenerateFullSystem(v, k, generated, watcher);
  } else {
    if (basis.hitsLevel < 1 || basis.hitsLevel > 6 || v < basis.hitsLevel) return out;
    made = GenerateSubsetsPadded(v, basis.hitsLevel, 6, generated, watcher);
  }
  if (!made.ok()) {
    out.error = Message::fixed(MessageIcon::Error, "ERROR: " + made.error);
    return out;
  }
  if (watcher.stopRequested()) {
    out.stopped = true;
    return out;
  }
  if (full) {
    // The generated table is ours: translate it in place instead of copying 84 MB.
    for (size_t i = 0; i < generated.byteSize(); ++i) generated.data()[i] = translate(generated.data()[i]);
    generated.setCoding(BetCoding::Number);
    out.draws.swap(generated);
  } else {
    // Only the first m positions of a hits-level draw are read; the filler never is.
    CopyDraws(generated, k, basis.hitsLevel, translate, out);
  }
  out.ordered = StrictlyAscendingNumbers(list);
  return out;
}

}  // namespace brontevaskil
