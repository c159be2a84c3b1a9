// Figures: the pattern of a bet's non-empty classes or runs ("3-2-1"), found from the
// figure text, the non-zero counts written one after the other ("321").
#pragma once

#include <string>
#include <string_view>

namespace brontevaskil {

enum class FigureTable {
  DecadesAndRuns,  // figures of FigurasDecenas and FigurasSeguidos (1..11)
  Endings,         // figures of FigurasTerminaciones (1..10)
};

// The figure number of the text in `table`, or 0 when the text names none.
int ClassifyFigure(std::string_view text, FigureTable table);

// The figure text of `counts`: zero counts dropped, the others as decimal text, joined.
std::string FigureText(const int* counts, int size);

}  // namespace brontevaskil
