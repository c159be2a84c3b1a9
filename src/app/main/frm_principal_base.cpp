// The base on the main window: marks, lists, game type, base origin and the switches.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <numeric>
#include "i18n/number_format.h"

#include "app/common/click_image.h"
#include "app/common/markable_label.h"
#include "app/common/number_grid.h"
#include "app/common/toolbar_image.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "model/generation.h"
#include "model/guarantee_levels.h"
#include "model/notation.h"
#include "model/random_source.h"

namespace brontevaskil {

void frmPrincipal::showCount(QLineEdit* box, int64_t count) {
  box->setText(FormatCount(count));
}

void frmPrincipal::syncMarksToBase() {
  for (int n = 1; n <= kMaxNumber; ++n) base_.marked[static_cast<size_t>(n)] = numbers_->isMarked(n);
  for (int e = 0; e <= kMaxExtra; ++e) base_.markedExtras[static_cast<size_t>(e)] = extras_->isMarked(e);
}

void frmPrincipal::refreshCounts() {
  syncMarksToBase();
  const int v = base_.markedCount();
  lblTipoCombinacion_->setText(QString::number(v));
  const double count = CombinationCount(v, base_.k);
  // Counts beyond 32 bits cannot be computed; they are shown as counted.
  initialCount_ = count > 2147483647.0 ? INT32_MAX : static_cast<int32_t>(count);
  conditionedCount_ = initialCount_;
  reducedCount_ = 0;
  txtApuestasIniciales_->setText(FormatCount(count));
  txtApuestasCondicionadas_->setText(txtApuestasIniciales_->text());
  showCount(txtApuestasReducidas_, 0);
  rebuildNotationTexts();
}

void frmPrincipal::rebuildNotationTexts() {
  const NotationTexts texts = BuildNotationTexts(base_.markedCount(), base_.k, base_.guaranteeLevel,
                                                 base_.origin, lblL_->text().toStdString());
  lblM_->setText(QString::fromStdString(texts.m));
  txtTipologiaCombinacion_->setText(QString::fromStdString(texts.tipologia));
  txtInversaCombinacion_->setText(QString::fromStdString(texts.inversa));
}

void frmPrincipal::rebuildGuaranteeList(int k) {
  QSignalBlocker block(cboT_);
  cboT_->clear();
  for (const std::string& item : GuaranteeLevelItems(k)) cboT_->addItem(QString::fromStdString(item));
}

void frmPrincipal::selectGuaranteeLevel(int level) {
  level = std::clamp(level, 0, std::max(0, cboT_->count() - 1));
  {
    QSignalBlocker block(cboT_);
    cboT_->setCurrentIndex(level);
  }
  onGuaranteeLevelChanged(level);
}

void frmPrincipal::onGuaranteeLevelChanged(int index) {
  if (index < 0) return;
  // The base file keeps the level; flows that end saved set the flag after choosing it.
  if (base_.guaranteeLevel != static_cast<GuaranteeLevel>(index)) base_.SavedFlag = false;
  base_.guaranteeLevel = static_cast<GuaranteeLevel>(index);
  options_.Tipo = static_cast<int16_t>(index);
  lblTipoReduccion_->setText(cboT_->currentText());
  if (base_.origin == BaseOrigin::FromScratch) rebuildNotationTexts();
}

void frmPrincipal::fillHighestNumberList() {
  QSignalBlocker block(cboV_);
  cboV_->clear();
  for (int n = 2; n <= highestForV_; ++n) cboV_->addItem(QString::number(n));
}

void frmPrincipal::onHighestNumberChanged() {
  const int highest = cboV_->currentText().toInt();
  if (highest < 2) return;
  base_.highestNumber = static_cast<int16_t>(highest);
  numbers_->setHighestShown(highest);
  base_.SavedFlag = false;
  if (base_.k > 0) refreshCounts();
}

void frmPrincipal::onKChanged() {
  const int k = cboK_->currentText().toInt();
  if (k < kMinK) return;
  draw_.reset(k);
  base_.k = static_cast<int16_t>(k);
  base_.SavedFlag = false;
  refreshCounts();
  rebuildGuaranteeList(k);
  selectGuaranteeLevel(0);
}

// --- marks ---------------------------------------------------------------------------------

void frmPrincipal::markNumber(int number) {
  if (number < 1 || number > base_.highestNumber || !picNumeros_->isEnabled()) return;
  numbers_->setMarked(number, !numbers_->isMarked(number));
  base_.SavedFlag = false;
  refreshCounts();
}

void frmPrincipal::toggleRow(int row) {
  if (row < 0 || row > 9) return;
  const bool unmark = numbers_->isMarked(row + 1);
  for (int n = row + 1; n <= std::min<int>(kMaxNumber, base_.highestNumber); n += 10)
    numbers_->setMarked(n, !unmark);
  refreshCounts();
  base_.SavedFlag = false;
}

void frmPrincipal::toggleColumn(int column) {
  if (column < 0 || column > 8) return;
  const int first = 10 * column + 1;
  const bool unmark = numbers_->isMarked(first);
  for (int n = first; n <= std::min<int>(first + 9, base_.highestNumber); ++n)
    numbers_->setMarked(n, !unmark);
  refreshCounts();
  base_.SavedFlag = false;
}

void frmPrincipal::markAll() {
  for (int n = 1; n <= base_.highestNumber; ++n) numbers_->setMarked(n, true);
  base_.SavedFlag = false;
  refreshCounts();
}

void frmPrincipal::clearMarks() {
  numbers_->clearMarks();
  extras_->clearMarks();
  cboTipoReintegros_->setCurrentIndex(0);
  base_.SavedFlag = false;
  refreshCounts();
}

void frmPrincipal::markAtRandom() {
  if (!cmdAlazar_->isEnabled()) return;
  numbers_->clearMarks();
  extras_->clearMarks();
  cboTipoReintegros_->setCurrentIndex(0);
  base_.SavedFlag = false;
  const int highest = base_.highestNumber;
  const int n = std::min(cboNumeros_->currentText().toInt(), highest);
  RandomSource& random = RandomSource::instance();
  random.seedFromClock();
  std::vector<int> list(static_cast<size_t>(highest));
  std::iota(list.begin(), list.end(), 1);
  for (int d = 1; d <= n; ++d) {
    const int r = std::min(highest, static_cast<int>(random.draw() * highest) + 1);
    std::swap(list[static_cast<size_t>(d - 1)], list[static_cast<size_t>(r - 1)]);
  }
  for (int d = 0; d < n; ++d) numbers_->setMarked(list[static_cast<size_t>(d)], true);
  refreshCounts();
}

void frmPrincipal::onExtraClicked(int extra) {
  if (!picREINTEGROS_->isEnabled() || !extras_->isShown(extra)) return;
  extras_->setMarked(extra, !extras_->isMarked(extra));
  base_.markedExtras[static_cast<size_t>(extra)] = extras_->isMarked(extra);
  base_.SavedFlag = false;
}

// --- game type -----------------------------------------------------------------------------

void frmPrincipal::onGameTypeChanged(int index) {
  if (index < 0 || !changeHandling_) {
    changeHandling_ = true;
    return;
  }
  applyGameType(index);
}

void frmPrincipal::applyGameType(int index) {
  // 1. imported bets would be lost
  if (base_.origin == BaseOrigin::FromFile && conditionedCount_ > 0 &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0009",
              "Hay apuestas importadas y estas se perderán si cambia el tipo de Juego, ¿ desea "
              "cambiar de todas formas ?"),
          MessageIcon::Question, false)) {
    changeHandling_ = false;
    cboTipoJuego_->setCurrentIndex(rememberedGameType_);
    changeHandling_ = true;
    return;
  }
  // 2. the extra-number panel back to its empty state; the base is no longer the saved one
  base_.SavedFlag = false;
  extras_->clearMarks();
  extras_->setHighestShown(-1);
  cboTipoReintegros_->hide();
  lblTitReintegros_->hide();
  chkGuardarREINTEGROS_->hide();
  numbers_->setColumnTogglesShown(9);
  chkGuardarREINTEGROS_->setChecked(false);
  lblTitReintegros_->setText(QStringLiteral("Números Extras"));
  cboV_->setEnabled(false);
  cboK_->setEnabled(false);

  // 3. the game's shape; a list item without a table row leaves V and K as they were
  if (index >= 0 && static_cast<size_t>(index) < games_.size()) {
    const GameListEntry& game = games_[static_cast<size_t>(index)];
    base_.gameType = static_cast<int16_t>(index);
    const int highest = std::min(game.highest, highestForV_);
    cboV_->setCurrentIndex(cboV_->findText(QString::number(highest)));
    cboK_->setCurrentIndex(cboK_->findText(QString::number(game.k)));
    if (game.hasExtras()) {
      for (int e = 0; e <= kMaxExtra; ++e) {
        MarkableLabel* label = extras_->label(e);
        label->setVisible(e >= game.extrasFirst && e <= game.extrasLast);
      }
      cboTipoReintegros_->show();
      lblTitReintegros_->show();
      chkGuardarREINTEGROS_->show();
    }
    lblTitReintegros_->setText(game.extrasCaption);
    numbers_->setColumnTogglesShown(game.columns);
    if (game.vkEditable) {
      cboV_->setEnabled(true);
      cboK_->setEnabled(true);
    }
    if (game.attachTicked) chkGuardarREINTEGROS_->setChecked(true);
  }
  // 4. numbers above the highest are hidden and unmarked
  numbers_->setHighestShown(base_.highestNumber);
  // 5. the random amount list
  {
    const QString current = QString::number(base_.k);
    cboNumeros_->clear();
    for (int n = 1; n <= base_.highestNumber; ++n) cboNumeros_->addItem(QString::number(n));
    cboNumeros_->setCurrentIndex(cboNumeros_->findText(current));
  }
  // 6.-7.
  draw_.reset(base_.k);
  refreshCounts();
  // 8. a base from a file starts afresh
  if (base_.origin == BaseOrigin::FromFile) {
    numbers_->clearMarks();
    extras_->clearMarks();
    chkGuardarREINTEGROS_->setChecked(false);
    resetBaseFileName();
    clearBetFile();
    resetSettingsForNewBase();
    selectGuaranteeLevel(0);
    lblTitCargarReintegros_->setText(QStringLiteral("Cargar ") + lblTitReintegros_->text() +
                                     QStringLiteral(" :"));
    refreshCounts();
    base_.SavedFlag = true;  // last: the steps above clear it
  }
  rememberedGameType_ = index;
  changeHandling_ = true;
}

