/*
 * Builds the decade filter window: five count-list rows, one per decade, placed beside a panel of
 * decade figures. The figure flags are loaded from the settings when the window opens and written
 * back only in storeOnClosing. That method never refuses, so closing always succeeds. Clicking a
 * figure switches the filter on, just as editing a box does.
 */
#include "app/filters/frm_filtro_decenas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/filters/figure_panel.h"

namespace brontevaskil {

frmFiltroDECENAS::frmFiltroDECENAS(FilterSettings& settings, const FilterWindowInputs& inputs,
                                   FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::DECENAS, QStringLiteral("frmFiltroDECENAS"), settings, inputs, services,
                   parent) {
  // Each four-character name gives the caption from its first and last two characters, so "1019"
  // gives "del 10 al 19 : ". It also gives the object names "txtAciertos1019" and
  // "cmdModificar1019".
  static constexpr const char* kDecades[] = {"0109", "1019", "2029", "3039", "4049"};
  std::vector<CountRow> rows;
  for (int d = 0; d < 5; ++d) {
    const QString name = QLatin1String(kDecades[d]);
    const QString caption = QStringLiteral("del %1 al %2 : ").arg(name.left(2), name.right(2));
    rows.push_back({caption,
                    {},
                    QStringLiteral("txtAciertos") + name,
                    QStringLiteral("cmdModificar") + name,
                    &settings_.decenas.decade(d)});
  }
  auto* row = new QHBoxLayout;
  // Stretch 1 with top alignment lets the count rows take the spare width while the figure panel
  // keeps its own size.
  row->addWidget(countRows(rows, 0, k()), 1, Qt::AlignTop);
  // Only the first ten figure captions are used.
  figures_ = new FigurePanel(std::span(kDecadeRunFigureCaptions).first<10>(), this);
  figures_->load(settings_.decenas.FigurasDecenas.flags);
  // Figures apply only to six-number bets. For any other K the panel is cleared and hidden, so on
  // closing store() writes back what the cleared panel holds rather than the flags that were
  // loaded.
  if (k() != 6) figures_->clearAndHide();
  connect(figures_, &FigurePanel::clicked, this, &frmFiltroDECENAS::switchOn);
  row->addWidget(figures_);
  body()->addLayout(row);
}

bool frmFiltroDECENAS::storeOnClosing() {
  figures_->store(settings_.decenas.FigurasDecenas.flags);
  return true;
}

}  // namespace brontevaskil
