/*
 * Lists the library's complete systems in a table whose cells cannot be edited, and loads the
 * chosen one into the document. The constructor builds the controls. Then fill keeps pointers to
 * the entries of kind System in rows_, whose indexes match the table rows, and preselects a row
 * that fits the current base. loadSelected turns the selected row back into its entry, checks its
 * guarantee, hands it to the document and reports any refusal through dialogs_. The button and a
 * double click accept the window only when it returns true.
 */
#include "app/library/frm_biblioteca_sistemas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/dialogs.h"
#include "document/base_document.h"
#include "i18n/message_catalog.h"
#include "i18n/number_format.h"

namespace brontevaskil {

namespace {

// Cells are selectable but not editable, since they lack ItemIsEditable; numbers are
// right-aligned.
QTableWidgetItem* Cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QString Optional(const std::optional<int32_t>& value) {
  // An absent value shows as "-".
  return value ? FormatCount(*value) : QStringLiteral("-");
}

}  // namespace

frmBibliotecaSistemas::frmBibliotecaSistemas(SystemLibrary library, BaseDocument& document, Dialogs& dialogs,
                                             QWidget* parent)
    : QDialog(parent), library_(std::move(library)), document_(document), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmBibliotecaSistemas"));
  setWindowTitle(QStringLiteral("Biblioteca de sistemas"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(
      QStringLiteral("Sistemas completos hallados por el programa. Al cargar uno, el i-ésimo número del "
                     "sistema pasa a ser el i-ésimo número marcado, y el sistema queda como reducido."),
      this);
  note->setObjectName(QStringLiteral("lblNota"));
  note->setWordWrap(true);
  layout->addWidget(note);
  marked_ = new QLabel(this);
  marked_->setObjectName(QStringLiteral("lblMarcados"));
  layout->addWidget(marked_);

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("tblSistemas"));
  table_->setColumnCount(7);
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Sistema"), QStringLiteral("Números"), QStringLiteral("K"), QStringLiteral("Garantía"),
       QStringLiteral("Apuestas"), QStringLiteral("Mejor publicado"), QStringLiteral("Diferencia")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table_, 1);

  refused_ = new QLabel(this);
  refused_->setObjectName(QStringLiteral("lblRechazados"));
  refused_->setWordWrap(true);
  layout->addWidget(refused_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  load_ = new QPushButton(QStringLiteral("Cargar sobre los números marcados"), this);
  load_->setObjectName(QStringLiteral("cmdCargar"));
  buttons->addWidget(load_);
  auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
  close->setObjectName(QStringLiteral("cmdCerrar"));
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // On a refusal the message has already been shown, and the window stays open for another choice.
  connect(load_, &QPushButton::clicked, this, [this] {
    if (loadSelected()) accept();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (loadSelected()) accept();
  });
  fill();
  showMarked();
  resize(640, 480);
}

void frmBibliotecaSistemas::fill() {
  // The pointers point into library_, which the window owns and does not change afterwards, so row
  // r always maps to rows_[r].
  for (const SystemEntry& e : library_.entries())
    if (e.kind() == SystemKind::System) rows_.push_back(&e);
  table_->setRowCount(static_cast<int>(rows_.size()));
  const BaseCombination& base = document_.base();
  int preferred = -1;
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const SystemEntry& e = *rows_[static_cast<size_t>(r)];
    const std::optional<int32_t> gap = e.gap();
    table_->setItem(r, 0, Cell(e.name, false));
    table_->setItem(r, 1, Cell(QString::number(e.v), true));
    table_->setItem(r, 2, Cell(QString::number(e.k), true));
    table_->setItem(r, 3, Cell(QStringLiteral("%1 (n-%2)").arg(e.match).arg(e.level()), false));
    table_->setItem(r, 4, Cell(FormatCount(e.count), true));
    table_->setItem(r, 5, Cell(Optional(e.published), true));
    // Positive gaps get an explicit plus: 3 shows "+3", 0 shows "0", and a negative value shows as
    // FormatCount writes it.
    table_->setItem(
        r, 6,
        Cell(gap ? (*gap > 0 ? QStringLiteral("+") : QString()) + FormatCount(*gap) : QStringLiteral("-"),
             true));
    table_->item(r, 0)->setToolTip(e.command);
    // The first row whose number count and K equal the base's is preferred, provided its level
    // equals the base's guarantee level. A base level of 0 accepts any level.
    if (preferred < 0 && e.v == base.markedCount() && e.k == base.k &&
        (e.level() == base.guaranteeLevel || base.guaranteeLevel == 0))
      preferred = r;
  }
  table_->resizeColumnsToContents();
  // Without a preferred row the first row is selected, so a non-empty table always has a row for
  // "Cargar" to act on.
  if (!rows_.empty()) table_->selectRow(std::max(preferred, 0));
  // The table scrolls only for a real match; row 0 is already in view.
  if (preferred >= 0) table_->scrollToItem(table_->item(preferred, 0));
  QString refused;
  for (const RefusedSystem& r : library_.refused())
    refused += QStringLiteral("No se usa %1: %2.\n").arg(r.name, r.reason);
  // With no library folder, this sentence replaces any refused-system lines.
  if (library_.folder().isEmpty()) refused = QStringLiteral("No se ha encontrado la biblioteca de sistemas.");
  // trimmed drops the newline after the last refused line; an empty text hides the label.
  refused_->setText(refused.trimmed());
  refused_->setVisible(!refused_->text().isEmpty());
  // With no systems, "Cargar" stays disabled.
  load_->setEnabled(!rows_.empty());
}

void frmBibliotecaSistemas::showMarked() {
  const BaseCombination& base = document_.base();
  marked_->setText(
      QStringLiteral("Números marcados: %1, apuestas de %2.").arg(base.markedCount()).arg(base.k));
}

bool frmBibliotecaSistemas::loadSelected() {
  const QModelIndexList selected = table_->selectionModel()->selectedRows();
  // The selection model is read first and the current row is the fallback; the -1 of an empty
  // table fails the range check.
  const int row = selected.isEmpty() ? table_->currentRow() : selected.first().row();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const SystemEntry& entry = *rows_[static_cast<size_t>(row)];
  // A system whose guarantee fails the check is named with the reason and never reaches the
  // document.
  if (const QString why = CheckSystemGuarantee(entry); !why.isEmpty()) {
    dialogs_.showMessage(
        QStringLiteral("ERROR: El sistema %1 de la biblioteca no se usa: %2.").arg(entry.name, why),
        MessageIcon::Error);
    return false;
  }
  // The document returns a message only when it refuses the system; no message means it was
  // loaded.
  if (const std::optional<Message> refused = document_.loadLibrarySystem(entry)) {
    dialogs_.showMessage(RenderMessage(*refused), refused->icon);
    return false;
  }
  return true;
}

}  // namespace brontevaskil
