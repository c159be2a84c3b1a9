/*
 * Keeps the draw history of one game type in a table over DrawListModel, with manual add, delete,
 * import and CSV export. Every change goes through history_ and is followed by reload(), which
 * re-reads the game's draws into the model and rewrites the total label. An import has two phases.
 * On the GUI thread the file is read and previewed in frmImportarSorteos. A BackgroundRun job then
 * opens its own DrawHistory on the same path, writes the draws and leaves a HistoryImportOutcome
 * in outcome_. importFinished() reports that outcome and offers any conflicts, and setBusy()
 * disables every command but "Detener" while the job runs.
 */
#include "app/history/frm_historico.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include "app/common/background_run.h"
#include "app/common/dialogs.h"
#include "app/history/draw_list_model.h"
#include "app/history/frm_conflictos_sorteos.h"
#include "app/history/frm_estadisticas.h"
#include "app/history/frm_importar_sorteos.h"
#include "files/program_files.h"
#include "history/draw_text_import.h"
#include "i18n/number_format.h"

namespace brontevaskil {
namespace {

// Sets the object name so the control can be looked up by name.
QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// Shared by the import and export file dialogs; the first entry is the default filter.
const QStringList kCsvFilters = {QStringLiteral("Resultados (*.csv *.txt)"),
                                 QStringLiteral("Todos los ficheros (*)")};

}  // namespace

frmHistorico::frmHistorico(DrawHistory& history, const GameType& game, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), history_(history), game_(game), shape_(DrawShapeOf(game)), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmHistorico"));
  setWindowTitle(QStringLiteral("Histórico de sorteos"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Tipo de juego: ") + QString::fromStdString(game.listText), this);
  title->setObjectName(QStringLiteral("lblJuego"));
  layout->addWidget(title);
  lblTotal_ = new QLabel(this);
  lblTotal_->setObjectName(QStringLiteral("lblTotal"));
  layout->addWidget(lblTotal_);

  // The model is a child of the dialog and only shows what reload() hands it.
  model_ = new DrawListModel(shape_, this);
  tblSorteos_ = new QTableView(this);
  tblSorteos_->setObjectName(QStringLiteral("tblSorteos"));
  tblSorteos_->setModel(model_);
  tblSorteos_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Extended selection lets removeSelected() delete several draws at once.
  tblSorteos_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tblSorteos_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  tblSorteos_->horizontalHeader()->setStretchLastSection(true);
  tblSorteos_->setMinimumSize(460, 360);
  layout->addWidget(tblSorteos_);

  auto* addRow = new QHBoxLayout;
  addRow->addWidget(new QLabel(QStringLiteral("Nuevo sorteo:"), this));
  txtNuevoSorteo_ = new QLineEdit(this);
  txtNuevoSorteo_->setObjectName(QStringLiteral("txtNuevoSorteo"));
  // The hint lists the fields in the order addTyped() reads them, for example "dd/mm/aaaa y 6
  // números, complementario, reintegro"; addTyped() also repeats it in its error message.
  QString hint = QStringLiteral("dd/mm/aaaa y %1 números").arg(shape_.k);
  if (shape_.complementary) hint += QStringLiteral(", complementario");
  if (shape_.extraCount > 0)
    hint += shape_.reintegro ? QStringLiteral(", reintegro") : QStringLiteral(", extras");
  txtNuevoSorteo_->setPlaceholderText(hint);
  addRow->addWidget(txtNuevoSorteo_, 1);
  auto* cmdAnadir = Button(QStringLiteral("cmdAnadir"), QStringLiteral("&Añadir"), this);
  addRow->addWidget(cmdAnadir);
  layout->addLayout(addRow);

  auto* buttons = new QHBoxLayout;
  auto* cmdBorrar = Button(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), this);
  auto* cmdImportar = Button(QStringLiteral("cmdImportar"), QStringLiteral("&Importar ..."), this);
  auto* cmdExportar = Button(QStringLiteral("cmdExportar"), QStringLiteral("&Exportar CSV ..."), this);
  auto* cmdEstadisticas = Button(QStringLiteral("cmdEstadisticas"), QStringLiteral("E&stadísticas"), this);
  auto* cmdVolver = Button(QStringLiteral("cmdVolver"), QStringLiteral("&Volver"), this);
  for (QPushButton* b : {cmdBorrar, cmdImportar, cmdExportar, cmdEstadisticas}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(cmdVolver);
  layout->addLayout(buttons);
  // Everything setBusy() disables; cmdDetener_ is left out so a running import can still be
  // stopped.
  commands_ = {txtNuevoSorteo_, cmdAnadir, cmdBorrar, cmdImportar, cmdExportar, cmdEstadisticas, cmdVolver};

  auto* running = new QHBoxLayout;
  barProgreso_ = new QProgressBar(this);
  barProgreso_->setObjectName(QStringLiteral("barProgreso"));
  barProgreso_->setRange(0, 100);
  barProgreso_->setFormat(QStringLiteral("Importando: %p%"));
  cmdDetener_ = Button(QStringLiteral("cmdDetener"), QStringLiteral("&Detener"), this);
  running->addWidget(barProgreso_, 1);
  running->addWidget(cmdDetener_);
  layout->addLayout(running);
  barProgreso_->hide();
  cmdDetener_->hide();
  run_ = new BackgroundRun(this);
  // The bar is the connection's context, and the format is rewritten on every status change.
  connect(run_, &BackgroundRun::statusChanged, barProgreso_, [this](const RunStatus& status) {
    barProgreso_->setFormat(QStringLiteral("Importando: %p%"));
    barProgreso_->setValue(status.percent);
  });
  // importFinished() is the only place that reads outcome_ after the job.
  connect(run_, &BackgroundRun::finished, this, &frmHistorico::importFinished);
  connect(cmdDetener_, &QPushButton::clicked, this, &frmHistorico::stopImport);

  connect(cmdAnadir, &QPushButton::clicked, this, [this] {
    // The box is cleared only when the draw was stored, so a refused line stays there to be
    // corrected.
    if (addTyped(txtNuevoSorteo_->text())) txtNuevoSorteo_->clear();
  });
  // Pressing Return in the box runs the same path as the button.
  connect(txtNuevoSorteo_, &QLineEdit::returnPressed, cmdAnadir, &QPushButton::click);
  connect(cmdBorrar, &QPushButton::clicked, this, &frmHistorico::removeSelected);
  connect(cmdImportar, &QPushButton::clicked, this, &frmHistorico::chooseImport);
  connect(cmdExportar, &QPushButton::clicked, this, &frmHistorico::chooseExport);
  connect(cmdEstadisticas, &QPushButton::clicked, this, &frmHistorico::showStatistics);
  connect(cmdVolver, &QPushButton::clicked, this, &QDialog::accept);
  reload();
}

void frmHistorico::reload() {
  // Pulls the game's draws from history_ on every call, so the table always reflects what was
  // stored.
  model_->setDraws(history_.draws(game_));
  QString total = QStringLiteral("Sorteos guardados: ") + FormatCount(model_->rowCount());
  // A read error replaces the count entirely. Otherwise skipped rows are noted, e.g. "Sorteos
  // guardados: 120 (3 guardados no encajan …)".
  if (!history_.lastError().isEmpty())
    total = QStringLiteral("No se puede leer el histórico: ") + history_.lastError();
  else if (history_.skippedOnRead() > 0)
    total += QStringLiteral(" (%1 guardados no encajan con este juego y no se muestran)")
                 .arg(FormatCount(history_.skippedOnRead()));
  lblTotal_->setText(total);
}

bool frmHistorico::addTyped(const QString& line) {
  // One line read as a file without header, separated by blanks: date first, then the
  // numbers, the complementario and the extras in the game's order.
  ColumnMapping mapping;
  mapping.separator = QLatin1Char(' ');
  mapping.roles.push_back(ColumnRole::Date);
  // Adds k Number roles after the Date role.
  mapping.roles.insert(mapping.roles.end(), shape_.k, ColumnRole::Number);
  // what the player leaves out after the numbers is unknown, never 0
  QString cleaned = line;
  cleaned.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
  // Counts the fields left after the date and the k numbers. With k = 6 and a typed date plus
  // seven numbers there are 8 fields, so more = 8 − 1 − 6 = 1. A line with fewer than k numbers
  // gives a negative count and adds no optional role.
  qsizetype more = SplitDrawLine(cleaned, QLatin1Char(' ')).size() - 1 - shape_.k;
  // `more-- > 0` tests and then spends one field, so the complementario claims the first leftover
  // field and the extras take the rest. In the example only the complementario is mapped, and the
  // extras stay unknown.
  if (shape_.complementary && more-- > 0) mapping.roles.push_back(ColumnRole::Complementary);
  for (int e = 0; e < shape_.extraCount && more-- > 0; ++e) mapping.roles.push_back(ColumnRole::Extra);
  const ParsedDraws parsed = ParseDraws(cleaned, shape_, mapping);
  // Anything other than exactly one parsed draw is refused, with the first refusal reason or "no
  // hay sorteo".
  if (parsed.draws.size() != 1) {
    const QString reason =
        parsed.refused.empty() ? QStringLiteral("no hay sorteo") : parsed.refused[0].reason;
    dialogs_.showMessage(QStringLiteral("No se puede añadir el sorteo: ") + reason +
                             QStringLiteral("\nEscriba ") + txtNuevoSorteo_->placeholderText() +
                             QStringLiteral(", separados por espacios."),
                         MessageIcon::Warning);
    return false;
  }
  QString error;
  // history_.add() may refuse the draw, and its error text is shown as it comes.
  if (!history_.add(game_, parsed.draws[0], &error)) {
    dialogs_.showMessage(error, MessageIcon::Warning);
    return false;
  }
  reload();
  return true;
}

void frmHistorico::removeSelected() {
  // Only whole selected rows count, since the view selects by rows.
  const QModelIndexList rows = tblSorteos_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  if (!dialogs_.askYesNo(QStringLiteral("¿ Borrar %1 sorteos del histórico ?").arg(FormatCount(rows.size())),
                         MessageIcon::Question, false))
    return;
  std::vector<int32_t> dates;
  // Dates are collected before any removal, and the model is not refreshed until reload(), so the
  // row indices stay valid throughout. The date identifies the draw within the game.
  for (const QModelIndex& row : rows) dates.push_back(model_->drawAt(row.row()).date);
  for (int32_t date : dates) history_.remove(game_, date);
  reload();
}

void frmHistorico::chooseImport() {
  int filter = 0;
  const QString path = dialogs_.openFileName(QStringLiteral("Importar sorteos"), {}, kCsvFilters, &filter);
  if (!path.isEmpty()) importFile(path);
}

void frmHistorico::importFile(const QString& path) {
  // A second import while one is running is ignored.
  if (run_->isRunning()) return;
  QString text, error;
  if (!ReadDrawFile(path, text, error)) {
    dialogs_.showMessage(error, MessageIcon::Error);
    return;
  }
  std::vector<PastDraw> draws;
  {
    frmImportarSorteos preview(text, shape_, ExtraColumnTitle(game_), ExtraName(game_), this);
    dialogs_.runWindow(preview);
    // A cancelled preview or an unusable column mapping leaves the history untouched.
    if (preview.result() != QDialog::Accepted || !preview.mappingOk()) return;
    const ParsedDraws& parsed = preview.parsed();
    draws = parsed.draws;
    unknownComplementary_ = parsed.unknownComplementary;
    unknownExtras_ = parsed.unknownExtras;
    refusedCount_ = parsed.refusedCount;
    refusedShown_.clear();
    // Only the first 10 refused lines are kept with their line and reason, while refusedCount_
    // holds the total.
    for (size_t i = 0; i < parsed.refused.size() && i < 10; ++i)
      refusedShown_.push_back(
          QStringLiteral("línea %1: %2").arg(parsed.refused[i].line).arg(parsed.refused[i].reason));
  }
  // Cleared before the job so a previous result is never reported again.
  outcome_ = {};
  setBusy(true);
  // The worker has its own connection to the database: a connection serves one thread.
  run_->start(
      [this, path = history_.path(), game = game_, draws = std::move(draws)](ProgressReporter& progress) {
        DrawHistory writer;
        writer.setCatalogue(GameCatalogue());
        QString notice, why;
        // If the database cannot be opened, only the error text is set, and importFinished()
        // reports it.
        if (!writer.open(path, HistoryAccess::ReadWrite, &notice, &why)) {
          outcome_.error = why;
          return;
        }
        outcome_ = writer.importDraws(game, draws, progress);
      });
}

bool frmHistorico::importRunning() const {
  return run_->isRunning();
}

void frmHistorico::stopImport() {
  run_->requestStop();
}

void frmHistorico::waitForImport() {
  run_->waitForFinished();
}

void frmHistorico::reject() {
  // Closing during an import stops the job and waits for it, so the worker never writes outcome_
  // into a window that is gone.
  if (run_->isRunning()) {
    stopImport();
    waitForImport();
  }
  QDialog::reject();
}

void frmHistorico::setBusy(bool busy) {
  // Resets the bar to 0 both when starting and when ending, so a new import never shows the last
  // percentage.
  for (QWidget* w : commands_) w->setEnabled(!busy);
  barProgreso_->setFormat(QStringLiteral("Importando: %p%"));
  barProgreso_->setValue(0);
  barProgreso_->setVisible(busy);
  cmdDetener_->setVisible(busy);
}

void frmHistorico::importFinished() {
  setBusy(false);
  reload();
  // Moves the outcome out and clears outcome_, leaving it empty for the next import.
  const HistoryImportOutcome outcome = std::move(outcome_);
  outcome_ = {};
  // Stopped is checked first: a stopped import is reported as having saved nothing from the file.
  if (outcome.stopped) {
    dialogs_.showMessage(QStringLiteral("Importación detenida: no se ha guardado ningún sorteo del fichero."),
                         MessageIcon::Information);
    return;
  }
  if (!outcome.ok) {
    dialogs_.showMessage(QStringLiteral("No se ha importado ningún sorteo: ") + outcome.error,
                         MessageIcon::Error);
    return;
  }
  QString report = QStringLiteral("Sorteos añadidos: %1\nRepetidos (ya estaban): %2")
                       .arg(FormatCount(outcome.added), FormatCount(outcome.duplicates));
  if (outcome.completed > 0)
    report += QStringLiteral("\nCompletados (el fichero trae lo que les faltaba): %1")
                  .arg(FormatCount(outcome.completed));
  // conflictCount can exceed the conflicts listed; e.g. 250 conflicts with 100 listed reads
  // "(ahora puede elegir entre los 100 primeros)".
  if (outcome.conflictCount > 0)
    report += QStringLiteral("\nDistintos de los guardados: %1 (ahora puede elegir%2)")
                  .arg(FormatCount(outcome.conflictCount),
                       outcome.conflictCount > static_cast<int32_t>(outcome.conflicts.size())
                           ? QStringLiteral(" entre los %1 primeros")
                                 .arg(FormatCount(static_cast<int64_t>(outcome.conflicts.size())))
                           : QString());
  if (unknownComplementary_ > 0)
    report +=
        QStringLiteral("\nSin complementario en el fichero: %1").arg(FormatCount(unknownComplementary_));
  if (unknownExtras_ > 0)
    report += QStringLiteral("\nSin %1 en el fichero: %2").arg(ExtraName(game_), FormatCount(unknownExtras_));
  report += QStringLiteral("\nLíneas rechazadas: %1").arg(FormatCount(refusedCount_));
  for (const QString& line : refusedShown_) report += QStringLiteral("\n  ") + line;
  // With 37 refused lines and 10 shown, this adds "y 27 más".
  if (refusedCount_ > static_cast<int64_t>(refusedShown_.size()))
    report += QStringLiteral("\n  y %1 más")
                  .arg(FormatCount(refusedCount_ - static_cast<int64_t>(refusedShown_.size())));
  dialogs_.showMessage(report, MessageIcon::Information);
  // The choice window is offered only when the outcome lists some conflicts.
  if (!outcome.conflicts.empty()) chooseInConflicts(outcome.conflicts);
}

void frmHistorico::chooseInConflicts(const std::vector<DrawConflict>& conflicts) {
  frmConflictosSorteos window(conflicts, shape_, this);
  dialogs_.runWindow(window);
  if (window.result() != QDialog::Accepted) return;
  int32_t replaced = 0;
  QString error;
  // The first failure shows its error and stops the loop; draws already replaced stay replaced and
  // are counted.
  for (const PastDraw& d : window.chosen()) {
    if (!history_.replace(game_, d, &error)) {
      dialogs_.showMessage(error, MessageIcon::Error);
      break;
    }
    ++replaced;
  }
  // Reloads even after a partial failure, so the table shows what was actually stored.
  reload();
  if (replaced > 0)
    dialogs_.showMessage(
        QStringLiteral("Sorteos cambiados por los del fichero: %1").arg(FormatCount(replaced)),
        MessageIcon::Information);
}

void frmHistorico::chooseExport() {
  int filter = 0;
  // The export dialog opens in ReportFolder().
  const QString path =
      dialogs_.saveFileName(QStringLiteral("Exportar sorteos"), ReportFolder(), kCsvFilters, &filter);
  if (!path.isEmpty() && exportTo(path))
    dialogs_.showMessage(QStringLiteral("Sorteos exportados a ") + path, MessageIcon::Information);
}

bool frmHistorico::exportTo(const QString& path) {
  // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
  // export leaves an existing file as it was.
  QSaveFile file(path);
  const QByteArray bytes = DrawsCsvText(history_.draws(game_), shape_).toUtf8();
  // A short write counts as a failure, just as a failed open or commit does.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    dialogs_.showMessage(QStringLiteral("No se puede escribir %1.").arg(path), MessageIcon::Error);
    return false;
  }
  return true;
}

void frmHistorico::showStatistics() {
  // Statistics cover all of this game's stored draws at the moment of the click.
  frmEstadisticas window(history_.draws(game_), shape_, QString::fromStdString(game_.listText), this);
  dialogs_.runWindow(window);
}

}  // namespace brontevaskil
