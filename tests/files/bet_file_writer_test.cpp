#include "files/bet_file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "files/bet_import.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

class CountingProgress : public ProgressReporter {
 public:
  void setProgress(int percent) override { shown.push_back(percent); }
  void setCaption(const std::string&) override {}
  bool checkpoint() override { return ++checkpoints == stopAt; }
  int checkpoints = 0;
  int stopAt = 0;  // 0: never
  std::vector<int> shown;
};

// Every k-number bet of 1..v, number-coded.
BetTable AllBets(int v, int k) {
  BetTable table;
  NullProgress progress;
  GenerateFullSystem(v, k, table, progress);
  table.setCoding(BetCoding::Number);
  return table;
}

std::vector<uint8_t> SomeExtras(int32_t count) {
  std::vector<uint8_t> extras(static_cast<size_t>(count));
  for (int32_t b = 0; b < count; ++b) extras[static_cast<size_t>(b)] = static_cast<uint8_t>((b * 7) % 10);
  return extras;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BetFileLine, TwoDigitFieldsAndTheExtraAsSeventhField) {
  BetTable six(6, BetCoding::Number);
  const uint8_t a[] = {1, 9, 10, 33, 48, 90};
  six.append(a);
  BetTable five(5, BetCoding::Number);
  five.append(a);
  BetTable seven(7, BetCoding::Number);
  const uint8_t b[] = {1, 2, 3, 4, 5, 6, 7};
  seven.append(b);
  const std::vector<uint8_t> extra{8};
  EXPECT_EQ(BetFileLine(six, 1), "01 09 10 33 48 90");
  EXPECT_EQ(BetFileLine(six, 1, &extra), "01 09 10 33 48 90 08");
  EXPECT_EQ(BetFileLine(five, 1, &extra), "01 09 10 33 48 00 08");
  EXPECT_EQ(BetFileLine(seven, 1, &extra), "01 02 03 04 05 06 07 08");
}

struct RoundTripCase {
  const char* name;
  int v;
  int k;
  bool extras;
};

class BetFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Written, then imported: the same table and extras.
TEST_P(BetFileRoundTrip, ImportGivesTheSameTable) {
  const RoundTripCase& c = GetParam();
  const BetTable bets = AllBets(c.v, c.k);
  const std::vector<uint8_t> extras = SomeExtras(bets.count());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("apuestas.txt"));
  CountingProgress progress;
  const BetFileWriteResult w = WriteBetFile(path, bets, c.extras ? &extras : nullptr, progress);
  ASSERT_TRUE(w.written) << w.message.defaultText();
  EXPECT_EQ(w.count, bets.count());
  EXPECT_EQ(progress.shown.back(), 100);

  const QByteArray text = ReadAll(path);
  EXPECT_EQ(text.count("\r\n"), bets.count());
  EXPECT_EQ(text.count('\n'), bets.count());  // no lone LF
  EXPECT_TRUE(text.startsWith(QByteArray::fromStdString(BetFileLine(bets, 1, c.extras ? &extras : nullptr)) +
                              "\r\n"));

  NullProgress none;
  const BetImportResult r = ImportBetsFromText(path, {c.k, c.v, c.extras}, none);
  ASSERT_FALSE(r.refused) << r.messages.at(0).defaultText();
  ASSERT_EQ(r.count, bets.count());
  EXPECT_TRUE(std::equal(bets.data(), bets.data() + bets.byteSize(), r.bets.data()));
  EXPECT_EQ(r.extras, c.extras ? extras : std::vector<uint8_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BetFileRoundTrip,
    ::testing::Values(RoundTripCase{"K6", 14, 6, false}, RoundTripCase{"K6Extras", 14, 6, true},
                      RoundTripCase{"K5", 30, 5, false},  // 142,506 bets: several write blocks
                      RoundTripCase{"K5Extras", 15, 5, true}, RoundTripCase{"K2UpTo90", 90, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A stopped write and a failed one leave the earlier file whole and nothing else in the folder.
TEST(WriteBetFile, StopLeavesTheOldFile) {
  const BetTable bets = AllBets(20, 6);  // 38,760 bets: more than one checkpoint each way
  BetTable many = AllBets(25, 6);        // 177,100 bets
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("apuestas.txt"));
  CountingProgress first;
  ASSERT_TRUE(WriteBetFile(path, bets, nullptr, first).written);
  const QByteArray before = ReadAll(path);

  CountingProgress stopping;
  stopping.stopAt = 2;
  const BetFileWriteResult r = WriteBetFile(path, many, nullptr, stopping);
  EXPECT_TRUE(r.stopped);
  EXPECT_FALSE(r.written);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(stopping.checkpoints, 2);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("apuestas.txt")});
}

// Writing beyond the file-size limit fails like a full disk (a read-only folder would not
// stop the tests when they run as root).
TEST(WriteBetFile, WriteFailureKeepsTheOldFileAndSaysWhy) {
  const BetTable bets = AllBets(30, 6);  // 593,775 bets, about 11 MB
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("apuestas.txt"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("01 02 03 04 05 06\r\n");
  }
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1 << 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  NullProgress progress;
  const BetFileWriteResult r = WriteBetFile(path, bets, nullptr, progress);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(r.written);
  EXPECT_FALSE(r.stopped);
  ASSERT_FALSE(r.message.empty());
  EXPECT_EQ(r.message.parts[0].id, "FPRINCIPAL0003");
  EXPECT_EQ(r.message.icon, MessageIcon::Error);
  const std::string text = r.message.defaultText();
  EXPECT_EQ(text.rfind("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (", 0), 0u) << text;
  EXPECT_GT(text.size(), std::string("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS ()").size());
  EXPECT_EQ(ReadAll(path), QByteArray("01 02 03 04 05 06\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("apuestas.txt")});
}

TEST(WriteBetFile, UnwritablePlacesAndBadInputSayWhy) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("fichero"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const BetTable bets = AllBets(8, 6);
  const std::vector<uint8_t> tooFew(3, 1);
  const struct {
    QString path;
    const std::vector<uint8_t>* extras;
  } cases[] = {{file + QStringLiteral("/dentro.txt"), nullptr},  // a file as folder
               {dir.filePath(QStringLiteral("bien.txt")), &tooFew}};
  for (const auto& c : cases) {
    NullProgress progress;
    const BetFileWriteResult r = WriteBetFile(c.path, bets, c.extras, progress);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.message.parts.at(0).id, "FPRINCIPAL0003");
    EXPECT_GT(r.message.parts.size(), 1u);
    EXPECT_FALSE(QFile::exists(c.path));
  }
}

}  // namespace
}  // namespace brontevaskil
