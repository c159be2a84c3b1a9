/*
 * Runs the holes tab: finding holes, repairing them and finding surplus bets. The three commands
 * go through start(), which copies the inputs and the current choices into a HolesJob and runs
 * RunJob on the BackgroundRun. RunJob first builds the draws to check, then branches on the task.
 * onRunFinished, on the GUI thread, shows the outcome and keeps what the later buttons need. The
 * holes report text goes to report_ for "Informe". The added bets, already turned into numbers, go
 * to added_ and the kept bets to kept_, for the two export buttons. A button is enabled only once
 * its data exists.
 */
#include "app/evaluation/holes_panel.h"

#include <QComboBox>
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
#include "evaluation/holes.h"
#include "evaluation/text_format.h"
#include "files/bet_file_writer.h"
#include "files/program_files.h"
#include "files/text_report.h"
#include "i18n/number_format.h"
#include "model/system_positions.h"
#include "pipeline/check_draws.h"
#include "reduction/repair/redundant_bets.h"
#include "reduction/repair/repair_system.h"

namespace brontevaskil {

// What one run reads and leaves, shared with the worker.
struct HolesJob {
  // RunJob reads 0 as counting holes, 1 as repairing and any other value as finding surplus bets.
  int task = 0;
  BaseCombination base;
  // Borrowed from the inputs, not owned; the inputs must outlive the panel and therefore the run.
  const BetTable* conditioned = nullptr;
  int32_t conditionedCount = 0;
  const BetTable* system = nullptr;
  int level = 0;
  // 0 when the hits selector is disabled, that is, when the draws are the conditioned bets.
  int hits = 0;
  CheckDraws draws;
  HolesResult holes;
  RepairResult repair;
  RedundantResult surplus;
  Message error;
  std::vector<Message> warnings;
  bool stopped = false;
};

namespace {

// The search after the greedy choice of "Reparar" ends at the latest after this long.
constexpr double kRepairSearchSeconds = 20;

// Two-digit, zero-padded numbers joined by spaces: {3, 17, 40} gives "03 17 40".
QString BetText(const uint8_t* bet, int k) {
  QStringList numbers;
  for (int i = 0; i < k; ++i) numbers << QStringLiteral("%1").arg(bet[i], 2, 10, QLatin1Char('0'));
  return numbers.join(QLatin1Char(' '));
}

// Turns 1-based positions into the numbers they stand for. With numberList {4, 9, 12}, position 2
// becomes 9. Bets are read from index 1 to count().
BetTable Numbers(const BetTable& positions, const std::vector<uint8_t>& numberList) {
  BetTable out(positions.width(), BetCoding::Number);
  out.reserve(positions.count());
  std::vector<uint8_t> bet(static_cast<size_t>(positions.width()));
  for (int32_t b = 1; b <= positions.count(); ++b) {
    for (int i = 0; i < positions.width(); ++i)
      bet[static_cast<size_t>(i)] = numberList[positions.bet(b)[i] - 1u];
    out.append(bet.data());
  }
  return out;
}

void RunJob(HolesJob& job, ProgressReporter& progress) {
  // Every task starts from the same set of draws; a stop or a failure here ends the run with that
  // state copied into the job.
  job.draws = CheckDrawsOf(job.base, job.conditioned, job.conditionedCount, progress);
  if (!job.draws.ok()) {
    job.stopped = job.draws.stopped;
    job.error = job.draws.error;
    return;
  }
  const int k = job.base.k;
  const auto v = static_cast<int>(job.draws.numberList.size());
  const auto level = static_cast<GuaranteeLevel>(job.level);
  // Holes are counted against the conditioned draws only when CheckDrawsOf produced them;
  // otherwise against the combinations of the marked numbers.
  if (job.task == 0) {
    HolesInput in;
    in.bets = job.system;
    in.numberList = job.draws.numberList;
    in.k = k;
    in.level = job.level;
    in.hitsDrawn = job.hits;
    in.conditioned = job.draws.conditioned ? &job.draws.draws : nullptr;
    job.holes = CountHoles(in, progress);
    job.stopped = job.holes.stopped;
    job.error = job.holes.error;
    // Warnings are kept only for the holes count; onRunFinished shows them before the result.
    job.warnings = job.holes.warnings;
    return;
  }
  // Repair and surplus work on the system as positions within the number list, and a system that
  // cannot be mapped ends the run with that error.
  const SystemPositions positions = ToSystemPositions(*job.system, k, job.draws.numberList);
  if (!positions.ok()) {
    job.error = positions.error;
    return;
  }
  if (job.task == 1) {
    // The repair's search after the greedy step is bounded by kRepairSearchSeconds.
    job.repair = RepairSystem({job.draws.draws, job.draws.draws.count(), positions.positions, v, k, level, 1,
                               kRepairSearchSeconds, progress});
    job.stopped = job.repair.stopped;
    job.error = job.repair.error;
  } else {
    job.surplus = FindRedundantBets(
        {job.draws.draws, job.draws.draws.count(), positions.positions, v, k, level, progress});
    job.stopped = job.surplus.stopped;
    job.error = job.surplus.error;
  }
}

// "1 agujero", "2 agujeros".
QString Counted(int64_t n, const QString& one, const QString& many) {
  // The singular word only for exactly 1, so 0 reads "0 agujeros".
  return FormatCount(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

HolesPanel::HolesPanel(const EvaluationInputs& inputs, Dialogs& dialogs, Opener& opener, QWidget* parent)
    : QWidget(parent), in_(inputs), dialogs_(dialogs), opener_(opener) {
  setObjectName(QStringLiteral("picAgujeros"));
  const BaseCombination& base = in_.base;
  run_ = new BackgroundRun(this);
  connect(run_, &BackgroundRun::statusChanged, this,
          [this](const RunStatus& status) { barAgujeros_->setValue(status.percent); });
  connect(run_, &BackgroundRun::finished, this, &HolesPanel::onRunFinished);

  auto* layout = new QVBoxLayout(this);
  lblSorteosAgujeros_ = new QLabel(this);
  lblSorteosAgujeros_->setObjectName(QStringLiteral("lblSorteosAgujeros"));
  lblSorteosAgujeros_->setWordWrap(true);
  // Conditioned draws apply only when the base uses them and the bets are present. This choice
  // sets the explanation and disables the hits selector.
  const bool conditioned = UsesConditionedDraws(base, in_.conditionedCount) && in_.conditioned != nullptr;
  lblSorteosAgujeros_->setText(
      conditioned
          ? QStringLiteral("Sorteos: las %1 apuestas que dejan los filtros. Un agujero es un sorteo en que "
                           "ninguna apuesta llega a la garantía.")
                .arg(FormatCount(in_.conditionedCount))
          : QStringLiteral("Sorteos: todas las combinaciones de los %1 números marcados. Un agujero es un "
                           "sorteo en que ninguna apuesta llega a la garantía.")
                .arg(base.markedCount()));
  layout->addWidget(lblSorteosAgujeros_);

  auto* options = new QHBoxLayout;
  options->addWidget(new QLabel(QStringLiteral("Garantía:"), this));
  cboNivelAgujeros_ = new QComboBox(this);
  cboNivelAgujeros_->setObjectName(QStringLiteral("cboNivelAgujeros"));
  // Level l is the item "n-l", up to n-4 and never past n-(k-1): k = 6 gives n to n-4, k = 3 gives
  // n to n-2. The index is the level.
  for (int l = 0; l <= std::min(4, base.k - 1); ++l)
    cboNivelAgujeros_->addItem(l == 0 ? QStringLiteral("n") : QStringLiteral("n-%1").arg(l));
  // The base's level is clamped into the items offered, so a level above the list selects the last
  // one.
  cboNivelAgujeros_->setCurrentIndex(std::clamp<int>(base.guaranteeLevel, 0, cboNivelAgujeros_->count() - 1));
  options->addWidget(cboNivelAgujeros_);
  cboAciertosAgujeros_ = new QComboBox(this);
  cboAciertosAgujeros_->setObjectName(QStringLiteral("cboAciertosAgujeros"));
  cboAciertosAgujeros_->setToolTip(QStringLiteral("Cuántos números del sorteo salen entre los marcados"));
  // Items from k hits down to 1, each carrying its count as data.
  for (int m = base.k; m >= 1; --m) cboAciertosAgujeros_->addItem(QStringLiteral("si %1 aciertos").arg(m), m);
  cboAciertosAgujeros_->setEnabled(!conditioned);
  options->addWidget(cboAciertosAgujeros_);
  cmdBuscarAgujeros_ = Button(QStringLiteral("&Buscar agujeros"), "cmdBuscarAgujeros", this);
  cmdReparar_ = Button(QStringLiteral("&Reparar"), "cmdReparar", this);
  cmdReparar_->setToolTip(
      QStringLiteral("Añade las menos apuestas posibles para que todos los sorteos lleguen a la garantía"));
  cmdQuitarSobrantes_ = Button(QStringLiteral("&Quitar sobrantes"), "cmdQuitarSobrantes", this);
  cmdQuitarSobrantes_->setToolTip(
      QStringLiteral("Busca las apuestas que ningún sorteo necesita para la garantía"));
  for (QPushButton* b : {cmdBuscarAgujeros_, cmdReparar_, cmdQuitarSobrantes_}) options->addWidget(b);
  barAgujeros_ = new QProgressBar(this);
  barAgujeros_->setObjectName(QStringLiteral("barAgujeros"));
  barAgujeros_->setRange(0, 100);
  barAgujeros_->hide();
  options->addWidget(barAgujeros_, 1);
  cmdDetenerAgujeros_ = Button(QStringLiteral("&Detener"), "cmdDetenerAgujeros", this);
  cmdDetenerAgujeros_->setToolTip(QStringLiteral("Detener el proceso"));
  cmdDetenerAgujeros_->hide();
  options->addWidget(cmdDetenerAgujeros_);
  options->addStretch(0);
  layout->addLayout(options);

  lblAgujeros_ = new QLabel(this);
  lblAgujeros_->setObjectName(QStringLiteral("lblAgujeros"));
  lblAgujeros_->setWordWrap(true);
  lblAgujeros_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(lblAgujeros_);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  txtAgujeros_ = new QPlainTextEdit(this);
  txtAgujeros_->setObjectName(QStringLiteral("txtAgujeros"));
  txtAgujeros_->setReadOnly(true);
  txtAgujeros_->setFont(fixed);
  layout->addWidget(txtAgujeros_, 2);

  lblApuestasNuevas_ = new QLabel(this);
  lblApuestasNuevas_->setObjectName(QStringLiteral("lblApuestasNuevas"));
  lblApuestasNuevas_->setWordWrap(true);
  layout->addWidget(lblApuestasNuevas_);
  txtApuestasNuevas_ = new QPlainTextEdit(this);
  txtApuestasNuevas_->setObjectName(QStringLiteral("txtApuestasNuevas"));
  txtApuestasNuevas_->setReadOnly(true);
  txtApuestasNuevas_->setFont(fixed);
  layout->addWidget(txtApuestasNuevas_, 1);
  auto* exports = new QHBoxLayout;
  cmdExportarNuevas_ = Button(QStringLiteral("Exportar las &nuevas ..."), "cmdExportarNuevas", this);
  cmdExportarNuevas_->setToolTip(
      QStringLiteral("Guarda sólo las apuestas añadidas: las que hay que jugar además"));
  cmdExportarQuedan_ = Button(QStringLiteral("Exportar las que &quedan ..."), "cmdExportarQuedan", this);
  cmdInformeAgujeros_ = Button(QStringLiteral("&Informe ..."), "cmdInformeAgujeros", this);
  cmdInformeAgujeros_->setToolTip(QStringLiteral("Ver el informe de agujeros en el Bloc de Notas"));
  for (QPushButton* b : {cmdExportarNuevas_, cmdExportarQuedan_, cmdInformeAgujeros_}) {
    // Exports and the report start disabled; onRunFinished enables each one once it has data.
    b->setEnabled(false);
    exports->addWidget(b);
  }
  exports->addStretch(1);
  layout->addLayout(exports);

  connect(cmdBuscarAgujeros_, &QPushButton::clicked, this, &HolesPanel::findHoles);
  connect(cmdReparar_, &QPushButton::clicked, this, &HolesPanel::repair);
  connect(cmdQuitarSobrantes_, &QPushButton::clicked, this, &HolesPanel::removeSurplus);
  connect(cmdDetenerAgujeros_, &QPushButton::clicked, this, &HolesPanel::requestStop);
  connect(cmdExportarNuevas_, &QPushButton::clicked, this, &HolesPanel::exportAdded);
  connect(cmdExportarQuedan_, &QPushButton::clicked, this, &HolesPanel::exportKept);
  connect(cmdInformeAgujeros_, &QPushButton::clicked, this, &HolesPanel::showReport);
}

HolesPanel::~HolesPanel() {
  delete run_;  // stops a run still going and waits for its worker
  run_ = nullptr;
}

bool HolesPanel::isRunning() const {
  return run_ != nullptr && run_->isRunning();
}

// The combo index is the guarantee level, because the items are added in level order from 0.
int HolesPanel::level() const {
  return cboNivelAgujeros_->currentIndex();
}

void HolesPanel::findHoles() {
  start(Task::Holes);
}
void HolesPanel::repair() {
  start(Task::Repair);
}
void HolesPanel::removeSurplus() {
  start(Task::Surplus);
}

void HolesPanel::requestStop() {
  if (isRunning()) run_->requestStop();
}

void HolesPanel::setBusy(bool busy) {
  // The hits selector is left untouched, because start reads its enabled state to decide whether a
  // hit count applies.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdBuscarAgujeros_, cmdReparar_, cmdQuitarSobrantes_,
                                                    cboNivelAgujeros_})
    w->setEnabled(!busy);
  barAgujeros_->setValue(0);
  barAgujeros_->setVisible(busy);
  cmdDetenerAgujeros_->setVisible(busy);
  emit busyChanged(busy);
}

void HolesPanel::start(Task task) {
  // No run while one is going, without a reduced system or with zero bets.
  if (isRunning() || in_.reduced == nullptr || in_.betCount() == 0) return;
  auto job = std::make_shared<HolesJob>();
  job->task = static_cast<int>(task);
  job->base = in_.base;
  job->conditioned = in_.conditioned;
  job->conditionedCount = in_.conditionedCount;
  job->system = in_.reduced;
  job->level = level();
  job->hits = cboAciertosAgujeros_->isEnabled() ? cboAciertosAgujeros_->currentData().toInt() : 0;
  job_ = job;
  lblAgujeros_->clear();
  // A holes run clears only the holes area. A repair or surplus run clears the shared lower area
  // and both saved tables, so a stale added_ or kept_ can never be exported.
  if (task == Task::Holes) {
    txtAgujeros_->clear();
    report_.clear();
    cmdInformeAgujeros_->setEnabled(false);
  } else {
    txtApuestasNuevas_->clear();
    lblApuestasNuevas_->clear();
    added_.clear();
    kept_.clear();
    cmdExportarNuevas_->setEnabled(false);
    cmdExportarQuedan_->setEnabled(false);
  }
  setBusy(true);
  // The lambda holds its own shared_ptr, so the job lives until the worker is done.
  run_->start([job](ProgressReporter& progress) { RunJob(*job, progress); });
}

void HolesPanel::onRunFinished() {
  setBusy(false);
  if (!job_) return;
  // Moving job_ out leaves it empty, so a second finished signal does nothing.
  const std::shared_ptr<HolesJob> job = std::move(job_);
  // A stop comes first and an error second; warnings and results appear only after a clean run.
  if (job->stopped) {
    lblAgujeros_->setText(QStringLiteral("Proceso detenido"));
    return;
  }
  if (!job->error.empty()) {
    ShowMessage(dialogs_, job->error);
    return;
  }
  for (const Message& w : job->warnings) ShowMessage(dialogs_, w);
  const int k = in_.base.k;
  if (job->task == static_cast<int>(Task::Holes)) {
    const HolesResult& r = job->holes;
    report_ = HolesReportText(r, kThousandsSeparator, kDecimalSeparator);
    QString text = QString::fromStdString(report_);
    // The report text may carry "\r" characters. They are removed for the view only, and report_
    // keeps the text as written for the file.
    text.remove(QLatin1Char('\r'));
    txtAgujeros_->setPlainText(text);
    lblAgujeros_->setText(
        r.holes == 0
            ? QStringLiteral("Sin agujeros: las %1 apuestas cumplen %2 en los %3 sorteos.")
                  .arg(FormatCount(r.bets),
                       QString::fromStdString(HolesGuaranteeText(r.required, r.hitsDrawn, r.level)),
                       FormatCount(r.draws))
            : QStringLiteral("%1 en %2 sorteos: en ellos ninguna apuesta llega a %3.")
                  .arg(Counted(r.holes, QStringLiteral("agujero"), QStringLiteral("agujeros")),
                       FormatCount(r.draws),
                       QString::fromStdString(HolesGuaranteeText(r.required, r.hitsDrawn, r.level))));
    cmdInformeAgujeros_->setEnabled(true);
    return;
  }
  if (job->task == static_cast<int>(Task::Repair)) {
    const RepairResult& r = job->repair;
    // Nothing to mend: the message is shown both as a dialog and in the label, and no bets or
    // export are offered.
    if (r.nothingToMend) {
      ShowMessage(dialogs_, NothingToMendMessage());
      lblApuestasNuevas_->setText(QString::fromStdString(NothingToMendMessage().defaultText()));
      return;
    }
    // The repair returns positions, turned into numbers through the list the draws were checked
    // with.
    added_ = Numbers(r.added, job->draws.numberList);
    lblApuestasNuevas_->setText(
        QStringLiteral(
            "Apuestas nuevas: %1. El sistema tenía %2; con las %3 apuestas de antes y las nuevas, todos "
            "los sorteos llegan a la garantía. Las de antes no cambian.")
            .arg(FormatCount(r.addedCount),
                 Counted(r.holesBefore, QStringLiteral("agujero"), QStringLiteral("agujeros")),
                 FormatCount(in_.betCount())));
    QStringList lines;
    for (int32_t b = 1; b <= added_.count(); ++b) lines << BetText(added_.bet(b), k);
    txtApuestasNuevas_->setPlainText(lines.join(QLatin1Char('\n')));
    cmdExportarNuevas_->setEnabled(true);
    return;
  }
  const RedundantResult& r = job->surplus;
  // The kept bets are rebuilt from the reduced system by their 1-based indices, each with k
  // numbers.
  kept_ = BetTable(k, BetCoding::Number);
  for (const int32_t b : r.kept) kept_.append(in_.reduced->bet(b));
  lblApuestasNuevas_->setText(
      r.removed.empty()
          ? QStringLiteral(
                "Ninguna apuesta sobra: cada una es la única que llega a la garantía en algún sorteo.")
          : QStringLiteral(
                "Sobran %1 de las %2 apuestas: sin ellas, cada sorteo que llegaba a la garantía sigue "
                "llegando. Quedan %3.")
                .arg(FormatCount(static_cast<int64_t>(r.removed.size())), FormatCount(in_.betCount()),
                     FormatCount(static_cast<int64_t>(r.kept.size()))));
  QStringList lines;
  for (const int32_t b : r.removed)
    lines << QStringLiteral("Apuesta %1: %2").arg(b).arg(BetText(in_.reduced->bet(b), k));
  txtApuestasNuevas_->setPlainText(lines.join(QLatin1Char('\n')));
  // Exporting "las que quedan" makes sense only when something was removed.
  cmdExportarQuedan_->setEnabled(!r.removed.empty());
}

void HolesPanel::exportAdded() {
  exportBets(added_, QStringLiteral("APUESTAS_NUEVAS.txt"));
}

void HolesPanel::exportKept() {
  exportBets(kept_, QStringLiteral("APUESTAS_SIN_SOBRANTES.txt"));
}

void HolesPanel::exportBets(const BetTable& bets, const QString& proposed) {
  // An empty table has nothing to write, for example before any repair.
  if (bets.count() == 0) return;
  QSettings settings;
  int filter = 0;
  // The dialog opens in the last folder remembered in the settings, with the proposed name; an
  // empty path means it was cancelled.
  const QString path = dialogs_.saveFileName(
      QStringLiteral("Exportar apuestas en ASCII"), DialogStartPath(LastDialogFolder(settings), proposed),
      CaseBlindNameFilters({QStringLiteral("Ficheros de Apuestas (*.TXT)")}), &filter);
  if (path.isEmpty()) return;
  RememberDialogFolder(settings, path);
  NullProgress quiet;
  // The text extension is added to the chosen path, and a failure shows a message only when it
  // carries one.
  const BetFileResult written = WriteBetFile(WithTextExtension(path), bets, bets.count(), nullptr, quiet);
  if (!written.ok && written.error) ShowMessage(dialogs_, *written.error);
}

void HolesPanel::showReport() {
  if (report_.empty()) return;
  // The inputs' report folder wins, and the program's default is used when it is empty.
  const QString folder = in_.reportFolder.isEmpty() ? ReportFolder() : in_.reportFolder;
  if (const auto failure = WriteTextReport(folder, "_AGUJEROS.txt", report_, opener_, ReportErrorText::Fixed))
    ShowMessage(dialogs_, *failure);
}

}  // namespace brontevaskil
