// Mending a system and removing the bets it does not need, checked by brute force over every
// draw: a mended system reaches every draw and keeps its bets; removal keeps every draw the
// system reached, and finds every repeated or dominated bet added to a system that needs all
// of its own.
#include "reduction/repair/repair_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "model/generation.h"
#include "reduction/repair/redundant_bets.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

struct RepairCase {
  const char* name;
  int v;
  int k;
  int level;
  bool filtered;
};

BetTable Draws(int v, int k, bool filtered) {
  BetTable all(k, BetCoding::Index);
  NullProgress quiet;
  GenerateFullSystem(v, k, all, quiet);
  if (!filtered) return all;
  BetTable kept(k, BetCoding::Index);
  for (int32_t d = 1; d <= all.count(); ++d) {
    int sum = 0;
    for (int i = 0; i < k; ++i) sum += all.bet(d)[i];
    if (sum % 3 != 0) kept.append(all.bet(d));
  }
  return kept;
}

int Shared(const uint8_t* a, const uint8_t* b, int k) {
  int n = 0;
  for (int i = 0; i < k; ++i) n += static_cast<int>(std::count(b, b + k, a[i]));
  return n;
}

// For every draw, whether some bet of the tables reaches it.
std::vector<bool> Reached(const BetTable& draws, const std::vector<const BetTable*>& systems, int k,
                          int level) {
  std::vector<bool> reached(static_cast<size_t>(draws.count()), false);
  for (int32_t d = 1; d <= draws.count(); ++d)
    for (const BetTable* s : systems)
      for (int32_t b = 1; b <= s->count() && !reached[static_cast<size_t>(d - 1)]; ++b)
        if (Shared(draws.bet(d), s->bet(b), k) >= k - level) reached[static_cast<size_t>(d - 1)] = true;
  return reached;
}

BetTable RandomBets(int v, int k, int count, std::mt19937& random) {
  BetTable bets(k, BetCoding::Index);
  std::vector<uint8_t> pool;
  for (int p = 1; p <= v; ++p) pool.push_back(static_cast<uint8_t>(p));
  for (int b = 0; b < count; ++b) {
    std::shuffle(pool.begin(), pool.end(), random);
    // the first k of the shuffled pool, in ascending order
    std::vector<bool> chosen(static_cast<size_t>(v) + 1, false);
    for (int i = 0; i < k; ++i) chosen[pool[static_cast<size_t>(i)]] = true;
    std::array<uint8_t, 16> bet{};
    int n = 0;
    for (int p = 1; p <= v && n < k; ++p)
      if (chosen[static_cast<size_t>(p)]) bet[static_cast<size_t>(n++)] = static_cast<uint8_t>(p);
    bets.append(bet.data());
  }
  return bets;
}

BetTable Pick(const BetTable& from, const std::vector<int32_t>& which) {
  BetTable out(from.width(), BetCoding::Index);
  for (const int32_t b : which) out.append(from.bet(b));
  return out;
}

class Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repair, ReachesEveryDrawKeepingTheSystemAndFindsEveryAddedRedundantBet) {
  const RepairCase& c = GetParam();
  const BetTable draws = Draws(c.v, c.k, c.filtered);
  NullProgress quiet;
  const auto level = static_cast<GuaranteeLevel>(c.level);
  std::mt19937 random(static_cast<uint32_t>(c.v * 100 + c.k * 10 + c.level));

  // a random system, bets of the filtered draws or not, mended
  const BetTable system = RandomBets(c.v, c.k, 4, random);
  const RepairResult mended = RepairSystem({draws, draws.count(), system, c.v, c.k, level, 1, 0, quiet});
  ASSERT_TRUE(mended.ok()) << mended.error.defaultText();
  const std::vector<bool> before = Reached(draws, {&system}, c.k, c.level);
  EXPECT_EQ(mended.holesBefore, std::count(before.begin(), before.end(), false));
  ASSERT_GT(mended.addedCount, 0);
  EXPECT_LE(mended.addedCount, mended.greedyCount);
  const std::vector<bool> after = Reached(draws, {&system, &mended.added}, c.k, c.level);
  EXPECT_EQ(std::count(after.begin(), after.end(), false), 0);
  // every added bet is one of the draws, so the filters hold for it
  std::set<std::vector<uint8_t>> drawSet;
  for (int32_t d = 1; d <= draws.count(); ++d) drawSet.insert({draws.bet(d), draws.bet(d) + c.k});
  for (int32_t b = 1; b <= mended.added.count(); ++b)
    EXPECT_TRUE(drawSet.count({mended.added.bet(b), mended.added.bet(b) + c.k}));

