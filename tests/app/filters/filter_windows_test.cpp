// What the nine filter windows show and when they write: figure panels, numeric boxes that
// switch their filter on, boxes that write at once, and the position boards.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <span>

#include "app/common/click_image.h"
#include "app/common/number_grid.h"
#include "app/common/number_panel.h"
#include "app/filters/frm_filtro_homologos.h"
#include "app/filters/frm_filtro_posiciones.h"
#include "app/filters/frm_filtros.h"
#include "filter_window_support.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;

// One figure-panel filter, described by its test name, its filter id, its number of figure boxes
// and access to its flags.
struct FigureCase {
  const char* name;
  FilterId filter;
  // Box names are 1-based, so the last box is chkFigura_<figures> while its flag sits at index
  // figures − 1.
  int figures;
  // Returns a span over this filter's figure flags inside the given settings, so the test reads
  // and writes the same array the window uses.
  std::function<std::span<uint8_t>(FilterSettings&)> flags;
};

class FigurePanels : public ::testing::TestWithParam<FigureCase> {};

// K = 6: the boxes show the set, a click switches the filter on, closing stores the boxes.
TEST_P(FigurePanels, StoreOnClosing) {
  const FigureCase c = GetParam();
  FilterWindowFixture f;
  // Flag index 1 shows as box chkFigura_2, because box names are 1-based.
  c.flags(f.settings)[1] = 1;
  auto window = CreateFilterWindow(c.filter, f.settings, f.inputs, f.services, nullptr);
  auto* panel = Find<QGroupBox>(*window, QStringLiteral("picFiguras"));
  EXPECT_EQ(panel->title(), QStringLiteral("FIGURAS"));
  EXPECT_FALSE(panel->isHidden());
  EXPECT_TRUE(Find<QCheckBox>(*window, QStringLiteral("chkFigura_2"))->isChecked());
  // There is no box past the count, so chkFigura_11 is absent for a panel with ten figures.
  EXPECT_EQ(window->findChild<QCheckBox*>(QStringLiteral("chkFigura_%1").arg(c.figures + 1)), nullptr);
  Find<QCheckBox>(*window, QStringLiteral("chkFigura_%1").arg(c.figures))->click();
  // The click switches the filter on at once, even though the flag itself is not written yet.
  EXPECT_TRUE(IsEnabled(f.settings, c.filter));
  EXPECT_EQ(c.flags(f.settings)[static_cast<size_t>(c.figures - 1)], 0) << "written on closing only";
  // volver returns true when the window accepts closing; that is when the boxes are stored.
  ASSERT_TRUE(window->volver());
  EXPECT_EQ(c.flags(f.settings)[static_cast<size_t>(c.figures - 1)], 1);
  // The flag set before opening survives the store.
  EXPECT_EQ(c.flags(f.settings)[1], 1);
}

// Another K: the panel is hidden and closing stores an empty set, without switching on.
TEST_P(FigurePanels, OtherKClearsTheFigures) {
  const FigureCase c = GetParam();
  // K = 5 hides the figure panel for all three filters.
  FilterWindowFixture f(5);
  // Every flag is set, so the clearing done on closing is visible across the whole span.
  for (uint8_t& flag : c.flags(f.settings)) flag = 1;
  auto window = CreateFilterWindow(c.filter, f.settings, f.inputs, f.services, nullptr);
  EXPECT_TRUE(Find<QGroupBox>(*window, QStringLiteral("picFiguras"))->isHidden());
  ASSERT_TRUE(window->volver());
  for (uint8_t flag : c.flags(f.settings)) EXPECT_EQ(flag, 0);
  EXPECT_FALSE(IsEnabled(f.settings, c.filter));
}

