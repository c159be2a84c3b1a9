/*
 * Builds the distance filter window: a grid of minimum and maximum boxes for six intervals, a
 * checkbox for sorted distances, and five labels that show each neighbour gap's width as maximum
 * minus minimum. Typing in any box switches the filter on, and leaving one of the first five pairs
 * refreshes its width label. storeOnClosing checks every box before writing anything. A blank box
 * or a reversed pair refuses the close and leaves the stored bounds unchanged. Only when every
 * check passes are all twelve bounds and the sorted flag written.
 */
#include "app/filters/frm_filtro_distancias.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/common/digit_box.h"

namespace brontevaskil {

namespace {

// One caption per interval, in the same order as kDistanceIntervalNames and
// settings_.distancias.intervals. The sixth covers the whole bet from its first number to its
// last.
constexpr const char* kRowCaptions[] = {
    "Números 1 y 2 :", "Números 2 y 3 :", "Números 3 y 4 :",
    "Números 4 y 5 :", "Números 5 y 6 :", "General (números del 1 al 6) :"};
// The pair named in the ordering messages, interval by interval.
constexpr const char* kPairTexts[] = {"(números 1 y 2)", "(números 2 y 3)", "(números 3 y 4)",
                                      "(números 4 y 5)", "(números 5 y 6)", "(números del 1 al 6)"};

}  // namespace

frmFiltroDISTANCIAS::frmFiltroDISTANCIAS(FilterSettings& settings, const FilterWindowInputs& inputs,
                                         FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::DISTANCIAS, QStringLiteral("frmFiltroDISTANCIAS"), settings, inputs, services,
                   parent) {
  auto* grid = new QGridLayout;
  // The heading spans grid columns 1 and 2, above the minimum and maximum boxes.
  grid->addWidget(FilterLabel(QStringLiteral("Min.    Máx."), this), 0, 1, 1, 2, Qt::AlignHCenter);
  for (int i = 0; i < 6; ++i) {
    const QString name = QLatin1String(kDistanceIntervalNames[static_cast<size_t>(i)].data());
    grid->addWidget(FilterLabel(QString::fromUtf8(kRowCaptions[i]), this), i + 1, 0);
    // Object names come from the interval's name, for example "txtDistancia%1Min" with that name
    // filled in. Each box is two digits wide.
    min_[static_cast<size_t>(i)] = new DigitBox(QStringLiteral("txtDistancia%1Min").arg(name), 2, this);
    max_[static_cast<size_t>(i)] = new DigitBox(QStringLiteral("txtDistancia%1Max").arg(name), 2, this);
    const Interval16& bounds = settings_.distancias.intervals[static_cast<size_t>(i)];
    // The same setup runs for the minimum and the maximum box: load the stored bound, then connect
    // the signals.
    for (auto [box, value] : {std::pair{min_[static_cast<size_t>(i)], bounds.minimum},
                              std::pair{max_[static_cast<size_t>(i)], bounds.maximum}}) {
      box->setValue(value);
      connect(box, &DigitBox::keyTyped, this, &frmFiltroDISTANCIAS::switchOn);
      // Only intervals 0 to 4 have a width label, because lblDiferencia_ holds five. The general
      // interval (i = 5) therefore gets no focus hookup, which keeps showDifference from indexing
      // past the array.
      if (i < 5) connect(box, &DigitBox::focusLeft, this, [this, i] { showDifference(i); });
    }
    grid->addWidget(min_[static_cast<size_t>(i)], i + 1, 1);
    grid->addWidget(max_[static_cast<size_t>(i)], i + 1, 2);
  }
  body()->addLayout(grid);

  auto* sorted = new QHBoxLayout;
  sorted->addWidget(FilterLabel(QStringLiteral("Distancias Ordenadas :"), this));
  chkOrdenadas_ = new QCheckBox(this);
  chkOrdenadas_->setObjectName(QStringLiteral("chkOrdenadas"));
  chkOrdenadas_->setChecked(settings_.distancias.DistanciasOrdenadas != 0);
  sorted->addWidget(chkOrdenadas_);
  sorted->addStretch(1);
  body()->addLayout(sorted);

  // The width of each of the five gaps allowed, under the gap's number.
  auto* widths = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    widths->addWidget(FilterLabel(QString::number(i + 1), this), 0, i, Qt::AlignHCenter);
    auto* label = FilterLabel(QString(), this, QStringLiteral("lblDiferencia_") + QString::number(i));
    label->setAlignment(Qt::AlignCenter);
    // The label is wide enough for "-99" plus 8 px, because a maximum below its minimum shows a
    // negative width. For example, a minimum of 12 and a maximum of 3 shows -9.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-99")) + 8);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    widths->addWidget(label, 1, i);
    lblDiferencia_[static_cast<size_t>(i)] = label;
    // Fills the label from the loaded bounds when the window opens.
    showDifference(i);
  }
  body()->addLayout(widths);
}

void frmFiltroDISTANCIAS::showDifference(int interval) {
  const DigitBox* low = min_[static_cast<size_t>(interval)];
  const DigitBox* high = max_[static_cast<size_t>(interval)];
  // If either box is blank, the label keeps its previous text instead of being cleared. A complete
  // pair such as minimum 3 and maximum 10 shows 7.
  if (low->isBlank() || high->isBlank()) return;
  lblDiferencia_[static_cast<size_t>(interval)]->setText(QString::number(high->value() - low->value()));
}

bool frmFiltroDISTANCIAS::storeOnClosing() {
  // Every minimum box is checked for blanks before any maximum box, and both checks run before any
  // ordering check. The first problem found is the only one reported.
  for (const DigitBox* box : min_)
    if (box->isBlank()) {
      showError(QStringLiteral("ERROR: algún valor de distancia mínima esta en blanco"));
      return false;
    }
  for (const DigitBox* box : max_)
    if (box->isBlank()) {
      showError(QStringLiteral("ERROR: algún valor de distancia máxima esta en blanco"));
      return false;
    }
  // Equal bounds are accepted, and only a maximum below its minimum refuses. The message names the
  // pair, so interval 2 adds "(números 3 y 4)".
  for (size_t i = 0; i < 6; ++i)
    if (max_[i]->value() < min_[i]->value()) {
      showError(QStringLiteral("ERROR: La distancia máxima debe ser mayor que la mínima") +
                QString::fromUtf8(kPairTexts[i]));
      return false;
    }
  // Reached only after all three checks have passed, so the settings are either fully updated or
  // left untouched.
  for (size_t i = 0; i < 6; ++i) {
    settings_.distancias.intervals[i].minimum = static_cast<int16_t>(min_[i]->value());
    settings_.distancias.intervals[i].maximum = static_cast<int16_t>(max_[i]->value());
  }
  // The checkbox is stored as 1 or 0.
  settings_.distancias.DistanciasOrdenadas = chkOrdenadas_->isChecked() ? 1 : 0;
  return true;
}

}  // namespace brontevaskil
