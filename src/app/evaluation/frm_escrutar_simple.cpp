/*
 * Runs the "ESCRUTADOR SIMPLE" window. The user sets a winning combination on a number grid,
 * either by hand, at random keeping the fixed numbers, or from a past draw, and the reduced system
 * is scrutinized against it. marked_ and fixed_ are indexed by number, and applyNumberLook() turns
 * them into each label's colour. Primitiva and Bonoloto add a complementary number and Primitiva a
 * reintegro; other games get up to two drawn-extra boxes. The change paths end in scrutinize()
 * (validate, then runScrutiny()), which stores the combo values into the shared WinningDraw,
 * builds a ScrutinyInput and shows the prize summary, while the listing button writes the report.
 */
#include "app/evaluation/frm_escrutar_simple.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include "i18n/number_format.h"

#include "app/common/click_image.h"
#include "app/common/dialogs.h"
#include "app/common/disable_close_box.h"
#include "app/common/markable_label.h"
#include "app/common/message_box.h"
#include "app/common/number_grid.h"
#include "app/common/window_texts.h"
#include "files/evaluation_reports.h"
#include "files/program_files.h"
#include "model/game_type.h"
#include "model/random_source.h"

namespace brontevaskil {

namespace {

// The complementary list is "--" followed by 1..49, so a stored value above 49 is shown as "--"
// (index 0).
constexpr int kHighestComplementary = 49;

// The reintegro list holds 0..9 and, last, "--" for a reintegro nobody knows.
int ReintegroIndex(uint8_t reintegro) {
  // Maps a reintegro to its list index. For example, 7 gives index 7, kUnknownNumber gives 10
  // ("--"), and any other value above 9 falls back to 0.
  return reintegro == kUnknownNumber ? 10 : reintegro <= 9 ? reintegro : 0;
}
const char* const kGreen = "#008000";
const char* const kRed = "#FF0000";

// Creates a named label with bold text.
QLabel* Bold(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

// Creates a named, read-only, bold line edit.
QLineEdit* ReadOnly(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  QFont f = box->font();
  f.setBold(true);
  box->setFont(f);
  return box;
}

}  // namespace

frmEscrutarSimple::frmEscrutarSimple(const EvaluationInputs& inputs, WinningDraw& draw, Dialogs& dialogs,
                                     Opener& opener, RandomSource& random, QWidget* parent)
    : QDialog(parent), in_(inputs), draw_(draw), dialogs_(dialogs), opener_(opener), random_(random) {
  setObjectName(QStringLiteral("frmEscrutarSimple"));
  setWindowTitle(QStringLiteral("ESCRUTADOR SIMPLE"));
  setModal(true);
  const int16_t game = in_.base.gameType;
  // Complementary mode covers Primitiva and Bonoloto, but only Primitiva also draws a reintegro.
  complementaryMode_ = game == game::kPrimitiva || game == game::kBonoloto;
  hasReintegro_ = game == game::kPrimitiva;
  buildLayout();

  // Opening.
  ApplyWindowTexts(this, QStringLiteral("FESCRUTARSIMPLE"));
  txtPremios_->clear();
  fillGameTexts();
  numbers_->setHighestShown(highest());
  // K is clamped to 0..kMaxK, so the loop stays inside draw_.numbers.
  const int k = std::clamp<int>(in_.base.k, 0, kMaxK);
  for (int p = 0; p < k; ++p) {
    const int n = draw_.numbers[p];
    // Stored numbers outside 1..highest are skipped, a repeated number is simply marked again, and
    // no more than K numbers end up marked.
    if (n >= 1 && n <= highest() && static_cast<int>(markedNumbers().size()) < k) setMarked(n, true);
  }
  lblComplementario_->setVisible(complementaryMode_);
  cboComplementario_->setVisible(complementaryMode_);
  lblTitReintegro_->setVisible(hasReintegro_);
  cboReintegro_->setVisible(hasReintegro_);
  cmdCalculadoraPremios_->setVisible(complementaryMode_);
  // stars, key number, horse: one box per extra the game draws
  const bool drawsExtras =
      in_.setup.extraKind != ExtraKind::None && in_.setup.extraKind != ExtraKind::Reintegro;
  lblTitExtrasSorteo_->setVisible(drawsExtras);
  for (int e = 0; e < 2; ++e)
    cboExtraSorteo_[static_cast<size_t>(e)]->setVisible(drawsExtras && e < in_.setup.draw.extraCount);
  // The note is shown only when ExtrasNote() gave it text.
  lblNotaExtras_->setVisible(!lblNotaExtras_->text().isEmpty());
  // The plain heading stands in for the summary button, which carries the same caption but is
  // shown only in complementary mode.
  label2_->setVisible(!complementaryMode_);
  if (complementaryMode_) {
    cboComplementario_->setCurrentIndex(draw_.complementary <= kHighestComplementary ? draw_.complementary
                                                                                     : 0);
    cboReintegro_->setCurrentIndex(ReintegroIndex(draw_.reintegro));
    applyComplementaryLook();
  }
  for (const std::string& entry : PrizeFilterEntries(k))
    cboTipoPremioaMostrar_->addItem(QString::fromStdString(entry));
  cboTipoPremioaMostrar_->setCurrentIndex(0);
  // The opening runs the scrutiny without validating, so no warning appears before the window is
  // shown.
  runScrutiny();
  // With the close box disabled, the window can only be left through Volver, which validates the
  // draw and stores it.
  DisableCloseBox(this, true);
}

void frmEscrutarSimple::buildLayout() {
  auto* outer = new QVBoxLayout(this);
  auto* texts = new QHBoxLayout;
  txtTipoJuego_ = ReadOnly(QStringLiteral("txtTipoJuego"), this);
  txtTipologiaCombinacion_ = ReadOnly(QStringLiteral("txtTipologiaCombinacion"), this);
  texts->addWidget(txtTipoJuego_, 3);
  texts->addWidget(txtTipologiaCombinacion_, 2);
  outer->addLayout(texts);
  auto* layout = new QHBoxLayout;
  outer->addLayout(layout, 1);

  auto* left = new QVBoxLayout;
  lblNumeros_ = Bold(QStringLiteral("lblNumeros"), QString(), this);
  left->addWidget(lblNumeros_);
  numbers_ = new NumberGrid(NumberGridShape{}, this);
  numbers_->setObjectName(QStringLiteral("picNumeros"));
  // Every label of the grid is watched, but eventFilter() only acts on those up to highest().
  for (int n = numbers_->first(); n <= numbers_->last(); ++n) {
    numbers_->label(n)->installEventFilter(this);
    applyNumberLook(n);
  }
  left->addWidget(numbers_);

  auto* tools = new QHBoxLayout;
  imgININumeros_ = new ClickImage(style()->standardIcon(QStyle::SP_DialogResetButton), 24,
                                  QStringLiteral("Inicializa todos los números"), this);
  imgININumeros_->setObjectName(QStringLiteral("imgININumeros"));
  cmdAuto_ = new QPushButton(QStringLiteral("A"), this);
  cmdAuto_->setObjectName(QStringLiteral("cmdAuto"));
  cmdAuto_->setToolTip(QStringLiteral("Genera automáticamente una combinación ganadora"));
  cmdAuto_->setFixedWidth(32);
  tools->addWidget(imgININumeros_);
  tools->addWidget(cmdAuto_);
  // a draw of the history instead of one marked by hand
  cboSorteoHistorico_ = new QComboBox(this);
  cboSorteoHistorico_->setObjectName(QStringLiteral("cboSorteoHistorico"));
  cboSorteoHistorico_->setToolTip(QStringLiteral("Toma la combinación ganadora de un sorteo del histórico"));
  cboSorteoHistorico_->addItem(QStringLiteral("Sorteo del histórico ..."));
  for (const PastDraw& d : in_.pastDraws)
    cboSorteoHistorico_->addItem(QStringLiteral("%1/%2/%3")
                                     .arg(d.date % 100, 2, 10, QLatin1Char('0'))
                                     .arg(d.date / 100 % 100, 2, 10, QLatin1Char('0'))
                                     .arg(d.date / 10000));
  // Without past draws the history box is hidden.
  cboSorteoHistorico_->setVisible(!in_.pastDraws.empty());
  tools->addWidget(cboSorteoHistorico_);
  tools->addStretch(1);
  left->addLayout(tools);

  auto* extras = new QGridLayout;
  lblComplementario_ = Bold(QStringLiteral("lblComplementario"), QStringLiteral("Complementario :"), this);
  cboComplementario_ = new QComboBox(this);
  cboComplementario_->setObjectName(QStringLiteral("cboComplementario"));
  cboComplementario_->addItem(QStringLiteral("--"));
  // Because "--" takes index 0, each entry's index equals its number.
  for (int n = 1; n <= kHighestComplementary; ++n) cboComplementario_->addItem(QString::number(n));
  lblTitReintegro_ = Bold(QStringLiteral("lblTitReintegro"), QStringLiteral("Reintegro :"), this);
  cboReintegro_ = new QComboBox(this);
  cboReintegro_->setObjectName(QStringLiteral("cboReintegro"));
  // Index 0..9 equals the reintegro; index 10 is the "--" entry added next.
  for (int r = 0; r <= 9; ++r) cboReintegro_->addItem(QString::number(r));
  // a past draw whose file gave no reintegro: unknown, so no bet wins it
  cboReintegro_->addItem(QStringLiteral("--"));
  extras->addWidget(lblComplementario_, 0, 0);
  extras->addWidget(cboComplementario_, 0, 1);
  extras->addWidget(lblTitReintegro_, 1, 0);
  extras->addWidget(cboReintegro_, 1, 1);
  lblTitExtrasSorteo_ =
      Bold(QStringLiteral("lblTitExtrasSorteo"), in_.extrasCaption + QStringLiteral(" :"), this);
  extras->addWidget(lblTitExtrasSorteo_, 2, 0);
  for (int e = 0; e < 2; ++e) {
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("cboExtraSorteo%1").arg(e));
    box->addItem(QStringLiteral("--"));
    // Index i stands for extraFirst + i − 1, and index 0 is "--".
    for (int v = in_.setup.draw.extraFirst; v <= in_.setup.draw.extraLast; ++v)
      box->addItem(QString::number(v));
    extras->addWidget(box, 2, 1 + e);
    // Picking an extra reruns the scrutiny directly, without validating.
    connect(box, &QComboBox::activated, this, [this] { runScrutiny(); });
    cboExtraSorteo_[static_cast<size_t>(e)] = box;
  }
  lblNotaExtras_ = new QLabel(QString::fromStdString(ExtrasNote(in_.setup)), this);
  lblNotaExtras_->setObjectName(QStringLiteral("lblNotaExtras"));
  lblNotaExtras_->setWordWrap(true);
  extras->addWidget(lblNotaExtras_, 3, 0, 1, 4);
  extras->setColumnStretch(3, 1);
  left->addLayout(extras);
  left->addStretch(1);
  layout->addLayout(left);
  // The colour follows every index change, including the ones the code makes.
  connect(cboComplementario_, &QComboBox::currentIndexChanged, this, [this] { applyComplementaryLook(); });

