// The draws of one game for a list view, newest first: date and numbers. Holds the draws as
// plain records and formats only the rows the view asks for, so 10,000 draws stay instant.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "evaluation/past_draw.h"

namespace brontevaskil {

class DrawListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DrawListModel(const DrawShape& shape, QObject* parent = nullptr);

  // `draws` oldest first, as the history gives them.
  void setDraws(std::vector<PastDraw> draws);
  // The draw shown in `row`.
  const PastDraw& drawAt(int row) const { return draws_[draws_.size() - 1 - static_cast<size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  DrawShape shape_;
  std::vector<PastDraw> draws_;
};

}  // namespace brontevaskil
