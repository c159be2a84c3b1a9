/*
 * A figure number is found from the text of non-zero counts, using the text's length and which
 * digits it holds. FigureText builds that text from a count array, and ClassifyFigure picks the
 * decades-and-runs table or the endings table.
 */
#include "filters/figure.h"

namespace brontevaskil {

namespace {

bool Contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

// The length is the number of non-empty classes. "321" has no 4 but has a 3, so it is figure 6.
// "2211" has no 3, so it is figure 9.
int ClassifyDecadesAndRuns(std::string_view t) {
  switch (t.size()) {
    case 1:
      return Contains(t, '6') ? 1 : 0;
    case 2:
      return Contains(t, '5') ? 2 : Contains(t, '4') ? 3 : 5;
    case 3:
      return Contains(t, '4') ? 4 : Contains(t, '3') ? 6 : 8;
    case 4:
      return Contains(t, '3') ? 7 : 9;
    case 5:
      return 10;
    case 6:
      return 11;
    default:
      return 0;
  }
}

int ClassifyEndings(std::string_view t) {
  switch (t.size()) {
    case 2:
      // In the endings table, a two-class text holding a 5 and no 4 is figure 1, and one with
      // neither is figure 4: "51" gives 1, "33" gives 4.
      return Contains(t, '4') ? 2 : !Contains(t, '5') ? 4 : 1;
    case 3:
      return Contains(t, '4') ? 3 : Contains(t, '3') ? 5 : 7;
    case 4:
      return Contains(t, '3') ? 6 : 8;
    case 5:
      return 9;
    case 6:
      return 10;
    default:
      return 0;
  }
}

}  // namespace

int ClassifyFigure(std::string_view text, FigureTable table) {
  return table == FigureTable::DecadesAndRuns ? ClassifyDecadesAndRuns(text) : ClassifyEndings(text);
}

std::string FigureText(const int* counts, int size) {
  std::string text;
  for (int i = 0; i < size; ++i)
    if (counts[i] != 0) text += std::to_string(counts[i]);
  return text;
}

}  // namespace brontevaskil
