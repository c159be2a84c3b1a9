/*
 * Presents the stored past draws as a flat two-column table of date and numbers. The text is built
 * only when data() asks for it. drawAt reverses the row order, so row 0 is the last draw stored.
 */
#include "app/history/draw_list_model.h"

#include "history/draw_text_import.h"

namespace brontevaskil {

DrawListModel::DrawListModel(const DrawShape& shape, QObject* parent)
    : QAbstractTableModel(parent), shape_(shape) {}

void DrawListModel::setDraws(std::vector<PastDraw> draws) {
  // Resetting tells attached views to drop any rows and indexes they cached from the old list.
  beginResetModel();
  draws_ = std::move(draws);
  endResetModel();
}

int DrawListModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has rows, which keeps the model flat.
  return parent.isValid() ? 0 : static_cast<int>(draws_.size());
}

int DrawListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant DrawListModel::data(const QModelIndex& index, int role) const {
  // Rows beyond the count, other roles and invalid indexes all return an empty QVariant.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const PastDraw& d = drawAt(index.row());
  return index.column() == 0 ? DrawDateText(d.date) : DrawNumbersText(d, shape_);
}

QVariant DrawListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section == 0 ? QStringLiteral("Fecha") : QStringLiteral("Números");
}

}  // namespace brontevaskil
