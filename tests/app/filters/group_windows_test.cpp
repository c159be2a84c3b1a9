// The number-group and related-group windows: pages, boards limited to the marked numbers,
// caption counts, closing checks and the compaction of related subgroups.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "app/common/click_image.h"
#include "app/common/count_set_box.h"
#include "app/common/disable_close_box.h"
#include "app/common/number_grid.h"
#include "app/common/number_panel.h"
#include "app/filters/frm_filtro_grupos.h"
#include "app/filters/frm_filtro_grurelacionados.h"
#include "filter_window_support.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;
using testing::PickCounts;

// Sets the membership flag of each given number, indexed by the number itself.
void Members(std::array<uint8_t, kMembershipSize>& members, std::initializer_list<int> numbers) {
  for (int n : numbers) members[static_cast<size_t>(n)] = 1;
}

// --- GRUPOS ----------------------------------------------------------------------------

struct GroupCase {
  const char* name;
  std::vector<std::pair<int, std::vector<int>>> numbers;  // group, its numbers
  // The accepted count is the index of the flag set, so {1, 0} means group 1 accepts 0 hits.
  std::vector<std::pair<int, int>> hits;                  // group, accepted count
  // An empty message means the window is expected to close without complaint.
  const char* message;                                    // "" = closes
};

class GroupClosing : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupClosing, FirstBrokenGroupKeepsTheWindowOpen) {
  const GroupCase c = GetParam();
  FilterWindowFixture f;
  for (const auto& [g, numbers] : c.numbers)
    for (int n : numbers) f.settings.grupos[static_cast<size_t>(g - 1)].members[static_cast<size_t>(n)] = 1;
  for (const auto& [g, count] : c.hits)
    f.settings.grupos[static_cast<size_t>(g - 1)].aciertos.flags[static_cast<size_t>(count)] = 1;
  frmFiltroGRUPOS window(f.settings, f.inputs, f.services);
  const bool closed = window.volver();
  // The first character decides the outcome: an empty message string means closing must succeed.
  EXPECT_EQ(closed, *c.message == '\0');
  if (closed) {
    EXPECT_TRUE(f.dialogs.shown.empty());
    return;
  }
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, QString::fromUtf8(c.message));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
}