void frmPrincipal::onExtraModeChanged(int index) {
  base_.extraMode = static_cast<ExtraNumberMode>(std::max(0, index));
  base_.SavedFlag = false;
}

void frmPrincipal::onLoadExtrasToggled(bool on) {
  base_.SavedFlag = false;
  chkGuardarREINTEGROS_->setChecked(on);
}

// --- base origin and switches --------------------------------------------------------------

void frmPrincipal::onBaseOriginChanged(int origin) {
  if (!changeHandling_) {
    changeHandling_ = true;
    return;
  }
  // 1. a conditioned system would be lost
  if (conditionedCount_ > 0 &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0026",
              "Ha habido cambios en su pronóstico y estos se perderán si cambia el tipo de Base, ¿ "
              "desea cambiar de todas formas ?"),
          MessageIcon::Question, false)) {
    changeHandling_ = false;
    optBase_[origin == 0 ? 1 : 0]->setChecked(true);
    changeHandling_ = true;
    return;
  }
  const bool fromFile = origin == 1;
  base_.origin = fromFile ? BaseOrigin::FromFile : BaseOrigin::FromScratch;
  // 2.
  numbers_->clearMarks();
  extras_->clearMarks();
  cboTipoReintegros_->setCurrentIndex(0);
  chkGuardarREINTEGROS_->setChecked(false);
  clearEliminationCounts();
  imported_.clear();
  importedExtras_.clear();
  clearBetFile();
  refreshCounts();
  selectGuaranteeLevel(0);
  // 3./4. the two layouts
  picREINTEGROS_->setEnabled(!fromFile);
  const bool gameHasExtras = static_cast<size_t>(base_.gameType) < games_.size() &&
                             games_[static_cast<size_t>(base_.gameType)].hasExtras();
  cboTipoReintegros_->setVisible(!fromFile && gameHasExtras);
  lblTitFichero_->setVisible(fromFile);
  txtFicheroASCII_->setVisible(fromFile);
  cmdDesdeFichero_->setVisible(fromFile);
  picNumeros_->setEnabled(!fromFile);
  picCombinacion_->setEnabled(!fromFile);
  cmdAlazar_->setEnabled(!fromFile);
  cboNumeros_->setEnabled(!fromFile);
  optBase_[0]->setStyleSheet(fromFile ? QStringLiteral("color: #808080;") : QString());
  optBase_[1]->setStyleSheet(fromFile ? QString() : QStringLiteral("color: #808080;"));
  imgININumeros_->setVisible(!fromFile);
  imgALLNumeros_->setVisible(!fromFile);
  {
    const bool was = changeHandling_;
    changeHandling_ = false;
    chkGenerarADISCO_->setChecked(false);
    changeHandling_ = was;
    restoreGenerateToDiskEffects();
  }
  chkGenerarADISCO_->setVisible(!fromFile);
  lblModoGenerarADISCO_->setVisible(!fromFile);
  const bool offerExtras = fromFile && base_.gameType == kPrimitiva;
  lblTitCargarReintegros_->setText(QStringLiteral("Cargar ") + lblTitReintegros_->text() +
                                   QStringLiteral(" :"));
  lblTitCargarReintegros_->setVisible(offerExtras);
  chkCargarReintegros_->setVisible(offerExtras);
  if (!offerExtras) chkCargarReintegros_->setChecked(false);
  rebuildNotationTexts();
  base_.SavedFlag = true;  // last: the steps above clear it
  // 5.
  changeHandling_ = true;
}

