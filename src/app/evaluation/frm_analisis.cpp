/*
 * Defines the modal analysis dialog: how often each number, and each extra when attached, appears
 * in the reduced bets. The constructor builds all widgets, counts once with CountNumbers, hides
 * the numbers above the game's highest and the extras not shown, fills the labels and chart, and
 * finally applies the language file's texts. switchView toggles between counts and percentages and
 * refreshes the labels, the switch caption and the chart together. reportInput gathers the current
 * view and the heading texts as they stand on screen, so translated captions reach the text report
 * written by showReport.
 */
#include "app/evaluation/frm_analisis.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include "i18n/number_format.h"

#include "app/common/click_image.h"
#include "app/common/dialogs.h"
#include "app/common/disable_close_box.h"
#include "app/common/message_box.h"
#include "app/common/window_texts.h"
#include "app/evaluation/frequency_chart.h"
#include "files/evaluation_reports.h"
#include "files/program_files.h"

namespace brontevaskil {

namespace {

// Number index i goes to row i % 10 and column pair i / 10; e.g. number 23 (i = 22) lands in row
// 2, grid columns 4 and 5.
constexpr int kPerColumn = 10;

QLabel* Named(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// A number and its value label side by side; hidden ones give their room up, so a game of
// 49 numbers shows five columns.
void AddPair(QGridLayout* grid, QLabel* number, QLabel* value, int row, int column) {
  number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont f = number->font();
  f.setBold(true);
  number->setFont(f);
  // The minimum width fits the widest percentage text, so switching view does not resize the grid.
  value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100.00 %")) + 6);
  value->setAlignment(Qt::AlignCenter);
  grid->addWidget(number, row, 2 * column);
  grid->addWidget(value, row, 2 * column + 1);
}

// Gives the separator as a std::string for the std::string-based formatting helpers.
std::string DecimalSeparator() {
  return kDecimalSeparator;
}

}  // namespace

frmAnalisis::frmAnalisis(const EvaluationInputs& inputs, Dialogs& dialogs, Opener& opener, QWidget* parent)
    : QDialog(parent), in_(inputs), dialogs_(dialogs), opener_(opener) {
  setObjectName(QStringLiteral("frmAnalisis"));
  setWindowTitle(QStringLiteral("ANALISIS"));
  setModal(true);
  buildLayout();

  // Opening.
  DisableCloseBox(this, true);
  // Extras are counted and shown only when the base attaches them to the bets.
  showExtras_ = in_.base.attachExtras;
  if (in_.reduced != nullptr) {
    // Passing null for the extras makes CountNumbers count numbers only.
    const AnalysisResult result = CountNumbers(*in_.reduced, in_.base.k, showExtras_ ? in_.extras : nullptr);
    if (result.ok) {
      counts_ = result.counts;
    } else {
      // On failure only the message is shown; the window still opens.
      ShowMessage(dialogs_, result.error);
    }
  }
  // The same clamp is used for the labels, the chart and the report, so all three show the same
  // range.
  const int highest = std::clamp<int>(in_.base.highestNumber, 1, kMaxNumber);
  for (int n = 1; n <= kMaxNumber; ++n) {
    // Hiding both labels of a pair frees their grid cells, so a 49-number game shows five column
    // pairs.
    lblNumero_[n - 1]->setVisible(n <= highest);
    lblN_[n - 1]->setVisible(n <= highest);
  }
  picVentanaReintegros_->setVisible(showExtras_);
  if (showExtras_) {
    lblTitReintegros_->setText(in_.extrasCaption);
    for (int d = 0; d < kAnalysisExtras; ++d) {
      // Only extras that the main window's panel shows, per extraShown(d), get their pair
      // displayed.
      lblReintegro_[d]->setVisible(extraShown(d));
      lblR_[d]->setVisible(extraShown(d));
    }
  }
  chart_->setCounts(counts_, highest);
  showValues();
  // Called last, so language-file entries take precedence over captions set above, such as the
  // extras title.
  ApplyWindowTexts(this, QStringLiteral("FANALISIS"));
}

void frmAnalisis::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  lblNumeros_ = Named(QStringLiteral("lblNumeros"), QStringLiteral("NUMEROS"), this);
  QFont bold = lblNumeros_->font();
  bold.setBold(true);
  lblNumeros_->setFont(bold);
  left->addWidget(lblNumeros_);

  auto* numbers = new QFrame(this);
  numbers->setObjectName(QStringLiteral("picNumeros"));
  numbers->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(numbers);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < kMaxNumber; ++i) {
    // Names are zero-based ("lblNumero_0" for number 1), matching the "<array>_<i>" form the
    // window texts look for.
    lblNumero_[i] = Named(QStringLiteral("lblNumero_%1").arg(i), QString::number(i + 1), numbers);
    lblN_[i] = Named(QStringLiteral("lblN_%1").arg(i), QString(), numbers);
    AddPair(grid, lblNumero_[i], lblN_[i], i % kPerColumn, i / kPerColumn);
  }
  left->addWidget(numbers);

