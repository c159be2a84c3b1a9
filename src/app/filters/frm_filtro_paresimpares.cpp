/*
 * Seven check boxes, one for each way to split six numbers into evens and odds, write straight
 * into settings_.ParesActivos.flags and switch the filter on, so nothing is left to store on
 * closing.
 */
#include "app/filters/frm_filtro_paresimpares.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brontevaskil {

frmFiltroPARESIMPARES::frmFiltroPARESIMPARES(FilterSettings& settings, const FilterWindowInputs& inputs,
                                             FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::PARESIMPARES, QStringLiteral("frmFiltroPARESIMPARES"), settings, inputs,
                   services, parent) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->addWidget(FilterLabel(QStringLiteral("PARES"), this), 0, 0, Qt::AlignHCenter);
  grid->addWidget(FilterLabel(QStringLiteral("IMPARES"), this), 0, 1, Qt::AlignHCenter);
  // Row e+1 (row 0 holds the headings) shows e evens and 6 - e odds. For example, e = 2 reads "2"
  // and "4", and its box sets flags[2].
  for (int e = 0; e <= 6; ++e) {
    grid->addWidget(FilterLabel(QString::number(e), this), e + 1, 0, Qt::AlignHCenter);
    grid->addWidget(FilterLabel(QString::number(6 - e), this), e + 1, 1, Qt::AlignHCenter);
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chkParesImpares_") + QString::number(e));
    box->setChecked(settings_.ParesActivos.flags[static_cast<size_t>(e)] != 0);
    connect(box, &QCheckBox::clicked, this, [this, e](bool on) {
      settings_.ParesActivos.flags[static_cast<size_t>(e)] = on ? 1 : 0;
      switchOn();
    });
    grid->addWidget(box, e + 1, 2);
    chkParesImpares_[static_cast<size_t>(e)] = box;
  }
  body()->addLayout(grid);
}

}  // namespace brontevaskil
