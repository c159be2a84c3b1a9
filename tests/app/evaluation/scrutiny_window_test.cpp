// The simple scrutiny window: the prize summary of a known draw (5+C, reintegros), the
// validation warnings, the number grid's marks and looks, the automatic draw, the prize
// listing and its filter, and "Volver".
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/common/click_image.h"
#include "app/common/disable_close_box.h"
#include "app/evaluation/frm_escrutar_simple.h"
#include "evaluation_test_support.h"
#include "model/game_type.h"
#include "model/random_source.h"

namespace brontevaskil::testing {
namespace {

// Against the stored draw 1..6 with complementary 7, these bets score 5+C, 5, 6, 0 and 3 hits in
// that order. The known summary, the listing cases and several counts below depend on this order.
const Bets kBets = {{1, 2, 3, 4, 5, 7},        // 5 and the complementary 7
                    {1, 2, 3, 4, 5, 8},        // 5
                    {1, 2, 3, 4, 5, 6},        // 6
                    {10, 11, 12, 13, 14, 15},  // nothing
                    {1, 2, 3, 20, 21, 22}};    // 3

// Primitiva with the reintegros attached; the stored draw is 1..6, complementary 7, reintegro 3.
struct ScrutinyFixture : EvaluationFixture {
  // Handed to the window for its automatic draws.
  RandomSource random;
  // The window reads this draw on opening and writes accepted draws back into it; tests inspect it
  // after each action.
  WinningDraw draw;
  ScrutinyFixture(int16_t gameType = game::kPrimitiva, int16_t k = 6, const Bets& bets = kBets)
      : EvaluationFixture(MakeBase(gameType, 49, k, 10), bets) {
    // Reintegros are attached only for Primitiva, so Bonoloto and the free game run without a
    // reintegro line.
    inputs.base.attachExtras = gameType == game::kPrimitiva;
    SetUpEvaluation(inputs);
    inputs.gameTypeText = QStringLiteral("08: Primitiva con Reintegro");
    inputs.notationText = QStringLiteral("V=10 K=6");
    // Per-bet reintegros: bets 1, 3 and 5 carry 3, so drawn reintegro 3 counts 3, drawn 4 counts
    // only bet 2, and 0 counts only bet 4. The resize pads with 0 or cuts when there are not five
    // bets; three bets keep {3, 4, 3}.
    extras = {3, 4, 3, 0, 3};
    extras.resize(bets.size(), 0);
    // Only the first six positions are filled with 1..6, whatever k is, so a five-number game gets
    // 1..5.
    draw.reset(k);
    for (int p = 0; p < k && p < 6; ++p) draw.numbers[p] = static_cast<uint8_t>(p + 1);
    // Only Primitiva and Bonoloto get a complementary and a reintegro; other games keep what reset
    // left.
    if (gameType == game::kPrimitiva || gameType == game::kBonoloto) {
      draw.complementary = 7;
      draw.reintegro = 3;
    }
  }
};

QString Summary(const frmEscrutarSimple& w) {
  return Find<QPlainTextEdit>(w, QStringLiteral("txtPremios"))->toPlainText();
}

QComboBox* Combo(const frmEscrutarSimple& w, const char* name) {
  return Find<QComboBox>(w, QString::fromLatin1(name));
}

// Grid labels are named from zero, so number n is lblNumero_(n-1); number 50 is lblNumero_49.
QLabel* Number(const frmEscrutarSimple& w, int n) {
  return Find<QLabel>(w, QStringLiteral("lblNumero_%1").arg(n - 1));
}

// Clears first so the given numbers become the whole set of marks; left clicks mark.
void SetMarks(frmEscrutarSimple& w, std::initializer_list<int> numbers) {
  w.clearNumbers();
  for (int n : numbers) w.clickNumber(n, Qt::LeftButton);
}

// From kBets: one six (bet 3), one 5+C (bet 1), one plain five (bet 2), no four shown as "-", one
// three (bet 5), one zero (bet 4). Bets 1, 3 and 5 carry reintegro 3.
const QString kKnownSummary = QStringLiteral(
    "Apuestas : 5\n"
    "De 6      :  1\n"
    "De 5+C :  1\n"
    "De 5      :  1\n"
    "De 4      :  -\n"
    "De 3      :  1\n"
    "------------------\n"
    "De 2      :  -\n"
    "De 1      :  -\n"
    "De 0      :  1\n"
    "------------------\n"
    "Reintegros:  3");

TEST(ScrutinyWindow, OpensOnTheStoredDrawAndScrutinisesIt) {
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ESCRUTADOR SIMPLE"));
  EXPECT_EQ(Find<QLineEdit>(w, QStringLiteral("txtTipoJuego"))->text(),
            QStringLiteral("TIPO JUEGO '08: PRIMITIVA CON REINTEGRO'"));
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblNumeros"))->text(), QStringLiteral("Seleccione 6 Números"));
  EXPECT_EQ(Find<QLineEdit>(w, QStringLiteral("txtTipologiaCombinacion"))->text(),
            QStringLiteral("V=10 K=6"));
  EXPECT_EQ(w.markedNumbers(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Combo(w, "cboComplementario")->currentText(), QStringLiteral("7"));
  EXPECT_EQ(Combo(w, "cboReintegro")->currentText(), QStringLiteral("3"));
  // Visible because the fixture attaches reintegros for Primitiva.
  EXPECT_FALSE(Combo(w, "cboReintegro")->isHidden());
  EXPECT_EQ(Summary(w), kKnownSummary);
  auto* filter = Combo(w, "cboTipoPremioaMostrar");
  // Six filter entries for a six-number game; the five-number free game expects five.
  ASSERT_EQ(filter->count(), 6);
  EXPECT_EQ(filter->currentText(), QStringLiteral("Todas"));
  EXPECT_EQ(filter->itemText(5), QStringLiteral("Sólo>5"));
  // Numbers above the game's highest are not offered.
  EXPECT_FALSE(Number(w, 49)->isHidden());
  // Number 50 is hidden because the game's highest number is 49.
  EXPECT_TRUE(Number(w, 50)->isHidden());
  EXPECT_TRUE(IsCloseBoxDisabled(&w));
  // The close box is disabled and close() is refused, so the window is left through Volver.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(ScrutinyWindow, AStoredDrawOutsideTheGameMarksOnlyWhatTheGameHas) {
  ScrutinyFixture f;
  // Position 5 holds 60, above 49, so only five numbers get marked. The complementary 77 and
  // reintegro 12 are out of range too; their combos fall back to index 0 and the window writes 0
  // back into the draw on opening.
  f.draw.numbers[5] = 60;  // above the highest number
  f.draw.complementary = 77;
  f.draw.reintegro = 12;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  EXPECT_EQ(w.markedNumbers(), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Combo(w, "cboComplementario")->currentIndex(), 0);
  EXPECT_EQ(Combo(w, "cboReintegro")->currentIndex(), 0);
  EXPECT_EQ(f.draw.complementary, 0);
  EXPECT_EQ(f.draw.reintegro, 0);
  EXPECT_TRUE(f.dialogs.shown.empty());
  // Such a draw cannot be left as it is.
  w.leave();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  // Leaving with only five marks is refused with the six-numbers warning.
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("AVISO: tiene que marcar 6 números"));
}

TEST(ScrutinyWindow, TheComplementaryDecidesBetweenFiveAndFivePlusC) {
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  // The complementary combo's index equals the number, as the stored 8 shows. With 8, bet 2 (1-5
  // and 8) becomes 5+C and bet 1 (1-5 and 7) a plain five.
  Combo(w, "cboComplementario")->setCurrentIndex(8);
  ASSERT_TRUE(w.scrutinize());
  EXPECT_EQ(w.counts().fivePlusComplementary, 1);  // now bet 2
  // hits[5] stays 2 while one of those bets is also counted as 5+C, so hits[5] counts every
  // five-hit bet. The summary's plain "De 5" line shows the others only.
  EXPECT_EQ(w.counts().hits[5], 2);
  EXPECT_EQ(f.draw.complementary, 8);
  // 9 is the sixth number of neither bet, so both are plain fives and the summary shows 5+C as "-"
  // and 5 as 2.
  Combo(w, "cboComplementario")->setCurrentIndex(9);
  ASSERT_TRUE(w.scrutinize());
  EXPECT_EQ(w.counts().fivePlusComplementary, 0);
  EXPECT_TRUE(Summary(w).contains(QStringLiteral("De 5+C :  -\nDe 5      :  2\n")));
  // Another reintegro, another count.
  Combo(w, "cboReintegro")->setCurrentIndex(4);
  ASSERT_TRUE(w.scrutinize());
  EXPECT_TRUE(Summary(w).endsWith(QStringLiteral("Reintegros:  1")));
  EXPECT_EQ(f.draw.reintegro, 4);
}

// filter is the index of the prize filter combo; lines are the listing's expected lines in order.
struct ListingCase {
  const char* name;
  int filter;
  std::vector<std::string> lines;
};

class ScrutinyListing : public ::testing::TestWithParam<ListingCase> {};

// The listing button writes BRONTEVASKIL_LISTADOPREMIOS.txt into the report folder and hands it to
// the opener exactly once.
TEST_P(ScrutinyListing, ListsThePrizesAboveTheFilter) {
  const ListingCase& c = GetParam();
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  Combo(w, "cboTipoPremioaMostrar")->setCurrentIndex(c.filter);
  Find<QPushButton>(w, QStringLiteral("cmdVerBoletosPremiados"))->click();
  ASSERT_EQ(f.opener.openedFiles.size(), 1);
  EXPECT_EQ(QFileInfo(f.opener.openedFiles[0]).fileName(), QStringLiteral("BRONTEVASKIL_LISTADOPREMIOS.txt"));
  const std::string text = f.readReport(QStringLiteral("BRONTEVASKIL_LISTADOPREMIOS.txt"));
  EXPECT_EQ(Lines(text), c.lines);
  // The listing must be written with CRLF line endings.
  EXPECT_NE(text.find("\r\n"), std::string::npos);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// Filter 3 keeps prizes above three hits, so bet 5 with exactly three is dropped. Filter 5 keeps
// only bet 3's six. Plain prizes are padded with a space to the width of "5+C".
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrutinyListing,
    ::testing::Values(
        ListingCase{"Todas",
                    0,
                    {"LISTADO DE PREMIOS TOTAL", "APUESTA  PREMIO", "      1  5+C", "      2  5 ",
                     "      3  6 ", "      4  0 ", "      5  3 "}},
        ListingCase{"MoreThanThree",
                    3,
                    {"LISTADO DE PREMIOS SOLO MAYORES DE 3", "APUESTA  PREMIO", "      1  5+C", "      2  5 ",
                     "      3  6 "}},
        ListingCase{
            "MoreThanFive", 5, {"LISTADO DE PREMIOS SOLO MAYORES DE 5", "APUESTA  PREMIO", "      3  6 "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrutinyWindow, AListingThatCannotBeWrittenSaysSo) {
  ScrutinyFixture f;
  // The report folder points into a subfolder that does not exist, so writing fails, an error is
  // shown and nothing is opened.
  f.inputs.reportFolder = f.folder.filePath(QStringLiteral("missing/folder"));
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  w.showListing();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_TRUE(f.dialogs.shown[0].text.startsWith(
      QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (")));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());
}

// complementary is a combo index, and the index equals the number.
struct ValidationCase {
  const char* name;
  std::vector<int> marks;
  int complementary;
  const char* warning;  // empty: the draw is scrutinised
};

class ScrutinyValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ScrutinyValidation, WarnsAndKeepsTheCountsOrScrutinises) {
  const ValidationCase& c = GetParam();
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  w.clearNumbers();
  for (int n : c.marks) w.clickNumber(n, Qt::LeftButton);
  Combo(w, "cboComplementario")->setCurrentIndex(c.complementary);
  const QString before = Summary(w);
  // Dialogs are cleared after setup so only the messages from the three actions below are counted.
  f.dialogs.clear();
  Find<QPushButton>(w, QStringLiteral("cmdEscrutar"))->click();
  // The listing and Volver refuse the same draws.
  Find<QPushButton>(w, QStringLiteral("cmdVerBoletosPremiados"))->click();
  // Shown so that isVisible can tell whether Volver closed the window.
  w.show();
  Find<QPushButton>(w, QStringLiteral("cmdVolver"))->click();
  // An accepted draw: no message, one listing opened, and Volver hides the window.
  if (*c.warning == '\0') {
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.opener.openedFiles.size(), 1);
    EXPECT_FALSE(w.isVisible());
    return;
  }
  // A refused draw gives the same warning three times, once each for scrutinise, listing and
  // Volver.
  ASSERT_EQ(f.dialogs.shown.size(), 3u);
  for (const auto& shown : f.dialogs.shown) {
    EXPECT_EQ(shown.text, QString::fromUtf8(c.warning));
    EXPECT_EQ(shown.icon, MessageIcon::Warning);
    EXPECT_EQ(shown.title, QStringLiteral("BRONTEVASKIL"));
  }
  // A refused draw leaves the previous summary untouched.
  EXPECT_EQ(Summary(w), before);
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());
  EXPECT_TRUE(w.isVisible());
}

// No marks and no complementary is accepted and scrutinised as an empty draw. A complementary
// alone, or six numbers without one, is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrutinyValidation,
    ::testing::Values(
        ValidationCase{"FiveNumbers", {1, 2, 3, 4, 5}, 7, "AVISO: tiene que marcar 6 números"},
        ValidationCase{"ComplementaryAmongTheNumbers",
                       {1, 2, 3, 4, 5, 6},
                       6,
                       "El número complementario ha de ser distinto de los 6 números elegidos"},
        ValidationCase{"SixWithoutComplementary",
                       {1, 2, 3, 4, 5, 6},
                       0,
                       "AVISO: tiene que marcar 6 números y el complementario"},
        ValidationCase{"ComplementaryAlone", {}, 7, "AVISO: tiene que marcar 6 números y el complementario"},
        ValidationCase{"NothingAtAll", {}, 0, ""},
        ValidationCase{"SixAndComplementary", {1, 2, 3, 4, 5, 6}, 7, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrutinyWindow, AnEmptyDrawCountsEveryBetAsNothing) {
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  // The clear image empties the marks, resets both combos to index 0 and rescans. All five bets
  // score zero hits, and reintegro 0 matches only bet 4.
  Find<ClickImage>(w, QStringLiteral("imgININumeros"))->clicked();
  EXPECT_TRUE(w.markedNumbers().empty());
  EXPECT_EQ(Combo(w, "cboComplementario")->currentIndex(), 0);
  EXPECT_EQ(Combo(w, "cboReintegro")->currentIndex(), 0);
  EXPECT_EQ(w.counts().hits[0], 5);
  EXPECT_TRUE(Summary(w).contains(QStringLiteral("De 0      :  5")));
  EXPECT_TRUE(Summary(w).endsWith(QStringLiteral("Reintegros:  1")));  // bet 4 carries reintegro 0
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(ScrutinyWindow, OtherGamesListEveryHitCountWithoutComplementary) {
  // Against the draw 1..5, the three bets score 5, 3 and 0 hits. Labels are two-digit with no
  // complementary line, and the filter has five entries.
  ScrutinyFixture f(game::kFreeGame, 5, {{1, 2, 3, 4, 5}, {1, 2, 3, 9, 10}, {30, 31, 32, 33, 34}});
  f.inputs.gameTypeText = QStringLiteral("01: Juego Libre/Free Game");
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  EXPECT_TRUE(Combo(w, "cboComplementario")->isHidden());
  EXPECT_TRUE(Combo(w, "cboReintegro")->isHidden());
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblNumeros"))->text(), QStringLiteral("Seleccione 5 Números"));
  EXPECT_EQ(Summary(w), QStringLiteral("Apuestas : 3\n"
                                       "De 05     :  1\n"
                                       "De 04     :  -\n"
                                       "De 03     :  1\n"
                                       "De 02     :  -\n"
                                       "De 01     :  -\n"
                                       "De 00     :  1"));
  EXPECT_EQ(Combo(w, "cboTipoPremioaMostrar")->count(), 5);
}

TEST(ScrutinyWindow, BonolotoHasAComplementaryButNoReintegro) {
  // Bonoloto gets complementary 7 from the fixture, so bet 1 is still 5+C. Its attach switch is
  // off, so there is no reintegro line.
  ScrutinyFixture f(game::kBonoloto);
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  EXPECT_FALSE(Combo(w, "cboComplementario")->isHidden());
  EXPECT_TRUE(Combo(w, "cboReintegro")->isHidden());
  EXPECT_FALSE(Summary(w).contains(QStringLiteral("Reintegros")));  // the attach switch is off
  EXPECT_EQ(w.counts().fivePlusComplementary, 1);
}

TEST(ScrutinyWindow, GridClicksMarkFixAndColourTheNumbers) {
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  // Six marked: a seventh is refused.
  QTest::mouseClick(Number(w, 40), Qt::LeftButton);
  EXPECT_FALSE(w.isMarked(40));
  QTest::mouseClick(Number(w, 6), Qt::LeftButton);
  EXPECT_FALSE(w.isMarked(6));
  QTest::mouseClick(Number(w, 40), Qt::LeftButton);
  EXPECT_TRUE(w.isMarked(40));
  // Green for a number of the base, red for one outside it, nothing for an unmarked one.
  EXPECT_TRUE(Number(w, 1)->styleSheet().contains(QStringLiteral("#008000")));
  EXPECT_TRUE(Number(w, 40)->styleSheet().contains(QStringLiteral("#FF0000")));
  EXPECT_TRUE(Number(w, 6)->styleSheet().contains(QStringLiteral("transparent")));
  // Right button: fixes and unfixes a marked number, does nothing to an unmarked one.
  QTest::mouseClick(Number(w, 40), Qt::RightButton);
  EXPECT_TRUE(w.isFixed(40));
  EXPECT_TRUE(Number(w, 40)->styleSheet().contains(QStringLiteral("2px")));
  QTest::mouseClick(Number(w, 6), Qt::RightButton);
  EXPECT_FALSE(w.isFixed(6));
  EXPECT_FALSE(w.isMarked(6));
  QTest::mouseClick(Number(w, 40), Qt::RightButton);
  EXPECT_FALSE(w.isFixed(40));
  // Unmarking a fixed number drops its fixed mark.
  QTest::mouseClick(Number(w, 40), Qt::RightButton);
  QTest::mouseClick(Number(w, 40), Qt::LeftButton);
  EXPECT_FALSE(w.isMarked(40));
  EXPECT_FALSE(w.isFixed(40));
  // The complementary list takes the same colours.
  Combo(w, "cboComplementario")->setCurrentIndex(40);
  EXPECT_TRUE(Combo(w, "cboComplementario")->styleSheet().contains(QStringLiteral("#FF0000")));
  Combo(w, "cboComplementario")->setCurrentIndex(9);
  EXPECT_TRUE(Combo(w, "cboComplementario")->styleSheet().contains(QStringLiteral("#008000")));
  Combo(w, "cboComplementario")->setCurrentIndex(0);
  EXPECT_TRUE(Combo(w, "cboComplementario")->styleSheet().isEmpty());
}

TEST(ScrutinyWindow, AutomaticDrawsKeepTheFixedNumbersAndAFreeComplementary) {
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  // 40 and 41 are marked and fixed. Each of the 25 automatic draws must keep both and add four
  // more within 1..49, plus a complementary from 1 up that is not marked.
  SetMarks(w, {40, 41});
  w.clickNumber(40, Qt::RightButton);
  w.clickNumber(41, Qt::RightButton);
  for (int round = 0; round < 25; ++round) {
    Find<QPushButton>(w, QStringLiteral("cmdAuto"))->click();
    const std::vector<uint8_t> marked = w.markedNumbers();
    ASSERT_EQ(marked.size(), 6u);
    EXPECT_TRUE(w.isMarked(40) && w.isMarked(41));
    EXPECT_TRUE(w.isFixed(40) && w.isFixed(41));
    const int complementary = Combo(w, "cboComplementario")->currentIndex();
    EXPECT_GE(complementary, 1);
    EXPECT_FALSE(w.isMarked(complementary));
    for (uint8_t n : marked) EXPECT_LE(n, 49);
    // The draw was scrutinised and stored.
    EXPECT_TRUE(f.dialogs.shown.empty());
    // The stored draw's first six numbers equal the marked list in the order markedNumbers reports
    // it.
    EXPECT_EQ(std::vector<uint8_t>(f.draw.numbers.begin(), f.draw.numbers.begin() + 6), marked);
    EXPECT_EQ(f.draw.complementary, complementary);
    EXPECT_EQ(f.draw.reintegro, Combo(w, "cboReintegro")->currentIndex());
    EXPECT_EQ(w.counts().bets, 5);
  }
}

TEST(ScrutinyWindow, VolverStoresAValidDraw) {
  ScrutinyFixture f;
  frmEscrutarSimple w(f.inputs, f.draw, f.dialogs, f.opener, f.random);
  w.show();
  // A valid draw: six numbers, complementary 20 and reintegro 9 (combo index equals the number).
  // Volver accepts, hides and stores all three in the draw.
  SetMarks(w, {11, 12, 13, 14, 15, 16});
  Combo(w, "cboComplementario")->setCurrentIndex(20);
  Combo(w, "cboReintegro")->setCurrentIndex(9);
  w.leave();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(std::vector<uint8_t>(f.draw.numbers.begin(), f.draw.numbers.begin() + 6),
            (std::vector<uint8_t>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(f.draw.complementary, 20);
  EXPECT_EQ(f.draw.reintegro, 9);
}

// The 5/50 + 2/12 game with both marked stars on every bet, and the key-number game with one
// key per bet: the drawn extras are typed in their own lists and counted with the numbers.
TEST(ScrutinyWindow, StarsAndKeyNumbersAreDrawnAndCounted) {
  // marked sets the base's marked extras, own gives each bet's extra, drawn gives the drawn extras
  // typed in, and line is one summary line that must appear.
  struct Case {
    int16_t game;
    std::vector<int> marked;
    std::vector<uint8_t> own;  // per bet
    std::vector<int> drawn;
    const char* line;  // a line the summary holds
  };
  const Bets bets = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}};
  // With stars 3 and 7 drawn, bet 1 has five numbers and both stars. With 7 and 9, the case
  // expects bet 2 with four numbers and one star. For the key game, bet 1 carries key 0 and bet 2
  // key 4, so drawn 4 gives 4+1 (bet 2) and drawn 0 gives 5+1 (bet 1).
  for (const Case& c : {Case{game::k5of50Plus2, {3, 7}, {3, 3}, {3, 7}, "De 05+2   :  1"},
                        Case{game::k5of50Plus2, {3, 7}, {3, 3}, {7, 9}, "De 04+1   :  1"},
                        Case{game::k5of54Plus1, {0, 4}, {0, 4}, {4}, "De 04+1   :  1"},
                        Case{game::k5of54Plus1, {0, 4}, {0, 4}, {0}, "De 05+1   :  1"}}) {
    BaseCombination base = MakeBase(c.game, 50, 5, 10);
    base.attachExtras = true;
    for (int e : c.marked) base.markedExtras[e] = true;
    EvaluationFixture f(base, bets);
    f.extras = c.own;
    f.inputs.extrasCaption = QString::fromStdString(GameCatalogue().find(c.game)->extrasCaption);
    RandomSource random;
    WinningDraw draw;
    draw.reset(5);
    for (int p = 0; p < 5; ++p) draw.numbers[p] = static_cast<uint8_t>(p + 1);
    frmEscrutarSimple w(f.inputs, draw, f.dialogs, f.opener, random);
    // The second drawn-extra combo is hidden for a game that draws one extra: a combo is hidden
    // when its index is not below drawn's size.
    for (size_t e = 0; e < 2; ++e)
      EXPECT_EQ(Combo(w, e == 0 ? "cboExtraSorteo0" : "cboExtraSorteo1")->isHidden(), e >= c.drawn.size());
    for (size_t e = 0; e < c.drawn.size(); ++e) w.setDrawnExtra(static_cast<int>(e), c.drawn[e]);
    Find<QPushButton>(w, QStringLiteral("cmdEscrutar"))->click();
    EXPECT_TRUE(Summary(w).split(QLatin1Char('\n')).contains(QString::fromLatin1(c.line)))
        << c.line << "\n"
        << Summary(w).toStdString();
    // unknown drawn extras are right for no bet
    for (int e = 0; e < 2; ++e) w.setDrawnExtra(e, kUnknownNumber);
    Find<QPushButton>(w, QStringLiteral("cmdEscrutar"))->click();
    EXPECT_EQ(w.counts().byExtras[5][0], 1) << Summary(w).toStdString();
  }
}

}  // namespace
}  // namespace brontevaskil::testing
