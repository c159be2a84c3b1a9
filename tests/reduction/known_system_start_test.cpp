// The optimising pass started from a known system: on a full system it is the start at once,
// on a filtered one its conditioned bets plus the fewest that restore the guarantee, and in
// every case the result plays conditioned bets only and keeps the whole cover (checked by
// brute force). A damaged known system is left aside.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "reduction/optimise_reduction.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::CoveredByBruteForce;
using testing_support::ReductionCase;

constexpr int kV = 12;
constexpr int kK = 6;
constexpr GuaranteeLevel kLevel = 1;

// A system holding the guarantee on the whole full system, index-coded: the pass's own on
// the numbers 1..12, searched for a while.
BetTable KnownSystem() {
  const BetTable full = testing_support::FullSystem(kV, kK);
  const std::vector<uint8_t> numbers = testing_support::Numbers(kV);
  EffectiveReductionOptions options;
  options.level = kLevel;
  BetTable whole(kK, BetCoding::Number);
  for (int32_t b = 1; b <= full.count(); ++b) whole.append(full.bet(b));
  NullProgress quiet;
  const OptimiseResult r =
      OptimiseReduction({full, full.count(), numbers, kV, kK, kLevel, options, whole, 0, 200'000, 1, quiet});
  // the numbers 1..12 are their own positions
  BetTable known = r.optimised;
  known.setCoding(BetCoding::Index);
  return known;
}

// The full system of 12 numbers (starting at 5), or without the bets holding 1, 2 and 3.
ReductionCase Case(bool filtered) {
  ReductionCase c;
  c.v = kV;
  c.k = kK;
  c.level = kLevel;
  c.numbers = testing_support::Numbers(kV, 5);
  const BetTable full = testing_support::FullSystem(kV, kK);
  std::vector<std::vector<uint8_t>> kept;
  for (int32_t b = 1; b <= full.count(); ++b) {
    const uint8_t* bet = full.bet(b);
    if (filtered && bet[0] == 1 && bet[1] == 2 && bet[2] == 3) continue;
    kept.emplace_back(bet, bet + kK);
  }
  c.table = testing_support::TableOf(kK, kept);
  c.options.level = kLevel;
  c.options.cycles = false;
  return c;
}

OptimiseResult Optimise(ReductionCase& c, const BetTable& reduced, const BetTable* known,
                        int32_t knownCount) {
  NullProgress quiet;
  OptimiseInputs in{c.table,   c.table.count(), c.numbers, c.v, c.k, c.level,
                    c.options, reduced,         0,         0,   1,   quiet};
  in.knownSystem = known;
  in.knownCount = knownCount;
  return OptimiseReduction(in);
}

void ExpectConditionedBetsOnly(const ReductionCase& c, const BetTable& table) {
  std::set<std::vector<uint8_t>> conditioned;
  for (int32_t b = 1; b <= c.table.count(); ++b) {
    std::vector<uint8_t> numbers;
    for (int p = 1; p <= c.k; ++p) numbers.push_back(c.numbers[c.table.at(b, p) - 1]);
    conditioned.insert(numbers);
  }
  for (int32_t r = 1; r <= table.count(); ++r)
    EXPECT_TRUE(conditioned.count(std::vector<uint8_t>(table.bet(r), table.bet(r) + c.k))) << "bet " << r;
}

TEST(KnownSystemStart, IsTheStartOnAFullSystemAndKeepsTheCoverWhenFiltered) {
  const BetTable known = KnownSystem();
  ASSERT_GT(known.count(), 0);
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "full");
    ReductionCase c = Case(filtered);
    NullProgress quiet;
    const ReductionResult reduced = ReduceSystem(c.inputs(quiet));
    ASSERT_GT(reduced.count, known.count());  // the greedy reduction is far from the known size
    const OptimiseResult without = Optimise(c, reduced.reduced, nullptr, 0);
    const OptimiseResult with = Optimise(c, reduced.reduced, &known, known.count());
    ASSERT_TRUE(with.ok());
    ExpectConditionedBetsOnly(c, with.optimised);
    EXPECT_EQ(CoveredByBruteForce(c, with.optimised), c.table.count());
    EXPECT_LT(with.count, without.count);
    if (!filtered) {
      EXPECT_EQ(with.count, known.count());
    }
    EXPECT_EQ(with.built, with.count);
  }
}

TEST(KnownSystemStart, ADamagedKnownSystemIsLeftAside) {
  const BetTable known = KnownSystem();
  ReductionCase c = Case(false);
  NullProgress quiet;
  const ReductionResult reduced = ReduceSystem(c.inputs(quiet));
  const OptimiseResult without = Optimise(c, reduced.reduced, nullptr, 0);
  BetTable outOfRange = known;
  outOfRange.bet(1)[kK - 1] = kV + 1;
  BetTable unsorted = known;
  std::swap(unsorted.bet(2)[0], unsorted.bet(2)[1]);
  const BetTable narrow(kK - 1, BetCoding::Index);
  struct Damaged {
    const char* what;
    const BetTable* table;
    int32_t count;
  };
  for (const Damaged& d : {Damaged{"number out of range", &outOfRange, known.count()},
                           Damaged{"numbers out of order", &unsorted, known.count()},
                           Damaged{"count beyond the table", &known, known.count() + 1},
                           Damaged{"bets of another width", &narrow, 0}}) {
    SCOPED_TRACE(d.what);
    const OptimiseResult r = Optimise(c, reduced.reduced, d.table, d.count);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.count, without.count);
  }
}

}  // namespace
}  // namespace brontevaskil
