// The base on the main window: the handlers of the marks, lists, game type, base origin and
// switches call the document; the panels are redrawn from it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/common/click_image.h"
#include "app/common/markable_label.h"
#include "app/common/number_grid.h"
#include "app/common/toolbar_image.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "files/base_file.h"
#include "i18n/number_format.h"
#include "model/generation.h"
#include "model/guarantee_levels.h"
#include "model/random_source.h"

namespace brontevaskil {

// --- redrawing from the document -----------------------------------------------------------

void frmPrincipal::redraw(BaseDocument::Changes what) {
  using C = BaseDocument;
  // Order matters: showShape clears and refills the level list, so showLevel must run after it to
  // select the level again. Marks, extra switches, counts and notation are redrawn after a shape
  // change because they depend on the number range, K and game type it sets.
  if (what & C::Origin) showOrigin();
  if (what & C::Shape) showShape();
  if (what & (C::Shape | C::Level)) showLevel();
  if (what & (C::Marks | C::Shape)) showMarks();
  if (what & (C::ExtraSwitches | C::Shape | C::Origin)) showExtraSwitches();
  if (what & (C::Counts | C::Shape | C::Marks)) showCounts();
  // Exporting is offered only while the document holds reduced bets.
  if (what & C::Counts) menuExportarApuestas_->setEnabled(doc_->reducedCount() > 0);
  // Printing follows both the bet count and the busy state, so it is refreshed when either one
  // changes.
  if (what & (C::Counts | C::Busy)) showPrintCommands();
  // the notation of a base from a file does not follow the level list
  if ((what & (C::Marks | C::Shape | C::Counts | C::Origin)) ||
      ((what & C::Level) && doc_->base().origin == BaseOrigin::FromScratch))
    showNotation();
  if (what & C::FileNames) showFileNames();
  if (what & C::Filters)
    lblNumeroFiltrosActivados_->setText(QStringLiteral("(") + QString::number(EnabledCount(doc_->filters())) +
                                        QStringLiteral(")"));
  if (what & C::Options) {
    // The blocker stops the box's own signal from firing, so showing the document's option does
    // not send it back as a user change.
    QSignalBlocker block(chkGuardarAutomaticamente_);
    chkGuardarAutomaticamente_->setChecked(doc_->reductionOptions().GuardarAuto == 1);
  }
  if (what & C::GenerateToDisk) showGenerateToDisk();
}

void frmPrincipal::showCount(QLineEdit* box, double count) {
  box->setText(FormatCount(count));
}

void frmPrincipal::showMarks() {
  const BaseCombination& base = doc_->base();
  // Numbers run from 1 to kMaxNumber and extras from 0 to kMaxExtra. Both arrays are indexed by
  // the value itself, so index 0 of `marked` is never read here.
  for (int n = 1; n <= kMaxNumber; ++n) numbers_->setMarked(n, base.marked[static_cast<size_t>(n)]);
  for (int e = 0; e <= kMaxExtra; ++e) extras_->setMarked(e, base.markedExtras[static_cast<size_t>(e)]);
  lblTipoCombinacion_->setText(QString::number(base.markedCount()));
}

void frmPrincipal::showShape() {
  const BaseCombination& base = doc_->base();
  const std::optional<GameType> type = doc_->gameType();
  {
    // The three blockers keep these index changes from reaching onGameTypeChanged,
    // onHighestNumberChanged and onKChanged, which would call the document again while it is being
    // drawn.
    QSignalBlocker blockGame(cboTipoJuego_);
    QSignalBlocker blockV(cboV_);
    QSignalBlocker blockK(cboK_);
    if (cboTipoJuego_->currentIndex() != base.gameType) cboTipoJuego_->setCurrentIndex(base.gameType);
    cboV_->setCurrentIndex(cboV_->findText(QString::number(base.highestNumber)));
    cboK_->setCurrentIndex(cboK_->findText(QString::number(base.k)));
  }
  // Kept so that applyGameType can put the list back when the user refuses a change of game type.
  rememberedGameType_ = base.gameType;
  numbers_->setHighestShown(base.highestNumber);
  // With no game type, the grid falls back to the default column count.
  numbers_->setColumnTogglesShown(type ? type->gridColumns : game::kGridColumns);
  const bool hasExtras = type && type->hasExtras;
  // The extras grid hides its range first, then each label is shown or hidden on its own from the
  // document's extrasShown.
  extras_->setHighestShown(-1);
  const std::array<bool, kMaxExtra + 1> extrasShown = doc_->extrasShown();
  for (int e = 0; e <= kMaxExtra; ++e) extras_->label(e)->setVisible(extrasShown[static_cast<size_t>(e)]);
  lblTitReintegros_->setText(QString::fromStdString(doc_->extrasCaption()));
  lblTitReintegros_->setVisible(hasExtras);
  chkGuardarREINTEGROS_->setVisible(hasExtras);
  const bool vkEditable = type && type->vkEditable;
  cboV_->setEnabled(vkEditable);
  cboK_->setEnabled(vkEditable);
  // This blocker lasts to the end of the method. Clearing and refilling the level list for the new
  // K therefore never calls onGuaranteeLevelChanged. The selection is left to showLevel.
  QSignalBlocker blockT(cboT_);
  cboT_->clear();
  for (const std::string& item : GuaranteeLevelItems(base.k)) cboT_->addItem(QString::fromStdString(item));
}

void frmPrincipal::showLevel() {
  {
    QSignalBlocker block(cboT_);
    cboT_->setCurrentIndex(doc_->level());
  }
  lblTipoReduccion_->setText(QString::fromStdString(doc_->levelText()));
}

void frmPrincipal::showExtraSwitches() {
  const BaseCombination& base = doc_->base();
  const std::optional<GameType> type = doc_->gameType();
  const bool fromFile = base.origin == BaseOrigin::FromFile;
  QSignalBlocker blockMode(cboTipoReintegros_);
  QSignalBlocker blockAttach(chkGuardarREINTEGROS_);
  QSignalBlocker blockLoad(chkCargarReintegros_);
  // The combo's index is the numeric value of extraMode, so the list order must match that enum.
  cboTipoReintegros_->setCurrentIndex(static_cast<int>(base.extraMode));
  cboTipoReintegros_->setVisible(type && type->hasExtras && !fromFile);
  chkGuardarREINTEGROS_->setChecked(base.attachExtras);
  chkCargarReintegros_->setChecked(base.loadExtrasFromFile);
  // Loading extras with the bets is offered only for a base from a file of the Primitiva game.
  const bool offerExtras = fromFile && base.gameType == kPrimitiva;
  lblTitCargarReintegros_->setText(QStringLiteral("Cargar ") + QString::fromStdString(doc_->extrasCaption()) +
                                   QStringLiteral(" :"));
  lblTitCargarReintegros_->setVisible(offerExtras);
  chkCargarReintegros_->setVisible(offerExtras);
}

void frmPrincipal::showCounts() {
  const BaseCombination& base = doc_->base();
  // Counts beyond 32 bits are not computed but still shown as counted.
  const double full = CombinationCount(base.markedCount(), base.k);
  const auto shown = [&](int32_t count) {
    return count == INT32_MAX && base.origin == BaseOrigin::FromScratch ? full : static_cast<double>(count);
  };
  showCount(txtApuestasIniciales_, shown(doc_->initialCount()));
  showCount(txtApuestasCondicionadas_, shown(doc_->conditionedCount()));
  // The reduced count is never replaced by the computed total.
  showCount(txtApuestasReducidas_, doc_->reducedCount());
}

void frmPrincipal::showNotation() {
  const NotationTexts texts = doc_->notation();
  lblM_->setText(QString::fromStdString(texts.m));
  txtTipologiaCombinacion_->setText(QString::fromStdString(texts.tipologia));
  txtInversaCombinacion_->setText(QString::fromStdString(texts.inversa));
}

void frmPrincipal::showFileNames() {
  const BaseCombination& base = doc_->base();
  txtFicheroBASE_->setText(QString::fromStdString(base.baseFileName));
  txtFicheroBASE_->setToolTip(QString::fromStdString(base.baseFilePath));
  txtFicheroASCII_->setText(QString::fromStdString(base.betFileName));
  txtFicheroASCII_->setToolTip(QString::fromStdString(base.betFilePath));
}

void frmPrincipal::showOrigin() {
  const bool fromFile = doc_->base().origin == BaseOrigin::FromFile;
  {
    // The flag is cleared so that a signal from setChecked is swallowed by onBaseOriginChanged. It
    // is then restored to its earlier value whether or not the signal fired, because the radio may
    // already be checked.
    const bool was = changeHandling_;
    changeHandling_ = false;
    optBase_[fromFile ? 1 : 0]->setChecked(true);
    changeHandling_ = was;
  }
  picREINTEGROS_->setEnabled(!fromFile);
  lblTitFichero_->setVisible(fromFile);
  txtFicheroASCII_->setVisible(fromFile);
  cmdDesdeFichero_->setVisible(fromFile);
  picNumeros_->setEnabled(!fromFile);
  picCombinacion_->setEnabled(!fromFile);
  cmdAlazar_->setEnabled(!fromFile);
  cboNumeros_->setEnabled(!fromFile);
  // The origin that is not in use is greyed by style only; it stays clickable.
  optBase_[0]->setStyleSheet(fromFile ? QStringLiteral("color: #808080;") : QString());
  optBase_[1]->setStyleSheet(fromFile ? QString() : QStringLiteral("color: #808080;"));
  imgININumeros_->setVisible(!fromFile);
  imgALLNumeros_->setVisible(!fromFile);
  chkGenerarADISCO_->setVisible(!fromFile);
  lblModoGenerarADISCO_->setVisible(!fromFile);
}

void frmPrincipal::showGenerateToDisk() {
  const bool on = doc_->generateToDisk();
  {
    QSignalBlocker block(chkGenerarADISCO_);
    chkGenerarADISCO_->setChecked(on);
  }
  // Only generation and filters to disk: the reduction and the evaluations are off.
  picOpcionesGuardar_->setVisible(!on);
  cmdVerOpcionesReduccion_->setEnabled(!on);
  menuAnalisis_->setEnabled(!on);
  menuGarantias_->setEnabled(!on);
  menuEscrutador_->setEnabled(!on);
  // Toolbar images 1 to 3 are hidden in this mode; images 0, 4 and 5 stay.
  for (int i : {1, 2, 3}) toolbar_[static_cast<size_t>(i)]->setVisible(!on);
  picREINTEGROS_->setVisible(!on);
  cboT_->setEnabled(!on);
}

// --- lists ---------------------------------------------------------------------------------

void frmPrincipal::fillHighestNumberList() {
  QSignalBlocker block(cboV_);
  cboV_->clear();
  // The list starts at 2, so index i holds the number i + 2.
  for (int n = 2; n <= highestForV_; ++n) cboV_->addItem(QString::number(n));
}

void frmPrincipal::fillRandomAmountList(int highest, int selected) {
  cboNumeros_->clear();
  // The list is not blocked, so its handlers run while it is cleared and refilled. If `selected`
  // is above `highest`, findText returns -1 and the list is left with no selection.
  for (int n = 1; n <= highest; ++n) cboNumeros_->addItem(QString::number(n));
  cboNumeros_->setCurrentIndex(cboNumeros_->findText(QString::number(selected)));
}

void frmPrincipal::onHighestNumberChanged() {
  // toInt gives 0 for the empty text of a cleared list, so the guard ignores that transient state.
  const int highest = cboV_->currentText().toInt();
  if (highest >= 2) doc_->setHighestNumber(highest);
}

void frmPrincipal::onKChanged() {
  const int k = cboK_->currentText().toInt();
  // Likewise, an empty or too-small K never reaches the document.
  if (k >= kMinK) doc_->setK(k);
}

void frmPrincipal::onGuaranteeLevelChanged(int index) {
  // Index -1 comes from the list being cleared and is ignored.
  if (index >= 0) doc_->setLevel(index);
}

// --- marks ---------------------------------------------------------------------------------

bool frmPrincipal::mayMark() const {
  // The document decides whether marking is allowed now, and every marking command checks this
  // first. A refused click does nothing and shows nothing.
  return doc_->mayRun(BaseDocument::Command::Mark);
}

void frmPrincipal::markNumber(int number) {
  if (mayMark()) doc_->toggleNumber(number);
}

void frmPrincipal::toggleRow(int row) {
  if (mayMark()) doc_->toggleRow(row);
}

void frmPrincipal::toggleColumn(int column) {
  if (mayMark()) doc_->toggleColumn(column);
}

void frmPrincipal::markAll() {
  if (mayMark()) doc_->markAll();
}

void frmPrincipal::clearMarks() {
  if (mayMark()) doc_->clearMarks();
}

void frmPrincipal::markAtRandom() {
  if (!mayMark()) return;
  RandomSource& random = RandomSource::instance();
  // The shared source is reseeded from the clock before each draw. The amount to mark is read from
  // the random amount list.
  random.seedFromClock();
  doc_->markAtRandom(cboNumeros_->currentText().toInt(), random);
}

void frmPrincipal::onExtraClicked(int extra) {
  if (!mayMark()) return;
  doc_->toggleExtra(extra);
  // After each change to the extras, the status bar says how the marked extras will be carried, or
  // why they will be refused.
  noteMarkedExtras();
}

// --- game type -----------------------------------------------------------------------------

void frmPrincipal::onGameTypeChanged(int index) {
  // A cleared list (index -1) or a change the program made with the flag off is swallowed. The
  // flag is then set on again so the next user change is handled.
  if (index < 0 || !changeHandling_) {
    changeHandling_ = true;
    return;
  }
  applyGameType(index);
}

void frmPrincipal::applyGameType(int index) {
  // imported bets would be lost
  if (doc_->base().origin == BaseOrigin::FromFile && doc_->conditionedCount() > 0 &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0009",
              "Hay apuestas importadas y estas se perderán si cambia el tipo de Juego, ¿ desea "
              "cambiar de todas formas ?"),
          MessageIcon::Question, false)) {
    // The refusal puts the remembered game type back with the flag off, so the change signal is
    // swallowed instead of applying that type. The flag is set on afterwards in case no signal
    // fired.
    changeHandling_ = false;
    cboTipoJuego_->setCurrentIndex(rememberedGameType_);
    changeHandling_ = true;
    return;
  }
  doc_->applyGameType(index);
  // the random amount list offers 1..highest number with K chosen
  fillRandomAmountList(doc_->base().highestNumber, doc_->base().k);
  // Set only after the document has accepted the type, so a later refusal restores this one.
  rememberedGameType_ = index;
  changeHandling_ = true;
}

