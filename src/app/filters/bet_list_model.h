// The lines of a bet group's list, made on demand: a group holds up to 12,000 bets and the
// list shows only the lines in view. "    7. 010203040506    0-6": the bet number
// right-aligned in five characters, ". ", the twelve digits, four blanks, the hit range.
#pragma once

#include <QAbstractListModel>

#include "filters/filter_settings.h"

namespace brontevaskil {

QString BetGroupLine(int32_t number, const GroupBet& bet);

class BetListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit BetListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Shows the bets of `group` (null: none). Call again after the group changed.
  void setGroup(const BetGroup* group);
  // Bets first..last (1-based) changed their hit range.
  void betsChanged(int32_t first, int32_t last);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const BetGroup* group_ = nullptr;
  int32_t count_ = 0;
};

}  // namespace brontevaskil
