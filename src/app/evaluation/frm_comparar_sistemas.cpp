/*
 * Runs the "Comparar sistemas" window, where the current reduced system is A and B is read from a
 * bet file by openSystemB() or handed in through setSystemB(). compare() copies everything one run
 * needs into a shared CompareJob and starts it on the BackgroundRun, whose status updates drive
 * the progress bar. onRunFinished() then takes the job back and shows a stop notice, an error, or
 * the verdict and the full report. While a run is going, setBusy() swaps the start controls for
 * the stop button, and isRunning() makes every other command do nothing.
 */
#include "app/evaluation/frm_comparar_sistemas.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/common/background_run.h"
#include "app/common/dialog_places.h"
#include "app/common/dialogs.h"
#include "app/common/message_box.h"
#include "evaluation/compare_systems.h"
#include "evaluation/evaluation_setup.h"
#include "files/bet_import.h"
#include "files/prize_settings.h"
#include "i18n/number_format.h"
#include "model/system_positions.h"

namespace brontevaskil {

// Holds everything one comparison reads and writes. The worker lambda captures it by shared
// pointer, so the bet tables, prizes and history that `input` points at stay alive for as long as
// the worker needs them.
struct CompareJob {
  CompareInput input;
  BetTable a;
  BetTable b;
  PrizeTable prizes;
  std::vector<PastDraw> history;
  Comparison result;
};

frmCompararSistemas::frmCompararSistemas(const EvaluationInputs& inputs, const DrawShape& drawShape,
                                         Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), in_(inputs), drawShape_(drawShape), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmCompararSistemas"));
  setWindowTitle(QStringLiteral("Comparar sistemas"));
  // Replaces the header's default of K = 6 with an empty number-coded table of the base's K.
  // Because B starts empty, Comparar stays disabled until a B with bets is set.
  b_ = BetTable(in_.base.k, BetCoding::Number);
  run_ = new BackgroundRun(this);
  // The worker's status only moves the bar; the result is read later, in onRunFinished().
  connect(run_, &BackgroundRun::statusChanged, this,
          [this](const RunStatus& status) { barComparar_->setValue(status.percent); });
  connect(run_, &BackgroundRun::finished, this, &frmCompararSistemas::onRunFinished);

  auto* layout = new QVBoxLayout(this);
  lblSistemaA_ = new QLabel(this);
  lblSistemaA_->setObjectName(QStringLiteral("lblSistemaA"));
  lblSistemaA_->setText(QStringLiteral("Sistema A: el actual, %1 apuestas sobre %2 números marcados.")
                            .arg(FormatCount(in_.betCount()))
                            .arg(in_.base.markedCount()));
  layout->addWidget(lblSistemaA_);
  auto* rowB = new QHBoxLayout;
  lblSistemaB_ = new QLabel(QStringLiteral("Sistema B: ninguno todavía."), this);
  lblSistemaB_->setObjectName(QStringLiteral("lblSistemaB"));
  cmdAbrirSistemaB_ = new QPushButton(QStringLiteral("&Abrir sistema B ..."), this);
  cmdAbrirSistemaB_->setObjectName(QStringLiteral("cmdAbrirSistemaB"));
  cmdAbrirSistemaB_->setToolTip(QStringLiteral("Un fichero de apuestas sobre los mismos números marcados"));
  rowB->addWidget(lblSistemaB_, 1);
  rowB->addWidget(cmdAbrirSistemaB_);
  layout->addLayout(rowB);

  auto* buttons = new QHBoxLayout;
  cmdComparar_ = new QPushButton(QStringLiteral("&Comparar"), this);
  cmdComparar_->setObjectName(QStringLiteral("cmdComparar"));
  cmdComparar_->setEnabled(false);
  barComparar_ = new QProgressBar(this);
  barComparar_->setObjectName(QStringLiteral("barComparar"));
  barComparar_->hide();
  cmdDetenerComparar_ = new QPushButton(QStringLiteral("&Detener"), this);
  cmdDetenerComparar_->setObjectName(QStringLiteral("cmdDetenerComparar"));
  cmdDetenerComparar_->setToolTip(QStringLiteral("Detener el proceso"));
  cmdDetenerComparar_->hide();
  buttons->addWidget(cmdComparar_);
  buttons->addWidget(barComparar_, 1);
  buttons->addWidget(cmdDetenerComparar_);
  buttons->addStretch(0);
  layout->addLayout(buttons);

  lblVeredicto_ = new QLabel(this);
  lblVeredicto_->setObjectName(QStringLiteral("lblVeredicto"));
  lblVeredicto_->setWordWrap(true);
  QFont bold = font();
  bold.setBold(true);
  lblVeredicto_->setFont(bold);
  layout->addWidget(lblVeredicto_);
  txtComparacion_ = new QPlainTextEdit(this);
  txtComparacion_->setObjectName(QStringLiteral("txtComparacion"));
  txtComparacion_->setReadOnly(true);
  txtComparacion_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtComparacion_->setMinimumSize(640, 360);
  layout->addWidget(txtComparacion_, 1);
  auto* leaving = new QHBoxLayout;
  leaving->addStretch(1);
  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  leaving->addWidget(cmdVolver_);
  layout->addLayout(leaving);

  connect(cmdAbrirSistemaB_, &QPushButton::clicked, this, &frmCompararSistemas::openSystemB);
  connect(cmdComparar_, &QPushButton::clicked, this, &frmCompararSistemas::compare);
  connect(cmdDetenerComparar_, &QPushButton::clicked, this, &frmCompararSistemas::requestStop);
  // Volver does nothing while a run is going; the user has to stop it first or wait for it to
  // finish.
  connect(cmdVolver_, &QPushButton::clicked, this, [this] {
    if (!isRunning()) accept();
  });
}

