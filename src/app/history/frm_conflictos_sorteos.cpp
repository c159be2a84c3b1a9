/*
 * Lists the draws of an import that clash with kept ones in a four-column table (date, kept
 * numbers, the file's numbers and a checkbox) and hands back the file's versions of the ticked
 * rows. Row r of the table is built from conflicts_[r], and the table is never sorted or
 * reordered, so setUseFile() and chosen() can use the row number as the index into conflicts_.
 * Accepting or rejecting only closes the window; nothing is replaced here, and chosen() just
 * reports the ticks.
 */
#include "app/history/frm_conflictos_sorteos.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/draw_text_import.h"
#include "i18n/number_format.h"

namespace brontevaskil {

frmConflictosSorteos::frmConflictosSorteos(std::vector<DrawConflict> conflicts, const DrawShape& shape,
                                           QWidget* parent)
    : QDialog(parent), conflicts_(std::move(conflicts)) {
  setObjectName(QStringLiteral("frmConflictosSorteos"));
  setWindowTitle(QStringLiteral("Sorteos distintos de los guardados"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringLiteral("El fichero trae %1 sorteos con la fecha de uno guardado y otros números. Marque los "
                     "que están bien en el fichero; los demás se quedan como están.")
          .arg(FormatCount(static_cast<int64_t>(conflicts_.size()))),
      this);
  intro->setObjectName(QStringLiteral("lblConflictos"));
  intro->setWordWrap(true);
  layout->addWidget(intro);
  // One row per conflict and four columns; an empty conflict list gives an empty table.
  tblConflictos_ = new QTableWidget(static_cast<int>(conflicts_.size()), 4, this);
  tblConflictos_->setObjectName(QStringLiteral("tblConflictos"));
  tblConflictos_->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Guardado"),
                                             QStringLiteral("En el fichero"),
                                             QStringLiteral("Usar el del fichero")});
  // NoEditTriggers keeps the text cells read-only, while the checkbox column can still be toggled
  // because its items are user-checkable.
  tblConflictos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblConflictos_->verticalHeader()->hide();
  for (int r = 0; r < tblConflictos_->rowCount(); ++r) {
    const DrawConflict& c = conflicts_[static_cast<size_t>(r)];
    tblConflictos_->setItem(r, 0, new QTableWidgetItem(DrawDateText(c.stored.date)));
    tblConflictos_->setItem(r, 1, new QTableWidgetItem(DrawNumbersText(c.stored, shape)));
    tblConflictos_->setItem(r, 2, new QTableWidgetItem(DrawNumbersText(c.incoming, shape)));
    auto* use = new QTableWidgetItem;
    // The checkbox cell is enabled and checkable but neither selectable nor editable, and it
    // starts unticked, so by default every kept draw stays.
    use->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    use->setCheckState(Qt::Unchecked);
    tblConflictos_->setItem(r, 3, use);
  }
  tblConflictos_->resizeColumnsToContents();
  tblConflictos_->setMinimumSize(620, 240);
  layout->addWidget(tblConflictos_);
  auto* buttons = new QDialogButtonBox(this);
  auto* save = buttons->addButton(QStringLiteral("&Guardar la elección"), QDialogButtonBox::AcceptRole);
  save->setObjectName(QStringLiteral("cmdGuardar"));
  auto* keep = buttons->addButton(QStringLiteral("&Dejar los guardados"), QDialogButtonBox::RejectRole);
  keep->setObjectName(QStringLiteral("cmdDejar"));
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  connect(keep, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// An out-of-range row has no item, so the call does nothing.
void frmConflictosSorteos::setUseFile(int row, bool useFile) {
  if (QTableWidgetItem* item = tblConflictos_->item(row, 3))
    item->setCheckState(useFile ? Qt::Checked : Qt::Unchecked);
}

// Walks the rows in order, so the result follows the order of conflicts_; with nothing ticked it
// is empty.
std::vector<PastDraw> frmConflictosSorteos::chosen() const {
  std::vector<PastDraw> out;
  for (int r = 0; r < tblConflictos_->rowCount(); ++r)
    if (tblConflictos_->item(r, 3)->checkState() == Qt::Checked)
      out.push_back(conflicts_[static_cast<size_t>(r)].incoming);
  return out;
}

}  // namespace brontevaskil
