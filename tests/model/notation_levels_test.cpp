/*
 * Tests the text helpers: the guarantee-level list for a given k, the covering notation and its
 * inverse, and SummarizeBase, which counts the marked numbers and builds both from them.
 */
#include <gtest/gtest.h>

#include "model/base_summary.h"
#include "model/guarantee_levels.h"
#include "model/notation.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

// The list for k runs from "k (n)" down to "k−4 (n−4)" and never goes below 1, so k = 2 gives two
// items and k = 0 gives none. A level past the end of the list gives empty text.
TEST(GuaranteeLevelItems, OneItemPerLevelTheKAllows) {
  EXPECT_EQ(GuaranteeLevelItems(6),
            (std::vector<std::string>{"6 (n)", "5 (n-1)", "4 (n-2)", "3 (n-3)", "2 (n-4)"}));
  EXPECT_EQ(GuaranteeLevelItems(2), (std::vector<std::string>{"2 (n)", "1 (n-1)"}));
  EXPECT_EQ(GuaranteeLevelItems(3), (std::vector<std::string>{"3 (n)", "2 (n-1)", "1 (n-2)"}));
  EXPECT_EQ(GuaranteeLevelItems(12).size(), 5u);
  EXPECT_EQ(GuaranteeLevelItems(12).back(), "8 (n-4)");
  EXPECT_TRUE(GuaranteeLevelItems(0).empty());
  EXPECT_EQ(GuaranteeLevelText(6, 1), "5 (n-1)");
  EXPECT_EQ(GuaranteeLevelText(2, 2), "");
}

struct NotationCase {
  int v, k, level;
  BaseOrigin origin;
  const char* tipologia;
  const char* inversa;
};

class Notation : public ::testing::TestWithParam<NotationCase> {};

// The filled notation shows T = K − level, with M always equal to K here. For the inverse,
// 12,6,5,6 gives 12, 6, (6)−(1) = 5, 6. The cases 6/6, 8/6 at level 2 and 0/6 are listed as
// impossible, and a base from file shows "Combinación Importada" in both texts.
TEST_P(Notation, Texts) {
  const NotationCase& c = GetParam();
  const NotationTexts t = BuildNotationTexts(c.v, c.k, static_cast<GuaranteeLevel>(c.level), c.origin);
  EXPECT_EQ(t.tipologia, c.tipologia);
  EXPECT_EQ(t.inversa, c.inversa);
  EXPECT_EQ(t.m, std::to_string(c.k));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Notation,
    ::testing::Values(NotationCase{12, 6, 1, BaseOrigin::FromScratch, "C(V,K,T,M L=1)=>C(12,6,5,6 L=1)",
                                   "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(12,6,5,6 L=1)"},
                      NotationCase{6, 6, 0, BaseOrigin::FromScratch, "C(V,K,T,M L=1)=>C(6,6,6,6 L=1)",
                                   "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>Imposible construcción"},
                      NotationCase{8, 6, 2, BaseOrigin::FromScratch, "C(V,K,T,M L=1)=>C(8,6,4,6 L=1)",
                                   "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>Imposible construcción"},
                      NotationCase{49, 6, 0, BaseOrigin::FromScratch, "C(V,K,T,M L=1)=>C(49,6,6,6 L=1)",
                                   "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(49,43,43,43 L=1)"},
                      NotationCase{0, 6, 0, BaseOrigin::FromScratch, "C(V,K,T,M L=1)=>C(0,6,6,6 L=1)",
                                   "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>Imposible construcción"},
                      NotationCase{20, 6, 3, BaseOrigin::FromFile, "C(V,K,T,M L=1)=>Combinación Importada",
                                   "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>Combinación Importada"}),
    ::brontevaskil::testing_support::ReadableName{});

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

// Marks 3, 6, …, 36 give v = 12, so C(12,6) = 924, and level 1 gives T = 5. Once the marks are
// cleared, v = 0 and the count drops to 0.
TEST(SummarizeBase, CountsAndTextsOfTheMarkedNumbers) {
  BaseCombination base;
  base.k = 6;
  base.guaranteeLevel = 1;
  for (int n = 1; n <= 12; ++n) base.marked[static_cast<size_t>(n * 3)] = true;
  const BaseSummary s = SummarizeBase(base);
  EXPECT_EQ(s.v, 12);
  EXPECT_DOUBLE_EQ(s.initialCount, 924.0);
  EXPECT_EQ(s.notation.tipologia, "C(V,K,T,M L=1)=>C(12,6,5,6 L=1)");
  base.clearMarks();
  EXPECT_DOUBLE_EQ(SummarizeBase(base).initialCount, 0.0);
}

}  // namespace
}  // namespace brontevaskil
