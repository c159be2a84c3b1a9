/*
 * Turns a GuaranteeTable into the strings of the guarantees grid, its copyable summary and its
 * tabulated report. BuildGuaranteeView fills a GuaranteeView once, and GuaranteeSummary and
 * GuaranteeReportText read only that view, so the view must be built first with the intended
 * topVisibleRow. Rows run from index 6 down to LowestIndex(k). A row with no draws keeps its count
 * and percentage labels but leaves its cells empty, and the later texts test that emptiness. The
 * remaining functions build window titles, selector entries and catalog messages.
 */
#include "evaluation/guarantee_texts.h"

#include <algorithm>

#include "evaluation/text_format.h"

namespace brontevaskil {

namespace {

// The lowest row and column index that holds data for k. For k = 6 it is 0, and for k = 4 it is 2,
// so only indexes 2..6 are filled.
int LowestIndex(int k) {
  return std::max(0, 6 - k);
}

}  // namespace

std::string GuaranteeColumnHeader(int k) {
  std::string text = " ";
  // One column per category from k down to max(k-6, 0). For k = 4 this gives "de 04" down to "de
  // 00", five columns.
  for (int c = k; c >= std::max(k - 6, 0); --c) text += "de " + TwoDigits(c) + "   ";
  return text;
}

std::string GuaranteePercentLabel(double percent, int category, int outOf,
                                  const std::string& decimalSeparator) {
  return Percent000(percent, decimalSeparator) + "% " + PlainNumber(category) + " si " + PlainNumber(outOf);
}

int TopVisibleRow(bool hitsMode, int level) {
  // Only levels 1..5 in hits mode narrow the grid. Level 0 ("Todas"), level 6 and any out-of-range
  // level show every row from 6. For example, hits mode at level 3 returns 3, so rows 0..3 are
  // visible.
  if (!hitsMode || level < 1 || level >= 6) return 6;
  return level;
}

GuaranteeView BuildGuaranteeView(const GuaranteeTable& table, int outOf, int topVisibleRow,
                                 const std::string& decimalSeparator) {
  GuaranteeView view;
  view.k = table.k;
  view.topVisibleRow = topVisibleRow;
  // Labels are filled for hidden rows too; visibility is applied later through rowVisible.
  for (int r = 6; r >= LowestIndex(table.k); --r) {
    const GuaranteeRow& row = table.rows[r];
    view.countLabels[r] = PlainNumber(row.count);
    view.percentLabels[r] = GuaranteePercentLabel(row.cumulativePercent, GuaranteeTable::Category(r, table.k),
                                                  outOf, decimalSeparator);
    // A row with count 0 leaves its cell texts empty, and both the summary and the report skip
    // cells by that emptiness.
    if (row.count < 1) continue;
    // Only cells with c <= r are filled, so row r holds columns r down to the lowest index.
    for (int c = r; c >= LowestIndex(table.k); --c) {
      view.cellMinima[r][c] = PlainNumber(row.cells[c].minimum);
      view.cellMaxima[r][c] = PlainNumber(row.cells[c].maximum);
      view.cellLabels[r][c] = view.cellMinima[r][c] + "-" + view.cellMaxima[r][c];
    }
  }
  return view;
}

std::string GuaranteeSummary(const GuaranteeView& view) {
  std::string text;
  for (int r = 6; r >= LowestIndex(view.k); --r) {
    // Hidden rows and rows below LowestIndex, whose labels were never set, are skipped.
    if (!view.rowVisible(r) || view.percentLabels[r].empty()) continue;
    text += view.percentLabels[r];
    // A row without draws prints only its percentage. Otherwise the diagonal cell comes first,
    // then the lower columns.
    if (!view.cellLabels[r][r].empty()) {
      text += "  " + view.cellLabels[r][r] + " de " + PlainNumber(GuaranteeTable::Category(r, view.k));
      for (int c = r - 1; c >= LowestIndex(view.k); --c)
        text += ", " + view.cellLabels[r][c] + " de " + PlainNumber(GuaranteeTable::Category(c, view.k));
    }
    text += kCrLf;
  }
  return text;
}

std::string PadField(const std::string& text, int width, char side) {
  const int length = CharacterCount(text);
  // Text wider than the field is blanked rather than cut, so the columns stay aligned. Width is
  // measured with CharacterCount, and a negative width gives an empty string.
  if (text.empty() || length > width) return std::string(std::max(width, 0), ' ');
  const std::string blanks(width - length, ' ');
  // 'I' right-aligns. Any other side character, 'D' included, left-aligns.
  return side == 'I' ? blanks + text : text + blanks;
}

std::string GuaranteeReportFileName(int topVisibleRow) {
  return "BRONTEVASKIL_GARANTIAS_si" + PlainNumber(topVisibleRow) + ".txt";
}

std::string GuaranteeReportText(const GuaranteeView& view) {
  const std::string title = "DESGLOSE POR CATEGORIAS DE PREMIOS";
  std::string text = title + kCrLf + std::string(title.size(), '-') + kCrLf;
  text += "Apuestas  Porcentajes           ";
  for (int c = view.k; c >= std::max(view.k - 6, 0); --c) {
    if (c != view.k) text += std::string(8, ' ');
    text += "de " + TwoDigits(c);
  }
  text += kCrLf;
  for (int r = 6; r >= 0; --r) {
    if (!view.rowVisible(r)) continue;
    text += PadField(view.countLabels[r], 10, 'D') + PadField(view.percentLabels[r], 17, 'D');
    // Each cell is 6 + 1 + 6 = 13 characters, so the indent puts row r under its column r. For
    // example, row 4 is indented 26 blanks, past columns 6 and 5.
    text += std::string(13 * (6 - r), ' ');
    for (int c = 6; c >= 0; --c) {
      if (view.cellLabels[r][c].empty()) continue;
      text += PadField(view.cellMinima[r][c], 6, 'I') + "-" + PadField(view.cellMaxima[r][c], 6, 'D');
    }
    text += kCrLf;
  }
  text += kCrLf;  // the closing empty line
  return text;
}

std::string GuaranteeBasisTitle(int option, std::optional<int64_t> count,
                                const std::string& thousandsSeparator) {
  static const char* const kTitles[] = {"Garantías sobre el SISTEMA TOTAL",
                                        "Garantías sobre el SISTEMA IMPORTADO",
                                        "Garantías sobre el SISTEMA CONDICIONADO"};
  // Options 0, 1 and 2 select the total, imported and conditioned titles. Any other option gives
  // an empty title.
  if (option < 0 || option > 2) return {};
  std::string text = kTitles[option];
  if (count) text += " (" + GroupedNumber(*count, thousandsSeparator) + " Apuestas)";
  return text;
}

std::vector<std::string> HitsLevelEntries(int k) {
  std::vector<std::string> entries{"Todas"};
  // The entry index equals the level: 0 is "Todas" and m is "si m Aciertos", matching the level
  // argument of TopVisibleRow.
  for (int m = 1; m <= k; ++m) entries.push_back("si " + PlainNumber(m) + " Aciertos");
  return entries;
}

std::string CurrentBetsTitle(int64_t bets, const std::string& thousandsSeparator) {
  std::string text = " ";
  text += GroupedNumber(bets, thousandsSeparator);
  return text;
}

Message NoBetsMessage() {
  return Message::catalog(MessageIcon::Error, "FPRINCIPAL0004", "ERROR: No hay apuestas generadas");
}

Message NoGuaranteesCalculatedMessage() {
  return Message::catalog(MessageIcon::Error, "FPRINCIPAL0033",
                          "ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES");
}

}  // namespace brontevaskil
