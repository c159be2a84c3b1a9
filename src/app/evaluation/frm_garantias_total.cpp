/*
 * Computes how well the reduced bet table guarantees hits against a chosen basis (the total system
 * over the marked numbers, an imported system or a conditioned one) and shows the result in a 7×7
 * grid of labels with count and percent columns, a chart and a copyable summary; two more tabs
 * hold the odds and holes panels. `calculate` fills a `GuaranteeRunJob` that the window and the
 * `BackgroundRun` worker share, and `onRunFinished` takes it back and shows it. When the game is
 * `kBonoloto`, choosing level 0 runs every hits level in one worker. Each finished level is posted
 * to `onLevelDone` on the window's thread, which shows it and writes its report. `batch_` stops
 * changes the code makes to the level selector from starting a calculation, and `setBusy` locks
 * the controls while the progress panel floats over the grid.
 */
#include "app/evaluation/frm_garantias_total.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/background_run.h"
#include "app/common/click_image.h"
#include "app/common/dialogs.h"
#include "app/common/disable_close_box.h"
#include "app/common/message_box.h"
#include "app/common/progress_panel.h"
#include "app/common/report_pdf.h"
#include "app/common/window_texts.h"
#include "app/evaluation/game_odds_panel.h"
#include "app/evaluation/guarantee_chart.h"
#include "app/evaluation/holes_panel.h"
#include "evaluation/guarantee_engine.h"
#include "evaluation/hits_levels.h"
#include "files/evaluation_reports.h"
#include "files/program_files.h"
#include "i18n/number_format.h"
#include "model/game_type.h"
#include "model/generation.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace brontevaskil {

// What one calculation reads and leaves, shared with the worker.
struct GuaranteeRunJob {
  // True only for the all-levels run; `onRunFinished` then reads `levels` instead of `result`.
  bool allLevels = false;
  GuaranteeBasis basis;
  const BetTable* evaluated = nullptr;
  // `outOf` equals `k` except for a hits-level basis, where it becomes the selected level and is
  // passed to `BuildGuaranteeView`.
  int k = 6;
  int outOf = 6;
  // Frozen when the run starts, so the view built at the end matches the rows that were chosen
  // then.
  int topVisibleRow = 6;
  std::string decimalSeparator;
  // Written by the worker and read only in `onRunFinished`, after `finished`; the shared pointer
  // keeps the job alive for both threads.
  GuaranteeResult result;
  AllHitsLevelsResult levels;
};

namespace {

// A positive nice value lowers a Linux thread's priority relative to the default of 0.
constexpr int kWorkerNiceness = 5;
const QString kChosenTitle = QStringLiteral("QLabel { color: #404040; }");
const QString kOtherTitle = QStringLiteral("QLabel { color: #808080; }");

// Copied into each job, so the worker formats numbers without reading anything from the window.
std::string DecimalSeparator() {
  return kDecimalSeparator;
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The calculation's threads (this one and the workers it starts, which inherit its priority)
// give way to the window's thread whenever it has something to do, so that the stop image
// and the progress bar answer at once even while every core is computing.
void GiveWayToTheWindow() {
#ifdef Q_OS_LINUX
  // On Linux, `PRIO_PROCESS` applied to a thread id from `gettid` changes the nice value of the
  // calling thread alone. Other platforms compile this to nothing.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
#endif
}

// Builds a fixed-width, centred, framed cell. Because it keeps its size while hidden, hiding rows
// in `applyRowVisibility` does not make the grid's columns collapse or shift.
QLabel* GridLabel(const QString& name, QWidget* parent, const QFont& font, int width) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setFixedWidth(width);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #c0c0c0; }"));
  QSizePolicy policy = label->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  label->setSizePolicy(policy);
  return label;
}

}  // namespace

