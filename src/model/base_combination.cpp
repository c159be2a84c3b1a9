/*
 * Derives counts and lists from the mark arrays. Each scan runs by ascending index, so the lists
 * come out sorted. The extras rules depend only on the switch, the origin and the marked extras.
 */
#include "model/base_combination.h"

namespace brontevaskil {

int16_t BaseCombination::markedCount() const {
  int16_t v = 0;
  for (int n = 1; n <= kMaxNumber; ++n) v += marked[n] ? 1 : 0;
  return v;
}

std::vector<uint8_t> BaseCombination::numberList() const {
  std::vector<uint8_t> list;
  for (int n = 1; n <= kMaxNumber; ++n)
    if (marked[n]) list.push_back(static_cast<uint8_t>(n));
  return list;
}

std::vector<uint8_t> BaseCombination::extraList() const {
  std::vector<uint8_t> list;
  for (int e = 0; e <= kMaxExtra; ++e)
    if (markedExtras[e]) list.push_back(static_cast<uint8_t>(e));
  return list;
}

bool BaseCombination::extrasInUse() const {
  return attachExtras && (origin == BaseOrigin::FromFile || !extraList().empty());
}

// Reduces to: ticked, not from a file, and no extra marked.
bool BaseCombination::extrasSwitchedOnButNoneMarked() const {
  return attachExtras && !extrasInUse();
}

void BaseCombination::clearMarks() {
  marked.fill(false);
  markedExtras.fill(false);
}

}  // namespace brontevaskil
