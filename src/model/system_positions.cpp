/*
 * Converts an imported bet table into position-coded bets, replacing each number with its 1-based
 * place in the marked number list. Bets must have width K and strictly ascending numbers, all of
 * them marked; the first breach returns a refusal message and stops the conversion. Duplicate bets
 * are found by comparing their position sets as 128-bit masks. They are kept and only counted, and
 * a warning names the first repeat and the earlier bet it copies.
 */
#include "model/system_positions.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "model/combinatorics.h"

namespace brontevaskil {

namespace {

std::string AtBet(int32_t bet) {
  return " (Apuesta " + std::to_string(bet) + ")";
}

struct MaskHash {
  size_t operator()(Mask128 m) const {
    const auto low = static_cast<uint64_t>(m);
    const auto high = static_cast<uint64_t>(m >> 64);
    return static_cast<size_t>((low * 0x9e3779b97f4a7c15ull) ^ (high + 0x7f4a7c159e3779b9ull));
  }
};

}  // namespace

Message SystemRefusal(const std::string& detail) {
  return Message::catalog(MessageIcon::Error, "FPRINCIPAL0014",
                          "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO")
      .append(" ( " + detail + ")");
}

SystemPositions ToSystemPositions(const BetTable& bets, int k, const std::vector<uint8_t>& numberList) {
  SystemPositions out;
  out.positions = BetTable(k, BetCoding::Index);
  // An empty table passes whatever its width.
  if (bets.count() > 0 && bets.width() != k) {
    out.error = SystemRefusal("Ha elegido K=" + std::to_string(k) + ") y hay apuestas con " +
                              std::to_string(bets.width()) + " números" + AtBet(1));
    return out;
  }
  std::array<uint8_t, 256> positionOf{};  // 0: not marked
  // Only the first 255 marked numbers get a position, because a position must fit in a byte and 0
  // is reserved for unmarked. If a number appears twice in the list, its later position wins.
  for (size_t i = 0; i < numberList.size() && i < 255; ++i)
    positionOf[numberList[i]] = static_cast<uint8_t>(i + 1);
  std::string error;
  if (!out.positions.allocate(bets.count(), k, &error)) {
    out.error = Message::fixed(MessageIcon::Error, error);
    return out;
  }
  std::unordered_map<Mask128, int32_t, MaskHash> first;  // a bet's numbers -> the first bet holding them
  first.reserve(static_cast<size_t>(bets.count()));
  int32_t firstRepeat = 0;
  int32_t repeatOf = 0;
  for (int32_t b = 1; b <= bets.count(); ++b) {
    const uint8_t* bet = bets.bet(b);
    Mask128 mask = 0;
    for (int i = 0; i < k; ++i) {
      // Strict ascent also rules out a number appearing twice in one bet, so every mask gets
      // exactly k bits.
      if (i > 0 && bet[i] <= bet[i - 1]) {
        out.error = SystemRefusal("Apuestas con números no en orden ascendente" + AtBet(b));
        return out;
      }
      const uint8_t p = positionOf[bet[i]];
      if (p == 0) {
        out.error = SystemRefusal("Apuestas con números fuera de los números marcados" + AtBet(b));
        return out;
      }
      out.positions.at(b, i + 1) = p;
      // Because a bet's numbers are distinct and ascending, two bets get the same mask exactly
      // when they hold the same numbers.
      mask |= Mask128{1} << (p - 1);
    }
    // emplace keeps the first bet stored for a mask. A later equal bet fails to insert, and at
    // then points to that first bet.
    const auto [at, inserted] = first.emplace(mask, b);
    if (!inserted) {
      // The post-increment means only the first repeat, found while the count was still 0, is
      // recorded. For example, if bets 3 and 7 are equal, the warning reads "Apuesta 7, igual que
      // la apuesta 3".
      if (out.repeated++ == 0) {
        firstRepeat = b;
        repeatOf = at->second;
      }
    }
  }
  // Repeats do not fail the import: the positions are filled and out.error stays unset.
  if (out.repeated > 0)
    out.warning = Message::fixed(
        MessageIcon::Warning, "AVISO: El sistema tiene " + std::to_string(out.repeated) +
                                  " apuestas repetidas (la primera: Apuesta " + std::to_string(firstRepeat) +
                                  ", igual que la apuesta " + std::to_string(repeatOf) + ")");
  return out;
}

}  // namespace brontevaskil