// Connects `run_` before `buildLayout` creates the progress panel; this works because
// `statusChanged` can only arrive once a run has been started, after construction.
frmGarantiasTOTAL::frmGarantiasTOTAL(const EvaluationInputs& inputs, Dialogs& dialogs, Opener& opener,
                                     QWidget* parent)
    : QDialog(parent), in_(inputs), dialogs_(dialogs), opener_(opener) {
  setObjectName(QStringLiteral("frmGarantiasTOTAL"));
  setWindowTitle(QStringLiteral("Cálculo de Garantías y de Porcentajes"));
  setModal(true);
  run_ = new BackgroundRun(this);
  connect(run_, &BackgroundRun::statusChanged, this,
          [this](const RunStatus& status) { picVentanaGarantias_->setPercent(status.percent); });
  connect(run_, &BackgroundRun::failed, this,
          [this](const QString& description) { ShowCommandFailure(dialogs_, description); });
  connect(run_, &BackgroundRun::finished, this, &frmGarantiasTOTAL::onRunFinished);
  buildLayout();

  // Opening, in the order the window has always followed.
  ApplyWindowTexts(this, QStringLiteral("FGARANTIAS"));
  const int k = in_.base.k;
  lblDe_->setText(Q(GuaranteeColumnHeader(k)));
  // Adding the first item fires `currentIndexChanged`. With `batch_` set, `onLevelChanged` only
  // applies row visibility and does not start a calculation.
  batch_ = true;
  hitsMode_ = in_.base.gameType == game::kBonoloto;
  cboTipoGarantias_->setVisible(hitsMode_);
  for (const std::string& entry : HitsLevelEntries(k)) cboTipoGarantias_->addItem(Q(entry));
  // Selects the last entry the game offers (count − 1).
  cboTipoGarantias_->setCurrentIndex(cboTipoGarantias_->count() - 1);
  batch_ = false;
  // Runs after `ApplyWindowTexts`, so the counts are appended to the translated titles.
  fillTitles();
  lblTituloApuestas_->setText(QStringLiteral(" ") + FormatCount(in_.betCount()));
  for (int i = 0; i < 3; ++i) lblTitulo_[i]->setStyleSheet(i == 0 ? kChosenTitle : kOtherTitle);
  DisableCloseBox(this, true);
}

frmGarantiasTOTAL::~frmGarantiasTOTAL() {
  // Stops a run still going and waits for the worker before the window's parts go.
  delete run_;
  // Leaves `isRunning` answering false if it is reached later during teardown.
  run_ = nullptr;
}

// Guards against a null `run_`, which the destructor leaves behind.
bool frmGarantiasTOTAL::isRunning() const {
  return run_ != nullptr && run_->isRunning();
}

