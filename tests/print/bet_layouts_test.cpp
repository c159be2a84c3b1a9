// The list and slip layouts written to PDF and read back: every bet once, as many pages as
// the layout counts, the header on every page; a failed or stopped write leaves no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "model/progress_reporter.h"
#include "print/list_layout.h"
#include "print/pdf_file.h"
#include "print/slip_layout.h"
#include "support/pdf_text.h"

namespace brontevaskil {
namespace {

using testing::PdfPages;
using testing::PdfText;
using testing::PrintedBets;

// The first `count` K-subsets of 1..v in lexicographic order, each one different.
BetTable Bets(int count, int k, int v) {
  BetTable table(k, BetCoding::Number);
  std::vector<uint8_t> bet(static_cast<size_t>(k));
  for (int p = 0; p < k; ++p) bet[static_cast<size_t>(p)] = static_cast<uint8_t>(p + 1);
  for (int i = 0; i < count; ++i) {
    table.append(bet.data());
    // Looks for the rightmost position below its highest value, v-(k-1-p). For k=3 and v=5, 1 2 5
    // moves p back to 1, giving 1 3 4.
    int p = k - 1;
    while (p >= 0 && bet[static_cast<size_t>(p)] == v - (k - 1 - p)) --p;
    if (p < 0) break;
    ++bet[static_cast<size_t>(p)];
    // The positions after p become consecutive values, the smallest continuation.
    for (int q = p + 1; q < k; ++q)
      bet[static_cast<size_t>(q)] = static_cast<uint8_t>(bet[static_cast<size_t>(q - 1)] + 1);
  }
  return table;
}

// How a player reads bet j: its number, then the two-digit numbers, then "+ extra".
QString Expected(const BetTable& t, int32_t j, const std::vector<uint8_t>* extras) {
  // Bet j (1-based) as it should print. Bet 3 of a k=6 table is 1 2 3 4 5 8, with extra
  // (3-1)%10=2, so it prints as "3. 01 02 03 04 05 08 + 2".
  QStringList numbers;
  for (int p = 1; p <= t.width(); ++p)
    numbers << QStringLiteral("%1").arg(t.at(j, p), 2, 10, QLatin1Char('0'));
  QString text = QString::number(j) + QStringLiteral(". ") + numbers.join(QLatin1Char(' '));
  // Extras are indexed j-1 because bet numbers start at 1.
  if (extras) text += QStringLiteral(" + ") + QString::number((*extras)[static_cast<size_t>(j - 1)]);
  return text;
}

struct SheetCase {
  const char* name;
  int k;
  int v;
  bool extras;
  int bets;
  bool slips;
};

class BetLayouts : public ::testing::TestWithParam<SheetCase> {};

TEST_P(BetLayouts, EveryBetOnceOnTheCountedPages) {
  const SheetCase& c = GetParam();
  const BetTable table = Bets(c.bets, c.k, c.v);
  ASSERT_EQ(table.count(), c.bets);
  std::vector<uint8_t> extras;
  // Extras cycle through 0 to 9.
  for (int j = 0; j < c.bets; ++j) extras.push_back(static_cast<uint8_t>(j % 10));
  BetSheet sheet;
  sheet.bets = &table;
  sheet.count = table.count();
  sheet.extras = c.extras ? &extras : nullptr;
  sheet.extrasCaption = QStringLiteral("Reintegros");
  sheet.highestNumber = c.v;
  sheet.extraFirst = 0;
  // An extraLast of -1 marks a sheet without extras.
  sheet.extraLast = c.extras ? 9 : -1;
  sheet.header = {QStringLiteral("/tmp/mibase.xml"), QStringLiteral("08: Primitiva con Reintegro"),
                  QStringLiteral("14/12/2026"),      sheet.count,
                  QStringLiteral("5 (n-1)"),         1.0};
  const QSizeF area = PrintableArea(PdfPageLayout());
  std::unique_ptr<SheetLayout> layout;
  int perPage = 0;
  if (c.slips) {
    auto slips = std::make_unique<SlipLayout>(sheet, area);
    perPage = slips->betsPerPage();
    EXPECT_GE(perPage, 6) << "a slip of this game holds several bets";
    layout = std::move(slips);
  } else {
    auto list = std::make_unique<ListLayout>(sheet, area);
    perPage = list->betsPerPage();
    EXPECT_GE(perPage, 300) << "several hundred bets a page";
    layout = std::move(list);
  }
  // Ceiling division; for example, 1000 bets at 300 a page give 4 pages.
  const int pages = (c.bets + perPage - 1) / perPage;
  EXPECT_EQ(layout->pageCount(), pages);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("apuestas.pdf"));
  const PdfResult written = WriteSheetPdf(path, *layout, QStringLiteral("Apuestas"));
  ASSERT_TRUE(written.ok) << written.error.toStdString();
  EXPECT_EQ(PdfPages(path), pages);