// Only the first broken group is reported: LowestGroupFirst puts group 3's error ahead of group
// 200's, and a count of 12 exceeds K = 6 so it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupClosing,
    ::testing::Values(
        GroupCase{"Empty", {}, {}, ""},
        GroupCase{"NumbersAndHits", {{1, {1, 2, 3}}, {210, {49}}}, {{1, 0}, {210, 1}}, ""},
        GroupCase{"NumbersWithoutHits",
                  {{1, {1, 2, 3}}},
                  {},
                  "ERROR en GRUPO1 : Debe rellenar al menos un acierto"},
        GroupCase{"HitsWithoutNumbers",
                  {},
                  {{5, 2}},
                  "ERROR en GRUPO5 : No ha marcado ningún número y hay aciertos seleccionados"},
        GroupCase{"LowestGroupFirst",
                  {{200, {7}}},
                  {{3, 1}},
                  "ERROR en GRUPO3 : No ha marcado ningún número y hay aciertos seleccionados"},
        // A count above K is no count: the group has numbers and nothing it accepts.
        GroupCase{"HitAboveK", {{9, {4}}}, {{9, 12}}, "ERROR en GRUPO9 : Debe rellenar al menos un acierto"},
        GroupCase{"HitAboveKWithoutNumbers", {}, {{9, 12}}, ""}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(FrmFiltroGRUPOS, ChoosingCountsLetsItClose) {
  FilterWindowFixture f;
  Members(f.settings.grupos[1].members, {1, 2, 3});
  frmFiltroGRUPOS window(f.settings, f.inputs, f.services);
  // Group 2 has numbers but no accepted count, so the first close is refused.
  EXPECT_FALSE(window.volver());
  f.script.on(QStringLiteral("frmAciertos"), PickCounts({0, 1}));
  // Button _1 belongs to the second panel of page 1, which is grupos[1]; the picker script answers
  // with counts 0 and 1.
  Find<QPushButton>(window, QStringLiteral("cmdModificar_1"))->click();
  EXPECT_EQ(window.hits(1)->box()->text(), QStringLiteral("0,1"));
  EXPECT_TRUE(IsEnabled(f.settings, FilterId::GRUPOS));
  EXPECT_TRUE(window.volver());
}

// The board offers the marked numbers only; a member no longer marked leaves its group when
// the group's page is shown, not before.
TEST(FrmFiltroGRUPOS, NumbersOffTheBoardLeaveTheirGroupWhenShown) {
  FilterWindowFixture f(6, 49);
  f.inputs.marked.fill(false);
  for (int n : {2, 4, 6, 30}) f.inputs.marked[static_cast<size_t>(n)] = true;
  // With three groups per page, page 1 shows groups 1 to 3 and page 2 shows groups 4 to 6.
  Members(f.settings.grupos[0].members, {2, 3});  // page 1
  Members(f.settings.grupos[3].members, {4, 5});  // page 2
  frmFiltroGRUPOS window(f.settings, f.inputs, f.services);
  // Number 3 left group 1 as its page was shown during construction; number 2 is still marked and
  // stays.
  EXPECT_EQ(f.settings.grupos[0].members[3], 0);
  EXPECT_EQ(f.settings.grupos[0].members[2], 1);
  EXPECT_EQ(f.settings.grupos[3].members[5], 1) << "page 2 not shown yet";
  NumberGrid* grid = window.panel(0)->grid();
  // 50 is above highestNumber, so the board does not show it at all.
  EXPECT_FALSE(grid->isShown(50));
  // 5 is shown but not marked, so it cannot be chosen and the click below changes nothing.
  EXPECT_FALSE(grid->isChoosable(5));
  QTest::mouseClick(grid->label(5), Qt::LeftButton);
  EXPECT_EQ(f.settings.grupos[0].members[5], 0);
  EXPECT_FALSE(IsEnabled(f.settings, FilterId::GRUPOS));
  QTest::mouseClick(grid->label(30), Qt::LeftButton);
  EXPECT_EQ(f.settings.grupos[0].members[30], 1);
  EXPECT_TRUE(IsEnabled(f.settings, FilterId::GRUPOS));

  // Moving to page 2 shows group 4, and only now does its unmarked member 5 leave.
  Find<QPushButton>(window, QStringLiteral("cmdMASBloque"))->click();
  EXPECT_EQ(window.panel(0)->title()->text(), QStringLiteral("GRUPO 4"));
  EXPECT_EQ(f.settings.grupos[3].members[5], 0);
  EXPECT_EQ(f.settings.grupos[3].members[4], 1);
  EXPECT_TRUE(window.panel(0)->grid()->isMarked(4));
}

TEST(FrmFiltroGRUPOS, PagingAndCaptionCount) {
  FilterWindowFixture f;
  f.settings.grupos[0].aciertos.flags[1] = 1;
  f.settings.grupos[209].aciertos.flags[6] = 1;
  f.settings.grupos[100].aciertos.flags[7] = 1;  // above K: not counted
  frmFiltroGRUPOS window(f.settings, f.inputs, f.services);
  // The caption counts groups with a count no greater than K: groups 1 and 210 count, group 101
  // with 7 does not.
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS DE NUMEROS (2/210)"));
  auto* minus = Find<QPushButton>(window, QStringLiteral("cmdMENOSBloque"));
  auto* plus = Find<QPushButton>(window, QStringLiteral("cmdMASBloque"));
  // On the first page "previous" is disabled and "next" enabled.
  EXPECT_FALSE(minus->isEnabled());
  EXPECT_TRUE(plus->isEnabled());
  // 210 groups at three per page make page 70 the last; the page is stored in the settings.
  window.showPage(70);
  EXPECT_FALSE(plus->isEnabled());
  EXPECT_EQ(f.settings.currentGruposBlock, 70);
  // Panel 2 of page 70 is group 3 × 70 = 210, showing its count 6.
  EXPECT_EQ(window.panel(2)->title()->text(), QStringLiteral("GRUPO 210"));
  EXPECT_EQ(window.hits(2)->box()->text(), QStringLiteral("6"));

  // The clearing image empties its group; counts stay, and so does the caption.
  Members(f.settings.grupos[209].members, {10, 11});
  // Members written straight into the settings only show after a refresh.
  window.panel(2)->refresh();
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("imgININumeros_2")), Qt::LeftButton);
  EXPECT_FALSE(f.settings.grupos[209].hasNumbers());
  // Clearing the numbers keeps the counts, so the caption still reads 2.
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS DE NUMEROS (2/210)"));
  // Picking 6 again unchooses it, leaving group 210 with no count, and the caption drops to 1.
  f.script.on(QStringLiteral("frmAciertos"), PickCounts({6}));  // unchoose the only count
  Find<QPushButton>(window, QStringLiteral("cmdModificar_2"))->click();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS DE NUMEROS (1/210)"));
}