void frmGarantiasTOTAL::buildLayout() {
  // Two tabs: the guarantees over the marked numbers, and the odds over the whole game.
  auto* outer = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabGarantias"));
  auto* page = new QWidget(tabs_);
  page->setObjectName(QStringLiteral("picPaginaGarantias"));
  auto* layout = new QVBoxLayout(page);
  tabs_->addTab(page, QStringLiteral("Garantías"));
  odds_ = new GameOddsPanel(in_, tabs_);
  // The odds panel opens its windows through `dialogs_`, in the same way as this window's other
  // dialogs.
  odds_->setWindowRunner([this](QDialog& window) { return dialogs_.runWindow(window); });
  tabs_->addTab(odds_, QStringLiteral("Probabilidades en el juego"));
  holes_ = new HolesPanel(in_, dialogs_, opener_, tabs_);
  tabs_->addTab(holes_, QStringLiteral("Agujeros"));
  outer->addWidget(tabs_);

  auto* current = new QHBoxLayout;
  lblApuestasActuales_ = new QLabel(QStringLiteral("Apuestas actuales : "), this);
  lblApuestasActuales_->setObjectName(QStringLiteral("lblApuestasActuales"));
  lblTituloApuestas_ = new QLabel(this);
  lblTituloApuestas_->setObjectName(QStringLiteral("lblTituloApuestas"));
  QFont bold = lblTituloApuestas_->font();
  bold.setBold(true);
  lblApuestasActuales_->setFont(bold);
  lblTituloApuestas_->setFont(bold);
  current->addWidget(lblApuestasActuales_);
  current->addWidget(lblTituloApuestas_);
  current->addStretch(1);
  layout->addLayout(current);

  picOpciones_ = new QWidget(this);
  picOpciones_->setObjectName(QStringLiteral("picOpciones"));
  auto* options = new QGridLayout(picOpciones_);
  options->setContentsMargins(0, 0, 0, 0);
  // These are default texts only; `fillTitles` later appends each basis's bet count to whatever
  // text the label holds by then.
  static const char* const kTitles[] = {"Garantías sobre el SISTEMA TOTAL",
                                        "Garantías sobre el SISTEMA IMPORTADO",
                                        "Garantías sobre el SISTEMA CONDICIONADO"};
  for (int i = 0; i < 3; ++i) {
    optTipoGarantias_[i] = new QRadioButton(picOpciones_);
    optTipoGarantias_[i]->setObjectName(QStringLiteral("optTipoGarantias_%1").arg(i));
    // The language file knows these labels as "lbltitulo".
    lblTitulo_[i] = new QLabel(QString::fromUtf8(kTitles[i]), picOpciones_);
    lblTitulo_[i]->setObjectName(QStringLiteral("lbltitulo_%1").arg(i));
    lblTitulo_[i]->setFont(bold);
    lblTitulo_[i]->setBuddy(optTipoGarantias_[i]);
    options->addWidget(optTipoGarantias_[i], i, 0);
    options->addWidget(lblTitulo_[i], i, 1);
    // `clicked` fires only on user action, so checking a button from code does not reach
    // `chooseBasis`.
    connect(optTipoGarantias_[i], &QRadioButton::clicked, this, [this, i] { chooseBasis(i); });
  }
  optTipoGarantias_[0]->setChecked(true);
  cboTipoGarantias_ = new QComboBox(picOpciones_);
  cboTipoGarantias_->setObjectName(QStringLiteral("cboTipoGarantias"));
  options->addWidget(cboTipoGarantias_, 0, 2);
  options->setColumnStretch(3, 1);
  // `currentIndexChanged` also fires on `setCurrentIndex` from code; `onLevelChanged` uses
  // `batch_` to tell the two cases apart.
  connect(cboTipoGarantias_, &QComboBox::currentIndexChanged, this, &frmGarantiasTOTAL::onLevelChanged);
  layout->addWidget(picOpciones_);

  layout->addWidget(buildGrid());

  chart_ = new GuaranteeChart(this);
  layout->addWidget(chart_);

  txtResumen_ = new QPlainTextEdit(this);
  txtResumen_->setObjectName(QStringLiteral("txtResumen"));
  txtResumen_->setReadOnly(true);
  txtResumen_->setToolTip(QStringLiteral("Información para copiar y pegar en otro lugar"));
  txtResumen_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Room for the seven rows; long rows wrap on screen only, the copied text keeps its lines.
  const QFontMetrics summaryMetrics(txtResumen_->font());
  // Ten line heights plus 12 px of frame room.
  txtResumen_->setFixedHeight(summaryMetrics.lineSpacing() * 10 + 12);
  txtResumen_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(txtResumen_);

  auto* buttons = new QHBoxLayout;
  cmdCalcularGarantias_ = new QPushButton(QStringLiteral("&Calcular"), this);
  cmdCalcularGarantias_->setObjectName(QStringLiteral("cmdCalcularGarantias"));
  cmdVerInformeTabulado_ =
      new ClickImage(style()->standardIcon(QStyle::SP_FileDialogDetailedView), 24,
                     QStringLiteral("Ver informe de garantías en el Bloc de Notas"), this);
  cmdVerInformeTabulado_->setObjectName(QStringLiteral("cmdVerInformeTabulado"));
  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  buttons->addWidget(cmdCalcularGarantias_);
  buttons->addWidget(cmdVerInformeTabulado_);
  cmdGuardarPDF_ = new QPushButton(QStringLiteral("Guardar como PDF ..."), this);
  cmdGuardarPDF_->setObjectName(QStringLiteral("cmdGuardarPDF"));
  buttons->addWidget(cmdGuardarPDF_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  auto* leaving = new QHBoxLayout;
  leaving->addStretch(1);
  leaving->addWidget(cmdVolver_);
  outer->addLayout(leaving);
  // While the odds run, the window stays on their tab and cannot be left.
  connect(odds_, &GameOddsPanel::busyChanged, this, [this](bool busy) {
    cmdVolver_->setEnabled(!busy);
    tabs_->tabBar()->setEnabled(!busy);
  });
  connect(holes_, &HolesPanel::busyChanged, this, [this](bool busy) {
    cmdVolver_->setEnabled(!busy);
    tabs_->tabBar()->setEnabled(!busy);
  });
  connect(cmdCalcularGarantias_, &QPushButton::clicked, this, &frmGarantiasTOTAL::calculate);
  connect(cmdVerInformeTabulado_, &ClickImage::clicked, this, &frmGarantiasTOTAL::showReport);
  connect(cmdGuardarPDF_, &QPushButton::clicked, this, &frmGarantiasTOTAL::savePdf);
  // The odds PDF goes to the same report folder as the guarantee report, always under this one
  // file name.
  connect(odds_, &GameOddsPanel::pdfRequested, this, [this] {
    SaveReportPdf(dialogs_, reportFolder(), QStringLiteral("BRONTEVASKIL_PROBABILIDADES.pdf"),
                  odds_->pdfReport());
  });
  connect(cmdVolver_, &QPushButton::clicked, this, &frmGarantiasTOTAL::leave);

  // The progress panel floats over the grid while a calculation runs.
  picVentanaGarantias_ = new ProgressPanel(this);
  picVentanaGarantias_->setObjectName(QStringLiteral("picVentanaGarantias"));
  picVentanaGarantias_->setStyleSheet(QStringLiteral(
      "QFrame#picVentanaGarantias { background: #e8e6e0; border: 2px solid #1e4f8a; border-radius: 4px; }"));
  picVentanaGarantias_->setCaption(QStringLiteral("Calculando garantías y porcentajes ..."));
  picVentanaGarantias_->stopImage()->setObjectName(QStringLiteral("cmdSTOP"));
  picVentanaGarantias_->hide();
  connect(picVentanaGarantias_, &ProgressPanel::stopRequested, this, &frmGarantiasTOTAL::requestStop);
}

QWidget* frmGarantiasTOTAL::buildGrid() {
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("picGarantias"));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 4, 0, 4);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(2);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QFontMetrics metrics(fixed);
  // The width of one "de nn   " header entry, so every cell lines up under its own header entry.
  const int cellWidth = metrics.horizontalAdvance(QStringLiteral("de 00   "));
  QFont bold = font();
  bold.setBold(true);

  auto* lblApuestas = new QLabel(QStringLiteral("Apuestas"), box);
  lblApuestas->setObjectName(QStringLiteral("lblApuestas"));
  auto* lblPorcentajes = new QLabel(QStringLiteral("Porcentajes"), box);
  lblPorcentajes->setObjectName(QStringLiteral("lblPorcentajes"));
  lblApuestas->setFont(bold);
  lblPorcentajes->setFont(bold);
  lblDe_ = new QLabel(box);
  lblDe_->setObjectName(QStringLiteral("lblDe"));
  QFont header = fixed;
  header.setBold(true);
  lblDe_->setFont(header);
  // The header's blank and each "de nn   " line up over the cells below (same fixed font).
  lblDe_->setContentsMargins(0, 0, 0, 0);
  lblDe_->setIndent(0);
  grid->addWidget(lblApuestas, 0, 0, Qt::AlignCenter);
  grid->addWidget(lblPorcentajes, 0, 1, Qt::AlignCenter);
  grid->addWidget(lblDe_, 0, 2, 1, 7, Qt::AlignLeft);

  // Room for a ten-digit count, and for the widest percent text with its "si" note.
  const int countWidth = metrics.horizontalAdvance(QStringLiteral("0000000000"));
  const int percentWidth = metrics.horizontalAdvance(QStringLiteral("100.000% 12 si 12 "));
  for (int r = 6; r >= 0; --r) {
    const int line = 7 - r;
    lblApu_[r] = GridLabel(QStringLiteral("lblApu%1").arg(r), box, fixed, countWidth);
    lblPor_[r] = GridLabel(QStringLiteral("lblPor%1").arg(r), box, fixed, percentWidth);
    grid->addWidget(lblApu_[r], line, 0);
    grid->addWidget(lblPor_[r], line, 1);
    for (int c = 6; c >= 0; --c) {
      lblde_[r][c] = GridLabel(QStringLiteral("lblde%1_%2").arg(r).arg(c), box, fixed, cellWidth);
      // Columns above the row never hold anything: no frame for them.
      if (c > r)
        lblde_[r][c]->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));
      grid->addWidget(lblde_[r][c], line, 2 + (6 - c));
    }
  }
  // Column 9 absorbs any spare width, so the cells stay packed on the left.
  grid->setColumnStretch(9, 1);
  return box;
}