  auto* right = new QVBoxLayout;
  label2_ = Bold(QStringLiteral("Label2"), QStringLiteral("RESUMEN DE PREMIOS"), this);
  label2_->setAlignment(Qt::AlignCenter);
  cmdCalculadoraPremios_ = new QPushButton(QStringLiteral("RESUMEN DE PREMIOS"), this);
  cmdCalculadoraPremios_->setObjectName(QStringLiteral("cmdCalculadoraPremios"));
  cmdCalculadoraPremios_->setToolTip(QStringLiteral("Calcula el dinero TOTAL en premios que hemos obtenido"));
  right->addWidget(label2_);
  right->addWidget(cmdCalculadoraPremios_);
  txtPremios_ = new QPlainTextEdit(this);
  txtPremios_->setObjectName(QStringLiteral("txtPremios"));
  txtPremios_->setReadOnly(true);
  txtPremios_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtPremios_->setMinimumWidth(230);
  right->addWidget(txtPremios_, 1);

  auto* listing = new QHBoxLayout;
  cboTipoPremioaMostrar_ = new QComboBox(this);
  cboTipoPremioaMostrar_->setObjectName(QStringLiteral("cboTipoPremioaMostrar"));
  cmdVerBoletosPremiados_ = new QPushButton(QStringLiteral("V&er"), this);
  cmdVerBoletosPremiados_->setObjectName(QStringLiteral("cmdVerBoletosPremiados"));
  cmdVerBoletosPremiados_->setToolTip(
      QStringLiteral("Ver informe de número de apuestas premiadas en el Bloc de Notas"));
  listing->addWidget(cboTipoPremioaMostrar_, 1);
  listing->addWidget(cmdVerBoletosPremiados_);
  right->addLayout(listing);

