/*
 * Tests importing bets from a text file into a BetTable with optional reintegro extras, per-number
 * counts and messages, and applying an import to a base combination. Table cases write the given
 * bytes to a temporary file and import them with k, the highest number and an extras flag. Each
 * case compares a compact rendering of the bets and the joined message texts. An ERROR prefix
 * marks a refused file, and an import with no bets must leave every count at zero. Further tests
 * cover the every-8000-bets display, stopping, the memory budget, a missing file and line ends at
 * reading-chunk boundaries.
 */
#include "files/bet_import.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "files/bet_import_apply.h"
#include "model/memory_budget.h"

namespace brontevaskil {
namespace {

// This is the refusal prefix. Every refusal text closes its parenthesis after the detail, hence
// the double )) in expected messages such as (Apuesta 1)).
const std::string kRefused = "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( ";
// This is the warning for an import with zero bets. It names K=6, so only K=6 cases use it.
const std::string kNoBets =
    "AVISO: Se han importado 0 apuestas.\r\nEl fichero ha de estar en formato: 01020304nn ... o "
    "01,02,03,04,nn, "
    "... o 01 02 03 04 nn ... o 01-02-03-04-nn- ...\r\nTipo de Loto seleccionada (K=6).";

class RecordingProgress : public ProgressReporter {
 public:
  void setProgress(int) override {}
  // A stopAfter of 0 never stops; otherwise every checkpoint from the stopAfter-th on asks to
  // stop.
  bool checkpoint() override {
    ++checkpoints;
    return stopAfter > 0 && checkpoints >= stopAfter;
  }
  // Records each bet count the import shows, for the every-8000 check.
  void showBetCount(int32_t count) override { shown.push_back(count); }
  int checkpoints = 0;
  int stopAfter = 0;
  std::vector<int32_t> shown;
};

// The file name is always the same within dir. Raw bytes are written with an explicit size, so
// embedded NUL bytes survive.
QString WriteFile(const QTemporaryDir& dir, const std::string& bytes) {
  const QString path = dir.filePath(QStringLiteral("apuestas.txt"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

// Bet and position are both indexed from 1 here. For example, 1 2 3 4 5 6 /7; where /7 is that
// bet's extra, taken from extras[b-1].
std::string Bets(const BetImportResult& r) {
  std::string out;
  for (int32_t b = 1; b <= r.count; ++b) {
    for (int p = 1; p <= r.bets.width(); ++p) {
      if (p > 1) out += ' ';
      out += std::to_string(r.bets.at(b, p));
    }
    if (!r.extras.empty()) out += " /" + std::to_string(r.extras[b - 1]);
    out += ";";
  }
  return out;
}

std::string Messages(const BetImportResult& r) {
  std::string out;
  // Texts are joined with no separator, so each expected message is the whole concatenation.
  for (const auto& m : r.messages) out += m.defaultText();
  return out;
}

struct ImportCase {
  const char* name;
  std::string content;
  int k;
  int highest;
  bool extras;
  std::string expectedBets;     // "1 2 3 4 5 6;..." (with " /e" when extras are read)
  std::string expectedMessage;  // whole default text, empty for none
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const ImportCase& c, std::ostream* os) {
  *os << c.name;
}

class ImportCases : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportCases, ReadsOrRefuses) {
  const ImportCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RecordingProgress progress;
  // The braces fill k, highestNumber and readExtras, in that order.
  const auto r = ImportBetsFromText(WriteFile(dir, c.content), {c.k, c.highest, c.extras}, progress);
  EXPECT_EQ(Bets(r), c.expectedBets);
  EXPECT_EQ(Messages(r), c.expectedMessage);
  // A refusal is exactly a message starting with ERROR. The zero-bet warning starts with AVISO and
  // is not a refusal.
  EXPECT_EQ(r.refused, c.expectedMessage.rfind("ERROR", 0) == 0);
  if (r.count == 0) {
    // With nothing imported, no number may have a count, so a refused file leaves no partial
    // counts.
    for (int n = 0; n <= kMaxNumber; ++n) EXPECT_EQ(r.numberCounts[n], 0) << n;
  }
}

// Some worked examples. In ExtrasPackedAt13WithK5, the five pairs fill characters 1-10, 09 at
// 11-12 is skipped and the extra is read from 13, giving /8. 4294967297 is 2^32 + 1 and 4294967302
// is 2^32 + 6; they would read as 1 and 6 if wrapped, yet must be out of range. In
// ShortLinesSkippedAndNotCounted, the short and empty lines do not count, so the bad line is
// Apuesta 1. The UTF-16 input is 14 bytes with NUL bytes, so its string is built with an explicit
// length.
const ImportCase kImportCases[] = {
    {"Blanks", "01 02 03 04 05 06\r\n7 8 9 10 11 12\r\n", 6, 49, false, "1 2 3 4 5 6;7 8 9 10 11 12;", ""},
    {"CommasWithTrailingSeparator", "1,2,3,4,5,6,\r\n", 6, 49, false, "1 2 3 4 5 6;", ""},
    {"DashesChooseCommas", "01-02-03-04-05-06-\r\n10*11+12-13,14,15\r\n", 6, 49, false,
     "1 2 3 4 5 6;10 11 12 13 14 15;", ""},
    {"Packed", "010203040506\r\n07-08*09+10,11 12\r\n", 6, 49, false, "1 2 3 4 5 6;7 8 9 10 11 12;", ""},
    {"LoneCrEnds", "01 02 03 04 05 06\r02 03 04 05 06 07", 6, 49, false, "1 2 3 4 5 6;2 3 4 5 6 7;", ""},
    {"LoneLfEnds", "01 02 03 04 05 06\n02 03 04 05 06 07\n", 6, 49, false, "1 2 3 4 5 6;2 3 4 5 6 7;", ""},
    {"ByteOrderMarkIgnored",
     "\xEF\xBB\xBF"
     "010203040506\r\n",
     6, 49, false, "1 2 3 4 5 6;", ""},
    {"FirstNonEmptyLineChoosesFormat", "\r\n\r\n01 02 03 04 05 06\r\n", 6, 49, false, "1 2 3 4 5 6;", ""},
    {"PackedFirstLineRemovesBlanksLater", "010203040506\r\n07 08 09 10 11 12\r\n", 6, 49, false,
     "1 2 3 4 5 6;7 8 9 10 11 12;", ""},
    {"FurtherNumbersIgnored", "01 02 03 04 05 06 07 08 09\r\n", 6, 49, false, "1 2 3 4 5 6;", ""},
    {"ShortLinesSkippedAndNotCounted", "1 2\r\n\r\n01 02 03 04 05 60\r\n", 6, 49, false, "",
     kRefused + "Apuestas con números fuera del intervalo 1-49 (Apuesta 1))"},
    {"OutOfRange", "01 02 03 04 05 06\r\n01 02 03 04 05 06\r\n01 02 03 04 05 50\r\n", 6, 49, false, "",
     kRefused + "Apuestas con números fuera del intervalo 1-49 (Apuesta 3))"},
    {"ZeroOutOfRange", "00 02 03 04 05 06\r\n", 6, 49, false, "",
     kRefused + "Apuestas con números fuera del intervalo 1-49 (Apuesta 1))"},
    {"RepeatedNumberNotAscending", "01 01 02 03 04 05\r\n", 6, 49, false, "",
     kRefused + "Apuestas con números no en orden ascendente (Apuesta 1))"},
    {"TooFewFields", "01 02 03 04 05 06\r\n01 02 03 04 05\r\n", 6, 49, false, "",
     kRefused + "Ha elegido K=6) y hay apuestas con 5 números (Apuesta 2))"},
    {"PackedLineInBlanksFileIsOneField", "01 02 03 04 05 06\r\n010203040506\r\n", 6, 49, false, "",
     kRefused + "Ha elegido K=6) y hay apuestas con 1 números (Apuesta 2))"},
    {"LettersRefused", "01 02 03 xx 05 06\r\n", 6, 49, false, "",
     kRefused + "Apuestas con valores no numéricos (Apuesta 1))"},
    {"PackedTooShort", "0102030405\r\n", 6, 49, false, "",
     kRefused + "Apuestas con valores no numéricos (Apuesta 1))"},
    {"HugeNumberIsOutOfRange", "1 2 3 4 5 99999999999999999999\r\n", 6, 49, false, "",
     kRefused + "Apuestas con números fuera del intervalo 1-49 (Apuesta 1))"},
    // a field wider than 32 bits was taken modulo 2^32 before the range check
    {"ThirtyTwoBitWrapIsOutOfRange", "4294967297 02 03 04 05 06\r\n", 6, 49, false, "",
     kRefused + "Apuestas con números fuera del intervalo 1-49 (Apuesta 1))"},
    {"WrapToTheSameBetIsOutOfRange", "01 02 03 04 05 06\r\n01 02 03 04 05 4294967302\r\n", 6, 49, false, "",
     kRefused + "Apuestas con números fuera del intervalo 1-49 (Apuesta 2))"},
    {"WrapWithCommas", "1,2,3,4,5,6,0\r\n1,2,3,4,5,4294967302,1\r\n", 6, 49, true, "",
     kRefused + "Apuestas con números fuera del intervalo 1-49 (Apuesta 2))"},
    {"ExtraWrapIsOutOfRange", "01 02 03 04 05 06 4294967298\r\n", 6, 49, true, "",
     kRefused + "Apuestas con reintegro fuera del intervalo 0-9 (Apuesta 1))"},
    {"LeadingZerosAreNotAWrap", "0000000000000000001 2 3 4 5 6\r\n", 6, 49, false, "1 2 3 4 5 6;", ""},
    {"ExtrasSeventhField", "01 02 03 04 05 06 7\r\n1 2 3 4 5 7 0 9\r\n", 6, 49, true,
     "1 2 3 4 5 6 /7;1 2 3 4 5 7 /0;", ""},
    {"ExtrasSeventhFieldCommas", "01,02,03,04,05,06,7\r\n1-2-3-4-5-6-0-\r\n", 6, 49, true,
     "1 2 3 4 5 6 /7;1 2 3 4 5 6 /0;", ""},
    {"ExtrasPackedAt13WithK5", "01020304050908\r\n", 5, 50, true, "1 2 3 4 5 /8;", ""},
    {"ExtraAboveNine", "01 02 03 04 05 06 12\r\n", 6, 49, true, "",
     kRefused + "Apuestas con reintegro fuera del intervalo 0-9 (Apuesta 1))"},
    {"ExtraMissing", "01 02 03 04 05 06 1\r\n01 02 03 04 05 06\r\n", 6, 49, true, "",
     kRefused + "Apuestas sin reintegro (Apuesta 2))"},
    {"ExtraMissingPacked", "010203040506\r\n", 6, 49, true, "",
     kRefused + "Apuestas sin reintegro (Apuesta 1))"},
    {"SeventhFieldIgnoredWithoutExtras", "01 02 03 04 05 06 xx\r\n", 6, 49, false, "1 2 3 4 5 6;", ""},
    {"NoBets", "1 2\r\n3\r\n", 6, 49, false, "", kNoBets},
    {"EmptyFile", "", 6, 49, false, "", kNoBets},
    {"Utf16IsRefused",
     std::string("\xFF\xFE"
                 "0\0"
                 "1\0"
                 "0\0"
                 "2\0"
                 "0\0"
                 "3\0",
                 14),
     6, 49, false, "", kRefused + "Apuestas con valores no numéricos (Apuesta 1))"},
};

INSTANTIATE_TEST_SUITE_P(BetFiles, ImportCases, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportBetsFromText, CountsNumbersAndReportsEvery8000Bets) {
  std::string content;
  // Even i (8001 lines) gives 02..07 with a lone LF, and odd i (8000 lines) gives 01..06 with
  // CRLF. So 1 is counted 8000 times, 7 is counted 8001 times, 2 appears in all 16001 bets and 8
  // never appears.
  for (int i = 0; i < 16001; ++i) content += i % 2 ? "01 02 03 04 05 06\r\n" : "02 03 04 05 06 07\n";
  QTemporaryDir dir;
  RecordingProgress progress;
  const auto r = ImportBetsFromText(WriteFile(dir, content), {6, 49, false}, progress);
  ASSERT_EQ(r.count, 16001);
  EXPECT_EQ(r.numberCounts[1], 8000);
  EXPECT_EQ(r.numberCounts[2], 16001);
  EXPECT_EQ(r.numberCounts[7], 8001);
  EXPECT_EQ(r.numberCounts[8], 0);
  // The count is shown at each full multiple of 8000, not for the final 16001.
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{8000, 16000}));
  EXPECT_EQ(r.bets.coding(), BetCoding::Number);
}

TEST(ImportBetsFromText, StopRequestImportsNothing) {
  std::string content;
  for (int i = 0; i < 9000; ++i) content += "01 02 03 04 05 06\r\n";
  QTemporaryDir dir;
  RecordingProgress progress;
  // The import stops at its very first checkpoint, discards what it read and returns no bets and
  // no message.
  progress.stopAfter = 1;
  const auto r = ImportBetsFromText(WriteFile(dir, content), {6, 49, false}, progress);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.count, 0);
  EXPECT_TRUE(r.messages.empty());
}

TEST(ImportBetsFromText, TooLargeForMemoryIsRefusedBeforeReading) {
  std::string content;
  for (int i = 0; i < 100; ++i) content += "01 02 03 04 05 06\r\n";
  QTemporaryDir dir;
  RecordingProgress progress;
  // This budget is too small for 100 bets. It is reset right after the call so that later tests
  // run without it.
  SetMemoryBudgetForTesting(100);
  const auto r = ImportBetsFromText(WriteFile(dir, content), {6, 49, false}, progress);
  SetMemoryBudgetForTesting(0);
  EXPECT_EQ(r.count, 0);
  // The refusal names the number of bets, 100, that would not fit.
  EXPECT_EQ(Messages(r), kRefused + "Memoria insuficiente para importar 100 apuestas)");
}

TEST(ImportBetsFromText, MissingFileIsRefused) {
  RecordingProgress progress;
  const auto r =
      ImportBetsFromText(QStringLiteral("/nonexistent/folder/apuestas.txt"), {6, 49, false}, progress);
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.count, 0);
  ASSERT_EQ(r.messages.size(), 1u);
  // A missing file gives one Error message, with the catalogue id FPRINCIPAL0014.
  EXPECT_EQ(r.messages[0].parts[0].id, "FPRINCIPAL0014");
  EXPECT_EQ(r.messages[0].icon, MessageIcon::Error);
}

