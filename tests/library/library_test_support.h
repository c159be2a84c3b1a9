// Small library entries built in the tests, and a folder to keep them in.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "library/system_entry.h"

namespace brontevaskil::testing {

// Every K-subset of 1..v, in lexicographic order, one after another.
inline std::vector<uint8_t> AllSubsets(int v, int k) {
  std::vector<uint8_t> out;
  std::vector<int> pick(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) pick[static_cast<size_t>(i)] = i + 1;
  while (true) {
    for (int n : pick) out.push_back(static_cast<uint8_t>(n));
    int i = k - 1;
    while (i >= 0 && pick[static_cast<size_t>(i)] == v - k + i + 1) --i;
    if (i < 0) break;
    ++pick[static_cast<size_t>(i)];
    for (int j = i + 1; j < k; ++j) pick[static_cast<size_t>(j)] = pick[static_cast<size_t>(j - 1)] + 1;
  }
  return out;
}

// A system of `bets` (numbers 1..v) for draws of K with `match` in common.
inline SystemEntry Entry(int v, int k, int match, std::vector<uint8_t> bets) {
  SystemEntry e;
  e.v = v;
  e.k = k;
  e.draw = k;
  e.match = match;
  e.count = static_cast<int32_t>(bets.size() / static_cast<size_t>(k));
  e.bets = std::move(bets);
  e.name = SystemEntryName(v, k, k, match);
  e.command = QStringLiteral("prueba");
  e.seed = 3;
  return e;
}

}  // namespace brontevaskil::testing
