// The read-only box that lists the counts of a CountSet ("0,2,3") with the button that
// edits it in the count picker. Every filter window that edits counts uses it; the button
// follows one pattern: copy the set into the picker, show it, copy the range back, rebuild
// the list and report the edit (the window then switches its filter on), even when the user
// changed nothing.
#pragma once

#include <QWidget>

#include "app/common/modal_runner.h"
#include "filters/filter_settings.h"

class QLineEdit;
class QPushButton;

namespace brontevaskil {

// The counts `from`..`to` whose flag is set, ascending, joined by "," ("" when none).
QString CountListText(const CountSet& set, int from, int to);

class CountSetBox : public QWidget {
  Q_OBJECT

 public:
  // `boxName` / `buttonName` are the objectNames of the box and its button.
  CountSetBox(const QString& boxName, const QString& buttonName, const QString& buttonText, QWidget* parent);

  // The set the box shows and edits, and the counts the picker offers.
  void bind(CountSet* set, int from, int to);
  void setRunner(ModalRunner runner) { runner_ = std::move(runner); }
  // Rebuilds the list from the set (after the set changed elsewhere).
  void refresh();

  QLineEdit* box() const { return box_; }
  QPushButton* button() const { return button_; }

 signals:
  void edited();

 private:
  void edit();

  QLineEdit* box_;
  QPushButton* button_;
  CountSet* set_ = nullptr;
  int from_ = 0;
  int to_ = 6;
  ModalRunner runner_;
};

}  // namespace brontevaskil