// Appends " (n Apuestas)" to each title. The imported count is 0 when no imported table exists.
// Option 1 gets no count at all when it is not offered, and its button is disabled instead.
void frmGarantiasTOTAL::fillTitles() {
  const auto append = [](QLabel* title, double count) {
    title->setText(title->text() + QStringLiteral(" (") + FormatCount(count) + QStringLiteral(" Apuestas)"));
  };
  // C(V,K) as the 64-bit float it is: large bases overflow a 32-bit count.
  append(lblTitulo_[0], CombinationCount(in_.base.markedCount(), in_.base.k));
  if (basisOffered(1)) {
    append(lblTitulo_[1], in_.imported != nullptr ? in_.imported->count() : 0);
  } else {
    optTipoGarantias_[1]->setEnabled(false);
  }
  append(lblTitulo_[2], in_.conditionedCount);
}

// Only option 1, the imported system, depends on where the base came from; the other two are
// always offered.
bool frmGarantiasTOTAL::basisOffered(int option) const {
  return option != 1 || in_.base.origin == BaseOrigin::FromFile;
}

int frmGarantiasTOTAL::selectedOption() const {
  for (int i = 0; i < 3; ++i)
    if (optTipoGarantias_[i]->isChecked()) return i;
  // Falls back to the total system if no button is checked.
  return 0;
}

