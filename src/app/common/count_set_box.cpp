/*
 * Turns a bound CountSet into a comma list in a read-only box and lets its button edit the set
 * through the frmAciertos picker. bind() stores the set pointer and the range and must come before
 * any edit; until then the button does nothing and the box stays empty. The set stays the caller's
 * and must outlive the binding.
 */
#include "app/common/count_set_box.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/common/frm_aciertos.h"

namespace brontevaskil {

QString CountListText(const CountSet& set, int from, int to) {
  QStringList counts;
  // The range is clamped to the set: from -3 to 99 reads every flag, and flags set at 1 and 3 give
  // "1,3".
  for (int c = std::max(0, from); c <= std::min(to, kCountSetSize - 1); ++c)
    if (set.flags[static_cast<size_t>(c)] != 0) counts << QString::number(c);
  return counts.join(QLatin1Char(','));
}

CountSetBox::CountSetBox(const QString& boxName, const QString& buttonName, const QString& buttonText,
                         QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  box_ = new QLineEdit(this);
  box_->setObjectName(boxName);
  box_->setReadOnly(true);
  // Wide enough for the longest list, "0,1,2,3,4,5,6,7,8,9,10,11,12".
  box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance(QStringLiteral("0,1,2,3,4,5,6,7,8")) + 12);
  button_ = new QPushButton(buttonText, this);
  button_->setObjectName(buttonName);
  // Enter in a box of the window must not open the picker of whichever "M" comes first.
  button_->setAutoDefault(false);
  button_->setDefault(false);
  if (buttonText.size() == 1)
    button_->setFixedWidth(std::max(28, button_->fontMetrics().horizontalAdvance(buttonText) + 16));
  row->addWidget(box_, 1);
  row->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, &CountSetBox::edit);
}

void CountSetBox::bind(CountSet* set, int from, int to) {
  set_ = set;
  from_ = std::clamp(from, 0, kCountSetSize - 1);
  // to_ never falls below from_: bind(set, 4, 2) offers only count 4.
  to_ = std::clamp(to, from_, kCountSetSize - 1);
  refresh();
}

void CountSetBox::refresh() {
  box_->setText(set_ ? CountListText(*set_, from_, to_) : QString());
}

void CountSetBox::edit() {
  if (set_ == nullptr) return;
  frmAciertos picker(window());
  picker.working = *set_;
  picker.MinimoAcierto = static_cast<int16_t>(from_);
  picker.MaximoAcierto = static_cast<int16_t>(to_);
  picker.showWorkingSet();
  RunModal(runner_, picker);
  // Only the bound range is copied back, so flags outside it keep their values whatever the picker
  // holds there.
  for (int c = from_; c <= to_; ++c)
    set_->flags[static_cast<size_t>(c)] = picker.working.flags[static_cast<size_t>(c)];
  refresh();
  emit edited();
}

}  // namespace brontevaskil
