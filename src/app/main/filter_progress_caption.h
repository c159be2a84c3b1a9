// The wait panel's caption while a filter runs: the run reports which filter, the window says
// it in words.
#pragma once

#include <QString>

namespace brontevaskil {

// "Filtrando ... Bajos y Altos" for the first filter (a FilterId value, 1..12); empty for
// any other value.
QString FilterProgressCaption(int filter);

}  // namespace brontevaskil
