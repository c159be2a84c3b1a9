/*
 * Builds the window for the low/high split: two rows of count-list boxes, one bound to the low set
 * and one to the high set, each accepting counts from 0 to K. The class adds no closing check, so
 * the base class's default lets every close through and what the boxes edit is what gets kept.
 */
#include "app/filters/frm_filtro_altosbajos.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brontevaskil {

frmFiltroALTOSBAJOS::frmFiltroALTOSBAJOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                                         FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::ALTOSBAJOS, QStringLiteral("frmFiltroALTOSBAJOS"), settings, inputs, services,
                   parent) {
  // The captions are fixed text and do not depend on inputs.highestNumber.
  AltosBajosSettings& s = settings_.altosBajos;
  // An empty captionName leaves the caption label without an objectName. With K = 6, each box
  // accepts the counts 0 through 6.
  body()->addWidget(countRows({{QStringLiteral("01 al 24 : "),
                                {},
                                QStringLiteral("txtAciertos0124"),
                                QStringLiteral("cmdModificar0124"),
                                &s.Bajos},
                               {QStringLiteral("25 al 49 : "),
                                {},
                                QStringLiteral("txtAciertos2549"),
                                QStringLiteral("cmdModificar2549"),
                                &s.Altos}},
                              0, k()));
}

}  // namespace brontevaskil
