/*
 * Builds the tab, then runs two kinds of calculation on a single BackgroundRun. The constructor
 * settles the prize shape, loads the prize table kept for that shape and lays out the buttons, the
 * table, the fixed text lines and the hidden chart. calculate() and chartBudget() each fill a
 * shared job (GameOddsJob or OddsBudgetJob), keep it in oddsJob_ or budgetJob_ and give it to the
 * worker, which writes its results into that job. onRunFinished, on the GUI thread, reads
 * whichever job is set, shows it and releases it. Both commands return while a run is going, so at
 * most one job is in flight.
 */
#include "app/evaluation/game_odds_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include "app/common/frm_premios.h"

#include "app/common/background_run.h"
#include "app/evaluation/odds_budget_chart.h"
#include "evaluation/game_odds.h"
#include "evaluation/odds_comparison.h"
#include "files/prize_settings.h"
#include "i18n/number_format.h"
#include "model/combinatorics.h"
#include "model/random_source.h"
#include "pipeline/odds_budget.h"

namespace brontevaskil {

// What the table's calculation reads and leaves, shared with the worker.
struct GameOddsJob {
  GameOddsInput input;
  // A copy of the panel's table taken when the run starts, so a later editPrizes on the panel does
  // not change the table this run reads.
  PrizeTable prizes;
  int v = 0;  // marked numbers, for the full system
  GameOdds odds;
  // Set only when the full system of v numbers can be counted; otherwise it stays empty and the
  // "Sistema total" column and sentence are left out.
  std::optional<GameOdds> full;
  // Odds for as many bets as the system has (odds.bets), chosen at random, for the comparison
  // columns.
  RandomBetsOdds random;
};

// The RandomSource lives in the job, so the pointer that input.random gets inside the worker stays
// valid for as long as the run holds the job.
struct OddsBudgetJob {
  OddsBudgetInputs input;
  RandomSource random;
  OddsBudget budget;
};

namespace {

// The order of the table's columns. It matches kHeaders, and kColumns is both the column count and
// the size of that array.
enum Column { kCategory, kAmount, kBest, kAny, kBets, kRandomAny, kFullAny, kColumns };

const char* const kHeaders[kColumns] = {"Categoría",
                                        "Premio",
                                        "Mejor premio del sistema",
                                        "Algún premio",
                                        "Premiadas por sorteo",
                                        "Al azar: algún premio",
                                        "Sistema total: algún premio"};

// A chance as a player reads it: "1 entre 5.591" when it is rare, a percentage otherwise.
QString Chance(double p) {
  // Zero or a negative chance shows as "0", so 1/p is never taken on zero.
  if (p <= 0) return QStringLiteral("0");
  // Below 1% the chance is shown as one in the rounded reciprocal: p = 0.000178 gives 1/p ≈
  // 5617.98, which rounds to 5618 and reads "1 entre " followed by FormatCount(5618).
  if (p < 0.01) return QStringLiteral("1 entre ") + FormatCount(std::llround(1 / p));
  // From 1% up it is a percentage with two decimals: p = 0.0523 becomes FormatDecimal(5.23, 2)
  // followed by "%".
  return FormatDecimal(p * 100, 2) + QLatin1Char('%');
}

// The tooltip: the percentage and the exact fraction.
QString ChanceTip(const Fraction& f) {
  // The tooltip gives more than the cell: the percentage with eight decimals, then the exact
  // fraction's own text.
  return FormatDecimal(f.value() * 100, 8) + QStringLiteral("% = ") + QString::fromStdString(f.text());
}

QString Money(double euros) {
  return FormatDecimal(euros, 2) + QStringLiteral(" €");
}

QTableWidgetItem* Cell(const QString& text, const QString& tip = {}) {
  auto* item = new QTableWidgetItem(text);
  // The cell is not editable but can still be selected, so the table can be copied and cannot be
  // changed.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setToolTip(tip);
  return item;
}

// A wrapped, mouse-selectable text line with an object name, used for the explanatory sentences
// under the table.
QLabel* Line(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

void GameOddsPanel::editPrizes() {
  QSettings settings;
  // The window is given the same settings, game type and shape_, and it is shown through
  // runWindow_, which calls exec() unless a test has replaced it.
  frmPremios window(settings, in_.base.gameType, in_.gameTypeText, shape_, this);
  runWindow_(window);
  // whatever the window kept is what the next calculation uses
  prizes_ = LoadPrizeTable(settings, in_.base.gameType, shape_);
}

GameOddsPanel::GameOddsPanel(const EvaluationInputs& inputs, QWidget* parent) : QWidget(parent), in_(inputs) {
  setObjectName(QStringLiteral("picProbabilidades"));
  const BaseCombination& base = in_.base;
  shape_ = in_.setup.prizes;
  // The default note describes the extras from the setup; the branch below replaces it when the
  // bets lack their extras.
  std::string note = ExtrasNote(in_.setup);
  // Extras count as missing when the setup uses them and the list is absent or shorter than the
  // bets, for example 8 entries for 10 bets.
  if (in_.setup.extrasCount() &&
      (in_.extras == nullptr || in_.extras->size() < static_cast<size_t>(in_.betCount()))) {
    // bets without their extras: count the numbers alone, and say so
    shape_.withReintegro = false;
    shape_.extrasPerBet = 0;
    note = "Las apuestas aún no llevan sus " + in_.setup.extrasCaption +
           " (pulse Calcular otra vez): se cuentan sólo los números.";
  }
  QSettings settings;
  // The table is loaded only after shape_ may have dropped the reintegro and the extras, so its
  // categories match what will be counted.
  prizes_ = LoadPrizeTable(settings, base.gameType, shape_);
  run_ = new BackgroundRun(this);
  connect(run_, &BackgroundRun::statusChanged, this,
          [this](const RunStatus& status) { barProbabilidades_->setValue(status.percent); });
  connect(run_, &BackgroundRun::finished, this, &GameOddsPanel::onRunFinished);

  auto* layout = new QVBoxLayout(this);
  lblJuego_ = Line(QStringLiteral("lblJuegoProbabilidades"), this);
  // The suffix after "por apuesta" depends on the shape. In complementary mode it reads ",
  // complementario y reintegro" or " y complementario". Otherwise, with extra hits possible, it
  // reads " y <drawn> de <pool> <caption>". Otherwise it is empty.
  lblJuego_->setText(
      QStringLiteral("Probabilidades de cada premio en un sorteo, contadas sobre los %1 sorteos "
                     "posibles del juego (%2 números, %3 por apuesta%4).")
          .arg(FormatCount(static_cast<int64_t>(GameDraws(base.highestNumber, base.k, shape_))))
          .arg(base.highestNumber)
          .arg(base.k)
          .arg(shape_.complementaryMode
                   ? (shape_.withReintegro ? QStringLiteral(", complementario y reintegro")
                                           : QStringLiteral(" y complementario"))
               : shape_.extraHitsMax() > 0 ? QStringLiteral(" y %1 de %2 %3")
                                                 .arg(shape_.extraDrawn)
                                                 .arg(shape_.extraPool)
                                                 .arg(in_.extrasCaption)
                                           : QString()));
  layout->addWidget(lblJuego_);
  // The note line is added only when there is something to say.
  if (!note.empty()) {
    auto* lblNota = Line(QStringLiteral("lblNotaExtras"), this);
    lblNota->setText(QString::fromStdString(note));
    layout->addWidget(lblNota);
  }

  auto* buttons = new QHBoxLayout;
  cmdCalcularProbabilidades_ = new QPushButton(QStringLiteral("Calcular &probabilidades"), this);
  cmdCalcularProbabilidades_->setObjectName(QStringLiteral("cmdCalcularProbabilidades"));
  cmdApuestasProbabilidades_ = new QPushButton(QStringLiteral("&Apuestas y probabilidades"), this);
  cmdApuestasProbabilidades_->setObjectName(QStringLiteral("cmdApuestasProbabilidades"));
  cmdApuestasProbabilidades_->setToolTip(QStringLiteral(
      "Reduce el sistema condicionado a cada nivel de garantía y compara apuestas y probabilidades"));
  barProbabilidades_ = new QProgressBar(this);
  barProbabilidades_->setObjectName(QStringLiteral("barProbabilidades"));
  barProbabilidades_->setRange(0, 100);
  // The bar and the stop button stay hidden until setBusy(true).
  barProbabilidades_->hide();
  cmdDetenerProbabilidades_ = new QPushButton(QStringLiteral("&Detener"), this);
  cmdDetenerProbabilidades_->setObjectName(QStringLiteral("cmdDetenerProbabilidades"));
  cmdDetenerProbabilidades_->setToolTip(QStringLiteral("Detener el proceso"));
  cmdDetenerProbabilidades_->hide();
  buttons->addWidget(cmdCalcularProbabilidades_);
  buttons->addWidget(cmdApuestasProbabilidades_);
  buttons->addWidget(barProbabilidades_, 1);
  buttons->addWidget(cmdDetenerProbabilidades_);
  cmdPremios_ = new QPushButton(QStringLiteral("Tabla de p&remios ..."), this);
  cmdPremios_->setObjectName(QStringLiteral("cmdPremios"));
  cmdPremios_->setToolTip(
      QStringLiteral("Precio de la apuesta e importe de cada categoría para este tipo de juego"));
  buttons->addWidget(cmdPremios_);
  cmdGuardarPDF_ = new QPushButton(QStringLiteral("Guardar como PDF ..."), this);
  cmdGuardarPDF_->setObjectName(QStringLiteral("cmdGuardarPDFProbabilidades"));
  buttons->addWidget(cmdGuardarPDF_);
  buttons->addStretch(0);
  layout->addLayout(buttons);
  connect(cmdCalcularProbabilidades_, &QPushButton::clicked, this, &GameOddsPanel::calculate);
  connect(cmdApuestasProbabilidades_, &QPushButton::clicked, this, &GameOddsPanel::chartBudget);
  connect(cmdDetenerProbabilidades_, &QPushButton::clicked, this, &GameOddsPanel::requestStop);
  connect(cmdPremios_, &QPushButton::clicked, this, &GameOddsPanel::editPrizes);
  // The panel only signals the press; the window chooses the path and writes pdfReport().
  connect(cmdGuardarPDF_, &QPushButton::clicked, this, &GameOddsPanel::pdfRequested);

  tblProbabilidades_ = new QTableWidget(0, kColumns, this);
  tblProbabilidades_->setObjectName(QStringLiteral("tblProbabilidades"));
  QStringList headers;
  // The headers carry accented letters, so they are read as UTF-8.
  for (const char* h : kHeaders) headers << QString::fromUtf8(h);
  tblProbabilidades_->setHorizontalHeaderLabels(headers);
  tblProbabilidades_->verticalHeader()->hide();
  tblProbabilidades_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Contiguous selection lets a rectangular block of cells be copied in one go.
  tblProbabilidades_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  layout->addWidget(tblProbabilidades_);

  lblAlgunPremio_ = Line(QStringLiteral("lblAlgunPremio"), this);
  lblDevolucion_ = Line(QStringLiteral("lblDevolucion"), this);
  lblComparacion_ = Line(QStringLiteral("lblComparacion"), this);
  lblReparto_ = Line(QStringLiteral("lblReparto"), this);
  lblReparto_->setText(
      QStringLiteral("Reducir un sistema cambia cómo se reparten los premios entre los sorteos, no lo que "
                     "devuelve de media cada euro jugado: todas las apuestas valen lo mismo en promedio."));
  for (QLabel* l : {lblAlgunPremio_, lblDevolucion_, lblComparacion_, lblReparto_}) layout->addWidget(l);

  chart_ = new OddsBudgetChart(this);
  chart_->hide();
  layout->addWidget(chart_, 1);
  // The budget chart needs conditioned bets, so its button starts disabled without them; setBusy
  // applies the same condition again.
  cmdApuestasProbabilidades_->setEnabled(in_.conditioned != nullptr && in_.conditionedCount > 0);
}

GameOddsPanel::~GameOddsPanel() {
  delete run_;  // stops a run still going and waits for its worker
  run_ = nullptr;
}

bool GameOddsPanel::isRunning() const {
  return run_ != nullptr && run_->isRunning();
}

void GameOddsPanel::setBusy(bool busy) {
  cmdCalcularProbabilidades_->setEnabled(!busy);
  // After a run the budget button comes back only if conditioned bets exist, the same condition
  // the constructor used.
  cmdApuestasProbabilidades_->setEnabled(!busy && in_.conditioned != nullptr && in_.conditionedCount > 0);
  barProbabilidades_->setValue(0);
  barProbabilidades_->setVisible(busy);
  cmdDetenerProbabilidades_->setVisible(busy);
  emit busyChanged(busy);
}

void GameOddsPanel::requestStop() {
  if (isRunning()) run_->requestStop();
}

void GameOddsPanel::calculate() {
  // Nothing to compute while a run is going, without a reduced system or with zero bets.
  if (isRunning() || in_.reduced == nullptr || in_.betCount() == 0) return;
  const BaseCombination& base = in_.base;
  auto job = std::make_shared<GameOddsJob>();
  job->prizes = prizes_;
  // input.prizes is not set here: the worker points it at the job's own copy of the table.
  job->input = {in_.reduced,
                base.highestNumber,
                base.k,
                shape_,
                in_.extras,
                nullptr,
                in_.setup.draw.extraFirst,
                in_.setup.sharedExtra};
  job->v = base.markedCount();
  // Setting oddsJob_ and clearing budgetJob_ tells onRunFinished which kind of run ended.
  oddsJob_ = job;
  budgetJob_.reset();
  tblProbabilidades_->setRowCount(0);
  // lblReparto_ is not cleared because its text is fixed and holds for any result.
  for (QLabel* l : {lblAlgunPremio_, lblDevolucion_, lblComparacion_}) l->clear();
  setBusy(true);
  // The lambda holds its own shared_ptr, so the job outlives the run even if the panel drops
  // oddsJob_ first.
  run_->start([job](ProgressReporter& progress) {
    job->input.prizes = &job->prizes;
    job->odds = CalculateGameOdds(job->input, progress);
    // After a stop or an error, full and random stay unset; onRunFinished then shows only the stop
    // text or the error.
    if (!job->odds.ok()) return;
    const GameOddsInput& in = job->input;
    // The full system is counted only for v between k and the highest number, and only when C(v,
    // k) fits in an int32. With v = 10 and k = 6 that is 210 bets. With v = 5 and k = 6 it is
    // skipped.
    if (job->v >= in.k && job->v <= in.highest && Binomial(job->v, in.k) <= INT32_MAX)
      job->full = CalculateFullSystemOdds(in.highest, in.k, job->v, in.shape, &job->prizes);
    // The random comparison uses exactly as many bets as the evaluated system.
    job->random = CalculateRandomBetsOdds(in.highest, in.k, in.shape, &job->prizes, job->odds.bets);
  });
}

void GameOddsPanel::chartBudget() {
  // The same guard as calculate(), but on the conditioned bets, which the budget is computed from.
  if (isRunning() || in_.conditioned == nullptr || in_.conditionedCount <= 0) return;
  const BaseCombination& base = in_.base;
  auto job = std::make_shared<OddsBudgetJob>();
  OddsBudgetInputs& b = job->input;
  b.conditioned = in_.conditioned;
  b.count = in_.conditionedCount;
  b.numberList = base.numberList();
  b.highest = base.highestNumber;
  b.k = base.k;
  b.options = NormaliseReductionOptions(in_.reductionOptions, base.k);
  // True only for a base built from scratch whose conditioned count equals C(list size, k), that
  // is, when the filters removed no combination. With 10 numbers, k = 6 and 210 conditioned bets
  // it is true; with 180 bets it is false.
  b.allPresent =
      base.origin == BaseOrigin::FromScratch &&
      static_cast<uint64_t>(in_.conditionedCount) == Binomial(static_cast<int>(b.numberList.size()), base.k);
  // oddsJob_ is left as it is here; onRunFinished checks budgetJob_ first.
  budgetJob_ = job;
  chart_->clear();
  // The chart stays hidden until the first budget run, then keeps its place under the texts.
  chart_->show();
  setBusy(true);
  run_->start([job](ProgressReporter& progress) {
    job->input.random = &job->random;
    job->budget = CalculateOddsBudget(job->input, progress);
  });
}

void GameOddsPanel::onRunFinished() {
  // Controls are freed before the results are shown, whether the run ended, stopped or failed.
  setBusy(false);
  if (budgetJob_) {
    // The chart receives the budget even when it carries an error; the error text then goes to the
    // comparison line.
    chart_->setBudget(budgetJob_->budget, in_.base.k);
    if (!budgetJob_->budget.error.empty())
      lblComparacion_->setText(QString::fromStdString(budgetJob_->budget.error.defaultText()));
    budgetJob_.reset();
    return;
  }
  if (!oddsJob_) return;
  // A stop is reported before any error, because a stopped run may also leave an error set.
  if (oddsJob_->odds.stopped) {
    lblAlgunPremio_->setText(QStringLiteral("Cálculo de probabilidades detenido"));
  } else if (!oddsJob_->odds.error.empty()) {
    lblAlgunPremio_->setText(QString::fromStdString(oddsJob_->odds.error.defaultText()));
  } else {
    showOdds(*oddsJob_);
  }
  oddsJob_.reset();
}

void GameOddsPanel::showOdds(const GameOddsJob& job) {
  const GameOdds& odds = job.odds;
  // One row per prize category, in the order the odds give them.
  tblProbabilidades_->setRowCount(static_cast<int>(odds.categories.size()));
  for (size_t i = 0; i < odds.categories.size(); ++i) {
    const int row = static_cast<int>(i);
    const CategoryOdds& c = odds.categories[i];
    tblProbabilidades_->setItem(row, kCategory, Cell(QString::fromStdString(c.name)));
    tblProbabilidades_->setItem(row, kAmount, Cell(Money(c.amount)));
    tblProbabilidades_->setItem(row, kBest, Cell(Chance(odds.pBest(i).value()), ChanceTip(odds.pBest(i))));
    tblProbabilidades_->setItem(row, kAny, Cell(Chance(odds.pAny(i).value()), ChanceTip(odds.pAny(i))));
    // Expected winning bets per draw: seven decimals below 0.01, so that small values do not print
    // as zero, and four otherwise.
    tblProbabilidades_->setItem(
        row, kBets, Cell(FormatDecimal(odds.expectedBets(i), odds.expectedBets(i) < 0.01 ? 7 : 4)));
    // The random odds arrive as plain doubles, not fractions, so this cell has no exact-fraction
    // tooltip.
    tblProbabilidades_->setItem(row, kRandomAny, Cell(Chance(job.random.pAny[i])));
    // The cell stays blank when the full system was not counted.
    tblProbabilidades_->setItem(row, kFullAny,
                                Cell(job.full ? Chance(job.full->pAny(i).value()) : QString()));
  }
  // Room for every row and no more, so the summary and the chart stay in sight.
  tblProbabilidades_->resizeRowsToContents();
  // The height is the header, plus the summed row heights (the hidden vertical header still
  // measures them), plus a horizontal scrollbar, two frames and 2 pixels, so no vertical scrollbar
  // is needed.
  tblProbabilidades_->setFixedHeight(tblProbabilidades_->horizontalHeader()->sizeHint().height() +
                                     tblProbabilidades_->verticalHeader()->length() +
                                     tblProbabilidades_->horizontalScrollBar()->sizeHint().height() +
                                     2 * tblProbabilidades_->frameWidth() + 2);
  // The readable chance, with the exact fraction in brackets and a tooltip that holds the
  // eight-decimal percentage.
  lblAlgunPremio_->setText(QStringLiteral("Algún premio en un sorteo: ") + Chance(odds.pAnyPrize().value()) +
                           QStringLiteral(" (exactamente ") +
                           QString::fromStdString(odds.pAnyPrize().text()) + QLatin1Char(')'));
  lblAlgunPremio_->setToolTip(ChanceTip(odds.pAnyPrize()));
  // A return above 1 per euro can only come from the user's own prize amounts, so an extra
  // sentence says so.
  lblDevolucion_->setText(
      QStringLiteral("Jugando %1 a %2 cada una (%3), cada euro devuelve de media %4, "
                     "con una desviación típica de %5 por sorteo.")
          .arg(FormatBets(odds.bets), Money(odds.betPrice), Money(odds.stake()), Money(odds.returnPerEuro()),
               Money(odds.deviationPerEuro())) +
      (odds.returnPerEuro() > 1
           ? QStringLiteral(
                 "\nEsa devolución sale de los importes de su tabla de premios, que son cifras suyas: "
                 "ningún juego devuelve de media más de lo que se juega.")
           : QString()));
  // The random-bets sentence always appears; the full-system sentence is added only when it was
  // counted.
  QString comparison =
      QStringLiteral("%1 al azar: algún premio %2, cada euro devuelve %3.")
          .arg(FormatBets(odds.bets), Chance(job.random.pAnyPrize), Money(job.random.returnPerEuro));
  if (job.full)
    comparison += QStringLiteral(
                      "\nSistema total de los %1 números (%2 apuestas): algún premio %3, cada euro "
                      "devuelve %4.")
                      .arg(job.v)
                      .arg(FormatCount(job.full->bets), Chance(job.full->pAnyPrize().value()),
                           Money(job.full->returnPerEuro()));
  lblComparacion_->setText(comparison);
}

}  // namespace brontevaskil
