// Generate-to-disk into a bet file: the file does not depend on how the system was cut into
// blocks nor on how many threads made them, and a failing disk fails the run.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/bet_file_writer.h"
#include "pipeline/stream_system.h"

namespace brontevaskil {
namespace {

// Marks the 22 numbers 3 through 24 in a 6-from-49 base, so the full system has C(22,6) = 74613
// bets.
BaseCombination TwentyTwoNumbers() {
  BaseCombination base;
  base.k = 6;
  base.highestNumber = 49;
  for (int n = 3; n < 3 + 22; ++n) base.marked[static_cast<size_t>(n)] = true;  // 74613 bets
  return base;
}

// Three filters that leave more bets than the writer formats at a time.
FilterSettings LooseFilters() {
  // Starts from reset settings so that only the three filters enabled below can eliminate bets.
  FilterSettings f;
  ResetFilterSettings(f);
  for (FilterId id : {FilterId::DECENAS, FilterId::SEGUIDOS, FilterId::SUMAS}) SetEnabled(f, id, true);
  // Each of the five decades accepts 0 to 4 of its numbers, so only bets with five or six numbers
  // in one decade are removed.
  for (int d = 0; d < 5; ++d)
    for (int c = 0; c <= 4; ++c) f.decenas.decade(d).flags[c] = 1;
  for (int c = 1; c <= 3; ++c) f.seguidos.NumerosSeguidos.flags[c] = 1;
  // The smallest sum here is 3+4+5+6+7+8 = 33 and the largest is 19+20+21+22+23+24 = 129, so both
  // ends of the system fall outside 50..110 and are removed.
  f.sumas[0] = {50, 110};
  return f;
}

// Pairs the run's counts with the bytes read back from the written file, so each case can compare
// both.
struct Streamed {
  StreamResult result;
  QByteArray text;
};

// Runs one full generate-to-file pass into a new BetFileWriter. The file is read back only after
// commit(). If it cannot be opened, text stays empty and the byte comparison fails.
Streamed StreamToFile(const QString& path, int32_t blockSize, int workers) {
  const BaseCombination base = TwentyTwoNumbers();
  const FilterSettings filters = LooseFilters();
  BetFileWriter writer(path);
  EXPECT_TRUE(writer.open());
  NullProgress progress;
  Streamed out;
  out.result = StreamFilteredSystem({.base = base,
                                     .filters = filters,
                                     .sink = writer,
                                     .progress = progress,
                                     .blockSize = blockSize,
                                     .workers = workers});
  EXPECT_TRUE(writer.commit());
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) out.text = file.readAll();
  return out;
}

TEST(StreamToFile, WorkersAndBlockSizesWriteTheSameFileAndCounts) {
  QTemporaryDir dir;
  // The block size is larger than the 74613 bets and workers is 0, so this single-block run is the
  // baseline every other case must match byte for byte.
  const Streamed single = StreamToFile(dir.filePath("uno.txt"), 1 << 20, 0);
  ASSERT_EQ(single.result.ending, StreamEnding::Done);
  EXPECT_GT(single.result.conditionedCount, 20000u);  // several of the writer's chunks
  EXPECT_GT(single.result.eliminations[FilterIndex(FilterId::DECENAS)], 0u);
  EXPECT_GT(single.result.eliminations[FilterIndex(FilterId::SEGUIDOS)], 0u);
  EXPECT_GT(single.result.eliminations[FilterIndex(FilterId::SUMAS)], 0u);
  // 19 bytes per line, CRLF included, together with the CRLF count below, means exactly one line
  // per conditioned bet.
  EXPECT_EQ(single.text.size(), static_cast<qsizetype>(single.result.conditionedCount * 19));
  EXPECT_EQ(single.text.count("\r\n"), static_cast<qsizetype>(single.result.conditionedCount));

  struct Case {
    int32_t blockSize;
    int workers;
  };
  // Block sizes of 2000 and 3001 cut the system at different boundaries, and 0 to 3 workers change
  // who makes each block, so any dependence of the output on blocking or thread order shows as a
  // byte difference.
  for (const Case c : {Case{2000, 0}, Case{3001, 1}, Case{2000, 3}, Case{1 << 20, 2}}) {
    SCOPED_TRACE(testing::Message() << "block " << c.blockSize << ", workers " << c.workers);
    const Streamed other =
        StreamToFile(dir.filePath(QStringLiteral("otro%1_%2.txt").arg(c.blockSize).arg(c.workers)),
                     c.blockSize, c.workers);
    EXPECT_EQ(other.result.ending, StreamEnding::Done);
    EXPECT_TRUE(other.text == single.text);
    EXPECT_EQ(other.result.conditionedCount, single.result.conditionedCount);
    EXPECT_EQ(other.result.eliminations, single.result.eliminations);
  }
}

class StreamToFullDisk : public ::testing::TestWithParam<int> {};

TEST_P(StreamToFullDisk, TheWriteFailureFailsTheRunWithItsReason) {
  // /dev/full opens for writing, but every write to it fails for lack of space. The test is
  // skipped where it does not exist.
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
  const BaseCombination base = TwentyTwoNumbers();
  const FilterSettings filters = LooseFilters();
  BetFileWriter writer(QStringLiteral("/dev/full"));
  ASSERT_TRUE(writer.open());
  NullProgress progress;
  const StreamResult r = StreamFilteredSystem({.base = base,
                                               .filters = filters,
                                               .sink = writer,
                                               .progress = progress,
                                               .blockSize = 2000,
                                               .workers = GetParam()});
  EXPECT_EQ(r.ending, StreamEnding::Failed);
  EXPECT_FALSE(r.error.empty());
  // Fewer bets generated than the initial count shows the run stopped at the failure instead of
  // finishing.
  EXPECT_LT(r.generated, r.initialCount);
}

INSTANTIATE_TEST_SUITE_P(Workers, StreamToFullDisk, ::testing::Values(0, 2),
                         [](const auto& info) { return "Workers" + std::to_string(info.param); });

}  // namespace
}  // namespace brontevaskil
