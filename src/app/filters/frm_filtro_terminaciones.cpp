/*
 * Edits the ending-digit filter: ten rows counting the numbers that end in each digit, a minimum
 * and maximum for the sum of the endings, and the ending figures. The count pickers write at once.
 * The two sum boxes and the figures reach settings_.terminaciones only in storeOnClosing, after
 * the sum checks pass, so a refused close changes neither.
 */
#include "app/filters/frm_filtro_terminaciones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/common/digit_box.h"
#include "app/filters/figure_panel.h"

namespace brontevaskil {

frmFiltroTERMINACIONES::frmFiltroTERMINACIONES(FilterSettings& settings, const FilterWindowInputs& inputs,
                                               FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::TERMINACIONES, QStringLiteral("frmFiltroTERMINACIONES"), settings, inputs,
                   services, parent) {
  TerminacionesSettings& s = settings_.terminaciones;
  std::vector<CountRow> rows;
  // Row d binds TerminadosEn[d] to a 0..k() picker, and its names carry d, for example
  // "txtAciertos_3".
  for (int d = 0; d <= 9; ++d) {
    const QString index = QString::number(d);
    rows.push_back({QStringLiteral("Terminados en %1 :").arg(d), QStringLiteral("lblTitTerminados_") + index,
                    QStringLiteral("txtAciertos_") + index, QStringLiteral("cmdModificar_") + index,
                    &s.TerminadosEn[static_cast<size_t>(d)]});
  }
  auto* left = new QVBoxLayout;
  left->addWidget(countRows(rows, 0, k()));

  auto* sum = new QHBoxLayout;
  sum->addWidget(FilterLabel(QStringLiteral("Suma de Terminaciones :"), this));
  txtSumaTerminacionesMinimo_ = new DigitBox(QStringLiteral("txtSumaTerminacionesMinimo"), 2, this);
  // The tooltip bets mark the extremes for six numbers: endings 0,1,0,0,0,1 add up to 2, and
  // 9,9,9,9,8,9 add up to 53.
  txtSumaTerminacionesMinimo_->setToolTip(QStringLiteral("Mínimo valor permitido 2(10,11,20,30,40,41)"));
  txtSumaTerminacionesMaximo_ = new DigitBox(QStringLiteral("txtSumaTerminacionesMaximo"), 2, this);
  txtSumaTerminacionesMaximo_->setToolTip(QStringLiteral("Máximo valor permitido 53(09,19,29,39,48,49)"));
  txtSumaTerminacionesMinimo_->setValue(s.SumaTerminacionesMinima);
  txtSumaTerminacionesMaximo_->setValue(s.SumaTerminacionesMaxima);
  for (DigitBox* box : {txtSumaTerminacionesMinimo_, txtSumaTerminacionesMaximo_}) {
    connect(box, &DigitBox::keyTyped, this, &frmFiltroTERMINACIONES::switchOn);
    sum->addWidget(box);
  }
  sum->addStretch(1);
  left->addLayout(sum);

  auto* row = new QHBoxLayout;
  row->addLayout(left, 1);
  figures_ = new FigurePanel(kEndingFigureCaptions, this);
  figures_->load(s.FigurasTerminaciones.flags);
  // Figures apply only to six-number bets; for any other k(), the panel is cleared and hidden.
  if (k() != 6) figures_->clearAndHide();
  connect(figures_, &FigurePanel::clicked, this, &frmFiltroTERMINACIONES::switchOn);
  row->addWidget(figures_, 0, Qt::AlignTop);
  body()->addLayout(row);
}

bool frmFiltroTERMINACIONES::storeOnClosing() {
  // Each blank box gets its own message, and the minimum is checked first.
  if (txtSumaTerminacionesMinimo_->isBlank()) {
    showError(QStringLiteral("ERROR: el valor de la suma de terminaciones mínima esta en blanco"));
    return false;
  }
  if (txtSumaTerminacionesMaximo_->isBlank()) {
    showError(QStringLiteral("ERROR: el valor de la suma de terminaciones máxima esta en blanco"));
    return false;
  }
  // Equal values pass, so a single sum such as 25 to 25 is allowed.
  if (txtSumaTerminacionesMaximo_->value() < txtSumaTerminacionesMinimo_->value()) {
    showError(QStringLiteral("ERROR: la suma de terminaciones máxima debe ser mayor que la mínima"));
    return false;
  }
  TerminacionesSettings& s = settings_.terminaciones;
  // The figures are written together with the sums, and only after all three checks have passed.
  figures_->store(s.FigurasTerminaciones.flags);
  s.SumaTerminacionesMinima = static_cast<uint8_t>(txtSumaTerminacionesMinimo_->value());
  s.SumaTerminacionesMaxima = static_cast<uint8_t>(txtSumaTerminacionesMaximo_->value());
  return true;
}

}  // namespace brontevaskil