frmCompararSistemas::~frmCompararSistemas() {
  // run_ is set to null afterwards so that any later isRunning() call reports false instead of
  // touching a deleted object.
  delete run_;  // stops a run still going and waits for its worker
  run_ = nullptr;
}

bool frmCompararSistemas::isRunning() const {
  return run_ != nullptr && run_->isRunning();
}

void frmCompararSistemas::setSystemB(const BetTable& bets, const QString& name) {
  b_ = bets;
  nameB_ = name;
  lblSistemaB_->setText(QStringLiteral("Sistema B: %1, %2 apuestas.").arg(name, FormatCount(bets.count())));
  // A B without bets leaves Comparar disabled. Setting a new B clears the verdict and report,
  // because they described the previous B.
  cmdComparar_->setEnabled(bets.count() > 0);
  lblVeredicto_->clear();
  txtComparacion_->clear();
}

void frmCompararSistemas::openSystemB() {
  if (isRunning()) return;
  QSettings settings;
  int filter = 0;
  const QString path =
      dialogs_.openFileName(QStringLiteral("Abrir el sistema B"), LastDialogFolder(settings),
                            CaseBlindNameFilters({QStringLiteral("Ficheros de Apuestas (*.TXT)"),
                                                  QStringLiteral("Ficheros de Apuestas (*.ASC)"),
                                                  QStringLiteral("Todos los archivos (*)")}),
                            &filter);
  if (path.isEmpty()) return;
  RememberDialogFolder(settings, path);
  NullProgress quiet;
  // The file is read with the base's K and highest number. A quiet progress is used because the
  // import runs on the GUI thread. Its messages are shown even when the read is then refused.
  BetImportResult read = ImportBetsFromText(path, {in_.base.k, in_.base.highestNumber, false}, quiet);
  for (const Message& m : read.messages) ShowMessage(dialogs_, m);
  // A refused, stopped or empty read leaves the current B unchanged.
  if (read.refused || read.stopped || read.count == 0) return;
  // B's bets are mapped onto the base's number list. If the mapping fails, its error is shown and
  // B is not replaced.
  const SystemPositions checked = ToSystemPositions(read.bets, in_.base.k, in_.base.numberList());
  if (!checked.ok()) {
    ShowMessage(dialogs_, checked.error);
    return;
  }
  setSystemB(read.bets, QFileInfo(path).fileName());
}

void frmCompararSistemas::setBusy(bool busy) {
  // Comparar, Abrir and Volver are disabled for the whole run. The bar restarts at 0 both when a
  // run starts and when it ends.
  for (QPushButton* b : {cmdComparar_, cmdAbrirSistemaB_, cmdVolver_}) b->setEnabled(!busy);
  barComparar_->setValue(0);
  barComparar_->setVisible(busy);
  cmdDetenerComparar_->setVisible(busy);
}

void frmCompararSistemas::requestStop() {
  if (isRunning()) run_->requestStop();
}

void frmCompararSistemas::compare() {
  // Nothing is started while a run is going, without a reduced system A, or while A or B has no
  // bets.
  if (isRunning() || in_.reduced == nullptr || in_.betCount() == 0 || b_.count() == 0) return;
  auto job = std::make_shared<CompareJob>();
  // A, B and the history are copied into the job, so the worker never reads window state that
  // could change while it runs.
  job->a = *in_.reduced;
  job->b = b_;
  job->history = in_.pastDraws;
  CompareInput& c = job->input;
  c.numberList = in_.base.numberList();
  c.k = in_.base.k;
  c.highest = in_.base.highestNumber;
  // The comparison uses the prize categories without extras, and the prize table is loaded from
  // the settings for that shape and the game type.
  c.shape = WithoutExtras(in_.setup.prizes);
  QSettings settings;
  job->prizes = LoadPrizeTable(settings, in_.base.gameType, c.shape);
  c.drawShape = drawShape_;
  // Kept so that onRunFinished() can find the result of the run it belongs to.
  job_ = job;
  lblVeredicto_->clear();
  txtComparacion_->clear();
  setBusy(true);
  run_->start([job](ProgressReporter& progress) {
    CompareInput& in = job->input;
    // The pointers are set inside the worker and aim at the job's own members, which the captured
    // shared pointer keeps alive.
    in.bets = {&job->a, &job->b};
    in.prizes = &job->prizes;
    in.history = &job->history;
    job->result = CompareSystems(in, progress);
  });
}

void frmCompararSistemas::onRunFinished() {
  setBusy(false);
  // With no job stored there is nothing to show. Moving the job out means a second finished signal
  // also finds nothing.
  if (!job_) return;
  const std::shared_ptr<CompareJob> job = std::move(job_);
  if (job->result.stopped) {
    lblVeredicto_->setText(QStringLiteral("Comparación detenida"));
    return;
  }
  if (!job->result.error.empty()) {
    ShowMessage(dialogs_, job->result.error);
    return;
  }
  lblVeredicto_->setText(QString::fromStdString(job->result.verdict));
  QString text = QString::fromStdString(
      ComparisonReportText(job->result, in_.base.k, "el sistema actual", nameB_.toStdString()));
  // The report text may carry CR LF line ends; only the LF is kept for the text box.
  text.remove(QLatin1Char('\r'));
  txtComparacion_->setPlainText(text);
}

}  // namespace brontevaskil
