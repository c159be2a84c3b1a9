/*
 * Offers the bet sheet as a numbered list or as filled slips: it counts the pages, previews and
 * prints the sheet, or writes it straight to a PDF. Each command builds a fresh SheetLayout
 * through makeLayout. The layout follows the format the radio buttons choose, uses the sheet held
 * by reference and fits the page area at hand. preview and savePdf leave a sentence in outcome_
 * for the caller, whether they succeed, fail or are cancelled.
 */
#include "app/main/frm_imprimir_apuestas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/common/dialogs.h"
#include "app/common/report_pdf.h"
#include "i18n/number_format.h"
#include "print/list_layout.h"
#include "print/pdf_file.h"
#include "print/slip_layout.h"

namespace brontevaskil {

frmImprimirApuestas::frmImprimirApuestas(const BetSheet& sheet, Dialogs& dialogs, const QString& folder,
                                         QWidget* parent)
    : QDialog(parent), sheet_(sheet), dialogs_(dialogs), folder_(folder) {
  setObjectName(QStringLiteral("frmImprimirApuestas"));
  setWindowTitle(QStringLiteral("Imprimir apuestas"));
  auto* layout = new QVBoxLayout(this);
  auto* what = new QLabel(
      QStringLiteral("%1 apuestas de %2").arg(FormatCount(sheet.count), sheet.header.gameType), this);
  what->setObjectName(QStringLiteral("lblApuestas"));
  layout->addWidget(what);
  auto* box = new QGroupBox(QStringLiteral("Formato"), this);
  auto* options = new QVBoxLayout(box);
  optLista_ = new QRadioButton(QStringLiteral("&Lista: las apuestas numeradas, en columnas"), box);
  optLista_->setObjectName(QStringLiteral("optLista"));
  optBoletos_ = new QRadioButton(QStringLiteral("&Boletos: cada apuesta marcada como en el boleto"), box);
  optBoletos_->setObjectName(QStringLiteral("optBoletos"));
  // The list is the default format; the two buttons share a parent, so they exclude each other.
  optLista_->setChecked(true);
  options->addWidget(optLista_);
  options->addWidget(optBoletos_);
  layout->addWidget(box);
  lblPaginas_ = new QLabel(this);
  lblPaginas_->setObjectName(QStringLiteral("lblPaginas"));
  layout->addWidget(lblPaginas_);
  auto* buttons = new QHBoxLayout;
  cmdVistaPrevia_ = new QPushButton(QStringLiteral("&Vista previa e impresión ..."), this);
  cmdVistaPrevia_->setObjectName(QStringLiteral("cmdVistaPrevia"));
  cmdGuardarPDF_ = new QPushButton(QStringLiteral("Guardar como &PDF ..."), this);
  cmdGuardarPDF_->setObjectName(QStringLiteral("cmdGuardarPDF"));
  cmdCerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
  cmdCerrar_->setObjectName(QStringLiteral("cmdCerrar"));
  buttons->addWidget(cmdVistaPrevia_);
  buttons->addWidget(cmdGuardarPDF_);
  buttons->addStretch(1);
  buttons->addWidget(cmdCerrar_);
  layout->addLayout(buttons);

  // Only the list button is connected: checking either button toggles the list one, so every
  // change of format recounts the pages.
  connect(optLista_, &QRadioButton::toggled, this, &frmImprimirApuestas::showPages);
  connect(cmdVistaPrevia_, &QPushButton::clicked, this, &frmImprimirApuestas::preview);
  connect(cmdGuardarPDF_, &QPushButton::clicked, this, &frmImprimirApuestas::savePdf);
  connect(cmdCerrar_, &QPushButton::clicked, this, &QDialog::accept);
  showPages();
}

frmImprimirApuestas::~frmImprimirApuestas() = default;

frmImprimirApuestas::Layout frmImprimirApuestas::chosenLayout() const {
  return optBoletos_->isChecked() ? Layout::Slips : Layout::List;
}

void frmImprimirApuestas::setChosenLayout(Layout layout) {
  (layout == Layout::Slips ? optBoletos_ : optLista_)->setChecked(true);
}

std::unique_ptr<SheetLayout> frmImprimirApuestas::makeLayout(const QSizeF& area) const {
  if (chosenLayout() == Layout::Slips) return std::make_unique<SlipLayout>(sheet_, area);
  return std::make_unique<ListLayout>(sheet_, area);
}

void frmImprimirApuestas::showPages() {
  // The count is for the PDF page layout, which the label calls A4, whatever printer is chosen
  // later.
  const int pages = makeLayout(PrintableArea(PdfPageLayout()))->pageCount();
  lblPaginas_->setText(
      QStringLiteral("%1 en A4")
          .arg(pages == 1 ? QStringLiteral("1 página") : QStringLiteral("%1 páginas").arg(pages)));
}

void frmImprimirApuestas::paint(QPrinter* printer) const {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The preview's printer may have had its page changed, so the layout is rebuilt for the page it
  // has now, not the one showPages counted.
  const std::unique_ptr<SheetLayout> sheet = makeLayout(PrintableArea(printer->pageLayout()));
  RenderSheet(*printer, *sheet);
  QApplication::restoreOverrideCursor();
}

void frmImprimirApuestas::preview() {
  QPrinter printer(QPrinter::HighResolution);
  // The preview starts from the same page as the PDF file and the page count.
  printer.setPageLayout(PdfPageLayout());
  printer.setDocName(QStringLiteral("Apuestas"));
  QPrintPreviewDialog window(&printer, this);
  window.setObjectName(QStringLiteral("frmVistaPrevia"));
  window.setWindowTitle(QStringLiteral("Vista previa: apuestas"));
  // The preview calls paint each time it needs its pages, including when it prints.
  connect(&window, &QPrintPreviewDialog::paintRequested, this, &frmImprimirApuestas::paint);
  // When accepted, the outcome names the output file if one was set, otherwise the printer.
  if (dialogs_.runWindow(window) == QDialog::Accepted)
    outcome_ =
        QStringLiteral("Apuestas enviadas a %1")
            .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
  else
    outcome_ = QStringLiteral("Impresión cancelada: no se ha impreso nada.");
}

void frmImprimirApuestas::savePdf() {
  int filter = 0;
  // The offered name comes from the base file with only its last suffix dropped. "sistema.xml"
  // becomes "sistema_apuestas.pdf" for the list format and "sistema_boletos.pdf" for slips; with
  // no base file the stem is "apuestas".
  const QString base = QFileInfo(sheet_.header.baseFileName).completeBaseName();
  const QString offered = QDir(folder_).filePath(
      (base.isEmpty() ? QStringLiteral("apuestas") : base) +
      (chosenLayout() == Layout::Slips ? QStringLiteral("_boletos.pdf") : QStringLiteral("_apuestas.pdf")));
  const QString chosen = dialogs_.saveFileName(QStringLiteral("Guardar apuestas como PDF"), offered,
                                               {QString::fromLatin1(kPdfFilter)}, &filter);
  if (chosen.isEmpty()) {
    outcome_ = QStringLiteral("Cancelado: no se ha guardado ningún fichero PDF.");
    return;
  }
  // The question is asked only when WithPdfExtension changed the name, so the path about to be
  // written is not the one picked in the file dialog.
  const QString path = WithPdfExtension(chosen);
  if (path != chosen && QFileInfo::exists(path) &&
      !dialogs_.askYesNo(QStringLiteral("El fichero %1 ya existe. ¿ Desea reemplazarlo ?").arg(path),
                         MessageIcon::Question, false)) {
    outcome_ = QStringLiteral("Cancelado: no se ha guardado ningún fichero PDF.");
    return;
  }
  // A wait cursor covers building the layout and writing the file, and is restored before any
  // message appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::unique_ptr<SheetLayout> sheet = makeLayout(PrintableArea(PdfPageLayout()));
  const PdfResult result = WriteSheetPdf(path, *sheet, QStringLiteral("Apuestas"));
  QApplication::restoreOverrideCursor();
  // On failure, the status sentence and the error message both name the path.
  if (!result.ok) {
    outcome_ = QStringLiteral("No se ha guardado el fichero PDF %1").arg(path);
    dialogs_.showMessage(PdfErrorText(path, result), MessageIcon::Error);
    return;
  }
  outcome_ = QStringLiteral("Apuestas guardadas en PDF en %1").arg(path);
}

}  // namespace brontevaskil
