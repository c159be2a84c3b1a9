// A report as a PDF: the chart on the first page, then every line of the text once, carried
// over as many pages as needed; a line wider than the page is set smaller, never cut.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include "print/pdf_file.h"
#include "print/report_layout.h"
#include "support/pdf_text.h"

namespace brontevaskil {
namespace {

struct ReportCase {
  const char* name;
  int lines;
  int width;  // characters of each line
  bool chart;
};

class ReportPdf : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportPdf, EveryLineOnceAndTheChartDrawn) {
  const ReportCase& c = GetParam();
  ReportDocument report;
  report.title = QStringLiteral("Garantías y porcentajes");
  report.headerLines = {QStringLiteral("Base: mibase.xml")};
  QStringList lines;
  for (int i = 1; i <= c.lines; ++i) {
    QString line = QStringLiteral("Fila%1").arg(i, 4, 10, QLatin1Char('0'));
    while (line.size() + 6 < c.width) line += QStringLiteral(" %1").arg(i % 97, 5);
    lines << line;
  }
  report.text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  int chartsDrawn = 0;
  if (c.chart)
    report.chart = [&chartsDrawn](QPainter& p, const QRectF& r) {
      ++chartsDrawn;
      p.drawRect(r);
      p.drawText(r, Qt::AlignCenter, QStringLiteral("GRAFICO"));
    };
  const ReportLayout layout(report, PrintableArea(PdfPageLayout()));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("informe.pdf"));
  ASSERT_TRUE(WriteSheetPdf(path, layout, report.title).ok);
  EXPECT_EQ(testing::PdfPages(path), layout.pageCount());
  EXPECT_EQ(layout.pageCount() > 1, c.lines > 100);
  EXPECT_EQ(chartsDrawn, c.chart ? 1 : 0);
  const QString text = testing::PdfText(path);
  EXPECT_EQ(text.count(QStringLiteral("GRAFICO")), c.chart ? 1 : 0);
  EXPECT_EQ(text.count(QStringLiteral("Garantías y porcentajes")), layout.pageCount());
  const QString words = text.simplified();
  for (const QString& line : lines) EXPECT_EQ(words.count(line.simplified()), 1) << line.toStdString();
}

const ReportCase kReports[] = {
    {"short_with_chart", 12, 60, true},
    {"long_with_chart", 250, 80, true},
    {"wide_without_chart", 40, 150, false},
};
INSTANTIATE_TEST_SUITE_P(Print, ReportPdf, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontevaskil
