// "Imprimir apuestas": the reduced bets on paper or in a PDF file, as a numbered list or as
// filled slips of the game. The preview (Qt's print preview, in Spanish) prints to any
// printer or to a file; "Guardar como PDF ..." writes the file directly.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "print/bet_sheet.h"
#include "print/page_frame.h"

class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace brontevaskil {

class Dialogs;

class frmImprimirApuestas : public QDialog {
  Q_OBJECT

 public:
  enum class Layout { List, Slips };

  // `sheet` (and the tables it points to) and `dialogs` must outlive the window; `folder` is
  // where the PDF file is offered.
  frmImprimirApuestas(const BetSheet& sheet, Dialogs& dialogs, const QString& folder,
                      QWidget* parent = nullptr);
  ~frmImprimirApuestas() override;

  Layout chosenLayout() const;
  void setChosenLayout(Layout layout);
  // The layout chosen, for a page of `area` points.
  std::unique_ptr<SheetLayout> makeLayout(const QSizeF& area) const;

  // Commands, as the buttons run them.
  void preview();  // cmdVistaPrevia
  void savePdf();  // cmdGuardarPDF
  // Paints the chosen layout on `printer` (the preview's pages and its printing).
  void paint(QPrinter* printer) const;

  // What the last command did, for the main window's status bar.
  const QString& outcome() const { return outcome_; }

 private:
  void showPages();

  const BetSheet& sheet_;
  Dialogs& dialogs_;
  QString folder_;
  QString outcome_;

  QRadioButton* optLista_ = nullptr;
  QRadioButton* optBoletos_ = nullptr;
  QLabel* lblPaginas_ = nullptr;
  QPushButton* cmdVistaPrevia_ = nullptr;
  QPushButton* cmdGuardarPDF_ = nullptr;
  QPushButton* cmdCerrar_ = nullptr;
};

}  // namespace brontevaskil
