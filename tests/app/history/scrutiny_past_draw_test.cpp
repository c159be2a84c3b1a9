// The simple scrutiny taking its winning draw from the history.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>

#include "app/evaluation/frm_escrutar_simple.h"
#include "evaluation/evaluation_test_support.h"
#include "model/game_type.h"
#include "model/random_source.h"

namespace brontevaskil::testing {
namespace {

// The two bets share 1 to 5 and differ only in their sixth number, 7 or 8, so a draw of 1 to 6
// with complementary 7 scores the two bets apart.
TEST(ScrutinyPastDraw, ChoosingAHistoryDateMarksThatDrawAndScrutinises) {
  EvaluationFixture f(MakeBase(game::kPrimitiva, 49, 6, 10), {{1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}});
  f.inputs.base.attachExtras = true;
  SetUpEvaluation(f.inputs);
  f.extras = {3, 4};
  PastDraw latest;
  latest.date = 20240108;
  const uint8_t numbers[] = {1, 2, 3, 4, 5, 6};
  std::copy(numbers, numbers + 6, latest.numbers.begin());
  latest.complementary = 7;
  latest.extras[0] = 3;
  PastDraw older = latest;
  older.date = 20240104;
  older.numbers = {20, 21, 22, 23, 24, 25};
  // takePastDraw's index counts in this list, so 0 is the 2024-01-08 draw and 1 the older one.
  f.inputs.pastDraws = {latest, older};  // newest first
  WinningDraw draw;
  draw.reset(6);
  RandomSource random;
  frmEscrutarSimple w(f.inputs, draw, f.dialogs, f.opener, random);
  auto* list = w.findChild<QComboBox*>(QStringLiteral("cboSorteoHistorico"));
  ASSERT_NE(list, nullptr);
  // The list holds one entry more than the two draws, and the newest draw sits in the second item,
  // its date 20240108 written day/month/year.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(1), QStringLiteral("08/01/2024"));

  w.takePastDraw(0);
  EXPECT_EQ(w.markedNumbers(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  // Both bets hit five numbers, which hits[5] counts twice, and only the first also has the
  // complementary 7. Of the extras 3 and 4, only 3 matches the draw's first extra.
  EXPECT_EQ(w.counts().fivePlusComplementary, 1);
  EXPECT_EQ(w.counts().hits[5], 2);
  EXPECT_EQ(w.counts().reintegros, 1);
  EXPECT_EQ(draw.complementary, 7);

  // The older draw, 20 to 25, shares no number with either bet, so both fall to zero hits, and no
  // dialog is raised on either switch.
  w.takePastDraw(1);
  EXPECT_EQ(w.counts().hits[0], 2);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(ScrutinyPastDraw, NoHistoryNoList) {
  EvaluationFixture f(MakeBase(game::kPrimitiva, 49, 6, 10), {{1, 2, 3, 4, 5, 7}});
  WinningDraw draw;
  draw.reset(6);
  RandomSource random;
  frmEscrutarSimple w(f.inputs, draw, f.dialogs, f.opener, random);
  // With no past draws in the inputs the list still exists but stays hidden.
  EXPECT_FALSE(w.findChild<QComboBox*>(QStringLiteral("cboSorteoHistorico"))->isVisibleTo(&w));
}

}  // namespace
}  // namespace brontevaskil::testing