// --- GRUPOS RELACIONADOS -------------------------------------------------------------

struct RelatedCase {
  const char* name;
  int block;
  std::vector<int> rowsWithNumbers;
  std::vector<int> rowsWithConditions;
  // The message is only the part after the block prefix; the test builds the full text itself.
  const char* message;  // after "ERROR en GRUPO<block> : "; "" = closes
};

class RelatedClosing : public ::testing::TestWithParam<RelatedCase> {};

TEST_P(RelatedClosing, ChecksEveryBlock) {
  const RelatedCase c = GetParam();
  FilterWindowFixture f;
  RelatedBlock& block = f.settings.gruposRelacionados[static_cast<size_t>(c.block - 1)];
  // Row r receives number r and rows are 1-based in the cases, e.g. row 4 gets number 4 in
  // rows[3].
  for (int r : c.rowsWithNumbers) block.rows[static_cast<size_t>(r - 1)].members[static_cast<size_t>(r)] = 1;
  // A condition is a single count flag at index 1 in the chosen row.
  for (int r : c.rowsWithConditions) block.rows[static_cast<size_t>(r - 1)].condition.flags[1] = 1;
  frmFiltroGRURELACIONADOS window(f.settings, f.inputs, f.services);
  const bool closed = window.volver();
  EXPECT_EQ(closed, *c.message == '\0');
  if (closed) return;
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QStringLiteral("ERROR en GRUPO%1 : ").arg(c.block) + QString::fromUtf8(c.message));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
  // Refused: nothing compacted.
  for (int r : c.rowsWithNumbers)
    EXPECT_EQ(block.rows[static_cast<size_t>(r - 1)].members[static_cast<size_t>(r)], 1);
}

const char* const kMoreConditions = "No puede haber más condiciones que subgrupos activados";
const char* const kNoCondition = "Si activa un subgrupo, debe de haber al menos una condición marcada";

// Fewer conditions than subgroups closes, while more conditions, or conditions with no subgroup at
// all, are refused.
INSTANTIATE_TEST_SUITE_P(
    Related, RelatedClosing,
    ::testing::Values(RelatedCase{"Empty", 1, {}, {}, ""},
                      RelatedCase{"AsManyConditions", 3, {1, 2}, {1, 6}, ""},
                      RelatedCase{"FewerConditions", 60, {1, 2, 3}, {4}, ""},
                      RelatedCase{"MoreConditions", 7, {2}, {1, 2}, kMoreConditions},
                      RelatedCase{"ConditionsWithoutSubgroups", 60, {}, {3}, kMoreConditions},
                      RelatedCase{"SubgroupsWithoutCondition", 12, {1, 4}, {}, kNoCondition}),
    [](const ::testing::TestParamInfo<RelatedCase>& info) { return std::string(info.param.name); });

