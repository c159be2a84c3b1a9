// Bet files written by the program and read back by its own import.
#include "files/bet_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "files/bet_import.h"
#include "files/text_report.h"

namespace brontevaskil {
namespace {

// Builds a Number-coded table whose width comes from the first bet alone. Callers must pass at
// least one bet, since front() on an empty vector is undefined, and every bet should have that
// length. Each bet is appended through its raw data pointer.
BetTable NumberTable(const std::vector<std::vector<uint8_t>>& bets) {
  BetTable table(static_cast<int>(bets.front().size()), BetCoding::Number);
  for (const auto& b : bets) table.append(b.data());
  return table;
}

// This progress stub asks to stop on exactly one checkpoint. seen counts the calls, and only the
// call where it reaches at returns true. So StopAt(2) lets the first checkpoint pass and stops on
// the second, and any later call returns false again.
struct StopAt : ProgressReporter {
  explicit StopAt(int n) : at(n) {}
  void setProgress(int) override {}
  bool checkpoint() override { return ++seen == at; }
  int at;
  int seen = 0;
};

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content instead of failing on its own.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The extras right after the numbers, ascending, per game shape and way of carrying them.
struct LineCase {
  const char* name;
  std::vector<uint8_t> bet;
  std::vector<uint8_t> own;  // empty: no extras
  // This is the second extra, or kNoSecondExtra when the game has none. The stars cases expect
  // both extras in ascending order whichever slot holds the larger one: own 9 and second 7 give 07
  // 09.
  uint8_t second;
  // This is the expected output for one bet: two-digit fields joined by blanks and ended by CRLF.
  const char* line;
};

class BetFileLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(BetFileLine, CarriesEveryExtraOfTheBet) {
  const LineCase& c = GetParam();
  const int k = static_cast<int>(c.bet.size());
  // Formats a single bet (count 1) of width k. An empty own vector is passed as a null pointer,
  // which gives the numbers only. The eight-number case expects the extra 7 to be left off the
  // line.
  EXPECT_EQ(FormatBetLines(c.bet.data(), 1, k, c.own.empty() ? nullptr : c.own.data(), c.second), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Games, BetFileLine,
    ::testing::Values(
        LineCase{"primitiva_plain", {1, 2, 13, 24, 45, 49}, {}, kNoSecondExtra, "01 02 13 24 45 49\r\n"},
        LineCase{
            "primitiva_reintegro", {1, 2, 13, 24, 45, 49}, {7}, kNoSecondExtra, "01 02 13 24 45 49 07\r\n"},
        LineCase{"stars_both_marked", {12, 18, 34, 38, 41}, {3}, 7, "12 18 34 38 41 03 07\r\n"},
        LineCase{
            "stars_sequential_own_above_second", {12, 18, 34, 38, 41}, {9}, 7, "12 18 34 38 41 07 09\r\n"},
        LineCase{"one_star", {3, 14, 25, 36, 50}, {7}, kNoSecondExtra, "03 14 25 36 50 07\r\n"},
        LineCase{"key_number_0", {3, 14, 25, 36, 54}, {0}, kNoSecondExtra, "03 14 25 36 54 00\r\n"},
        LineCase{"horse", {1, 5, 9, 13, 17, 31}, {12}, kNoSecondExtra, "01 05 09 13 17 31 12\r\n"},
        LineCase{"eight_numbers_no_room",
                 {1, 2, 3, 4, 5, 6, 7, 8},
                 {7},
                 kNoSecondExtra,
                 "01 02 03 04 05 06 07 08\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Consecutive bets of a system share their first numbers; each line still shows its own.
TEST(BetFileFormat, BetsInSystemOrderEachShowTheirOwnNumbers) {
  // Nine numbers give C(9,6) = 84 six-number bets with long shared prefixes. The first sorted bet
  // is 01 07 09 10 23 45 and the next is 01 07 09 10 23 88, differing only in the last place.
  const std::vector<uint8_t> numbers = {1, 7, 9, 10, 23, 45, 88, 89, 90};
  std::vector<uint8_t> bets;
  std::string expected;
  const int v = static_cast<int>(numbers.size());
  // Each 9-bit mask with exactly six bits set picks one bet. Scanning the bits in index order
  // keeps each bet ascending, because numbers is ascending.
  for (int mask = 0; mask < 1 << v; ++mask) {
    // __builtin_popcount is a GCC/Clang builtin that counts set bits.
    if (__builtin_popcount(static_cast<unsigned>(mask)) != 6) continue;
    std::vector<uint8_t> bet;
    for (int i = 0; i < v; ++i)
      if ((mask >> i) & 1) bet.push_back(numbers[static_cast<size_t>(i)]);
    bets.insert(bets.end(), bet.begin(), bet.end());
  }
  // the masks came in no useful order: put the bets in system order, then write each line
  std::vector<std::vector<uint8_t>> sorted;
  for (size_t b = 0; b < bets.size(); b += 6) sorted.emplace_back(bets.begin() + b, bets.begin() + b + 6);
  // Vectors compare lexicographically, so this sort gives the system order, in which neighbouring
  // bets share their leading numbers.
  std::sort(sorted.begin(), sorted.end());
  bets.clear();
  for (const auto& bet : sorted) {
    bets.insert(bets.end(), bet.begin(), bet.end());
    for (size_t p = 0; p < bet.size(); ++p) {
      // The tens digit comes first, then the units digit: 7 becomes 07 and 88 stays 88. This works
      // because every number here is below 100.
      expected += static_cast<char>('0' + bet[p] / 10);
      expected += static_cast<char>('0' + bet[p] % 10);
      expected += p + 1 < bet.size() ? " " : "\r\n";
    }
  }
  ASSERT_EQ(sorted.size(), 84u);
  // No extras are passed, so every line must hold just its six numbers.
  EXPECT_EQ(FormatBetLines(bets.data(), 84, 6), expected);
}

struct RoundTripCase {
  const char* name;
  int k;
  bool extras;
};

class BetFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BetFileRoundTrip, ImportGivesTheSameTableAndExtras) {
  const RoundTripCase c = GetParam();
  std::vector<std::vector<uint8_t>> bets;
  std::vector<uint8_t> extras;
  for (int b = 0; b < 120; ++b) {  // more than one block would need 50,000; the layout is what matters
    std::vector<uint8_t> bet;
    // Numbers follow 1 + b%7 + 8p and are strictly ascending, with gaps of eight. For b = 9 and p
    // = 2 that is 1 + 2 + 16 = 19. The largest, for K8, is 7 + 56 = 63, inside highestNumber 90.
    // Extras cycle through 0 to 9.
    for (int p = 0; p < c.k; ++p) bet.push_back(static_cast<uint8_t>(1 + (b % 7) + p * 8));
    bets.push_back(bet);
    extras.push_back(static_cast<uint8_t>(b % 10));
  }
  const BetTable table = NumberTable(bets);
  QTemporaryDir dir;
  const QString path = dir.filePath("apuestas.txt");
  NullProgress progress;
  const BetFileResult written =
      WriteBetFile(path, table, table.count(), c.extras ? &extras : nullptr, progress);
  ASSERT_TRUE(written.ok);

  // The file is read back with the same k and readExtras flag it was written with.
  const BetImportResult read =
      ImportBetsFromText(path, {.k = c.k, .highestNumber = 90, .readExtras = c.extras}, progress);
  // On refusal, the first message's default text is shown to explain why.
  ASSERT_FALSE(read.refused) << (read.messages.empty() ? "" : read.messages.front().defaultText());
  EXPECT_EQ(read.count, table.count());
  // Whole-table equality, so the width, the order and every number must survive the trip.
  EXPECT_TRUE(read.bets == table);
  if (c.extras) {
    EXPECT_EQ(read.extras, extras);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BetFileRoundTrip,
                         ::testing::Values(RoundTripCase{"K6", 6, false}, RoundTripCase{"K6Extras", 6, true},
                                           RoundTripCase{"K5", 5, false}, RoundTripCase{"K8", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BetFileWriter, AStopKeepsTheOlderFileAndLeavesNoOther) {
  QTemporaryDir dir;
  const QString path = dir.filePath("apuestas.txt");
  {
    // An existing file with known content, which an interrupted write must leave intact.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antiguo\r\n");
  }
  // More than twice kBetWriteProgressEvery identical bets, so the write runs long enough for
  // StopAt(2) to be consulted a second time.
  std::vector<std::vector<uint8_t>> bets(kBetWriteProgressEvery * 2 + 10,
                                         std::vector<uint8_t>{1, 2, 3, 4, 5, 6});
  const BetTable table = NumberTable(bets);
  StopAt progress(2);
  const BetFileResult r = WriteBetFile(path, table, table.count(), nullptr, progress);
  EXPECT_TRUE(r.stopped);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(ReadAll(path), QByteArray("antiguo\r\n"));
  // Only the old file may remain. The listing includes hidden entries, so a leftover temporary
  // dot-file would also push the count above one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(BetFileWriter, FailuresGiveTheReportErrorWithAReason) {
  const BetTable table = NumberTable({{1, 2, 3, 4, 5, 6}});
  NullProgress progress;
  // the file's path as given, then the system's reason in Spanish
  const struct {
    QString path;
    const char* says;
  } cases[] = {{QStringLiteral("/nonexistent-folder/apuestas.txt"),
                " /nonexistent-folder/apuestas.txt (no existe el fichero o la carpeta)"},
               {QStringLiteral("/dev/full"), " /dev/full (no queda espacio en el disco)"}};
  for (const auto& c : cases) {
    // The nonexistent folder makes the open fail, and /dev/full is the Linux device whose writes
    // fail for lack of space, giving the second reason.
    const BetFileResult r = WriteBetFile(c.path, table, 1, nullptr, progress);
    EXPECT_FALSE(r.ok) << c.path.toStdString();
    ASSERT_TRUE(r.error.has_value()) << c.path.toStdString();
    EXPECT_EQ(r.error->parts.front().id, "FPRINCIPAL0003");
    // The message is the report-error default text, followed by a blank, the path and the reason
    // in parentheses.
    EXPECT_EQ(r.error->defaultText(), std::string(kReportErrorDefault) + c.says);
  }
}

TEST(BetFileWriter, StreamingSinkCommitsOnlyWhenAsked) {
  QTemporaryDir dir;
  const QString path = dir.filePath("disco.txt");
  const uint8_t bet[] = {4, 8, 15, 16, 23, 42};
  {
    // A writer destroyed without commit() leaves nothing at the target path, even after a
    // successful write.
    BetFileWriter writer(path);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write(bet, 1, 6));
  }  // abandoned: no file
  EXPECT_FALSE(QFile::exists(path));
  BetFileWriter writer(path);
  ASSERT_TRUE(writer.open());
  ASSERT_TRUE(writer.write(bet, 1, 6));
  // Only commit() makes the written line appear under the final name.
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(ReadAll(path), QByteArray("04 08 15 16 23 42\r\n"));
}

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

TEST(BetFileWriter, AutoSaveNameFollowsTheSavedBase) {
  // The bet file sits beside the saved base, with its last suffix replaced by .txt and matched
  // case-insensitively, so BASE.v2.XML keeps .v2. With no saved base, the name falls back to
  // BRONTEVASKIL_APUESTAS.txt in the report folder.
  EXPECT_EQ(
      AutoSaveBetFilePath(QStringLiteral("/home/ana/sistemas/mi base.xml"), QStringLiteral("/informes")),
      QStringLiteral("/home/ana/sistemas/mi base.txt"));
  EXPECT_EQ(AutoSaveBetFilePath(QStringLiteral("/home/ana/BASE.v2.XML"), QStringLiteral("/informes")),
            QStringLiteral("/home/ana/BASE.v2.txt"));
  EXPECT_EQ(AutoSaveBetFilePath(QString(), QStringLiteral("/informes")),
            QStringLiteral("/informes/BRONTEVASKIL_APUESTAS.txt"));
}

}  // namespace
}  // namespace brontevaskil
