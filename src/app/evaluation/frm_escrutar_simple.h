// "ESCRUTADOR SIMPLE": checks the current system against one winning draw that the user
// marks on a number grid (or lets the window draw at random), shows how many bets win each
// prize and writes the per-bet prize listing. The draw is kept in the WinningDraw it is given.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

#include "app/evaluation/evaluation_inputs.h"
#include "evaluation/scrutiny.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brontevaskil {

class ClickImage;
class Dialogs;
class NumberGrid;
class Opener;
class RandomSource;

class frmEscrutarSimple : public QDialog {
  Q_OBJECT

 public:
  // `inputs`, `draw`, `dialogs`, `opener` and `random` must outlive the window; `draw` is
  // read when the window opens and written whenever the window validates a draw.
  frmEscrutarSimple(const EvaluationInputs& inputs, WinningDraw& draw, Dialogs& dialogs, Opener& opener,
                    RandomSource& random, QWidget* parent = nullptr);

  // Primitiva and Bonoloto: complementary number (and for Primitiva the reintegro).
  bool complementaryMode() const { return complementaryMode_; }
  bool isMarked(int number) const;
  bool isFixed(int number) const;
  std::vector<uint8_t> markedNumbers() const;
  const ScrutinyCounts& counts() const { return counts_; }

  // Commands, as the controls run them.
  void clickNumber(int number, Qt::MouseButton button);  // lblNumero, mouse down
  void clearNumbers();                                   // imgININumeros
  void drawAtRandom();                                   // cmdAuto "A"
  void takePastDraw(int index);                          // cboSorteoHistorico: inputs.pastDraws[index]
  bool scrutinize();                                     // "&Escrutar": false when refused
  void showListing();                                    // "V&er"
  void leave();                                          // "&Volver"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // The drawn extras as the boxes give them (kUnknownNumber for "--"), for tests.
  std::array<uint8_t, 2> drawnExtras() const;
  void setDrawnExtra(int box, int value);  // value kUnknownNumber for "--"

 private:
  void buildLayout();
  void fillGameTexts();
  void setMarked(int number, bool marked);
  void applyNumberLook(int number);
  void applyComplementaryLook();
  bool validate();
  void runScrutiny();
  ScrutinyInput scrutinyInput() const;
  void storeExtrasOfDraw();
  int highest() const;

  const EvaluationInputs& in_;
  WinningDraw& draw_;
  Dialogs& dialogs_;
  Opener& opener_;
  RandomSource& random_;
  bool complementaryMode_ = false;
  bool hasReintegro_ = false;
  std::array<bool, kMaxNumber + 1> marked_{};
  std::array<bool, kMaxNumber + 1> fixed_{};
  ScrutinyCounts counts_;

  QLineEdit* txtTipoJuego_ = nullptr;
  QLabel* lblNumeros_ = nullptr;
  NumberGrid* numbers_ = nullptr;
  ClickImage* imgININumeros_ = nullptr;
  QPushButton* cmdAuto_ = nullptr;
  QComboBox* cboSorteoHistorico_ = nullptr;
  QLabel* lblComplementario_ = nullptr;
  QComboBox* cboComplementario_ = nullptr;
  QLabel* lblTitReintegro_ = nullptr;
  QComboBox* cboReintegro_ = nullptr;
  // the drawn stars, key number or horse ("--" = not given), for the games that draw them
  QLabel* lblTitExtrasSorteo_ = nullptr;
  std::array<QComboBox*, 2> cboExtraSorteo_{};
  QLabel* lblNotaExtras_ = nullptr;
  QLineEdit* txtTipologiaCombinacion_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* cmdCalculadoraPremios_ = nullptr;
  QPlainTextEdit* txtPremios_ = nullptr;
  QComboBox* cboTipoPremioaMostrar_ = nullptr;
  QPushButton* cmdVerBoletosPremiados_ = nullptr;
  QPushButton* cmdEscrutar_ = nullptr;
  QPushButton* cmdVolver_ = nullptr;
};

}  // namespace brontevaskil
