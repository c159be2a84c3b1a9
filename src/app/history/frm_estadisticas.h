// "Estadísticas del histórico": how often each number was drawn (a bar chart), how long ago,
// the most frequent pairs, and the sentence that past frequencies change no chance.
#pragma once

#include <QDialog>
#include <vector>

#include "evaluation/draw_statistics.h"

namespace brontevaskil {

class frmEstadisticas : public QDialog {
  Q_OBJECT

 public:
  frmEstadisticas(const std::vector<PastDraw>& draws, const DrawShape& shape, const QString& gameText,
                  QWidget* parent = nullptr);

  const DrawStatistics& statistics() const { return stats_; }

 private:
  DrawStatistics stats_;
};

}  // namespace brontevaskil