// The three filters with figure panels, with 10, 11 and 10 boxes; the name becomes the test-name
// suffix.
INSTANTIATE_TEST_SUITE_P(
    FilterWindows, FigurePanels,
    ::testing::Values(
        FigureCase{"Decenas", FilterId::DECENAS, 10,
                   [](FilterSettings& s) { return std::span<uint8_t>(s.decenas.FigurasDecenas.flags); }},
        FigureCase{"Seguidos", FilterId::SEGUIDOS, 11,
                   [](FilterSettings& s) { return std::span<uint8_t>(s.seguidos.FigurasSeguidos.flags); }},
        FigureCase{"Terminaciones", FilterId::TERMINACIONES, 10,
                   [](FilterSettings& s) {
                     return std::span<uint8_t>(s.terminaciones.FigurasTerminaciones.flags);
                   }}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  FilterId filter;
  const char* box;
  Qt::Key key;
  // Kept for reference only; the test discards it.
  const char* text;      // the key's typed text
  // Start texts are "0", "2" or "53" depending on the box; the expected value is what the box
  // holds after one keystroke.
  const char* expected;  // the box afterwards (it held "0", "2" or "53")
};

class NumericBoxes : public ::testing::TestWithParam<KeyCase> {};

// Every keystroke switches the filter on, whatever the key; only digits, Backspace and Esc
// reach the box.
TEST_P(NumericBoxes, AnyKeySwitchesTheFilterOn) {
  const KeyCase c = GetParam();
  FilterWindowFixture f;
  auto window = CreateFilterWindow(c.filter, f.settings, f.inputs, f.services, nullptr);
  auto* box = Find<QLineEdit>(*window, QLatin1String(c.box));
  // The cursor is moved to the end so an accepted digit appends, e.g. "0" then 5 gives "05".
  box->setCursorPosition(box->text().size());
  QTest::keyClick(box, c.key, Qt::NoModifier);
  // The filter is switched on even when the key is rejected, as the letter and minus cases show.
  EXPECT_TRUE(IsEnabled(f.settings, c.filter));
  EXPECT_EQ(box->text(), QLatin1String(c.expected));
  (void)c.text;
}

INSTANTIATE_TEST_SUITE_P(
    FilterWindows, NumericBoxes,
    ::testing::Values(
        KeyCase{"DistanceDigit", FilterId::DISTANCIAS, "txtDistancia12Max", Qt::Key_5, "5", "05"},
        KeyCase{"DistanceLetter", FilterId::DISTANCIAS, "txtDistancia16Min", Qt::Key_A, "a", "0"},
        KeyCase{"SumBackspace", FilterId::SUMAS, "txtSumaMaxima_5", Qt::Key_Backspace, "", ""},
        KeyCase{"SumMinus", FilterId::SUMAS, "txtSumaMinima_0", Qt::Key_Minus, "-", "0"},
        KeyCase{"EndingDigit", FilterId::TERMINACIONES, "txtSumaTerminacionesMaximo", Qt::Key_1, "1", "53"},
        KeyCase{"EndingLetter", FilterId::TERMINACIONES, "txtSumaTerminacionesMinimo", Qt::Key_X, "x", "2"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(FrmFiltroPARESIMPARES, BoxesWriteAtOnce) {
  FilterWindowFixture f;
  f.settings.ParesActivos.flags[6] = 1;
  auto window = CreateFilterWindow(FilterId::PARESIMPARES, f.settings, f.inputs, f.services, nullptr);
  EXPECT_TRUE(Find<QCheckBox>(*window, QStringLiteral("chkParesImpares_6"))->isChecked());
  // Index 0 is ticked and index 6 unticked; each click writes to ParesActivos at once, with no
  // closing needed.
  Find<QCheckBox>(*window, QStringLiteral("chkParesImpares_0"))->click();
  Find<QCheckBox>(*window, QStringLiteral("chkParesImpares_6"))->click();
  EXPECT_EQ(f.settings.ParesActivos.flags[0], 1);
  EXPECT_EQ(f.settings.ParesActivos.flags[6], 0);
  // Any box click switches PARESIMPARES on.
  EXPECT_TRUE(IsEnabled(f.settings, FilterId::PARESIMPARES));
}

TEST(FrmFiltroDISTANCIAS, WidthsFollowTheBoxes) {
  FilterWindowFixture f;
  f.settings.distancias.intervals[2] = {3, 10};
  f.settings.distancias.intervals[4] = {2, 2};
  auto window = CreateFilterWindow(FilterId::DISTANCIAS, f.settings, f.inputs, f.services, nullptr);
  auto width = [&](int i) {
    return Find<QLabel>(*window, QStringLiteral("lblDiferencia_%1").arg(i))->text();
  };
  // A width is max − min of its interval: 10 − 3 = 7, and 2 − 2 = 0.
  EXPECT_EQ(width(2), QStringLiteral("7"));
  EXPECT_EQ(width(4), QStringLiteral("0"));
  // This box edits the maximum of interval 2, the one whose width is 7.
  auto* high = Find<QLineEdit>(*window, QStringLiteral("txtDistancia34Max"));
  testing::Retype(high, QStringLiteral("15"));
  EXPECT_EQ(width(2), QStringLiteral("7")) << "recomputed only when the box loses the focus";
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(high, &out);
  // After focus-out the width is recomputed: 15 − 3 = 12.
  EXPECT_EQ(width(2), QStringLiteral("12"));
  // The box is emptied and focus leaves again, but a blank box does not change the width.
  testing::Retype(high, QString());  // a blank box leaves the width as it was
  QApplication::sendEvent(high, &out);
  EXPECT_EQ(width(2), QStringLiteral("12"));
}

TEST(FrmFiltroTERMINACIONES, RowCaptionsAndLists) {
  FilterWindowFixture f;
  f.settings.terminaciones.TerminadosEn[4].flags[0] = 1;
  f.settings.terminaciones.TerminadosEn[4].flags[2] = 1;
  auto window = CreateFilterWindow(FilterId::TERMINACIONES, f.settings, f.inputs, f.services, nullptr);
  // Row captions run over digits 0 to 9, each in the fixed "Terminados en d :" form.
  for (int d = 0; d <= 9; ++d)
    EXPECT_EQ(Find<QLabel>(*window, QStringLiteral("lblTitTerminados_%1").arg(d))->text(),
              QStringLiteral("Terminados en %1 :").arg(d));
  // The row-4 list shows its set flags as their indices joined by commas: flags 0 and 2 give
  // "0,2".
  EXPECT_EQ(Find<QLineEdit>(*window, QStringLiteral("txtAciertos_4"))->text(), QStringLiteral("0,2"));
  EXPECT_EQ(Find<QLineEdit>(*window, QStringLiteral("txtSumaTerminacionesMinimo"))->toolTip(),
            QStringLiteral("Mínimo valor permitido 2(10,11,20,30,40,41)"));
}

TEST(FrmFiltroHOMOLOGOS, ClassLines) {
  // A class line lists n, n + 9, n + 18 and so on up to 49, each as two digits: 5 stops at 41,
  // since the next would be 50.
  EXPECT_EQ(HomologousClassLine(1), QStringLiteral("Del uno    :  01  10  19  28  37  46"));
  EXPECT_EQ(HomologousClassLine(5), QStringLiteral("Del cinco  :  05  14  23  32  41"));
  EXPECT_EQ(HomologousClassLine(9), QStringLiteral("Del nueve  :  09  18  27  36  45"));
}

// Numbers set in a position but no longer marked on the board leave it as the window opens;
// numbers not marked cannot be chosen.
TEST(FrmFiltroPOSICIONES, OnlyMarkedNumbersStay) {
  FilterWindowFixture f;
  // Only 3, 7, 20 and 45 stay marked, so 4 and 49 are off the board.
  f.inputs.marked.fill(false);
  for (int n : {3, 7, 20, 45}) f.inputs.marked[static_cast<size_t>(n)] = true;
  f.settings.posiciones[0].numbers[3] = 1;
  f.settings.posiciones[0].numbers[4] = 1;   // not marked
  f.settings.posiciones[5].numbers[49] = 1;  // not marked
  // Building the window clears the set numbers that are not marked, in every position, before any
  // page is touched.
  frmFiltroPOSICIONES window(f.settings, f.inputs, f.services);
  EXPECT_EQ(f.settings.posiciones[0].numbers[3], 1);
  EXPECT_EQ(f.settings.posiciones[0].numbers[4], 0);
  EXPECT_EQ(f.settings.posiciones[5].numbers[49], 0);
  EXPECT_FALSE(IsEnabled(f.settings, FilterId::POSICIONES)) << "clearing does not switch the filter on";

  // Panels are numbered from 1 while settings positions start at 0, so panel 2 edits
  // posiciones[1].
  NumberGrid* second = window.panel(2)->grid();
  // Label names are 0-based and carry a _G<panel> prefix except in panel 1, e.g. number 49 there
  // is lblNumero_48.
  EXPECT_EQ(second->label(1)->objectName(), QStringLiteral("lblNumero_G2_0"));
  EXPECT_EQ(window.panel(1)->grid()->label(49)->objectName(), QStringLiteral("lblNumero_48"));
  EXPECT_TRUE(window.panel(1)->grid()->isMarked(3));
  // Number 4 is not marked, so the click neither stores it nor switches the filter on.
  QTest::mouseClick(second->label(4), Qt::LeftButton);  // not choosable
  EXPECT_EQ(f.settings.posiciones[1].numbers[4], 0);
  EXPECT_FALSE(IsEnabled(f.settings, FilterId::POSICIONES));
  QTest::mouseClick(second->label(20), Qt::LeftButton);
  EXPECT_EQ(f.settings.posiciones[1].numbers[20], 1);
  EXPECT_TRUE(second->isMarked(20));
  EXPECT_TRUE(IsEnabled(f.settings, FilterId::POSICIONES));

  // The filter is switched off first, so the check below shows that clearing does not turn it back
  // on.
  SetEnabled(f.settings, FilterId::POSICIONES, false);
  // Clearing images are 0-based, so _1 clears panel 2, i.e. posiciones[1].
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("imgININumeros_1")), Qt::LeftButton);
  EXPECT_EQ(f.settings.posiciones[1].numbers[20], 0);
  EXPECT_FALSE(second->isMarked(20));
  EXPECT_EQ(f.settings.posiciones[0].numbers[3], 1) << "other positions untouched";
  EXPECT_FALSE(IsEnabled(f.settings, FilterId::POSICIONES)) << "clearing does not switch the filter on";
  // Ball captions read BOLA 1 to BOLA 6, while their label names run from 0 to 5.
  for (int p = 1; p <= 6; ++p)
    EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblTitBola_%1").arg(p - 1))->text(),
              QStringLiteral("BOLA %1").arg(p));
}

}  // namespace
}  // namespace brontevaskil