  auto* buttons = new QHBoxLayout;
  cmdEscrutar_ = new QPushButton(QStringLiteral("&Escrutar"), this);
  cmdEscrutar_->setObjectName(QStringLiteral("cmdEscrutar"));
  cmdEscrutar_->setToolTip(QStringLiteral("Escruta la combinación"));
  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  buttons->addWidget(cmdEscrutar_);
  buttons->addStretch(1);
  buttons->addWidget(cmdVolver_);
  right->addLayout(buttons);
  layout->addLayout(right, 1);

  connect(imgININumeros_, &ClickImage::clicked, this, &frmEscrutarSimple::clearNumbers);
  connect(cmdAuto_, &QPushButton::clicked, this, &frmEscrutarSimple::drawAtRandom);
  connect(cboSorteoHistorico_, &QComboBox::activated, this, [this](int entry) {
    // Entry 0 is the prompt, so entry n takes past draw n − 1.
    if (entry > 0) takePastDraw(entry - 1);
  });
  connect(cmdEscrutar_, &QPushButton::clicked, this, &frmEscrutarSimple::scrutinize);
  connect(cmdVerBoletosPremiados_, &QPushButton::clicked, this, &frmEscrutarSimple::showListing);
  connect(cmdVolver_, &QPushButton::clicked, this, &frmEscrutarSimple::leave);
}

void frmEscrutarSimple::fillGameTexts() {
  txtTipoJuego_->setText((QStringLiteral("Tipo Juego '") + in_.gameTypeText + QStringLiteral("'")).toUpper());
  lblNumeros_->setText(QStringLiteral("Seleccione %1 Números").arg(in_.base.k));
  txtTipologiaCombinacion_->setText(in_.notationText);
  // Long texts are read from their start.
  txtTipoJuego_->setCursorPosition(0);
  txtTipologiaCombinacion_->setCursorPosition(0);
  for (QLineEdit* box : {txtTipoJuego_, txtTipologiaCombinacion_})
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->text()) + 16);
}

