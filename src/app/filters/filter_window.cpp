/*
 * Common frame of the filter dialogs: a modal dialog with a body layout for each filter's widgets
 * and a Volver button. Helpers build bold labels and count-set rows wired to switch the filter on
 * when edited. Every way out goes through volver: the button, the close box, and Escape through
 * reject. volver calls storeOnClosing first and marks the window closed, so a second exit does not
 * store again. switchOn and switchOff write the enabled flag into the shared settings before
 * emitting, so listeners already see the new state.
 */
#include "app/filters/filter_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/common/count_set_box.h"
#include "app/common/widget_helpers.h"

namespace brontevaskil {

QLabel* FilterLabel(const QString& text, QWidget* parent, const QString& name) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

FilterWindowInputs MakeFilterWindowInputs(const BaseCombination& base, const EliminationCounts& counts,
                                          int32_t initialCount, int32_t conditionedCount,
                                          int32_t reducedCount) {
  FilterWindowInputs in;
  in.k = base.k;
  in.highestNumber = base.highestNumber;
  // Copies from index 1 on, leaving index 0 at its default, and only as far as both arrays reach.
  for (size_t n = 1; n < in.marked.size() && n < base.marked.size(); ++n) in.marked[n] = base.marked[n];
  in.counts = counts;
  in.initialCount = initialCount;
  in.conditionedCount = conditionedCount;
  in.reducedCount = reducedCount;
  return in;
}

QFont FixedWidthFont(const QWidget* widget) {
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Uses the system fixed-width font at the widget's own point size, so it matches the surrounding
  // text.
  fixed.setPointSizeF(widget->font().pointSizeF());
  return fixed;
}

FilterWindow::FilterWindow(FilterId id, const QString& objectName, FilterSettings& settings,
                           const FilterWindowInputs& inputs, FilterWindowServices& services, QWidget* parent)
    : QDialog(parent), settings_(settings), inputs_(inputs), services_(services), id_(id) {
  setObjectName(objectName);
  setWindowTitle(
      QString::fromUtf8(FilterCaption(id).data(), static_cast<qsizetype>(FilterCaption(id).size())));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  body_ = new QVBoxLayout;
  layout->addLayout(body_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  // Without auto-default, pressing Enter in a field does not trigger Volver.
  cmdVolver_->setAutoDefault(false);
  bottom->addWidget(cmdVolver_);
  layout->addLayout(bottom);
  connect(cmdVolver_, &QPushButton::clicked, this, &FilterWindow::volver);
}

bool FilterWindow::volver() {
  // Once the window has closed, later calls return true without storing again.
  if (closed_) return true;
  // When storing fails the window stays open, and closeEvent ignores the close.
  if (!storeOnClosing()) return false;
  closed_ = true;
  accept();
  return true;
}

void FilterWindow::switchOn() {
  SetEnabled(settings_, id_, true);
  emit switchedOn(id_);
}

void FilterWindow::switchOff() {
  SetEnabled(settings_, id_, false);
  emit switchedOff(id_);
}

void FilterWindow::showError(const QString& text) {
  services_.dialogs.showMessage(text, MessageIcon::Error);
}

CountSetBox* FilterWindow::countBox(const QString& boxName, const QString& buttonName, CountSet* set,
                                    int from, int to, QWidget* parent, const QString& buttonText) {
  auto* box = new CountSetBox(boxName, buttonName, buttonText, parent);
  box->setRunner(services_.runner);
  box->bind(set, from, to);
  // Any edit of a count set switches this filter on.
  connect(box, &CountSetBox::edited, this, &FilterWindow::switchOn);
  return box;
}

QWidget* FilterWindow::countRows(const std::vector<CountRow>& rows, int from, int to) {
  auto* area = new QWidget(this);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  int r = 0;
  for (const CountRow& row : rows) {
    grid->addWidget(FilterLabel(row.caption, area, row.captionName), r, 0);
    grid->addWidget(countBox(row.boxName, row.buttonName, row.set, from, to, area), r, 1);
    ++r;
  }
  grid->setColumnStretch(1, 1);
  return area;
}

void FilterWindow::showEvent(QShowEvent* event) {
  // The narrowest windows would show their caption cut short in the title bar: leave room for
  // the whole caption (bold in most title bars) beside the window buttons.
  const QFontMetrics metrics = BoldMetrics(this);
  // title-bar fonts run larger than the window's own; the buttons take about 16 characters
  const int titleWidth = metrics.horizontalAdvance(windowTitle()) * 3 / 2 + 16 * metrics.averageCharWidth();
  // Example: a 200-pixel title with an average character width of 7 needs 300+112=412 pixels. The
  // window is only ever widened here, never narrowed.
  if (width() < titleWidth) resize(titleWidth, height());
  QDialog::showEvent(event);
}

void FilterWindow::closeEvent(QCloseEvent* event) {
  if (volver())
    event->accept();
  else
    event->ignore();
}

void FilterWindow::reject() {
  // Routing reject through volver stores the settings on Escape too; if storing fails, the dialog
  // stays open.
  volver();
}

}  // namespace brontevaskil