  picVentanaReintegros_ = new QFrame(this);
  picVentanaReintegros_->setObjectName(QStringLiteral("picVentanaReintegros"));
  static_cast<QFrame*>(picVentanaReintegros_)->setFrameShape(QFrame::StyledPanel);
  auto* extras = new QGridLayout(picVentanaReintegros_);
  extras->setHorizontalSpacing(3);
  lblTitReintegros_ = Named(QStringLiteral("lblTitReintegros"), QString(), picVentanaReintegros_);
  lblTitReintegros_->setFont(bold);
  // The title spans 10 grid columns, the width of five number/value pairs.
  extras->addWidget(lblTitReintegros_, 0, 0, 1, 10);
  for (int d = 0; d < kAnalysisExtras; ++d) {
    lblReintegro_[d] =
        Named(QStringLiteral("lblReintegro_%1").arg(d), QString::number(d), picVentanaReintegros_);
    lblR_[d] = Named(QStringLiteral("lblR_%1").arg(d), QString(), picVentanaReintegros_);
    // Extras start hidden; the constructor shows those that apply.
    lblReintegro_[d]->hide();
    lblR_[d]->hide();
    // Extra d goes to row 1 + d / 5, pair d % 5; e.g. d = 7 is row 2, third pair.
    AddPair(extras, lblReintegro_[d], lblR_[d], 1 + d / 5, d % 5);
  }
  left->addWidget(picVentanaReintegros_);
  left->addStretch(1);
  body->addLayout(left);

  chart_ = new FrequencyChart(this);
  chart_->setMinimumSize(460, 300);
  body->addWidget(chart_, 1);
  layout->addLayout(body, 1);

  auto* buttons = new QHBoxLayout;
  // The "%" caption is replaced by showValues with the caption for the current view.
  cmdSwitch_ = new QPushButton(QStringLiteral("%"), this);
  cmdSwitch_->setObjectName(QStringLiteral("cmdSwitch"));
  cmdSwitch_->setFixedWidth(40);
  cmdVerAnalisis_ = new ClickImage(style()->standardIcon(QStyle::SP_FileDialogDetailedView), 24,
                                   QStringLiteral("Muestra en el Bloc de Notas el análisis"), this);
  cmdVerAnalisis_->setObjectName(QStringLiteral("cmdVerAnalisis"));
  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  buttons->addWidget(cmdSwitch_);
  buttons->addWidget(cmdVerAnalisis_);
  cmdGuardarPDF_ = new QPushButton(QStringLiteral("Guardar como PDF ..."), this);
  cmdGuardarPDF_->setObjectName(QStringLiteral("cmdGuardarPDF"));
  buttons->addWidget(cmdGuardarPDF_);
  buttons->addStretch(1);
  buttons->addWidget(cmdVolver_);
  layout->addLayout(buttons);

  connect(cmdSwitch_, &QPushButton::clicked, this, &frmAnalisis::switchView);
  connect(cmdVerAnalisis_, &ClickImage::clicked, this, &frmAnalisis::showReport);
  connect(cmdGuardarPDF_, &QPushButton::clicked, this, &frmAnalisis::savePdf);
  connect(cmdVolver_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAnalisis::showValue(QLabel* label, int32_t count) {
  label->setText(QString::fromStdString(AnalysisValueText(count, counts_.bets, view_, DecimalSeparator())));
  // A yellow background marks numbers that appear in at least one bet.
  label->setStyleSheet(count > 0 ? QStringLiteral("QLabel { background: #FFFFC0; color: black; }")
                                 : QStringLiteral("QLabel { background: white; }"));
}

void frmAnalisis::showValues() {
  // All 90 labels are refreshed, hidden ones too, so a later change in visibility shows current
  // values.
  for (int n = 1; n <= kMaxNumber; ++n) showValue(lblN_[n - 1], counts_.numbers[n]);
  if (showExtras_)
    for (int d = 0; d < kAnalysisExtras; ++d) showValue(lblR_[d], counts_.extras[d]);
  cmdSwitch_->setText(QString::fromStdString(AnalysisSwitchCaption(view_)));
  chart_->setView(view_);
}

bool frmAnalisis::extraShown(int d) const {
  // The bounds check keeps d a valid index into in_.extraShown.
  return showExtras_ && d >= 0 && d <= kMaxExtra && in_.extraShown[static_cast<size_t>(d)];
}

void frmAnalisis::switchView() {
  // Only the view changes; the counts are not recomputed.
  view_ = view_ == AnalysisView::Counts ? AnalysisView::Percentages : AnalysisView::Counts;
  showValues();
}

AnalysisReportInput frmAnalisis::reportInput() const {
  AnalysisReportInput report;
  // The report points at this window's counts, so it is valid only while the window exists.
  report.counts = &counts_;
  report.view = view_;
  report.decimalSeparator = DecimalSeparator();
  report.highestNumber = std::clamp<int>(in_.base.highestNumber, 1, kMaxNumber);
  // The heading texts are read from the labels, so they match the window, translations included.
  report.numbersHeading = lblNumeros_->text().toStdString();
  report.showExtras = showExtras_;
  report.extrasTitle = lblTitReintegros_->text().toStdString();
  for (int d = 0; d < kAnalysisExtras; ++d) report.extraShown[d] = extraShown(d);
  return report;
}

void frmAnalisis::showReport() {
  const AnalysisReportInput report = reportInput();
  // An empty report folder in the inputs means the program's own report folder.
  const QString folder = in_.reportFolder.isEmpty() ? ReportFolder() : in_.reportFolder;
  // A failure comes back as an optional message, shown through the same dialogs; on success
  // nothing is shown here.
  if (const auto failure = WriteAnalysisReport(folder, report, opener_)) ShowMessage(dialogs_, *failure);
}

}  // namespace brontevaskil