int frmEscrutarSimple::highest() const {
  // Clamped to 1..kMaxNumber, so loops over the grid and indexes into marked_ stay in range.
  return std::clamp<int>(in_.base.highestNumber, 1, kMaxNumber);
}

bool frmEscrutarSimple::isMarked(int number) const {
  return number >= 1 && number <= kMaxNumber && marked_[number];
}

bool frmEscrutarSimple::isFixed(int number) const {
  return number >= 1 && number <= kMaxNumber && fixed_[number];
}

// Returns the marked numbers in ascending order.
std::vector<uint8_t> frmEscrutarSimple::markedNumbers() const {
  std::vector<uint8_t> numbers;
  for (int n = 1; n <= kMaxNumber; ++n)
    if (marked_[n]) numbers.push_back(static_cast<uint8_t>(n));
  return numbers;
}

bool frmEscrutarSimple::eventFilter(QObject* watched, QEvent* event) {
  // A press on one of the shown numbers is handled here and not passed on.
  if (event->type() == QEvent::MouseButtonPress) {
    for (int n = 1; n <= highest(); ++n) {
      if (watched != numbers_->label(n)) continue;
      clickNumber(n, static_cast<QMouseEvent*>(event)->button());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Left click unmarks a marked number (unfixing it too) or marks an unmarked one while fewer than K
// are marked; with K = 6 and six already marked, a seventh does nothing. Right click toggles
// fixed, but only on a marked number and only while fewer than K are fixed.
void frmEscrutarSimple::clickNumber(int number, Qt::MouseButton button) {
  if (number < 1 || number > highest()) return;
  const int k = in_.base.k;
  if (button == Qt::LeftButton) {
    if (marked_[number]) {
      fixed_[number] = false;
      setMarked(number, false);
    } else if (static_cast<int>(markedNumbers().size()) < k) {
      setMarked(number, true);
    }
  } else if (button == Qt::RightButton && marked_[number]) {
    const auto fixedCount = std::count(fixed_.begin(), fixed_.end(), true);
    if (fixed_[number]) {
      fixed_[number] = false;
    } else if (fixedCount < k) {
      fixed_[number] = true;
    }
    applyNumberLook(number);
  }
}

void frmEscrutarSimple::setMarked(int number, bool marked) {
  marked_[number] = marked;
  applyNumberLook(number);
}

// Unmarked numbers get the plain grey look.
void frmEscrutarSimple::applyNumberLook(int number) {
  MarkableLabel* label = numbers_->label(number);
  if (label == nullptr) return;
  if (!marked_[number]) {
    label->setStyleSheet(
        QStringLiteral("QLabel { background: transparent; color: #404040; border: 1px solid #a0a0a0; }"));
    return;
  }
  // Green for a number of the base, red for one outside it; a fixed number has a dark frame.
  const QLatin1String colour(in_.base.marked[number] ? kGreen : kRed);
  const QString border =
      fixed_[number] ? QStringLiteral("2px solid #101010") : QStringLiteral("1px solid ") + colour;
  label->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: white; border: %2; }").arg(colour, border));
}

// The index equals the complementary number, and it is coloured like the grid: green when the base
// marks it, red otherwise.
void frmEscrutarSimple::applyComplementaryLook() {
  const int c = cboComplementario_->currentIndex();
  if (c <= 0) {
    cboComplementario_->setStyleSheet(QString());
    return;
  }
  const QLatin1String colour(in_.base.marked[c] ? kGreen : kRed);
  cboComplementario_->setStyleSheet(
      QStringLiteral("QComboBox { background: %1; color: white; }").arg(colour));
}

// Clears the marks, the fixes, the complementary, the reintegro and the extras, then scrutinizes,
// so validation judges the empty draw.
void frmEscrutarSimple::clearNumbers() {
  marked_.fill(false);
  fixed_.fill(false);
  for (int n = 1; n <= kMaxNumber; ++n) applyNumberLook(n);
  if (complementaryMode_) {
    cboComplementario_->setCurrentIndex(0);
    cboReintegro_->setCurrentIndex(0);
  }
  for (int e = 0; e < 2; ++e) setDrawnExtra(e, kUnknownNumber);
  scrutinize();
}

void frmEscrutarSimple::drawAtRandom() {
  // The complementary and reintegro are reset first, so a generated complementary above 49 leaves
  // "--" showing.
  if (complementaryMode_) {
    cboComplementario_->setCurrentIndex(0);
    cboReintegro_->setCurrentIndex(0);
  }
  std::vector<uint8_t> fixedNumbers;
  for (int n = 1; n <= highest(); ++n)
    if (fixed_[n]) fixedNumbers.push_back(static_cast<uint8_t>(n));
  // Marks are cleared but fixed_ is kept; the fixed numbers are passed to the generator to be part
  // of the draw.
  marked_.fill(false);
  const GeneratedDraw drawn =
      GenerateWinningDraw(highest(), fixedNumbers, in_.base.k, complementaryMode_, random_);
  for (uint8_t n : drawn.numbers) marked_[n] = true;
  for (int n = 1; n <= kMaxNumber; ++n) applyNumberLook(n);
  if (complementaryMode_) {
    if (drawn.complementary <= kHighestComplementary)
      cboComplementario_->setCurrentIndex(drawn.complementary);
    // A reintegro above 9 is shown as 9.
    cboReintegro_->setCurrentIndex(std::min<int>(drawn.reintegro, 9));
  }
  // the stars, key number or horse of the draw too: distinct ones of the game's range
  const int pool = in_.setup.draw.extraLast - in_.setup.draw.extraFirst + 1;
  // Extras are drawn only when their boxes are shown and the range holds at least as many values
  // as the game draws.
  if (cboExtraSorteo_[0]->isVisibleTo(this) && pool >= in_.setup.draw.extraCount) {
    int first = -1;
    for (int e = 0; e < in_.setup.draw.extraCount && e < 2; ++e) {
      int value = 0;
      do {
        // Computes extraFirst + floor(draw × pool), capped at pool − 1. With range 1..12 (pool 12)
        // and a draw of 0.5, this gives 7. The loop repeats while the value equals the first
        // extra, so two extras always differ.
        value = in_.setup.draw.extraFirst + std::min(pool - 1, static_cast<int>(random_.draw() * pool));
      } while (value == first);
      first = value;
      setDrawnExtra(e, value);
    }
  }
  scrutinize();
}

void frmEscrutarSimple::takePastDraw(int index) {
  if (index < 0 || index >= static_cast<int>(in_.pastDraws.size())) return;
  const PastDraw& past = in_.pastDraws[static_cast<size_t>(index)];
  // A past draw replaces the marks and clears every fix.
  marked_.fill(false);
  fixed_.fill(false);
  for (int p = 0; p < std::min<int>(in_.base.k, kMaxK); ++p)
    if (past.numbers[p] >= 1 && past.numbers[p] <= highest()) marked_[past.numbers[p]] = true;
  for (int n = 1; n <= kMaxNumber; ++n) applyNumberLook(n);
  if (complementaryMode_) {
    cboComplementario_->setCurrentIndex(past.complementary <= kHighestComplementary ? past.complementary : 0);
    // For Primitiva the reintegro comes from the past draw's first extra.
    if (hasReintegro_) cboReintegro_->setCurrentIndex(ReintegroIndex(past.extras[0]));
  }
  for (int e = 0; e < 2; ++e)
    setDrawnExtra(e, e < in_.setup.draw.extraCount ? past.extras[e] : kUnknownNumber);
  scrutinize();
}

bool frmEscrutarSimple::validate() {
  Message warning;
  // The combo index is the complementary number, with 0 meaning none.
  const auto complementary = static_cast<uint8_t>(std::max(0, cboComplementario_->currentIndex()));
  if (ValidateWinningDraw(markedNumbers(), in_.base.k, complementaryMode_, complementary, draw_, warning))
    return true;
  ShowMessage(dialogs_, warning);
  return false;
}

// Returns false after showing the warning when validation fails; otherwise it scrutinizes and
// returns true.
bool frmEscrutarSimple::scrutinize() {
  if (!validate()) return false;
  runScrutiny();
  return true;
}

// Outside complementary mode draw_ keeps its complementary and reintegro untouched.
void frmEscrutarSimple::storeExtrasOfDraw() {
  if (!complementaryMode_) return;
  draw_.complementary = static_cast<uint8_t>(std::max(0, cboComplementario_->currentIndex()));
  const int reintegro = cboReintegro_->currentIndex();
  // Index 10 ("--") is stored as kUnknownNumber; for example, index 4 stores 4.
  draw_.reintegro = reintegro > 9 ? kUnknownNumber : static_cast<uint8_t>(std::max(0, reintegro));
}

ScrutinyInput frmEscrutarSimple::scrutinyInput() const {
  ScrutinyInput input;
  input.bets = in_.reduced;
  input.k = in_.base.k;
  input.draw = draw_;
  input.complementaryMode = complementaryMode_;
  // Reintegros are counted only in complementary mode, and only when the prizes include them.
  input.countReintegros = complementaryMode_ && in_.setup.prizes.withReintegro;
  input.extras = in_.extras;
  input.extraHitsMax = in_.setup.prizes.extraHitsMax();
  input.sharedExtra = in_.setup.sharedExtra;
  input.drawnExtras = drawnExtras();
  return input;
}

// Box index i maps to extraFirst + i − 1. Index 0 and boxes beyond the game's count stay
// kUnknownNumber.
std::array<uint8_t, 2> frmEscrutarSimple::drawnExtras() const {
  std::array<uint8_t, 2> drawn{kUnknownNumber, kUnknownNumber};
  for (int e = 0; e < 2 && e < in_.setup.draw.extraCount; ++e) {
    const int index = cboExtraSorteo_[static_cast<size_t>(e)]->currentIndex();
    if (index > 0)
      drawn[static_cast<size_t>(e)] = static_cast<uint8_t>(in_.setup.draw.extraFirst + index - 1);
  }
  return drawn;
}

void frmEscrutarSimple::setDrawnExtra(int box, int value) {
  if (box < 0 || box > 1) return;
  // With extraFirst 1, the value 5 gives index 5; unknown or out-of-range values give 0 ("--").
  const int index =
      value == kUnknownNumber || value < in_.setup.draw.extraFirst || value > in_.setup.draw.extraLast
          ? 0
          : value - in_.setup.draw.extraFirst + 1;
  cboExtraSorteo_[static_cast<size_t>(box)]->setCurrentIndex(index);
}

void frmEscrutarSimple::runScrutiny() {
  storeExtrasOfDraw();
  // Counts and text are cleared first, so a missing system or a failed scrutiny leaves both empty.
  counts_ = {};
  txtPremios_->clear();
  if (in_.reduced == nullptr) return;
  const ScrutinyInput input = scrutinyInput();
  const ScrutinyResult result = ScrutinizeBets(input);
  if (!result.ok) {
    ShowMessage(dialogs_, result.error);
    return;
  }
  counts_ = result.counts;
  QString summary = QString::fromStdString(PrizeSummaryText(input, counts_, kThousandsSeparator));
  // CR LF becomes LF and one trailing newline is dropped, so the box ends without a blank line.
  summary.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (summary.endsWith(QLatin1Char('\n'))) summary.chop(1);
  txtPremios_->setPlainText(summary);
}

void frmEscrutarSimple::showListing() {
  if (!validate()) return;
  if (!scrutinize()) return;
  if (in_.reduced == nullptr) return;
  // The inputs' report folder is used when set; otherwise the program's default folder is.
  const QString folder = in_.reportFolder.isEmpty() ? ReportFolder() : in_.reportFolder;
  // The threshold comes from the filter chosen in the combo box.
  const int threshold = PrizeThreshold(cboTipoPremioaMostrar_->currentIndex());
  // When writing the listing fails, its message is shown.
  if (const auto failure = WritePrizeListing(folder, scrutinyInput(), threshold, opener_))
    ShowMessage(dialogs_, *failure);
}

void frmEscrutarSimple::leave() {
  // An invalid draw keeps the window open. A valid one has its complementary and reintegro stored
  // before the window is accepted.
  if (!validate()) return;
  storeExtrasOfDraw();
  accept();
}

}  // namespace brontevaskil
