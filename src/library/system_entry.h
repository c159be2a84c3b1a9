// One system of the built-in library: bets of K numbers out of 1..V such that every draw of
// `draw` numbers out of the V shares at least `match` numbers with some bet. A system a player
// plays has draw = K (level n-L: match = K − L); the pieces of the two-part n-3 systems have
// draw 3, match 3 (every three numbers inside a bet) and draw 4, match 3 (every four numbers
// meet a bet in three).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace brontevaskil {

inline constexpr int kLibraryMaxNumbers = 64;  // a bet is a 64-bit mask when checked
inline constexpr int kLibraryMaxK = 12;
inline constexpr int32_t kLibraryMaxBets = 200000;

enum class SystemKind { System, TriplePiece, FourPiece, Other };

struct SystemEntry {
  QString name;  // the file's name without ".txt": how the program names the entry
  int v = 0;
  int k = 0;
  int draw = 0;
  int match = 0;
  int32_t count = 0;
  std::vector<uint8_t> bets;  // count × k numbers 1..v, ascending within a bet
  // The fewest bets published elsewhere for this case, when known (a target, never a source).
  std::optional<int32_t> published;
  // The fewest bets any such system can have (our own bound), when known.
  std::optional<int32_t> lowerBound;
  QString command;  // the command that found it, seed included
  uint64_t seed = 0;

  SystemKind kind() const {
    if (draw == k) return SystemKind::System;
    if (draw == 3 && match == 3) return SystemKind::TriplePiece;
    if (draw == 4 && match == 3) return SystemKind::FourPiece;
    return SystemKind::Other;
  }
  // n-L of a system a player plays (kind System).
  int level() const { return k - match; }
  // How many bets above the published best (none when it is not known).
  std::optional<int32_t> gap() const {
    if (!published) return std::nullopt;
    return count - *published;
  }
  const uint8_t* bet(int32_t b) const { return bets.data() + static_cast<size_t>(b) * k; }
};

// "k6-v20-n2", "k6-triples-v12", "k6-fours-v18": the name an entry's file gets.
QString SystemEntryName(int v, int k, int draw, int match);

}  // namespace brontevaskil
