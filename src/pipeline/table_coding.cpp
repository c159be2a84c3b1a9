#include "pipeline/table_coding.h"

#include <array>
#include <cstring>

namespace brontevaskil {

namespace {

// Translates every byte through a 256-entry table; entry 0 means "no translation".
bool Translate(const BetTable& in, int32_t count, const std::array<uint8_t, 256>& map, BetCoding coding,
               BetTable& out, std::string& error, const char* what) {
  out = BetTable(in.width(), coding);
  if (count <= 0) return true;
  if (!out.allocate(count, in.width(), &error)) return false;
  const uint8_t* src = in.data();
  uint8_t* dst = out.data();
  const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(in.width());
  uint8_t missing = 0;
  for (size_t i = 0; i < bytes; ++i) {
    const uint8_t v = map[src[i]];
    dst[i] = v;
    missing |= static_cast<uint8_t>(v == 0);
  }
  if (missing) {
    out.clear();
    error = what;
    return false;
  }
  return true;
}

}  // namespace

bool IndexCodeTable(const BetTable& numbers, int32_t count, const std::vector<uint8_t>& numberList,
                    BetTable& out, std::string& error) {
  std::array<uint8_t, 256> position{};
  // the first position holding a number wins
  for (size_t p = numberList.size(); p-- > 0;) position[numberList[p]] = static_cast<uint8_t>(p + 1);
  position[0] = 0;
  return Translate(numbers, count, position, BetCoding::Index, out, error,
                   "Las apuestas importadas tienen números que no están en la base");
}

bool DecodeTable(const BetTable& indexed, int32_t count, const std::vector<uint8_t>& numberList,
                 BetTable& out, std::string& error) {
  std::array<uint8_t, 256> number{};
  for (size_t p = 0; p < numberList.size() && p < 255; ++p) number[p + 1] = numberList[p];
  return Translate(indexed, count, number, BetCoding::Number, out, error,
                   "La tabla tiene posiciones fuera de la lista de números");
}

bool CopySurvivors(const BetTable& table, int32_t count, const std::vector<uint8_t>& marks, int32_t survivors,
                   BetTable& out, std::string& error) {
  out = BetTable(table.width(), table.coding());
  if (survivors <= 0) return true;
  if (!out.allocate(survivors, table.width(), &error)) return false;
  const size_t width = static_cast<size_t>(table.width());
  const uint8_t* src = table.data();
  uint8_t* dst = out.data();
  int32_t written = 0;
  for (int32_t b = 0; b < count && written < survivors; ++b, src += width) {
    if (marks[static_cast<size_t>(b)] != 0) continue;
    std::memcpy(dst, src, width);
    dst += width;
    ++written;
  }
  out.truncate(written);
  return true;
}

}  // namespace brontevaskil
