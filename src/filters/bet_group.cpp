/*
 * A bet group's hit ranges and numbers are edited here without any file. ResetBetGroup empties the
 * group but keeps each slot's numbers. SetGroupBetHits checks its arguments, then writes one
 * clamped hit range over a run of loaded bets and switches the filter on. ParseGroupBet reads six
 * fixed-width pairs through ParsePair.
 */
#include "filters/bet_group.h"

#include <algorithm>

namespace brontevaskil {

namespace {

inline constexpr const char* kNoFileLoaded = "No hay ningún fichero cargado";

// A pair of characters: one or two digits, blanks around them allowed.
bool ParsePair(char a, char b, uint8_t& value) {
  // Blanks are skipped anywhere in the pair: " 7", "7 " and "07" all read 7, "12" reads 12, and "
  // " is refused.
  int v = 0;
  int digits = 0;
  for (char c : {a, b}) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

void ResetBetGroup(BetGroup& group) {
  group.nombreFicheroGRUPOSdeAPUESTAS.clear();
  group.betCount = 0;
  group.aciertosMinimoGRUPOSdeAPUESTAS = 0;
  group.aciertosMaximoGRUPOSdeAPUESTAS = 0;
  for (GroupBet& bet : group.bets) {
    bet.minimumHits = 0;
    bet.maximumHits = 6;
  }
}

std::optional<Message> SetGroupBetHits(FilterSettings& settings, int groupNumber, int32_t first, int32_t last,
                                       int minimumHits, int maximumHits) {
  if (groupNumber < 1 || groupNumber > kBetGroupCount)
    return Message::fixed(MessageIcon::Warning, kNoFileLoaded);
  BetGroup& group = settings.gruposDeApuestas[groupNumber - 1];
  // Clamping keeps a betCount larger than the slot array from indexing past it, and a negative
  // count reads as no bets loaded.
  const int32_t loaded = std::clamp<int32_t>(group.betCount, 0, static_cast<int32_t>(group.bets.size()));
  if (loaded == 0) return Message::fixed(MessageIcon::Warning, kNoFileLoaded);
  if (maximumHits < minimumHits) {
    return Message::fixed(MessageIcon::Error,
                          "ERROR: El número de aciertos mínimo de la Apuesta ha de ser menor que el máximo");
  }
  if (last < first) {
    return Message::fixed(MessageIcon::Error,
                          "ERROR: El número mínimo de Apuestas a modificar no puede ser mayor que el máximo");
  }
  // The run is cut to the loaded bets. With 120 loaded, first −3 and last 500 write bets 1..120.
  // With first 200, nothing is written, yet the filter is still switched on and no message is
  // returned.
  first = std::max<int32_t>(first, 1);
  last = std::min(last, loaded);
  // Each bound is clamped on its own, so a request of 8..9 hits becomes 6..6.
  const auto low = static_cast<uint8_t>(std::clamp(minimumHits, 0, 6));
  const auto high = static_cast<uint8_t>(std::clamp(maximumHits, 0, 6));
  for (int32_t i = first; i <= last; ++i) {
    group.bets[i - 1].minimumHits = low;
    group.bets[i - 1].maximumHits = high;
  }
  SetEnabled(settings, FilterId::GRUPOSDEAPUESTAS, true);
  return std::nullopt;
}

bool ParseGroupBet(std::string_view text, std::array<uint8_t, 6>& numbers) {
  for (int p = 0; p < 6; ++p) {
    // Pair p sits at characters 2p and 2p + 1, and characters past the end read as blanks.
    // "0102030405" leaves the sixth pair blank and fails. On failure, the pairs already read have
    // been written into numbers.
    const size_t at = static_cast<size_t>(2 * p);
    const char a = at < text.size() ? text[at] : ' ';
    const char b = at + 1 < text.size() ? text[at + 1] : ' ';
    if (!ParsePair(a, b, numbers[p])) return false;
  }
  return true;
}

}  // namespace brontevaskil