int frmGarantiasTOTAL::selectedLevel() const {
  // `currentIndex` is −1 while the combo is empty, which is clamped to level 0.
  return std::max(0, cboTipoGarantias_->currentIndex());
}

int frmGarantiasTOTAL::topVisibleRow() const {
  return TopVisibleRow(hitsMode_, selectedLevel());
}

// Ignored while a run is going, for an out-of-range option, and for one that is not offered.
void frmGarantiasTOTAL::chooseBasis(int option) {
  if (isRunning() || option < 0 || option > 2 || !basisOffered(option)) return;
  optTipoGarantias_[option]->setChecked(true);
  for (int i = 0; i < 3; ++i) lblTitulo_[i]->setStyleSheet(i == option ? kChosenTitle : kOtherTitle);
  // Cleared first: a calculation that the level selector starts below keeps its result.
  table_.reset();
  view_.reset();
  clearResults();
  if (!hitsMode_) return;
  cboTipoGarantias_->setVisible(option == 0);
  // For the imported and conditioned bases, the hidden selector is forced to entry 6. Qt emits
  // `currentIndexChanged` only if the index actually changes, and then, with `batch_` off,
  // `onLevelChanged` recalculates at once.
  if (option != 0) cboTipoGarantias_->setCurrentIndex(6);
}