void frmPrincipal::onAttachExtrasToggled(bool on) {
  base_.attachExtras = on;
  base_.SavedFlag = false;
  // The extras attached to the reduced bets no longer match the switch.
  if (base_.origin == BaseOrigin::FromScratch) reducedExtras_.clear();
}

void frmPrincipal::onGenerateToDiskToggled(bool on) {
  if (!changeHandling_) {
    changeHandling_ = true;
    return;
  }
  if (on) {
    showMessage(
        Msg("FPRINCIPAL0002",
            "AVISO : Algunas opciones serán deshabilitadas, con este modo SOLO se puede generar y filtrar "
            "directamente a DISCO, no se puede reducir la combinación."),
        MessageIcon::Warning);
    picOpcionesGuardar_->hide();
    cmdVerOpcionesReduccion_->setEnabled(false);
    menuAnalisis_->setEnabled(false);
    menuGarantias_->setEnabled(false);
    menuEscrutador_->setEnabled(false);
    toolbar_[1]->hide();
    toolbar_[2]->hide();
    toolbar_[3]->hide();
    picREINTEGROS_->hide();
    selectGuaranteeLevel(0);
    cboT_->setEnabled(false);
    return;
  }
  if (reducedCount_ != 0 &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0040",
              "Hay una combinación generada y esta se perderá si desactiva esta opción, ¿ desea "
              "desactivarla de todas formas ?"),
          MessageIcon::Question, false)) {
    changeHandling_ = false;
    chkGenerarADISCO_->setChecked(true);
    changeHandling_ = true;
    return;
  }
  reducedCount_ = 0;
  showCount(txtApuestasReducidas_, 0);
  restoreGenerateToDiskEffects();
}

void frmPrincipal::restoreGenerateToDiskEffects() {
  picOpcionesGuardar_->show();
  cmdVerOpcionesReduccion_->setEnabled(true);
  menuAnalisis_->setEnabled(true);
  menuGarantias_->setEnabled(true);
  menuEscrutador_->setEnabled(true);
  toolbar_[1]->show();
  toolbar_[2]->show();
  toolbar_[3]->show();
  picREINTEGROS_->show();
  cboT_->setEnabled(true);
}

}  // namespace brontevaskil