  // the mended system has nothing left to mend
  BetTable whole = system;
  for (int32_t b = 1; b <= mended.added.count(); ++b) whole.append(mended.added.bet(b));
  const RepairResult again = RepairSystem({draws, draws.count(), whole, c.v, c.k, level, 1, 0, quiet});
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.nothingToMend);
  EXPECT_EQ(again.addedCount, 0);

  // a cover that needs every bet, then a fifth more: repeats and bets others dominate
  const RedundantResult trimmed = FindRedundantBets({draws, draws.count(), whole, c.v, c.k, level, quiet});
  ASSERT_TRUE(trimmed.ok());
  const BetTable cover = Pick(whole, trimmed.kept);
  const std::vector<bool> covered = Reached(draws, {&cover}, c.k, c.level);
  EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0);
  ASSERT_TRUE(FindRedundantBets({draws, draws.count(), cover, c.v, c.k, level, quiet}).removed.empty());
  BetTable padded = cover;
  const int32_t extras = std::max(2, cover.count() / 5);
  for (int32_t i = 0; i < extras; ++i) {
    if (i % 2 == 0) {
      padded.append(cover.bet(1 + (i * 7) % cover.count()));
    } else {
      const BetTable one = RandomBets(c.v, c.k, 1, random);
      padded.append(one.bet(1));
    }
  }
  const RedundantResult found = FindRedundantBets({draws, draws.count(), padded, c.v, c.k, level, quiet});
  ASSERT_TRUE(found.ok());
  std::vector<int32_t> appended;
  for (int32_t b = cover.count() + 1; b <= padded.count(); ++b) appended.push_back(b);
  EXPECT_EQ(found.removed, appended);
}

TEST_P(Repair, RemovalKeepsEveryDrawTheSystemReached) {
  const RepairCase& c = GetParam();
  const BetTable draws = Draws(c.v, c.k, c.filtered);
  NullProgress quiet;
  std::mt19937 random(static_cast<uint32_t>(c.v + c.k + c.level));
  BetTable system = RandomBets(c.v, c.k, 12, random);
  for (int32_t b = 1; b <= 3; ++b) system.append(system.bet(b * 2));  // repeats in the middle order
  const RedundantResult r = FindRedundantBets(
      {draws, draws.count(), system, c.v, c.k, static_cast<GuaranteeLevel>(c.level), quiet});
  ASSERT_TRUE(r.ok());
  EXPECT_GE(r.removed.size(), 3u);
  const BetTable kept = Pick(system, r.kept);
  EXPECT_EQ(Reached(draws, {&kept}, c.k, c.level), Reached(draws, {&system}, c.k, c.level));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, Repair,
    ::testing::Values(RepairCase{"v10k6n1", 10, 6, 1, false}, RepairCase{"v12k6n2", 12, 6, 2, false},
                      RepairCase{"v12k6n2Filtered", 12, 6, 2, true},
                      RepairCase{"v11k5n1Filtered", 11, 5, 1, true}, RepairCase{"v9k3n", 9, 3, 0, false},
                      RepairCase{"v16k4n2", 16, 4, 2, false}, RepairCase{"v66k3n1Wide", 66, 3, 1, false}),
    testing_support::ReadableName());

TEST(Repair, BetsOutsideTheBaseAreRefused) {
  const BetTable draws = Draws(8, 3, false);
  BetTable system(3, BetCoding::Index);
  const uint8_t outside[] = {1, 2, 9};
  system.append(outside);
  NullProgress quiet;
  const RepairResult r = RepairSystem({draws, draws.count(), system, 8, 3, 1, 1, 0, quiet});
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace brontevaskil