  const QString text = PdfText(path);
  // PrintedBets counts each line read as a bet, so a total equal to c.bets rules out both
  // duplicates and stray text parsed as bets.
  const std::map<QString, int> printed = PrintedBets(text);
  int total = 0;
  for (const auto& [bet, times] : printed) total += times;
  EXPECT_EQ(total, c.bets) << "no bet printed twice, nothing else read as a bet";
  for (int32_t j = 1; j <= c.bets; ++j) {
    const auto it = printed.find(Expected(table, j, c.extras ? &extras : nullptr));
    ASSERT_NE(it, printed.end()) << Expected(table, j, c.extras ? &extras : nullptr).toStdString();
    EXPECT_EQ(it->second, 1);
  }
  // the header on every page, and the page's number at its foot
  EXPECT_EQ(text.count(QStringLiteral("Base: mibase.xml")), pages);
  EXPECT_EQ(text.count(QStringLiteral("Juego: 08: Primitiva con Reintegro")), pages);
  EXPECT_EQ(text.count(QStringLiteral("Fecha: 14/12/2026")), pages);
  EXPECT_EQ(text.count(QStringLiteral("Garantía: 5 (n-1)")), pages);
  // Counts use a dot for thousands and costs a comma for decimals, at 1.0 per bet. The trailing
  // space keeps "Apuestas: 1 " from matching inside "Apuestas: 1.000".
  const QString counted = c.bets == 1 ? QStringLiteral("Apuestas: 1 ") : QStringLiteral("Apuestas: 1.000 ");
  EXPECT_EQ(text.count(counted), pages);
  const QString cost = c.bets == 1 ? QStringLiteral("Coste: 1,00 €") : QStringLiteral("Coste: 1.000,00 €");
  EXPECT_EQ(text.count(cost), pages);
  // The first and last pages carry "Página n de total"; with a single page both checks look at the
  // same page.
  for (int page : {1, pages}) {
    const QString one = PdfText(path, page, page);
    EXPECT_TRUE(one.contains(QStringLiteral("Página %1 de %2").arg(page).arg(pages))) << page;
  }
}

const SheetCase kSheets[] = {
    {"k6_one_bet", 6, 49, false, 1, false},
    {"k6_thousand", 6, 49, false, 1000, false},
    {"k6_extras_thousand", 6, 49, true, 1000, false},
    {"k5_extras_one", 5, 50, true, 1, false},
    {"k5_thousand", 5, 50, false, 1000, false},
    {"slips_k6_one", 6, 49, false, 1, true},
    {"slips_k6_extras_thousand", 6, 49, true, 1000, true},
    {"slips_k5_thousand", 5, 50, false, 1000, true},
    {"slips_k5_extras_one", 5, 54, true, 1, true},
};
INSTANTIATE_TEST_SUITE_P(Print, BetLayouts, ::testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

// Answers every checkpoint with a stop, so the write ends at its first checkpoint.
class StopAfterFirstPage final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override { return true; }
};

// 2000 bets make more than one page (asserted), so the stop comes before the write can finish.
TEST(PdfFile, AFailedOrStoppedWriteLeavesNoFileAndAnOlderOneAsItWas) {
  const BetTable table = Bets(2000, 6, 49);
  BetSheet sheet;
  sheet.bets = &table;
  sheet.count = table.count();
  const ListLayout layout(sheet, PrintableArea(PdfPageLayout()));
  ASSERT_GT(layout.pageCount(), 1);
  QTemporaryDir dir;

  // a folder that does not exist, and a folder in place of the file
  for (const QString& path : {dir.filePath(QStringLiteral("no/existe.pdf")), dir.path()}) {
    // Fails for a missing folder and for a path that is the directory itself, and the error text
    // names the path.
    const PdfResult r = WriteSheetPdf(path, layout, QStringLiteral("Apuestas"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(PdfErrorText(path, r).contains(path));
  }
  // A failed write creates nothing.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/existe.pdf"))));

  // stopped after the first page: the older file keeps its bytes, nothing is left beside it
  const QString path = dir.filePath(QStringLiteral("apuestas.pdf"));
  {
    // Seeds an older file with known bytes, which the stopped write must leave untouched.
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
  }
  StopAfterFirstPage stop;
  const PdfResult r = WriteSheetPdf(path, layout, QStringLiteral("Apuestas"), &stop);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.stopped);
  QFile older(path);
  ASSERT_TRUE(older.open(QIODevice::ReadOnly));
  EXPECT_EQ(older.readAll(), QByteArray("older"));
  // No temporary or partial file is left beside the older one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("apuestas.pdf")});
}

TEST(PdfFile, ANameWithoutExtensionGetsPdf) {
  // The extension is added only when missing; .PDF in capitals counts as present, and an empty
  // name stays empty.
  EXPECT_EQ(WithPdfExtension(QStringLiteral("/a/b")), QStringLiteral("/a/b.pdf"));
  EXPECT_EQ(WithPdfExtension(QStringLiteral("/a/b.PDF")), QStringLiteral("/a/b.PDF"));
  EXPECT_EQ(WithPdfExtension(QString()), QString());
}

}  // namespace
}  // namespace brontevaskil
