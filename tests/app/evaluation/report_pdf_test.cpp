// "Guardar como PDF ..." of the guarantees window: the PDF holds the table the text report
// holds; a cancelled dialog writes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/common/background_run.h"
#include "app/evaluation/frm_garantias_total.h"
#include "evaluation_test_support.h"
#include "model/game_type.h"
#include "support/pdf_text.h"

namespace brontevaskil::testing {
namespace {

TEST(ReportPdf, TheGuaranteesPdfHoldsTheTable) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 9),
                      {{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}, {1, 2, 3, 7, 8, 9}});
  f.inputs.gameTypeText = QStringLiteral("04: 6/49");
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  w.resize(900, 700);
  w.show();
  w.savePdf();  // nothing calculated yet: refused with the window's message, no dialog
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].kind, FakeDialogs::Kind::Message);
  w.calculate();
  w.backgroundRun()->waitForFinished();
  w.showReport();
  const QString table =
      QString::fromStdString(f.readReport(QStringLiteral("BRONTEVASKIL_GARANTIAS_si6.txt")));
  ASSERT_FALSE(table.isEmpty());

  f.dialogs.fileNames.push_back(QString());  // cancelled
  w.savePdf();
  const QString path = f.reportPath(QStringLiteral("garantias.pdf"));
  f.dialogs.fileNames.push_back(path);
  w.savePdf();
  ASSERT_TRUE(QFile::exists(path)) << f.dialogs.last()->text.toStdString();
  EXPECT_EQ(f.dialogs.last()->text, QStringLiteral("Informe guardado en ") + path);
  EXPECT_EQ(QDir(f.folder.path()).entryList({QStringLiteral("*.pdf")}),
            QStringList{QStringLiteral("garantias.pdf")});

  // pdftotext keeps the words of each line; the columns' blanks are its own
  const QString text = PdfText(path).simplified();
  EXPECT_TRUE(text.contains(QStringLiteral("Garantías y porcentajes")));
  EXPECT_TRUE(text.contains(QStringLiteral("Juego: 04: 6/49")));
  int lines = 0;
  for (const QString& line : table.split(QStringLiteral("\r\n"))) {
    if (line.trimmed().isEmpty()) continue;
    ++lines;
    EXPECT_TRUE(text.contains(line.simplified())) << line.toStdString();
  }
  EXPECT_GE(lines, 8);
}

}  // namespace
}  // namespace brontevaskil::testing
