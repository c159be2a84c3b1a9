// The tab "Probabilidades en el juego" of the guarantees window: the table of a Primitiva
// system with its reintegro, the comparisons, the budget chart and the stop.
#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include "app/common/background_run.h"
#include "app/evaluation/frm_garantias_total.h"
#include "app/evaluation/game_odds_panel.h"
#include "app/evaluation/odds_budget_chart.h"
#include "evaluation_test_support.h"
#include "i18n/number_format.h"
#include "model/game_type.h"
#include "model/generation.h"

namespace brontevaskil::testing {
namespace {

// Starts from the program's default Primitiva prizes for the given shape and sets category "3" to
// 8. The odds and returns checked below therefore come from a table built in the test.
PrizeTable Prizes(const PrizeShape& shape) {
  PrizeTable prizes = DefaultPrizeTable(game::kPrimitiva, shape);  // not the settings of whoever runs this
  prizes.setAmount("3", 8);
  return prizes;
}

// Blocks until the panel's background run has ended, so each check after it reads either the
// finished table or what a stop left.
void Wait(GameOddsPanel& panel) {
  panel.backgroundRun()->waitForFinished();
}

TEST(GameOddsPanel, TableOfAPrimitivaBetWithItsReintegro) {
  // Seven marked numbers of 49 and a single bet. attachExtras must be set before the fixture is
  // built, because its constructor runs SetUpEvaluation, which reads the switch then.
  BaseCombination base = MakeBase(game::kPrimitiva, 49, 6, 7);
  base.attachExtras = true;
  EvaluationFixture f(base, {{1, 2, 3, 4, 5, 6}});
  // The window reads the extras through the pointer the fixture stored, so filling the vector
  // after construction still reaches it.
  f.extras = {3};
  frmGarantiasTOTAL window(f.inputs, f.dialogs, f.opener);
  auto* tabs = Find<QTabWidget>(window, QStringLiteral("tabGarantias"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Probabilidades en el juego"));
  GameOddsPanel& panel = *window.oddsPanel();
  // The reintegro in the shape comes from attachExtras. The prize table is then made for that same
  // shape.
  EXPECT_TRUE(panel.shape().withReintegro);
  panel.setPrizeTable(Prizes(panel.shape()));
  Find<QPushButton>(panel, QStringLiteral("cmdCalcularProbabilidades"))->click();
  Wait(panel);

  auto* table = Find<QTableWidget>(panel, QStringLiteral("tblProbabilidades"));
  // This shape gives six rows: row 1 is 5+C and row 5 is R, the reintegro.
  ASSERT_EQ(table->rowCount(), 6);
  EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("5+C"));
  // One bet wins 5+C in 6 of the 13,983,816 draws. There are six ways to leave out one of its
  // numbers, and that number must then come as the complementary. That is 1 in 2,330,636, and the
  // cell text shows the same count through FormatCount.
  EXPECT_TRUE(table->item(1, 3)->toolTip().endsWith(QStringLiteral("= 1/2330636")));  // the exact chance
  EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("1 entre ") + FormatCount(2330636));
  EXPECT_EQ(table->item(5, 0)->text(), QStringLiteral("R"));
  // The reintegro is one digit of ten, so the chance is 1/10.
  EXPECT_TRUE(table->item(5, 3)->toolTip().endsWith(QStringLiteral("= 1/10")));
  // Column 6 holds the figures of the full system of the 7 marked numbers; only its presence is
  // checked.
  EXPECT_FALSE(table->item(0, 6)->text().isEmpty());  // the full system of the 7 numbers
  const QString comparison = Find<QLabel>(panel, QStringLiteral("lblComparacion"))->text();
  EXPECT_TRUE(comparison.contains(QStringLiteral("al azar"))) << comparison.toStdString();
  EXPECT_TRUE(comparison.contains(QStringLiteral("Sistema total de los 7 números")))
      << comparison.toStdString();
  // One bet, at random or of the full system: a euro returns the same on average.
  const QString returned = Find<QLabel>(panel, QStringLiteral("lblDevolucion"))->text();
  // Captures the amount a euro returns on average, euro sign included, from the return label.
  const QString perEuro =
      QRegularExpression(QStringLiteral("devuelve de media ([^ ]+ €)")).match(returned).captured(1);
  ASSERT_FALSE(perEuro.isEmpty()) << returned.toStdString();
  // The comparison must give that same amount twice, once for a random bet and once for the full
  // system of 7.
  EXPECT_EQ(comparison.count(QStringLiteral("devuelve ") + perEuro), 2) << returned.toStdString();
  EXPECT_TRUE(Find<QLabel>(panel, QStringLiteral("lblReparto"))
                  ->text()
                  .contains(QStringLiteral("no lo que devuelve de media cada euro jugado")));
  // the prize table the odds use is edited from the tab, through the window's dialogs
  Find<QPushButton>(panel, QStringLiteral("cmdPremios"))->click();
  // The button runs the prize window through the window's dialogs, and the fake records it by
  // name.
  EXPECT_EQ(f.dialogs.windowsRun, QStringList{QStringLiteral("frmPremios")});
}

TEST(GameOddsPanel, BudgetChartOfTheConditionedSystem) {
  // Nine marked numbers. The conditioned table is filled with their full system, C(9,6) = 84 bets.
  // conditionedCount is set by hand because the window takes the count from the inputs, not from
  // the table.
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 9), {{1, 2, 3, 4, 5, 6}});
  NullProgress quiet;
  GenerateFullSystem(9, 6, f.conditioned, quiet);
  f.inputs.conditionedCount = f.conditioned.count();
  frmGarantiasTOTAL window(f.inputs, f.dialogs, f.opener);
  GameOddsPanel& panel = *window.oddsPanel();
  Find<QPushButton>(panel, QStringLiteral("cmdApuestasProbabilidades"))->click();
  Wait(panel);
  auto* chart = Find<OddsBudgetChart>(panel, QStringLiteral("chtApuestasProbabilidades"));
  ASSERT_TRUE(chart->hasBudget());
  // Five budget points: the first holds all 84 bets and the third holds fewer.
  ASSERT_EQ(chart->budget().points.size(), 5u);
  EXPECT_EQ(chart->budget().points[0].bets, 84);
  EXPECT_LT(chart->budget().points[2].bets, 84);
  // Gives the chart a size, so plotArea has real dimensions before the marks are laid out in it.
  chart->resize(600, 300);
  const auto marks = OddsBudgetMarks(chart->budget(), 6, chart->plotArea());
  // Qt's y grows downward, so a larger y for the last mark means it is drawn lower than the first.
  ASSERT_FALSE(marks.empty());
  // More right is rarer: at every level the mark of 5 sits below that of 3.
  EXPECT_GT(marks.back().at.y(), marks.front().at.y());
}

