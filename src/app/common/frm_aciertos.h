// "ACIERTOS": the count picker. The caller fills the working set and the range, shows it,
// and reads the working set back when it closes. Labels outside the range cannot be chosen;
// the labels below MinimoAcierto are hidden (a picker from 1 has no "0").
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

#include "filters/filter_settings.h"

class QPushButton;

namespace brontevaskil {

class ClickImage;
class MarkableLabel;

class frmAciertos : public QDialog {
  Q_OBJECT

 public:
  explicit frmAciertos(QWidget* parent = nullptr);

  int16_t MinimoAcierto = 0;
  int16_t MaximoAcierto = 6;
  CountSet working;

  // Shows the working flags on the labels of the range (also done when the window shows).
  void showWorkingSet();

  MarkableLabel* label(int count) const { return lblAciertos_.at(static_cast<size_t>(count)); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setRange(bool on);
  bool inRange(int count) const { return count >= MinimoAcierto && count <= MaximoAcierto; }

  std::array<MarkableLabel*, kCountSetSize> lblAciertos_{};
  ClickImage* imgNinguno_;
  ClickImage* imgTodos_;
  QPushButton* cmdVolver_;
};

}  // namespace brontevaskil
