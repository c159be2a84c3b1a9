/*
 * Edits kSumIntervalCount ranges for a bet's sum in pairs of digit boxes. Typing only switches the
 * filter on. storeOnClosing copies the boxes into settings_.sumas once every interval passes its
 * checks; a refused close shows the first error found and writes nothing.
 */
#include "app/filters/frm_filtro_sumas.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/common/digit_box.h"

namespace brontevaskil {

frmFiltroSUMAS::frmFiltroSUMAS(FilterSettings& settings, const FilterWindowInputs& inputs,
                               FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::SUMAS, QStringLiteral("frmFiltroSUMAS"), settings, inputs, services, parent) {
  auto* grid = new QGridLayout;
  grid->addWidget(FilterLabel(QStringLiteral("Suma Mínima :"), this), 1, 0);
  grid->addWidget(FilterLabel(QStringLiteral("Suma Máxima :"), this), 2, 0);
  for (int i = 0; i < kSumIntervalCount; ++i) {
    // Interval i sits in column 1 + 2i: interval 0 is in column 1, interval 1 in column 3, and the
    // OR label fills column 2 across both rows.
    const int column = 1 + 2 * i;  // "OR" sits between two intervals
    if (i > 0) grid->addWidget(FilterLabel(QStringLiteral("OR"), this), 1, column - 1, 2, 1, Qt::AlignCenter);
    grid->addWidget(FilterLabel(QStringLiteral("Int.") + QString::number(i + 1), this), 0, column,
                    Qt::AlignHCenter);
    const Interval16& interval = settings_.sumas[static_cast<size_t>(i)];
    auto* low = new DigitBox(QStringLiteral("txtSumaMinima_") + QString::number(i), 3, this);
    auto* high = new DigitBox(QStringLiteral("txtSumaMaxima_") + QString::number(i), 3, this);
    low->setValue(interval.minimum);
    high->setValue(interval.maximum);
    for (DigitBox* box : {low, high}) connect(box, &DigitBox::keyTyped, this, &frmFiltroSUMAS::switchOn);
    grid->addWidget(low, 1, column);
    grid->addWidget(high, 2, column);
    txtSumaMinima_[static_cast<size_t>(i)] = low;
    txtSumaMaxima_[static_cast<size_t>(i)] = high;
  }
  body()->addLayout(grid);
}

bool frmFiltroSUMAS::storeOnClosing() {
  for (size_t i = 0; i < kSumIntervalCount; ++i) {
    const DigitBox* low = txtSumaMinima_[i];
    const DigitBox* high = txtSumaMaxima_[i];
    // Blank boxes are refused even for an interval meant to be off; such an interval needs 0 in
    // both boxes.
    if (low->isBlank() || high->isBlank()) {
      showError(QStringLiteral("ERROR: No se permiten valores nulos en los intervalos"));
      return false;
    }
    // A 0-0 interval is off and skips the range checks.
    const bool inUse = low->value() != 0 || high->value() != 0;
    if (!inUse) continue;
    // Six numbers of 1..49 add up to at least 21 and at most 279.
    if (k() == 6 && low->value() <= 20) {
      showError(
          QStringLiteral("ERROR: La suma mínima de los intervalos activados(<>0) debe ser mayor que 21"));
      return false;
    }
    if (k() == 6 && high->value() >= 280) {
      showError(
          QStringLiteral("ERROR: La suma máxima de los intervalos activados(<>0) debe ser menor que 279"));
      return false;
    }
    if (high->value() < low->value()) {
      showError(
          QStringLiteral("ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima"));
      return false;
    }
  }
  // Reached only when every interval has passed, so the settings never hold part of an edit.
  for (size_t i = 0; i < kSumIntervalCount; ++i) {
    settings_.sumas[i].minimum = static_cast<int16_t>(txtSumaMinima_[i]->value());
    settings_.sumas[i].maximum = static_cast<int16_t>(txtSumaMaxima_[i]->value());
  }
  return true;
}

}  // namespace brontevaskil
