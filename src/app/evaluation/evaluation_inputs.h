// What the evaluation windows (guarantees, scrutiny, analysis) read from the open base: one
// snapshot the main window fills when it opens one of them. The tables stay owned by the
// main window and must outlive the window that reads them; no window changes them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/evaluation_setup.h"
#include "evaluation/past_draw.h"
#include "model/base_combination.h"
#include "model/bet_table.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

struct EvaluationInputs {
  // K, the highest number, the marked numbers, the game type, the origin and the attach switch.
  BaseCombination base;
  // What counts against a draw (which extras, which categories), as every window takes it.
  EvaluationSetup setup;
  // The base changed after the last "Calcular" (marks, extras, their mode or switch): what
  // was computed then no longer matches what the main window shows.
  bool stale = false;
  // The evaluated system ("Apuestas Reducidas"), number-coded; N is its count.
  const BetTable* reduced = nullptr;
  // The bets imported from a bet file (number-coded); read when the base comes from a file.
  const BetTable* imported = nullptr;
  // What the filters kept (index-coded on the base's number list), and the count the main
  // window shows for it.
  const BetTable* conditioned = nullptr;
  int32_t conditionedCount = 0;
  // One extra number per bet of `reduced` (entry j-1 for bet j); read when base.attachExtras.
  const std::vector<uint8_t>* extras = nullptr;
  // Texts of the main window: the game type as listed ("08: Primitiva con Reintegro"), the
  // notation of the combination, the title of the extras panel and which extras it shows.
  QString gameTypeText;
  QString notationText;
  QString extrasCaption;
  std::array<bool, kMaxExtra + 1> extraShown{};
  // The reduction options, for the reductions of "Apuestas y probabilidades".
  ReductionOptions reductionOptions;
  // Where the reports go; empty for the program's report folder.
  QString reportFolder;
  // The game's past draws from the history, newest first: the scrutiny can take its draw
  // from them. Empty when the history has none (or was not read).
  std::vector<PastDraw> pastDraws;

  int32_t betCount() const { return reduced != nullptr ? reduced->count() : 0; }
};

}  // namespace brontevaskil
