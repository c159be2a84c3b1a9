/*
 * Sets the required count of one homologous class with a 1..6 picker, and lists the nine classes
 * built by HomologousClassLine as a fixed reference.
 */
#include "app/filters/frm_filtro_homologos.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace brontevaskil {

QString HomologousClassLine(int c) {
  static constexpr const char* kNames[] = {"uno",  "dos",   "tres", "cuatro", "cinco",
                                           "seis", "siete", "ocho", "nueve"};
  // The negative field width pads the name to 6 characters on the right, so the numbers on every
  // line start in the same column under the fixed-width font.
  QString line = QStringLiteral("Del %1 :").arg(QLatin1String(kNames[c - 1]), -6);
  // Steps by 9 from c. For c = 2 and a kPositionHighest of 49, this appends 02 11 20 29 38 47,
  // each zero-padded to two digits.
  for (int n = c; n <= kPositionHighest; n += 9)
    line += QStringLiteral("  %1").arg(n, 2, 10, QLatin1Char('0'));
  return line;
}

frmFiltroHOMOLOGOS::frmFiltroHOMOLOGOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                                       FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::HOMOLOGOS, QStringLiteral("frmFiltroHOMOLOGOS"), settings, inputs, services,
                   parent) {
  // A class count of 0 says nothing about a bet: the picker offers 1..6.
  body()->addWidget(countRows({{QStringLiteral("Nº : "),
                                {},
                                QStringLiteral("txtAciertos"),
                                QStringLiteral("cmdModificar"),
                                &settings_.HomologosAcertados}},
                              1, 6));
  auto* classes = new QGroupBox(QStringLiteral("GRUPOS DE HOMOLOGOS"), this);
  auto* lines = new QVBoxLayout(classes);
  for (int c = 1; c <= 9; ++c) {
    auto* label = new QLabel(HomologousClassLine(c), classes);
    label->setFont(FixedWidthFont(this));
    lines->addWidget(label);
  }
  body()->addWidget(classes);
}

}  // namespace brontevaskil
