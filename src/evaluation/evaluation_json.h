// The evaluation results as JSON for the command-line tool: plain ASCII, no blanks, keys in a
// fixed order so that outputs can be compared as text.
#pragma once

#include <string>

#include "evaluation/analysis.h"
#include "evaluation/game_odds.h"
#include "evaluation/guarantee_table.h"
#include "evaluation/prize_table.h"
#include "evaluation/scrutiny.h"

namespace brontevaskil {

// {"total":n,"rows":[{"index":r,"count":n,"percent":p,"cells":[{"column":c,"min":a,"max":b},...]},...]}
// with a row for every index r >= 6-K (6 first) and the cells of rows whose count is at
// least 1 (columns r down to 6-K).
std::string GuaranteesJson(const GuaranteeTable& table);
// {"bets":n,"hits":{"0":n,...,"K":n},"fivePlusC":n,"reintegros":n,"categories":[{"name":"6","bets":n},...]};
// a 5+C bet is also in "hits" "5"; "categories" are the prize categories of `shape` in the
// order of PrizeCategoryNames, each bet in one of them ("5+2", "5+1", "5" ... with stars).
std::string ScrutinyJson(const ScrutinyCounts& counts, int k, const PrizeShape& shape);
// {"numbers":{"1":n,...}} for the numbers with a count above 0.
std::string AnalysisJson(const AnalysisCounts& counts);
// {"draws":n,"bets":n,"categories":{"6":{"pBest":"a/b","pAny":"a/b","expectedBets":x},"5+C":...},
//  "pAnyPrize":"a/b","returnPerEuro":x,"deviationPerEuro":x}: the fractions exact, in lowest
// terms, the categories in the order of PrizeCategoryNames.
std::string GameOddsJson(const GameOdds& odds);

}  // namespace brontevaskil
