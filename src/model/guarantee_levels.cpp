/*
 * Builds the guarantee-level texts for a K, with at most five levels because the suffix table has
 * five entries.
 */
#include "model/guarantee_levels.h"

#include <algorithm>

namespace brontevaskil {

namespace {
constexpr const char* kSuffixes[] = {" (n)", " (n-1)", " (n-2)", " (n-3)", " (n-4)"};
constexpr int kLevels = 5;
}  // namespace

int GuaranteeLevelCount(int k) {
  // A K below 1 offers no levels, so every text is empty and the item list is empty.
  if (k < 1) return 0;
  return std::min(k, kLevels);
}

std::string GuaranteeLevelText(int k, GuaranteeLevel level) {
  if (level < 0 || level >= GuaranteeLevelCount(k)) return {};
  // For K = 6 and level 1 this gives "5 (n-1)". The bounds check above keeps the suffix index
  // within 0..4.
  return std::to_string(k - level) + kSuffixes[level];
}

std::vector<std::string> GuaranteeLevelItems(int k) {
  std::vector<std::string> items;
  for (int level = 0; level < GuaranteeLevelCount(k); ++level)
    items.push_back(GuaranteeLevelText(k, static_cast<GuaranteeLevel>(level)));
  return items;
}

}  // namespace brontevaskil
