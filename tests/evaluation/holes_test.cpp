// The holes of a system against a brute-force count over every draw, both ways of finding
// them, with and without the draws the filters keep; the refusals of bad systems; the report.
#include "evaluation/holes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "model/generation.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

// One system checked by brute force: `bets` random bets of K numbers out of v numbers, with holes
// counted at `level`. With `filtered`, the draws come from FilteredDraws and `hits` is ignored
// (see m below).
struct HolesCase {
  const char* name;
  int v;
  int k;
  int bets;
  int level;
  int hits;  // 0: K
  bool filtered;
  HoleStrategy strategy;
};

// Up to 45 numbers the list is 2, 4, ..., 2v, and above that it is 1..v. For v=10 it gives 2..20,
// so numbers differ from their 1-based positions and a mix-up between the two changes the counts.
std::vector<uint8_t> NumberList(int v) {
  std::vector<uint8_t> list;
  for (int i = 0; i < v; ++i) list.push_back(static_cast<uint8_t>(v <= 45 ? 2 + 2 * i : 1 + i));
  return list;
}

// Each bet is a shuffle of the numbers cut to K and sorted. The seeded mt19937 makes a case
// repeatable, and two bets may come out equal.
BetTable RandomBets(const std::vector<uint8_t>& numbers, int k, int count, uint32_t seed) {
  std::mt19937 random(seed);
  BetTable bets(k, BetCoding::Number);
  for (int b = 0; b < count; ++b) {
    std::vector<uint8_t> pool = numbers;
    std::shuffle(pool.begin(), pool.end(), random);
    pool.resize(static_cast<size_t>(k));
    std::sort(pool.begin(), pool.end());
    bets.append(pool.data());
  }
  return bets;
}

// The draws the "filters" keep: every K-subset whose positions add up to no multiple of 3.
BetTable FilteredDraws(int v, int k) {
  // Every K-subset as positions (Index coding); of these, the ones whose position sum is a
  // multiple of 3 are dropped. For example, 1..6 sums to 21 and is dropped, while 1,2,3,4,5,7 sums
  // to 22 and is kept.
  BetTable all(k, BetCoding::Index);
  NullProgress quiet;
  GenerateFullSystem(v, k, all, quiet);
  BetTable kept(k, BetCoding::Index);
  for (int32_t d = 1; d <= all.count(); ++d) {
    int sum = 0;
    for (int i = 0; i < k; ++i) sum += all.bet(d)[i];
    if (sum % 3 != 0) kept.append(all.bet(d));
  }
  return kept;
}

// Appends every `left`-element subset of `from` to `out` in lexicographic order. The bound i +
// left <= size stops when too few items remain, so 4 items taken 2 at a time give 6 subsets.
void Subsets(const std::vector<uint8_t>& from, size_t start, int left, std::vector<uint8_t>& cur,
             std::vector<std::vector<uint8_t>>& out) {
  if (left == 0) {
    out.push_back(cur);
    return;
  }
  for (size_t i = start; i + static_cast<size_t>(left) <= from.size(); ++i) {
    cur.push_back(from[i]);
    Subsets(from, i + 1, left - 1, cur, out);
    cur.pop_back();
  }
}

// For each number of `a`, counts its occurrences among the first k of `b`; with distinct numbers
// on both sides this is the size of their intersection.
int Shared(const std::vector<uint8_t>& a, const uint8_t* b, int k) {
  int n = 0;
  for (const uint8_t x : a) n += static_cast<int>(std::count(b, b + k, x));
  return n;
}

// Reference totals, with holes grouped by (best shared count, number of bets reaching it capped at
// kHoleClosestCap).
struct Brute {
  int64_t draws = 0;
  int64_t holes = 0;
  std::map<std::pair<int, int>, int64_t> groups;
};

