// The texts of the guarantees window and its tabulated report, as pure functions of a
// GuaranteeTable: what each label of the grid shows, the copyable summary and the report.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/guarantee_table.h"
#include "model/message.h"

namespace brontevaskil {

inline constexpr const char* kGuaranteesStoppedText = "Proceso de cálculo de porcentajes/garantías detenido";

// What the grid shows for one table: row r's count label (lblApu r), percentage label
// (lblPor r) and cells (lblde r_c, with their minimum and maximum texts). Empty texts for
// rows and cells that show nothing.
struct GuaranteeView {
  int k = 6;
  int topVisibleRow = 6;  // rows above it are hidden (hits levels)
  std::array<std::string, kGuaranteeIndexes> countLabels;
  std::array<std::string, kGuaranteeIndexes> percentLabels;
  std::array<std::array<std::string, kGuaranteeIndexes>, kGuaranteeIndexes> cellLabels;
  std::array<std::array<std::string, kGuaranteeIndexes>, kGuaranteeIndexes> cellMinima;
  std::array<std::array<std::string, kGuaranteeIndexes>, kGuaranteeIndexes> cellMaxima;

  bool rowVisible(int r) const { return r <= topVisibleRow; }
};

// lblDe: " " then "de " + two-digit category + three blanks, for K down to max(K-6, 0).
std::string GuaranteeColumnHeader(int k);
// "014.286% 6 si 6": the cumulative percentage, the row's category and K (or the level m).
std::string GuaranteePercentLabel(double percent, int category, int outOf,
                                  const std::string& decimalSeparator);
// The index of the topmost visible row: the level in hits mode (1..5), otherwise 6.
// `level` 0 stands for "Todas".
int TopVisibleRow(bool hitsMode, int level);
// The grid's texts for `table`; `outOf` is K, or the level m in hits mode.
GuaranteeView BuildGuaranteeView(const GuaranteeTable& table, int outOf, int topVisibleRow,
                                 const std::string& decimalSeparator);
// txtResumen: one line per existing visible row, each ended by CR LF.
std::string GuaranteeSummary(const GuaranteeView& view);

// Blanks when the text is empty or wider than `width`; otherwise side 'D' pads on the
// right (text first) and 'I' on the left.
std::string PadField(const std::string& text, int width, char side);
// "BRONTEVASKIL_GARANTIAS_si" + top visible row + ".txt".
std::string GuaranteeReportFileName(int topVisibleRow);
// The whole tabulated report, CR LF line ends and the closing empty line included.
std::string GuaranteeReportText(const GuaranteeView& view);

// Window titles: the basis option's title with " (" + grouped count + " Apuestas)" when a
// count is given; the level selector's entries; lblTituloApuestas.
std::string GuaranteeBasisTitle(int option, std::optional<int64_t> count,
                                const std::string& thousandsSeparator);
std::vector<std::string> HitsLevelEntries(int k);
std::string CurrentBetsTitle(int64_t bets, const std::string& thousandsSeparator);

Message NoBetsMessage();
Message NoGuaranteesCalculatedMessage();

}  // namespace brontevaskil
