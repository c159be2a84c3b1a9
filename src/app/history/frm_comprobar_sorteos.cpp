/*
 * Checks the last calculated bets against the past draws in a date range, and checks the enabled
 * filters against the same draws. Every change to a date edit reloads draws_ from the history.
 * Each check hands its inputs to one BackgroundRun and connects a one-shot handler to its finished
 * signal. That handler copies the result into result_ or filterResult_ and refreshes the text,
 * best-draw list, balance chart or filter bars. setRunning disables or hides controls so that one
 * run goes at a time and the dialog cannot be closed mid-run.
 */
#include "app/history/frm_comprobar_sorteos.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/common/background_run.h"
#include "app/common/dialogs.h"
#include "app/common/frm_premios.h"
#include "app/history/balance_chart.h"
#include "app/history/filter_bars.h"
#include "files/prize_settings.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "i18n/number_format.h"

namespace brontevaskil {
namespace {

constexpr int kBestShown = 10;

// Dates are held as the integer year*10000 + month*100 + day; AsDate and FromDate convert between
// that integer and QDate.
QDate AsDate(int32_t d) {
  return QDate(d / 10000, d / 100 % 100, d % 100);
}
int32_t FromDate(const QDate& d) {
  return d.year() * 10000 + d.month() * 100 + d.day();
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QString Euros(double amount) {
  return FormatCount(amount) + QStringLiteral(" €");
}

}  // namespace

// The inputs, game, filters, history, settings and dialogs are held by reference and must outlive
// the dialog; shape_ is derived once from the game.
frmComprobarSorteos::frmComprobarSorteos(const EvaluationInputs& inputs, const GameType& game,
                                         const FilterSettings& filters, DrawHistory& history,
                                         QSettings& settings, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      in_(inputs),
      game_(game),
      shape_(DrawShapeOf(game)),
      filters_(filters),
      history_(history),
      settings_(settings),
      dialogs_(dialogs),
      run_(new BackgroundRun(this)) {
  setObjectName(QStringLiteral("frmComprobarSorteos"));
  setWindowTitle(QStringLiteral("Comprobar en sorteos pasados"));
  auto* layout = new QVBoxLayout(this);
  auto* head = new QLabel(QStringLiteral("Tipo de juego: %1    Apuestas: %2")
                              .arg(QString::fromStdString(game.listText), FormatCount(in_.betCount())),
                          this);
  head->setObjectName(QStringLiteral("lblJuego"));
  layout->addWidget(head);

  auto* range = new QHBoxLayout;
  range->addWidget(new QLabel(QStringLiteral("Desde:"), this));
  dtpDesde_ = new QDateEdit(this);
  dtpDesde_->setObjectName(QStringLiteral("dtpDesde"));
  range->addWidget(dtpDesde_);
  range->addWidget(new QLabel(QStringLiteral("Hasta:"), this));
  dtpHasta_ = new QDateEdit(this);
  dtpHasta_->setObjectName(QStringLiteral("dtpHasta"));
  range->addWidget(dtpHasta_);
  for (QDateEdit* box : {dtpDesde_, dtpHasta_}) {
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setCalendarPopup(true);
  }
  lblSorteos_ = new QLabel(this);
  lblSorteos_->setObjectName(QStringLiteral("lblSorteos"));
  range->addWidget(lblSorteos_, 1);
  layout->addLayout(range);

  auto* buttons = new QHBoxLayout;
  cmdComprobar_ = Button(QStringLiteral("cmdComprobar"), QStringLiteral("&Comprobar"), this);
  cmdFiltros_ = Button(QStringLiteral("cmdFiltros"), QStringLiteral("Comprobar &filtros"), this);
  cmdPremios_ = Button(QStringLiteral("cmdPremios"), QStringLiteral("Tabla de &premios ..."), this);
  cmdDetener_ = Button(QStringLiteral("cmdDetener"), QStringLiteral("&Detener"), this);
  barProgreso_ = new QProgressBar(this);
  barProgreso_->setObjectName(QStringLiteral("barProgreso"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{cmdComprobar_, cmdFiltros_, cmdPremios_, barProgreso_, cmdDetener_})
    buttons->addWidget(w);
  cmdGuardarPDF_ = Button(QStringLiteral("cmdGuardarPDF"), QStringLiteral("Guardar como PDF ..."), this);
  buttons->addWidget(cmdGuardarPDF_);
  layout->addLayout(buttons);

  auto* grid = new QGridLayout;
  auto* totals = new QGroupBox(QStringLiteral("Premios y dinero"), this);
  auto* totalsLayout = new QVBoxLayout(totals);
  txtResultado_ = new QPlainTextEdit(totals);
  txtResultado_->setObjectName(QStringLiteral("txtResultado"));
  txtResultado_->setReadOnly(true);
  txtResultado_->setMinimumHeight(fontMetrics().height() * 13);  // every category and the money at once
  totalsLayout->addWidget(txtResultado_);
  totalsLayout->addWidget(new QLabel(QStringLiteral("Mejores sorteos:"), totals));
  lstMejores_ = new QListWidget(totals);
  lstMejores_->setObjectName(QStringLiteral("lstMejores"));
  totalsLayout->addWidget(lstMejores_);
  grid->addWidget(totals, 0, 0);
  auto* chartBox = new QGroupBox(QStringLiteral("Balance a lo largo del tiempo"), this);
  auto* chartLayout = new QVBoxLayout(chartBox);
  picBalance_ = new BalanceChart(chartBox);
  picBalance_->setObjectName(QStringLiteral("picBalance"));
  chartLayout->addWidget(picBalance_);
  grid->addWidget(chartBox, 0, 1);
  auto* filterBox = new QGroupBox(
      QStringLiteral("Filtros: qué quitan de todas las combinaciones y de los sorteos pasados"), this);
  auto* filterLayout = new QVBoxLayout(filterBox);
  picFiltros_ = new FilterBars(filterBox);
  picFiltros_->setObjectName(QStringLiteral("picFiltros"));
  filterLayout->addWidget(picFiltros_);
  lblVeredicto_ = new QLabel(filterBox);
  lblVeredicto_->setObjectName(QStringLiteral("lblVeredicto"));
  lblVeredicto_->setWordWrap(true);
  filterLayout->addWidget(lblVeredicto_);
  grid->addWidget(filterBox, 1, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 2);
  layout->addLayout(grid, 1);

  cmdVolver_ = Button(QStringLiteral("cmdVolver"), QStringLiteral("&Volver"), this);
  layout->addWidget(cmdVolver_, 0, Qt::AlignRight);

  connect(cmdComprobar_, &QPushButton::clicked, this, &frmComprobarSorteos::runBacktest);
  connect(cmdFiltros_, &QPushButton::clicked, this, &frmComprobarSorteos::runFilterBacktest);
  connect(cmdPremios_, &QPushButton::clicked, this, &frmComprobarSorteos::editPrizes);
  connect(cmdDetener_, &QPushButton::clicked, this, &frmComprobarSorteos::stop);
  connect(cmdGuardarPDF_, &QPushButton::clicked, this, &frmComprobarSorteos::savePdf);
  connect(cmdVolver_, &QPushButton::clicked, this, &frmComprobarSorteos::reject);
  // The progress bar follows the percentage that the running job reports.
  connect(run_, &BackgroundRun::statusChanged, barProgreso_,
          [this](const RunStatus& status) { barProgreso_->setValue(status.percent); });

  // the whole history by default
  const std::vector<PastDraw> all = history_.draws(game_.listIndex);
  const int32_t first = all.empty() ? 20000101 : all.front().date,
                last = all.empty() ? 20000101 : all.back().date;
  // setRange runs before the dateChanged connections below exist, so its two setDate calls do not
  // trigger extra loads and the draws are loaded once, inside setRange.
  setRange(first, last);
  for (QDateEdit* box : {dtpDesde_, dtpHasta_})
    connect(box, &QDateEdit::dateChanged, this, [this] { loadDraws(); });
  // The prize table is loaded for the shape that prizeShape returns, which drops the extras when
  // the bets have none.
  prizes_ = LoadPrizeTable(settings_, game_.listIndex, prizeShape());
  setRunning(false);
  resize(980, 720);
}

// Stops and waits for any running job, because the job reads draws_ and the filters through
// pointers and writes results the dialog still holds.
frmComprobarSorteos::~frmComprobarSorteos() {
  run_->requestStop();
  run_->waitForFinished();
}

PrizeShape frmComprobarSorteos::prizeShape() const {
  PrizeShape shape = in_.setup.prizes;
  // Covers both a null list and a short one: 10 bets with only 8 extras also count the numbers
  // alone.
  if (in_.extras == nullptr || in_.extras->size() < static_cast<size_t>(in_.betCount())) {
    // the bets got no extras at the last "Calcular": the numbers alone count
    shape.withReintegro = false;
    shape.extrasPerBet = 0;
  }
  return shape;
}

void frmComprobarSorteos::setRange(int32_t from, int32_t to) {
  dtpDesde_->setDate(AsDate(from));
  dtpHasta_->setDate(AsDate(to));
  loadDraws();
}

void frmComprobarSorteos::loadDraws() {
  // Loads the draws between the two edits' dates from the history, then shows how many there are.
  draws_ = history_.draws(game_.listIndex, FromDate(dtpDesde_->date()), FromDate(dtpHasta_->date()));
  lblSorteos_->setText(QStringLiteral("Sorteos en el histórico entre esas fechas: ") +
                       FormatCount(draws_.size()));
  // Button states are refreshed only when idle, so a reload never re-enables controls during a
  // run.
  if (!run_->isRunning()) setRunning(false);
}

void frmComprobarSorteos::setRunning(bool running) {
  // Comprobar needs draws and at least one bet; the filter check needs only draws.
  const bool some = !draws_.empty() && in_.betCount() > 0;
  cmdComprobar_->setEnabled(!running && some);
  cmdFiltros_->setEnabled(!running && !draws_.empty());
  cmdPremios_->setEnabled(!running);
  cmdVolver_->setEnabled(!running);
  dtpDesde_->setEnabled(!running);
  dtpHasta_->setEnabled(!running);
  cmdDetener_->setVisible(running);
  barProgreso_->setVisible(running);
  if (running) barProgreso_->setValue(0);
}

void frmComprobarSorteos::runBacktest() {
  // Ignored while a job runs, when there are no draws, or when no reduced bets exist.
  if (run_->isRunning() || draws_.empty() || in_.reduced == nullptr) return;
  auto in = std::make_shared<BacktestInput>();
  in->bets = in_.reduced;
  // Points at the member draws_; the date edits are disabled during the run and the destructor
  // waits for it, so the list stays in place.
  in->draws = &draws_;
  in->drawShape = shape_;
  in->prizeShape = prizeShape();
  in->extras = in_.extras;
  in->sharedExtra = in_.setup.sharedExtra;
  in->prizes = prizes_;
  // The result is shared between the worker lambda and the finished handler, so it lives until
  // both have used it.
  auto out = std::make_shared<BacktestResult>();
  setRunning(true);
  connect(
      run_, &BackgroundRun::finished, this,
      [this, out] {
        result_ = std::move(*out);
        setRunning(false);
        showBacktest();
      },
      Qt::SingleShotConnection);
  run_->start([in, out](ProgressReporter& progress) { *out = RunBacktest(*in, progress); });
}

void frmComprobarSorteos::runFilterBacktest() {
  if (run_->isRunning() || draws_.empty()) return;
  auto out = std::make_shared<FilterBacktestResult>();
  // The input is copied into the worker lambda; its pointers refer to draws_ and to the filter
  // settings.
  FilterBacktestInput in{&draws_, shape_, &filters_};
  setRunning(true);
  connect(
      run_, &BackgroundRun::finished, this,
      [this, out] {
        filterResult_ = std::move(*out);
        setRunning(false);
        showFilterBacktest();
      },
      Qt::SingleShotConnection);
  run_->start([in, out](ProgressReporter& progress) { *out = RunFilterBacktest(in, progress); });
}

// Only asks the job to stop; it does not wait for it.
void frmComprobarSorteos::stop() {
  run_->requestStop();
}

// Blocks until the current job, if any, has finished.
void frmComprobarSorteos::waitForRun() {
  run_->waitForFinished();
}

void frmComprobarSorteos::reject() {
  // Escape or Volver is ignored while a job runs, so the dialog cannot close under it.
  if (run_->isRunning()) return;
  QDialog::reject();
}

void frmComprobarSorteos::editPrizes() {
  // The prize window edits the table for the current prize shape; prizes_ is replaced only when
  // that window is accepted.
  frmPremios window(settings_, game_.listIndex, QString::fromStdString(game_.listText), prizeShape(), this);
  dialogs_.runWindow(window);
  if (window.result() == QDialog::Accepted) prizes_ = window.table();
}

// A stopped run gives a short notice and a failed run gives empty text. Otherwise the text lists
// the draw and bet counts, an optional stale warning, the winners per category, draws lacking
// extras, the extras note, and the money lines.
QString frmComprobarSorteos::resultText() const {
  const BacktestResult& r = result_;
  if (r.stopped) return QStringLiteral("Comprobación detenida.");
  if (!r.ok) return {};
  const PrizeShape shape = prizeShape();
  QString text =
      QStringLiteral("Sorteos: %1   Apuestas: %2\n").arg(FormatCount(r.perDraw.size()), FormatCount(r.bets));
  // The stale warning is prepended, so it is the first thing read.
  if (in_.stale)
    text = QStringLiteral(
               "La base ha cambiado después del último Calcular: estas cifras son de las apuestas "
               "y los extras de aquel cálculo. Pulse Calcular para comprobar la base actual.\n") +
           text;
  const std::vector<std::string> names = PrizeCategoryNames(shape);
  // the categories of one scrutiny, summed over the draws, each bet in one category
  const std::vector<int64_t> winners = WinnersByCategory(shape, r.totals);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    // Category "R" reads "Reintegros"; any other reads "De " followed by its name.
    text += (n == "R" ? QStringLiteral("Reintegros") : QStringLiteral("De ") + QString::fromStdString(n)) +
            QStringLiteral(": ") + FormatCount(winners[i]) + QStringLiteral("\n");
  }
  // The missing extras are called complementario in complementary mode without reintegro, and
  // otherwise by the setup's own caption.
  if (r.drawsLackingExtras > 0)
    text += QStringLiteral("Sorteos sin %1 conocidos (no se cuenta ningún premio que los necesite): %2\n")
                .arg(shape.complementaryMode && !shape.withReintegro
                         ? QStringLiteral("complementario")
                         : QString::fromStdString(in_.setup.extrasCaption))
                .arg(FormatCount(r.drawsLackingExtras));
  if (const std::string note = ExtrasNote(in_.setup); !note.empty())
    text += QString::fromStdString(note) + QStringLiteral("\n");
  // Balance is winnings minus cost: winnings of 30 against a cost of 500 read -470.
  text += QStringLiteral("\nCoste: %1 (%2 € × %3 apuestas × %4 sorteos)\nPremios: %5\nBalance: %6\n")
              .arg(Euros(r.cost), FormatDecimal(prizes_.betPrice, 2), FormatCount(r.bets),
                   FormatCount(r.perDraw.size()), Euros(r.winnings), Euros(r.winnings - r.cost));
  return text;
}

void frmComprobarSorteos::showBacktest() {
  txtResultado_->setPlainText(resultText());
  lstMejores_->clear();
  // After a failed run the best-draw list stays empty and the chart keeps its previous series.
  if (!result_.ok) return;
  for (const DrawOutcome& d : BestDraws(result_.perDraw, kBestShown))
    lstMejores_->addItem(QStringLiteral("%1   %2").arg(DrawDateText(d.date), Euros(d.winnings)));
  // The price of one bet times the bet count, for example 0.5 × 20 = 10, is the cost of one draw,
  // from which RunningBalance builds the chart's series.
  const double costPerDraw = prizes_.betPrice * result_.bets;
  picBalance_->setBalance(RunningBalance(result_.perDraw, costPerDraw),
                          result_.perDraw.empty() ? QString() : DrawDateText(result_.perDraw.front().date),
                          result_.perDraw.empty() ? QString() : DrawDateText(result_.perDraw.back().date));
}

QString frmComprobarSorteos::verdictText() const {
  const FilterBacktestResult& r = filterResult_;
  if (r.stopped) return QStringLiteral("Comprobación detenida.");
  if (!r.ok) return {};
  // An ok run with no shares means no filter was enabled.
  if (r.shares.empty()) return QStringLiteral("No hay ningún filtro activado.");
  QString text;
  for (const FilterShare& s : r.shares)
    text += (s.together ? QStringLiteral("Todos juntos")
                        : QString::fromUtf8(FilterCaption(s.id).data(), FilterCaption(s.id).size())) +
            QStringLiteral(": ") + QString::fromStdString(FilterVerdict(s, r.drawCount, r.combinationCount)) +
            QStringLiteral("\n");
  return text.trimmed();
}

void frmComprobarSorteos::showFilterBacktest() {
  std::vector<FilterBar> bars;
  const FilterBacktestResult& r = filterResult_;
  // Bars are built only for an ok run; otherwise the empty list clears the chart.
  if (r.ok)
    for (const FilterShare& s : r.shares)
      bars.push_back({s.together ? QStringLiteral("TODOS")
                                 : QString::fromUtf8(FilterCaption(s.id).data(), FilterCaption(s.id).size()),
                      r.combinationCount ? double(s.combinationsRemoved) / double(r.combinationCount) : 0,
                      r.drawCount ? double(s.drawsRemoved) / double(r.drawCount) : 0});
  picFiltros_->setBars(std::move(bars));
  lblVeredicto_->setText(verdictText());
}

}  // namespace brontevaskil