// The draws are either the filtered position rows mapped through `numbers` (positions are 1-based,
// hence the -1) or every m-subset. A draw is a hole when its best bet shares fewer than m - level
// numbers. With m=6 and level 2, a best of 3 is a hole and a best of 4 is not.
Brute BruteHoles(const BetTable& bets, const std::vector<uint8_t>& numbers, int k, int m, int level,
                 const BetTable* filtered) {
  std::vector<std::vector<uint8_t>> draws;
  if (filtered != nullptr) {
    for (int32_t d = 1; d <= filtered->count(); ++d) {
      std::vector<uint8_t> draw;
      for (int i = 0; i < k; ++i) draw.push_back(numbers[filtered->bet(d)[i] - 1u]);
      draws.push_back(draw);
    }
  } else {
    std::vector<uint8_t> cur;
    Subsets(numbers, 0, m, cur, draws);
  }
  Brute out;
  out.draws = static_cast<int64_t>(draws.size());
  for (const auto& draw : draws) {
    // best starts at -1 so the first bet always sets it and resets the tie count to 1.
    int best = -1;
    int at = 0;
    for (int32_t b = 1; b <= bets.count(); ++b) {
      const int s = Shared(draw, bets.bet(b), k);
      if (s > best) {
        best = s;
        at = 1;
      } else if (s == best) {
        ++at;
      }
    }
    if (best < m - level) {
      ++out.holes;
      // Ties beyond the cap fall into the same group as the cap itself.
      ++out.groups[{best, std::min(at, kHoleClosestCap)}];
    }
  }
  return out;
}

class HolesAgainstBruteForce : public ::testing::TestWithParam<HolesCase> {};