void frmGarantiasTOTAL::onLevelChanged(int) {
  applyRowVisibility();
  // The rows follow every change, but only a change from the user, with `batch_` off,
  // recalculates.
  if (!batch_) calculate();
}

// A row shows when it lies between `lowest` and the selected top. For example, K = 6 gives lowest
// 0, while K = 4 gives lowest 2, which hides rows 0 and 1 and also cells in columns 0 and 1 of
// every row.
void frmGarantiasTOTAL::applyRowVisibility() {
  const int top = topVisibleRow();
  // rows and columns below 6-K stand for no category (K = 5: nothing below 0 hits)
  const int lowest = std::max(0, 6 - static_cast<int>(in_.base.k));
  for (int r = 0; r <= 6; ++r) {
    const bool visible = r <= top && r >= lowest;
    lblApu_[r]->setVisible(visible);
    lblPor_[r]->setVisible(visible);
    for (int c = 0; c <= 6; ++c) lblde_[r][c]->setVisible(visible && c >= lowest);
  }
}

void frmGarantiasTOTAL::clearResults() {
  for (int r = 0; r <= 6; ++r) {
    lblApu_[r]->clear();
    lblPor_[r]->clear();
    for (int c = 0; c <= 6; ++c) {
      lblde_[r][c]->clear();
      // Tooltips hold the full cell text, so they are cleared along with it.
      lblde_[r][c]->setToolTip(QString());
    }
  }
  txtResumen_->clear();
  chart_->clear();
}

// Controls are disabled in one pass. The panel is placed before it is shown so that it is centred
// on the window's current size.
void frmGarantiasTOTAL::setBusy(bool busy) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtResumen_, cmdVolver_, cmdCalcularGarantias_,
                                                    picOpciones_, cmdVerInformeTabulado_, cboTipoGarantias_})
    w->setEnabled(!busy);
  tabs_->tabBar()->setEnabled(!busy);
  if (busy) {
    picVentanaGarantias_->setPercent(0);
    placeProgressPanel();
    picVentanaGarantias_->show();
    picVentanaGarantias_->raise();
    picVentanaGarantias_->startBlinking();
  } else {
    picVentanaGarantias_->stopBlinking();
    picVentanaGarantias_->hide();
  }
}

void frmGarantiasTOTAL::calculate() {
  // Does nothing without a reduced table or while another run is going.
  if (isRunning() || in_.reduced == nullptr) return;
  // Busy is set before the all-levels branch, so both paths end in `onRunFinished`, which clears
  // it.
  setBusy(true);
  table_.reset();
  view_.reset();
  clearResults();
  const int option = selectedOption();
  // Level 0 of the selector means every hits level, in one batch run.
  if (option == 0 && hitsMode_ && selectedLevel() == 0) {
    startAllLevels();
    return;
  }
  auto job = std::make_shared<GuaranteeRunJob>();
  job->evaluated = in_.reduced;
  job->k = in_.base.k;
  job->outOf = in_.base.k;
  job->decimalSeparator = DecimalSeparator();
  job->basis.numberList = in_.base.numberList();
  job->basis.imported = in_.imported;
  job->basis.conditioned = in_.conditioned;
  if (option == 1) {
    job->basis.kind = GuaranteeBasisKind::Imported;
  } else if (option == 2) {
    job->basis.kind = GuaranteeBasisKind::Conditioned;
  } else if (hitsMode_) {
    job->basis.kind = GuaranteeBasisKind::HitsLevel;
    job->basis.hitsLevel = selectedLevel();
    job->outOf = selectedLevel();
  }
  // Only the total basis follows the level selector's rows; the imported and conditioned bases
  // show all seven rows.
  job->topVisibleRow = option == 0 ? topVisibleRow() : 6;
  // A basis whose table is missing gives an empty list rather than a read through null.
  static const BetTable kNoBets(6, BetCoding::Number);
  // The empty table is static, so it outlives any worker that still points to it.
  if (job->basis.imported == nullptr) job->basis.imported = &kNoBets;
  if (job->basis.conditioned == nullptr) job->basis.conditioned = &kNoBets;
  // `job_` is how `onRunFinished` finds the job again; the worker holds its own copy of the shared
  // pointer.
  job_ = job;
  run_->start([job](ProgressReporter& progress) {
    GiveWayToTheWindow();
    job->result = CalculateGuarantees(job->basis, *job->evaluated, job->k, progress);
  });
}