// --- base origin and switches --------------------------------------------------------------

void frmPrincipal::onBaseOriginChanged(int origin) {
  // Programmatic re-checks from showOrigin or from a refusal below arrive with the flag off and
  // are swallowed here.
  if (!changeHandling_) {
    changeHandling_ = true;
    return;
  }
  // a conditioned system would be lost
  if (doc_->conditionedCount() > 0 &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0026",
              "Ha habido cambios en su pronóstico y estos se perderán si cambia el tipo de Base, ¿ "
              "desea cambiar de todas formas ?"),
          MessageIcon::Question, false)) {
    changeHandling_ = false;
    // Origin 0 is from scratch and 1 is from a file. A refusal re-checks the radio the user left,
    // with the flag off so that this handler ignores it.
    optBase_[origin == 0 ? 1 : 0]->setChecked(true);
    changeHandling_ = true;
    return;
  }
  // The document then announces the change, and redraw updates the panels through showOrigin.
  doc_->setBaseOrigin(origin == 1 ? BaseOrigin::FromFile : BaseOrigin::FromScratch);
  changeHandling_ = true;
}

void frmPrincipal::onGenerateToDiskToggled(bool on) {
  if (!changeHandling_) {
    changeHandling_ = true;
    return;
  }
  // Turning the mode on only warns and is never refused.
  if (on) {
    showMessage(
        Msg("FPRINCIPAL0002",
            "AVISO : Algunas opciones serán deshabilitadas, con este modo SOLO se puede generar y filtrar "
            "directamente a DISCO, no se puede reducir la combinación."),
        MessageIcon::Warning);
  } else if (doc_->reducedCount() != 0 &&
             !dialogs_.askYesNo(
                 Msg("FPRINCIPAL0040",
                     "Hay una combinación generada y esta se perderá si desactiva esta opción, ¿ desea "
                     "desactivarla de todas formas ?"),
                 MessageIcon::Question, false)) {
    // The document still says the mode is on, so redrawing re-ticks the box under a blocker.
    showGenerateToDisk();  // still on
    return;
  }
  // The document's announcement then drives showGenerateToDisk and the enabling of every option
  // this mode switches off.
  doc_->setGenerateToDisk(on);
}

}  // namespace brontevaskil
