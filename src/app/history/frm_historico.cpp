#include "app/history/frm_historico.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include "app/common/dialogs.h"
#include "app/history/draw_list_model.h"
#include "app/history/frm_estadisticas.h"
#include "app/history/frm_importar_sorteos.h"
#include "files/program_files.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "i18n/number_format.h"

namespace brontevaskil {
namespace {

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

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

  model_ = new DrawListModel(shape_, this);
  tblSorteos_ = new QTableView(this);
  tblSorteos_->setObjectName(QStringLiteral("tblSorteos"));
  tblSorteos_->setModel(model_);
  tblSorteos_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblSorteos_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tblSorteos_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  tblSorteos_->horizontalHeader()->setStretchLastSection(true);
  tblSorteos_->setMinimumSize(460, 360);
  layout->addWidget(tblSorteos_);

  auto* addRow = new QHBoxLayout;
  addRow->addWidget(new QLabel(QStringLiteral("Nuevo sorteo:"), this));
  txtNuevoSorteo_ = new QLineEdit(this);
  txtNuevoSorteo_->setObjectName(QStringLiteral("txtNuevoSorteo"));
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

  connect(cmdAnadir, &QPushButton::clicked, this, [this] {
    if (addTyped(txtNuevoSorteo_->text())) txtNuevoSorteo_->clear();
  });
  connect(txtNuevoSorteo_, &QLineEdit::returnPressed, cmdAnadir, &QPushButton::click);
  connect(cmdBorrar, &QPushButton::clicked, this, &frmHistorico::removeSelected);
  connect(cmdImportar, &QPushButton::clicked, this, &frmHistorico::chooseImport);
  connect(cmdExportar, &QPushButton::clicked, this, &frmHistorico::chooseExport);
  connect(cmdEstadisticas, &QPushButton::clicked, this, &frmHistorico::showStatistics);
  connect(cmdVolver, &QPushButton::clicked, this, &QDialog::accept);
  reload();
}

void frmHistorico::reload() {
  model_->setDraws(history_.draws(game_.listIndex));
  lblTotal_->setText(QStringLiteral("Sorteos guardados: ") + FormatCount(model_->rowCount()));
}

bool frmHistorico::addTyped(const QString& line) {
  // One line read as a file without header, separated by blanks: date first, then the
  // numbers, the complementario and the extras in the game's order.
  ColumnMapping mapping;
  mapping.separator = QLatin1Char(' ');
  mapping.roles.push_back(ColumnRole::Date);
  mapping.roles.insert(mapping.roles.end(), shape_.k, ColumnRole::Number);
  if (shape_.complementary) mapping.roles.push_back(ColumnRole::Complementary);
  mapping.roles.insert(mapping.roles.end(), shape_.extraCount, ColumnRole::Extra);
  QString cleaned = line;
  cleaned.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
  const ParsedDraws parsed = ParseDraws(cleaned, shape_, mapping);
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
  if (!history_.add(game_.listIndex, parsed.draws[0], &error)) {
    dialogs_.showMessage(error, MessageIcon::Warning);
    return false;
  }
  reload();
  return true;
}

void frmHistorico::removeSelected() {
  const QModelIndexList rows = tblSorteos_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  if (!dialogs_.askYesNo(QStringLiteral("¿ Borrar %1 sorteos del histórico ?").arg(FormatCount(rows.size())),
                         MessageIcon::Question, false))
    return;
  std::vector<int32_t> dates;
  for (const QModelIndex& row : rows) dates.push_back(model_->drawAt(row.row()).date);
  for (int32_t date : dates) history_.remove(game_.listIndex, date);
  reload();
}

void frmHistorico::chooseImport() {
  int filter = 0;
  const QString path = dialogs_.openFileName(QStringLiteral("Importar sorteos"), {}, kCsvFilters, &filter);
  if (!path.isEmpty()) importFile(path);
}

void frmHistorico::importFile(const QString& path) {
  QString text, error;
  if (!ReadDrawFile(path, text, error)) {
    dialogs_.showMessage(error, MessageIcon::Error);
    return;
  }
  frmImportarSorteos preview(text, shape_, this);
  dialogs_.runWindow(preview);
  if (preview.result() != QDialog::Accepted || !preview.mappingOk()) return;
  NullProgress progress;
  const HistoryImportOutcome outcome =
      history_.importDraws(game_.listIndex, preview.parsed().draws, progress);
  reload();
  if (!outcome.ok) {
    dialogs_.showMessage(QStringLiteral("No se ha importado ningún sorteo: ") + outcome.error,
                         MessageIcon::Error);
    return;
  }
  QString report = QStringLiteral("Sorteos añadidos: %1\nRepetidos (ya estaban): %2\nLíneas rechazadas: %3")
                       .arg(FormatCount(outcome.added), FormatCount(outcome.duplicates),
                            FormatCount(preview.parsed().refused.size()));
  const auto& refused = preview.parsed().refused;
  for (size_t i = 0; i < refused.size() && i < 10; ++i)
    report += QStringLiteral("\n  línea %1: %2").arg(refused[i].line).arg(refused[i].reason);
  dialogs_.showMessage(report, MessageIcon::Information);
}

void frmHistorico::chooseExport() {
  int filter = 0;
  const QString path =
      dialogs_.saveFileName(QStringLiteral("Exportar sorteos"), ReportFolder(), kCsvFilters, &filter);
  if (!path.isEmpty() && exportTo(path))
    dialogs_.showMessage(QStringLiteral("Sorteos exportados a ") + path, MessageIcon::Information);
}

bool frmHistorico::exportTo(const QString& path) {
  QSaveFile file(path);
  const QByteArray bytes = DrawsCsvText(history_.draws(game_.listIndex), shape_).toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    dialogs_.showMessage(QStringLiteral("No se puede escribir %1: %2").arg(path, file.errorString()),
                         MessageIcon::Error);
    return false;
  }
  return true;
}

void frmHistorico::showStatistics() {
  frmEstadisticas window(history_.draws(game_.listIndex), shape_, QString::fromStdString(game_.listText),
                         this);
  dialogs_.runWindow(window);
}

}  // namespace brontevaskil