// `batch_` stays set for the whole run so that the many index changes below and in `onLevelDone`
// only switch the visible rows; `onRunFinished` clears it.
void frmGarantiasTOTAL::startAllLevels() {
  batch_ = true;
  reportFailed_ = false;
  cboTipoGarantias_->setCurrentIndex(1);
  auto job = std::make_shared<GuaranteeRunJob>();
  job->allLevels = true;
  job->evaluated = in_.reduced;
  job->k = in_.base.k;
  job->decimalSeparator = DecimalSeparator();
  job->basis.numberList = in_.base.numberList();
  job_ = job;
  run_->start([this, job](ProgressReporter& progress) {
    GiveWayToTheWindow();
    // Each completed level is shown and written on the window's thread while the next runs.
    job->levels = CalculateAllHitsLevels(job->basis.numberList, *job->evaluated, job->k,
                                         job->decimalSeparator, progress, [this](const HitsLevelRun& run) {
                                           // The queued call with `this` as context makes
                                           // `onLevelDone` run on the window's thread, not on the
                                           // worker.
                                           QMetaObject::invokeMethod(
                                               this, [this, run] { onLevelDone(run); }, Qt::QueuedConnection);
                                         });
  });
}

void frmGarantiasTOTAL::onLevelDone(const HitsLevelRun& run) {
  // Levels the worker finished before it saw the stop of a failed report are dropped.
  if (reportFailed_) return;
  // Shows this level's rows before its results are filled in.
  cboTipoGarantias_->setCurrentIndex(run.level);  // its rows; the batch flag starts nothing
  showView(run.table, run.view);
  // A returned message means the report could not be written; none means it was.
  if (const auto failure = WriteHitsLevelReport(reportFolder(), run)) {
    // The next levels could not be written either: one message, and the run ends.
    reportFailed_ = true;
    run_->requestStop();
    ShowMessage(dialogs_, *failure);
    return;
  }
  // After the last level, its results stay on screen instead of being cleared.
  if (run.level < kHitsLevels) {
    // The next level is under way: its rows, and an empty grid until it is done.
    cboTipoGarantias_->setCurrentIndex(run.level + 1);
    table_.reset();
    view_.reset();
    clearResults();
  }
}

// Moving `job_` out means a second `finished` without a new run finds nothing and returns.
void frmGarantiasTOTAL::onRunFinished() {
  const std::shared_ptr<GuaranteeRunJob> job = std::move(job_);
  if (job == nullptr) return;
  if (job->allLevels) {
    // A stopped, failed or unwritable batch clears whatever level was still on the grid.
    if (job->levels.stopped || !job->levels.error.empty() || reportFailed_) {
      table_.reset();
      view_.reset();
      clearResults();
    }
    // Resets the selector to "all levels" while `batch_` is still set, so no new calculation
    // starts.
    cboTipoGarantias_->setCurrentIndex(0);
    batch_ = false;
    ShowMessage(dialogs_, job->levels.error);
  } else if (job->result.table) {
    showView(*job->result.table,
             BuildGuaranteeView(*job->result.table, job->outOf, job->topVisibleRow, job->decimalSeparator));
  } else {
    ShowMessage(dialogs_, job->result.error);
  }
  // A stop that came while the last results were being shown leaves its note too.
  if (run_->stopRequested() && !reportFailed_ && !table_ && txtResumen_->toPlainText().isEmpty())
    txtResumen_->setPlainText(QString::fromUtf8(kGuaranteesStoppedText));
  setBusy(false);
}