// Subgroups in rows 2 and 5 move to rows 1 and 2 on closing; the conditions stay put.
TEST(FrmFiltroGRURELACIONADOS, VolverCompactsTheSubgroups) {
  FilterWindowFixture f;
  // Block 5, with subgroups only in rows 2 and 5, leaves gaps for compaction to close.
  RelatedBlock& block = f.settings.gruposRelacionados[4];
  Members(block.rows[1].members, {11, 12});
  Members(block.rows[4].members, {40});
  block.rows[2].condition.flags[2] = 1;
  block.rows[5].condition.flags[0] = 1;
  frmFiltroGRURELACIONADOS window(f.settings, f.inputs, f.services);
  ASSERT_TRUE(window.volver());
  std::array<uint8_t, kMembershipSize> first{}, second{};
  Members(first, {11, 12});
  Members(second, {40});
  EXPECT_EQ(block.rows[0].members, first);
  EXPECT_EQ(block.rows[1].members, second);
  // After the two moved subgroups, rows 3 to 6 hold no numbers.
  for (size_t r = 2; r < 6; ++r) EXPECT_FALSE(block.rows[r].hasNumbers()) << r;
  EXPECT_EQ(block.rows[2].condition.flags[2], 1);
  EXPECT_EQ(block.rows[5].condition.flags[0], 1);
  // Row 1's condition is unchanged by the move and reports inUse(6) false.
  EXPECT_FALSE(block.rows[0].condition.inUse(6));
}

TEST(FrmFiltroGRURELACIONADOS, PagesCaptionAndCloseBox) {
  FilterWindowFixture f;
  Members(f.settings.gruposRelacionados[0].rows[3].members, {9});
  Members(f.settings.gruposRelacionados[59].rows[0].members, {8});
  f.settings.gruposRelacionados[0].rows[0].condition.flags[1] = 1;
  f.settings.gruposRelacionados[59].rows[0].condition.flags[1] = 1;
  frmFiltroGRURELACIONADOS window(f.settings, f.inputs, f.services);
  // The window disables its close box from construction.
  EXPECT_TRUE(IsCloseBoxDisabled(&window));
  // Blocks 1 and 60 each hold a subgroup, so the caption reads 2 of 60.
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS RELACIONADOS (2/60)"));
  // Block b covers subgroups 6(b − 1) + 1 to 6b: block 1 gives 1 - 6, block 2 gives 7 - 12.
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblIntervaloSubgrupos"))->text(), QStringLiteral("1 - 6"));
  Find<QPushButton>(window, QStringLiteral("cmdMASBloque"))->click();
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblNumeroGrupo"))->text(), QStringLiteral("GRUPO 2"));
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblIntervaloSubgrupos"))->text(), QStringLiteral("7 - 12"));
  // Panels are 1-based within the block, so panel 6 of block 2 is subgroup 6 + 6 = 12.
  EXPECT_EQ(window.panel(6)->title()->text(), QStringLiteral("SUBGRUPO 12"));
  QTest::mouseClick(window.panel(2)->grid()->label(30), Qt::LeftButton);
  EXPECT_EQ(f.settings.gruposRelacionados[1].rows[1].members[30], 1);
  // A number added to block 2 counts the block in the caption at once, even though no condition is
  // set there.
  EXPECT_TRUE(IsEnabled(f.settings, FilterId::GRUPOSRELACIONADOS));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS RELACIONADOS (3/60)"));
  // Image _1 clears panel 2, which is block 2's only subgroup, and the caption falls back to 2.
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("imgININumeros_1")), Qt::LeftButton);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS RELACIONADOS (2/60)"));
  // Block 60 is the last, so "next" is disabled; its first row still shows number 8.
  window.showBlock(60);
  EXPECT_FALSE(Find<QPushButton>(window, QStringLiteral("cmdMASBloque"))->isEnabled());
  EXPECT_TRUE(window.panel(1)->grid()->isMarked(8));

  // The system menu cannot close it; only "&Volver" does.
  window.show();
  // Closing through the window system is ignored, so the window stays visible.
  window.close();
  EXPECT_TRUE(window.isVisible());
  // The scroll steps: a fifth of the visible height, and all of it.
  QScrollBar* bar = window.scrollArea()->verticalScrollBar();
  const int visible = window.scrollArea()->viewport()->height();
  EXPECT_EQ(bar->pageStep(), visible);
  // The page step is the whole visible height and the single step is a fifth of it, e.g. a
  // 400-pixel viewport gives 80.
  EXPECT_EQ(bar->singleStep(), visible / 5);
  EXPECT_EQ(window.scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // Only volver closes the window, and it succeeds here because every block now has no more
  // conditions than subgroups.
  EXPECT_TRUE(window.volver());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace brontevaskil