TEST(ImportBetsFromText, LongLinesAcrossChunks) {
  // lines of 1000 characters (a bet and blanks): one of them straddles the 1 MB reading chunk
  const std::string bet = "01 02 03 04 05 06";
  // Each line is 17 characters of bet, 983 blanks and CRLF, making 1002 bytes. 1100 lines make
  // 1,102,200 bytes, which is past 1,048,576.
  const std::string line = bet + std::string(1000 - bet.size(), ' ') + "\r\n";
  std::string content;
  constexpr int kLines = 1100;
  for (int i = 0; i < kLines; ++i) content += line;
  QTemporaryDir dir;
  RecordingProgress progress;
  const auto r = ImportBetsFromText(WriteFile(dir, content), {6, 49, false}, progress);
  EXPECT_TRUE(r.messages.empty()) << Messages(r);
  EXPECT_EQ(r.count, kLines);
}

TEST(ImportBetsFromText, LineEndsOnTheChunkBoundary) {
  // the first line end falls on the last byte of the first 1 MB chunk, then on its first byte
  const struct {
    std::string padding;
    std::string bet;
  } cases[] = {{std::string(5, '\n'), "01 02 03 04 05 06\r\n"},
               {std::string(4, '\r'), "01 02 03 04 05 06\r"},
               {std::string(6, '\n'), "01 02 03 04 05 06\r\n"},
               {std::string(5, '\r'), "01 02 03 04 05 06\r"}};
  for (const auto& c : cases) {
    std::string content = c.padding;
    int bets = 0;
    // The loop fills past 2^20 + 100 bytes so the file spans two chunks. In the first case, 5
    // padding bytes and 55188 bets of 19 bytes end at byte 1,048,577: that bet's CR is the last
    // byte of the first chunk and its LF is the first byte of the next. One more padding byte
    // moves the CR into the next chunk. The CR-only cases, with 18-byte bets, put the CR at byte
    // 2^20 or one past it. The padding is empty lines, which are skipped.
    while (content.size() < (1u << 20) + 100) {
      content += c.bet;
      ++bets;
    }
    QTemporaryDir dir;
    RecordingProgress progress;
    const auto r = ImportBetsFromText(WriteFile(dir, content), {6, 49, false}, progress);
    EXPECT_TRUE(r.messages.empty()) << Messages(r);
    EXPECT_EQ(r.count, bets);
  }
}

TEST(ApplyImportToBase, MarksUsedNumbersAndWarnsForSeveralExtras) {
  QTemporaryDir dir;
  RecordingProgress progress;
  const auto r = ImportBetsFromText(WriteFile(dir, "01 02 03 04 05 06 3\r\n01 02 03 04 05 09 5\r\n"),
                                    {6, 49, true}, progress);
  ASSERT_EQ(r.count, 2);
  BaseCombination base;
  // This mark is left from before. The expected list has no 40, which shows that applying the
  // import replaces the base's marks.
  base.marked[40] = true;
  const auto warning = ApplyImportToBase(r, true, base);
  EXPECT_EQ(base.numberList(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 9}));
  EXPECT_EQ(base.extraList(), (std::vector<uint8_t>{3, 5}));
  ASSERT_TRUE(warning.has_value());
  // Two different extras (3 and 5) trigger the warning that their order may be lost.
  EXPECT_EQ(warning->defaultText(),
            "AVISO: LA COMBINACION IMPORTADA TIENE MAS DE 1 REINTEGRO Y SE PERDERA EL ORDEN DE LOS "
            "REINTEGROS SI LA "
            "REDUCE O LA FILTRA");
}

}  // namespace
}  // namespace brontevaskil