// Keeps copies of the table and view so that `showReport` can rebuild the report later without
// recalculating.
void frmGarantiasTOTAL::showView(const GuaranteeTable& table, const GuaranteeView& view) {
  table_ = table;
  view_ = view;
  for (int r = 6; r >= 0; --r) {
    lblApu_[r]->setText(Q(view.countLabels[r]));
    lblPor_[r]->setText(Q(view.percentLabels[r]));
    for (int c = 6; c >= 0; --c) {
      lblde_[r][c]->setText(Q(view.cellLabels[r][c]));
      lblde_[r][c]->setToolTip(Q(view.cellLabels[r][c]));
    }
  }
  QString summary = Q(GuaranteeSummary(view));
  // The box shows lines; the CR LF pairs come back when the text is copied out.
  summary.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (summary.endsWith(QLatin1Char('\n'))) summary.chop(1);
  txtResumen_->setPlainText(summary);
  chart_->setTable(table, view.topVisibleRow);
}

// Only asks the worker to stop. The results, or the stop note, are settled in `onRunFinished` when
// the worker ends.
void frmGarantiasTOTAL::requestStop() {
  if (!isRunning()) return;
  run_->requestStop();
  if (txtResumen_->toPlainText().isEmpty())
    txtResumen_->setPlainText(QString::fromUtf8(kGuaranteesStoppedText));
}

void frmGarantiasTOTAL::showReport() {
  if (isRunning()) return;
  // An empty count in row 6 or a missing view means nothing has been calculated yet.
  if (lblApu_[6]->text().isEmpty() || !view_) {
    ShowMessage(dialogs_, NoGuaranteesCalculatedMessage());
    return;
  }
  GuaranteeView view = *view_;
  // The report uses the rows that are selected now, not the ones that were selected when the view
  // was built.
  view.topVisibleRow = topVisibleRow();
  const bool all = hitsMode_ && selectedOption() == 0 && selectedLevel() == 0;
  // For the all-levels run, the single report is written without being opened (last argument
  // false), and the per-level reports are opened instead.
  std::optional<Message> failure = WriteGuaranteeReport(reportFolder(), view, opener_, !all);
  if (!failure && all) failure = OpenHitsLevelReports(reportFolder(), opener_);
  if (failure) ShowMessage(dialogs_, *failure);
}

void frmGarantiasTOTAL::leave() {
  // Refused while this window, the odds panel or the holes panel is still running.
  if (isRunning() || odds_->isRunning() || holes_->isRunning()) return;
  table_.reset();
  view_.reset();
  accept();
}

QString frmGarantiasTOTAL::reportFolder() const {
  // An empty folder in the inputs falls back to the program's default report folder.
  return in_.reportFolder.isEmpty() ? ReportFolder() : in_.reportFolder;
}

void frmGarantiasTOTAL::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeProgressPanel();
}

void frmGarantiasTOTAL::placeProgressPanel() {
  // For example, a 600×900 window with a panel 100 px tall gives a width of 440 at x = 80 and y =
  // (900 − 100) / 3 = 266.
  const int w = std::min(width() - 40, 440);
  const int h = picVentanaGarantias_->sizeHint().height();
  picVentanaGarantias_->setGeometry((width() - w) / 2, (height() - h) / 3, w, h);
}

}  // namespace brontevaskil
