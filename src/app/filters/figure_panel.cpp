/*
 * Builds one grid row per caption: a number label, a checkbox named chkFigura_N and a bold
 * caption. The boxes are kept in order, so figure f maps to boxes_[f-1] and to flags[f-1]. load
 * and store copy only as many entries as both the boxes and the span hold. Every box click is
 * forwarded as the panel's own clicked signal.
 */
#include "app/filters/figure_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace brontevaskil {

FigurePanel::FigurePanel(std::span<const std::string_view> captions, QWidget* parent)
    : QGroupBox(QStringLiteral("FIGURAS"), parent) {
  setObjectName(QStringLiteral("picFiguras"));
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  const int figures = static_cast<int>(captions.size());
  for (int f = 1; f <= figures; ++f) {
    auto* number = new QLabel(QString::number(f) + QLatin1Char('.'), this);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chkFigura_") + QString::number(f));
    const std::string_view caption = captions[static_cast<size_t>(f - 1)];
    auto* text =
        new QLabel(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())), this);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    grid->addWidget(number, f - 1, 0);
    grid->addWidget(box, f - 1, 1);
    grid->addWidget(text, f - 1, 2);
    connect(box, &QCheckBox::clicked, this, &FigurePanel::clicked);
    boxes_.push_back(box);
  }
  grid->setColumnStretch(2, 1);
}

void FigurePanel::load(std::span<const uint8_t> flags) {
  for (size_t f = 0; f < boxes_.size() && f < flags.size(); ++f) boxes_[f]->setChecked(flags[f] != 0);
}

void FigurePanel::store(std::span<uint8_t> flags) const {
  for (size_t f = 0; f < boxes_.size() && f < flags.size(); ++f) flags[f] = boxes_[f]->isChecked() ? 1 : 0;
}

void FigurePanel::clearAndHide() {
  // Unticks every box before hiding, so a later store writes 0 for every figure the flags span
  // covers.
  for (QCheckBox* box : boxes_) box->setChecked(false);
  hide();
}

}  // namespace brontevaskil
