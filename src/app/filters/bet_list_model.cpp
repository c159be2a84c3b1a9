/*
 * Backs the bet list with lines built only when a view asks for them. setGroup resets the model
 * and fixes the row count, and data formats row i as bet i+1 through BetGroupLine. betsChanged
 * turns a 1-based bet range into a dataChanged signal for rows already counted.
 */
#include "app/filters/bet_list_model.h"

#include <algorithm>

namespace brontevaskil {

QString BetGroupLine(int32_t number, const GroupBet& bet) {
  QString line = QStringLiteral("%1. ").arg(number, 5);
  // Each number is two zero-padded digits, so bet 1..6 prints as 010203040506.
  for (uint8_t n : bet.numbers) line += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  return line + QStringLiteral("    %1-%2").arg(bet.minimumHits).arg(bet.maximumHits);
}

void BetListModel::setGroup(const BetGroup* group) {
  beginResetModel();
  group_ = group;
  // Never more lines than the group has slots, whatever a count says.
  count_ = group ? std::clamp<int32_t>(group->betCount, 0, static_cast<int32_t>(group->bets.size())) : 0;
  endResetModel();
}

void BetListModel::betsChanged(int32_t first, int32_t last) {
  // Clips the range to bets 1..count_: bets 0..20 with 12 rows signal rows 0..11. A range that is
  // empty after clipping emits nothing.
  first = std::max<int32_t>(first, 1);
  last = std::min(last, count_);
  if (first > last) return;
  emit dataChanged(index(first - 1), index(last - 1), {Qt::DisplayRole});
}

int BetListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

QVariant BetListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || group_ == nullptr || !index.isValid() || index.row() >= count_) return {};
  return BetGroupLine(index.row() + 1, group_->bets[static_cast<size_t>(index.row())]);
}

}  // namespace brontevaskil
