// "Imprimir apuestas ...": disabled with a reason while there is nothing to print; the print
// window's PDF holds the reduced bets; a cancelled dialog or an unwritable path leaves no
// file and says so; the preview paints the chosen layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "app/main/app_test_support.h"
#include "app/main/frm_imprimir_apuestas.h"
#include "support/pdf_text.h"

namespace brontevaskil::testing {
namespace {

// With seven numbers at the default level "6 (n)", all C(7,6) = 7 bets survive the reduction; the
// assert stops a caller before printing if that fails.
void ComputeSeven(MainWindowFixture& f) {
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
  Compute(f);
  ASSERT_EQ(f.window->reducedCount(), 7);
}

// Runs the print window and, inside it, clicks `button` once.
void PrintWith(MainWindowFixture& f, const char* button, const char* layout = "optLista") {
  // The hook sees every dialog the fakes run, so it acts only on the print window. The captured
  // pointers are string literals and stay valid.
  f.dialogs.onWindow = [button, layout](QDialog& w) {
    if (w.objectName() != QStringLiteral("frmImprimirApuestas")) return;
    w.findChild<QRadioButton*>(QString::fromLatin1(layout))->setChecked(true);
    w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
  };
  // Going through the menu action means the action must already be enabled, which is why each
  // caller runs ComputeSeven first.
  f.window->findChild<QAction*>(QStringLiteral("menuImprimirApuestas"))->trigger();
}

TEST(MainWindowPrint, DisabledWithAReasonUntilThereAreBets) {
  MainWindowFixture f;
  auto* entry = f.window->findChild<QAction*>(QStringLiteral("menuImprimirApuestas"));
  auto* button = f.find<QPushButton>(QStringLiteral("cmdImprimirApuestas"));
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(entry->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(entry->statusTip().contains(QStringLiteral("no hay apuestas reducidas")));
  EXPECT_EQ(button->toolTip(), entry->statusTip());
  // Calling printBets directly skips the disabled action, so the window has to refuse on its own.
  f.window->printBets();  // a shortcut that gets through says why, and opens nothing
  EXPECT_TRUE(f.window->statusBar()->currentMessage().contains(QStringLiteral("no hay apuestas reducidas")));
  EXPECT_TRUE(f.dialogs.windowsRun.isEmpty());
  ComputeSeven(f);
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_TRUE(button->isEnabled());
}

TEST(MainWindowPrint, PdfHoldsTheReducedBetsInBothLayouts) {
  MainWindowFixture f;
  ComputeSeven(f);
  QTemporaryDir dir;
  for (const char* layout : {"optLista", "optBoletos"}) {
    // The queued name has no extension. The window appends ".pdf", which is why the message and
    // PdfText both use path + ".pdf".
    const QString path = dir.filePath(QString::fromLatin1(layout));  // ".pdf" is added
    // Each print consumes one queued file name from the fake save dialog.
    f.dialogs.fileNames.push_back(path);
    PrintWith(f, "cmdGuardarPDF", layout);
    EXPECT_EQ(f.window->statusBar()->currentMessage(),
              QStringLiteral("Apuestas guardadas en PDF en ") + path + QStringLiteral(".pdf"));
    const QString text = PdfText(path + QStringLiteral(".pdf"));
    // Each distinct printed bet line becomes a key, so a size of 7 means seven different bets were
    // printed.
    const std::map<QString, int> printed = PrintedBets(text);
    EXPECT_EQ(printed.size(), 7u) << layout;
    // The first and last numbered lines show that the bets are printed in order, from 01..06 up to
    // 02..07.
    EXPECT_EQ(printed.count(QStringLiteral("1. 01 02 03 04 05 06")), 1u) << layout;
    EXPECT_EQ(printed.count(QStringLiteral("7. 02 03 04 05 06 07")), 1u) << layout;
    // No base file was saved, so the default base name is printed.
    EXPECT_TRUE(text.contains(QStringLiteral("Base: Sin guardar.xml"))) << layout;
    EXPECT_TRUE(text.contains(QStringLiteral("Garantía: 6 (n)"))) << layout;
  }
}

TEST(MainWindowPrint, CancelledOrUnwritableLeavesNoFileAndSaysSo) {
  MainWindowFixture f;
  ComputeSeven(f);
  QTemporaryDir dir;
  // An empty file name is how the fake dialog reports a cancel.
  f.dialogs.fileNames.push_back(QString());
  PrintWith(f, "cmdGuardarPDF");
  EXPECT_EQ(f.window->statusBar()->currentMessage(),
            QStringLiteral("Cancelado: no se ha guardado ningún fichero PDF."));

  // The folder "no" does not exist inside the temporary directory, so the PDF cannot be written.
  const QString unwritable = dir.filePath(QStringLiteral("no/existe.pdf"));
  f.dialogs.fileNames.push_back(unwritable);
  PrintWith(f, "cmdGuardarPDF");
  ASSERT_NE(f.dialogs.last(), nullptr);
  EXPECT_EQ(f.dialogs.last()->icon, MessageIcon::Error);
  EXPECT_TRUE(f.dialogs.last()->text.contains(unwritable));
  EXPECT_TRUE(f.window->statusBar()->currentMessage().startsWith(QStringLiteral("No se ha guardado")));
  // The directory is still empty, so not even a partial file was left behind.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(MainWindowPrint, PreviewPaintsTheChosenLayoutsPages) {
  MainWindowFixture f;
  ComputeSeven(f);
  // Starting at -1 makes the page check fail if the preview branch never runs.
  int pages = -1;
  // The hook runs twice. First it sees the print window, where it clicks "Vista previa"; then it
  // sees the preview dialog that the click opens.
  f.dialogs.onWindow = [&pages](QDialog& w) {
    if (w.objectName() == QStringLiteral("frmImprimirApuestas")) {
      w.findChild<QPushButton*>(QStringLiteral("cmdVistaPrevia"))->click();
      return;
    }
    ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(&w), nullptr);
    auto* preview = w.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    // Painting is forced so that pageCount reflects the layout and not an unpainted preview.
    preview->updatePreview();
    pages = preview->pageCount();
  };
  f.window->printBets();
  EXPECT_EQ(f.dialogs.windowsRun, (QStringList{"frmImprimirApuestas", "frmVistaPrevia"}));
  // The seven bets fit on a single page in the layout that is selected by default.
  EXPECT_EQ(pages, 1);
  // Leaving the preview without printing is reported as a cancelled print.
  EXPECT_EQ(f.window->statusBar()->currentMessage(),
            QStringLiteral("Impresión cancelada: no se ha impreso nada."));
}

}  // namespace
}  // namespace brontevaskil::testing