TEST_P(HolesAgainstBruteForce, CountsGroupsAndExamples) {
  const HolesCase& c = GetParam();
  const std::vector<uint8_t> numbers = NumberList(c.v);
  // The seed comes from v and the bet count, so each case always draws the same bets.
  const BetTable bets = RandomBets(numbers, c.k, c.bets, static_cast<uint32_t>(c.v * 31 + c.bets));
  // Unfiltered cases build an empty table only to have an object; conditioned stays null for them.
  const BetTable filtered = c.filtered ? FilteredDraws(c.v, c.k) : BetTable(c.k, BetCoding::Index);
  HolesInput in;
  in.bets = &bets;
  in.numberList = numbers;
  in.k = c.k;
  in.level = c.level;
  in.hitsDrawn = c.hits;
  in.conditioned = c.filtered ? &filtered : nullptr;
  in.strategy = c.strategy;
  NullProgress quiet;
  const HolesResult r = CountHoles(in, quiet);
  ASSERT_TRUE(r.ok()) << r.error.defaultText();
  // Draw size: K when hits is 0 or the draws are filtered, otherwise hits; v12 with hits 5 draws
  // five numbers, and a hole at level 2 shares fewer than 3.
  const int m = c.hits == 0 || c.filtered ? c.k : c.hits;
  const Brute brute = BruteHoles(bets, numbers, c.k, m, c.level, c.filtered ? &filtered : nullptr);
  EXPECT_EQ(r.draws, brute.draws);
  EXPECT_EQ(r.holes, brute.holes);
  // Every hole must land in exactly one group.
  EXPECT_EQ(r.grouped, r.holes);
  std::map<std::pair<int, int>, int64_t> groups;
  for (const HoleGroup& g : r.groups) {
    groups[{g.bestHits, g.closestBets}] = g.holes;
    EXPECT_FALSE(g.examples.empty());
    // Each example holds m numbers, its closest bet shares exactly the group's best count, and no
    // bet of the system shares more.
    for (const HoleExample& e : g.examples) {
      ASSERT_EQ(static_cast<int>(e.draw.size()), m);
      EXPECT_EQ(Shared(e.draw, e.closest.data(), c.k), g.bestHits);
      int best = 0;
      for (int32_t b = 1; b <= bets.count(); ++b) best = std::max(best, Shared(e.draw, bets.bet(b), c.k));
      EXPECT_EQ(best, g.bestHits);
    }
  }
  EXPECT_EQ(groups, brute.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, HolesAgainstBruteForce,
    ::testing::Values(HolesCase{"v10k6n5n2", 10, 6, 5, 2, 0, false, HoleStrategy::Automatic},
                      HolesCase{"v10k6n5n2Walk", 10, 6, 5, 2, 0, false, HoleStrategy::Walk},
                      HolesCase{"v10k6n5n2Scan", 10, 6, 5, 2, 0, false, HoleStrategy::Scan},
                      HolesCase{"v12k6n30n1", 12, 6, 30, 1, 0, false, HoleStrategy::Automatic},
                      HolesCase{"v12k6n30n2Hits5", 12, 6, 30, 2, 5, false, HoleStrategy::Walk},
                      HolesCase{"v12k6n30n2Hits5Scan", 12, 6, 30, 2, 5, false, HoleStrategy::Scan},
                      HolesCase{"v12k6n8n2Filtered", 12, 6, 8, 2, 0, true, HoleStrategy::Walk},
                      HolesCase{"v12k6n8n2FilteredScan", 12, 6, 8, 2, 0, true, HoleStrategy::Scan},
                      HolesCase{"v14k5n12n1Filtered", 14, 5, 12, 1, 0, true, HoleStrategy::Automatic},
                      HolesCase{"v8k3n20n", 8, 3, 20, 0, 0, false, HoleStrategy::Automatic},
                      HolesCase{"v16k4n6n3", 16, 4, 6, 3, 0, false, HoleStrategy::Walk},
                      HolesCase{"v66k3n10n1Wide", 66, 3, 10, 1, 0, false, HoleStrategy::Walk},
                      HolesCase{"v66k3n10n1WideScan", 66, 3, 10, 1, 0, false, HoleStrategy::Scan},
                      HolesCase{"v10k6n3Hits2n2", 10, 6, 3, 2, 2, false, HoleStrategy::Automatic}),
    testing_support::ReadableName());

// A repeated bet only warns and names bet 2 as equal to bet 1. A bet with 9, outside the marked
// numbers, is refused with FPRINCIPAL0014 naming bet 3. A 5-number table with K=6 is refused too.
TEST(Holes, RefusesBetsOutsideTheMarkedNumbersAndNamesRepeatedOnes) {
  const std::vector<uint8_t> numbers = {1, 2, 3, 4, 5, 6, 7};
  const uint8_t good[] = {1, 2, 3, 4, 5, 6};
  const uint8_t outside[] = {1, 2, 3, 4, 5, 9};
  BetTable bets(6, BetCoding::Number);
  bets.append(good);
  bets.append(good);
  HolesInput in;
  in.bets = &bets;
  in.numberList = numbers;
  in.k = 6;
  NullProgress quiet;
  HolesResult r = CountHoles(in, quiet);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].defaultText().find("Apuesta 2, igual que la apuesta 1"), std::string::npos);
  bets.append(outside);
  r = CountHoles(in, quiet);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error.parts[0].id, "FPRINCIPAL0014");
  EXPECT_EQ(r.error.defaultText(),
            "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( Apuestas con números fuera de los números "
            "marcados (Apuesta 3))");
  BetTable fives(5, BetCoding::Number);
  fives.append(good);
  in.bets = &fives;
  r = CountHoles(in, quiet);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.defaultText().find("Ha elegido K=6) y hay apuestas con 5 números"), std::string::npos);
}

// One bet on seven numbers, two examples per group; the expected report is read in binary so its
// line ends arrive untranslated.
TEST(Holes, ReportOfOneBetOnSevenNumbersAtLevelN) {
  const uint8_t bet[] = {1, 2, 3, 4, 5, 6};
  BetTable bets(6, BetCoding::Number);
  bets.append(bet);
  HolesInput in;
  in.bets = &bets;
  in.numberList = {1, 2, 3, 4, 5, 6, 7};
  in.k = 6;
  in.examplesPerGroup = 2;
  NullProgress quiet;
  const HolesResult r = CountHoles(in, quiet);
  ASSERT_TRUE(r.ok());
  std::ifstream file(TEST_DATA_DIR "/evaluation/holes_seven_numbers.txt", std::ios::binary);
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(HolesReportText(r), expected.str());
}

}  // namespace
}  // namespace brontevaskil