TEST(GameOddsPanel, AStopLeavesNoTableAndTheWindowLockedUntilItEnds) {
  Bets bets;
  // Twenty-five bets of six consecutive numbers, starting at 1 through 25, over a base of 30
  // numbers.
  for (int a = 1; a + 5 <= 30; ++a) bets.push_back({a, a + 1, a + 2, a + 3, a + 4, a + 5});
  EvaluationFixture f(MakeBase(game::kBonoloto, 49, 6, 30), bets);
  frmGarantiasTOTAL window(f.inputs, f.dialogs, f.opener);
  GameOddsPanel& panel = *window.oddsPanel();
  // calculate returns while the run is still going, which is why Volver can be seen disabled
  // before the stop.
  panel.calculate();
  EXPECT_FALSE(Find<QPushButton>(window, QStringLiteral("cmdVolver"))->isEnabled());
  // After the stop and the wait, Volver is enabled again, the table has no rows and the status
  // label reports the stop.
  panel.requestStop();
  Wait(panel);
  EXPECT_TRUE(Find<QPushButton>(window, QStringLiteral("cmdVolver"))->isEnabled());
  EXPECT_EQ(Find<QTableWidget>(panel, QStringLiteral("tblProbabilidades"))->rowCount(), 0);
  EXPECT_EQ(Find<QLabel>(panel, QStringLiteral("lblAlgunPremio"))->text(),
            QStringLiteral("Cálculo de probabilidades detenido"));
}

}  // namespace
}  // namespace brontevaskil::testing
