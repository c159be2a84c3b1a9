// Moving bets between the two codings of a table: positions in the base's number list
// (index-coded) and the numbers themselves (number-coded).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/bet_table.h"

namespace brontevaskil {

// Replaces every number of bets 1..count of `numbers` (number-coded) by its position 1..V in
// `numberList`. Returns false, with `error` set and `out` empty, when a number is not in the
// list or the copy does not fit in memory.
bool IndexCodeTable(const BetTable& numbers, int32_t count, const std::vector<uint8_t>& numberList,
                    BetTable& out, std::string& error);

// Replaces every position of bets 1..count of `indexed` by its number. Returns false, with
// `error` set and `out` empty, when a position is outside 1..V or the copy does not fit.
bool DecodeTable(const BetTable& indexed, int32_t count, const std::vector<uint8_t>& numberList,
                 BetTable& out, std::string& error);

// Copies the bets whose mark is clear, in table order, into `out` (same coding and width).
// `marks` holds one entry per bet 1..count.
bool CopySurvivors(const BetTable& table, int32_t count, const std::vector<uint8_t>& marks, int32_t survivors,
                   BetTable& out, std::string& error);

}  // namespace brontevaskil
