/*
 * Sets the longest-run length with a count picker that writes at once, and shows example bets with
 * their run lengths. The run figures live in a FigurePanel, and storeOnClosing is the only place
 * that copies its flags back into settings_.seguidos.
 */
#include "app/filters/frm_filtro_seguidos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/filters/figure_panel.h"

namespace brontevaskil {

frmFiltroSEGUIDOS::frmFiltroSEGUIDOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                                     FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::SEGUIDOS, QStringLiteral("frmFiltroSEGUIDOS"), settings, inputs, services,
                   parent) {
  auto* left = new QVBoxLayout;
  // A run has at least one number: the picker starts at 1.
  left->addWidget(countRows({{QStringLiteral("Nº : "),
                              {},
                              QStringLiteral("txtNumero"),
                              QStringLiteral("cmdModificar"),
                              &settings_.seguidos.NumerosSeguidos}},
                            1, k()));
  // Shown in a fixed-width font so the numbers line up. Each line ends with its bet's longest run;
  // for example, 01 02 03 07 09 11 has the run 01 02 03, giving 3.
  static constexpr const char* kExamples[] = {"01 03 05 07 09 11->1", "01 02 05 07 09 11->2",
                                              "01 02 03 07 09 11->3", "01 02 03 04 09 11->4",
                                              "01 02 03 04 05 11->5", "01 02 03 04 05 06->6"};
  for (const char* example : kExamples) {
    auto* label = new QLabel(QLatin1String(example), this);
    label->setFont(FixedWidthFont(this));
    left->addWidget(label);
  }
  left->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addLayout(left, 1);
  figures_ = new FigurePanel(kDecadeRunFigureCaptions, this);
  figures_->load(settings_.seguidos.FigurasSeguidos.flags);
  // The figures apply only to six-number bets. For any other k(), the panel is cleared and hidden
  // before storeOnClosing can copy its flags back.
  if (k() != 6) figures_->clearAndHide();
  connect(figures_, &FigurePanel::clicked, this, &frmFiltroSEGUIDOS::switchOn);
  row->addWidget(figures_);
  body()->addLayout(row);
}

// Never refuses to close. A figure click only switches the filter on, so this is where the figures
// reach settings_.
bool frmFiltroSEGUIDOS::storeOnClosing() {
  figures_->store(settings_.seguidos.FigurasSeguidos.flags);
  return true;
}

}  // namespace brontevaskil
