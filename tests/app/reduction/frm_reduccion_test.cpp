// The reduction options window: what it shows, its mode rule and what "&Volver" stores.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/common/click_image.h"
#include "app/common/disable_close_box.h"
#include "app/common/progress_panel.h"
#include "app/reduction/frm_reduccion.h"
#include "app/reduction/frm_ventana_proceso.h"
#include "i18n/number_format.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

// Level labels for K=6. Entry i reads "6-i (n-i)", so index 1 is "5 (n-1)", which is what Tipo=1
// selects in the combo box.
const QStringList kLevels6 = {QStringLiteral("6 (n)"), QStringLiteral("5 (n-1)"), QStringLiteral("4 (n-2)"),
                              QStringLiteral("3 (n-3)"), QStringLiteral("2 (n-4)")};

// Looks up a child widget by object name and type, and returns nullptr when none matches both.
template <typename T>
T* Find(QWidget& w, const char* name) {
  return w.findChild<T*>(QLatin1String(name));
}

TEST(FrmReduccion, ShowsTheOptionsAndStoresThemOnVolver) {
  ReductionOptions options;
  options.Tipo = 1;
  options.Porcentaje = 90;
  options.NuApuestas = 25;
  // The window edits the options it is given by reference. It reads them now and writes them back
  // only when "&Volver" is clicked.
  frmReduccion window(options, kLevels6, 6);
  EXPECT_EQ(Find<QComboBox>(window, "cboTipoReduccion")->currentText(), QStringLiteral("5 (n-1)"));
  EXPECT_EQ(Find<QLineEdit>(window, "txtPorcentaje")->text(), QStringLiteral("90"));
  EXPECT_EQ(Find<QLineEdit>(window, "txtNColumnas")->text(), QStringLiteral("25"));
  // optTipo_1 is percentage mode, so the bet-count box starts disabled even though it shows 25.
  EXPECT_TRUE(Find<QRadioButton>(window, "optTipo_1")->isChecked());
  EXPECT_FALSE(Find<QLineEdit>(window, "txtNColumnas")->isEnabled());

  // Switching to count mode (optTipo_0) enables the count box and the exact-count checkbox and
  // disables the percentage box.
  Find<QRadioButton>(window, "optTipo_0")->setChecked(true);
  EXPECT_TRUE(Find<QLineEdit>(window, "txtNColumnas")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(window, "txtPorcentaje")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>(window, "chkApuestasExactas")->isEnabled());
  Find<QCheckBox>(window, "chkApuestasExactas")->setChecked(true);
  Find<QLineEdit>(window, "txtNColumnas")->setText(QStringLiteral("12"));
  Find<QComboBox>(window, "cboTipoReduccion")->setCurrentIndex(2);
  Find<QCheckBox>(window, "chkAleatorio")->setChecked(true);
  // Clicking Volver stores combo index 2 as Tipo and count mode as ActivarNumeroApuestas=1.
  // ActivarCiclos is also expected at 1, although no box for it was touched.
  Find<QPushButton>(window, "cmdVolver")->click();
  EXPECT_TRUE(window.stored());
  EXPECT_EQ(options.Tipo, 2);
  EXPECT_EQ(options.ActivarNumeroApuestas, 1);
  EXPECT_EQ(options.NuApuestas, 12);
  EXPECT_EQ(options.ApuestasExactas, 1);
  EXPECT_EQ(options.Aleatorio, 1);
  EXPECT_EQ(options.ActivarCiclos, 1);
}

// The mode rule: entering percentage mode unticks and disables the exact-count checkbox and
// enables cmdPorcentaje.
TEST(FrmReduccion, PercentageModeUnticksTheExactCount) {
  ReductionOptions options;
  options.ActivarNumeroApuestas = 1;
  options.ApuestasExactas = 1;
  frmReduccion window(options, kLevels6, 6);
  EXPECT_TRUE(Find<QCheckBox>(window, "chkApuestasExactas")->isChecked());
  Find<QRadioButton>(window, "optTipo_1")->setChecked(true);
  EXPECT_FALSE(Find<QCheckBox>(window, "chkApuestasExactas")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(window, "chkApuestasExactas")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(window, "cmdPorcentaje")->isEnabled());
}

// The texts typed into the two boxes and what Volver must store from them. The stored types are
// 16-bit for the percentage and 32-bit for the bet count.
struct StoreCase {
  const char* percent;
  const char* bets;
  int16_t storedPercent;
  int32_t storedBets;
};

class FrmReduccionStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(FrmReduccionStore, EmptyBoxesStoreTheDefaults) {
  const StoreCase c = GetParam();
  ReductionOptions options;
  frmReduccion window(options, kLevels6, 6);
  Find<QLineEdit>(window, "txtPorcentaje")->setText(QString::fromLatin1(c.percent));
  Find<QLineEdit>(window, "txtNColumnas")->setText(QString::fromLatin1(c.bets));
  Find<QPushButton>(window, "cmdVolver")->click();
  EXPECT_EQ(options.Porcentaje, c.storedPercent);
  EXPECT_EQ(options.NuApuestas, c.storedBets);
}

// Boxes left empty or holding only spaces store the defaults, 100 and 1. The longest texts the
// boxes accept, 3 and 8 digits, store 999 and 99999999. "0" stores 0, not the default.
INSTANTIATE_TEST_SUITE_P(Boxes, FrmReduccionStore,
                         ::testing::Values(StoreCase{"", "", 100, 1}, StoreCase{"  ", " ", 100, 1},
                                           StoreCase{"999", "99999999", 999, 99999999},
                                           StoreCase{"0", "7", 0, 7}),
                         ::brontevaskil::testing_support::ReadableName{});

TEST(FrmReduccion, KeystrokesOtherThanDigitsAreDropped) {
  ReductionOptions options;
  frmReduccion window(options, kLevels6, 6);
  auto* percent = Find<QLineEdit>(window, "txtPorcentaje");
  percent->clear();
  // Typing "9a5" into the cleared box leaves "95", so non-digit keystrokes never reach the text.
  // The max lengths of 3 and 8 keep the values within the 16-bit and 32-bit fields.
  QTest::keyClicks(percent, QStringLiteral("9a5"));
  EXPECT_EQ(percent->text(), QStringLiteral("95"));
  auto* bets = Find<QLineEdit>(window, "txtNColumnas");
  EXPECT_EQ(bets->maxLength(), 8);
  EXPECT_EQ(percent->maxLength(), 3);
}

// With K=5 there is only one level, "5 (n)". The exact-count checkbox and its label are hidden.
TEST(FrmReduccion, KOtherThanSixHidesTheExactCount) {
  ReductionOptions options;
  options.ApuestasExactas = 1;
  frmReduccion window(options, {QStringLiteral("5 (n)")}, 5);
  EXPECT_TRUE(Find<QCheckBox>(window, "chkApuestasExactas")->isHidden());
  EXPECT_TRUE(Find<QWidget>(window, "lblApuestasExactas")->isHidden());
  // ApuestasExactas is reset to 0 by constructing the window alone, with no click on Volver.
  EXPECT_EQ(options.ApuestasExactas, 0);
}

TEST(FrmReduccion, ClosingWithoutVolverStoresNothing) {
  ReductionOptions options;
  frmReduccion window(options, kLevels6, 6);
  window.show();
  Find<QLineEdit>(window, "txtPorcentaje")->setText(QStringLiteral("50"));
  window.close();
  EXPECT_FALSE(window.stored());
  // Closing the window without Volver leaves the options untouched, so Porcentaje keeps its
  // default of 100 despite the "50" typed.
  EXPECT_EQ(options.Porcentaje, 100);
}

// With cycles the window says in words what a stop does; without, it says nothing.
TEST(FrmVentanaProceso, SaysWhatAStopDoesWithCycles) {
  frmVentanaProceso window;
  const auto note = [&] { return window.findChild<QLabel*>(QStringLiteral("lblNotaParar")); };
  ASSERT_NE(note(), nullptr);
  // The fourth argument of start decides whether the stop note is shown at all. The fifth decides
  // whether the note also mentions "optimizarlo".
  window.start(6, 1, 38760, true, true);
  EXPECT_FALSE(note()->isHidden());
  EXPECT_TRUE(note()->text().contains(QStringLiteral("mejor hallado")));
  EXPECT_TRUE(note()->text().contains(QStringLiteral("optimizarlo")));
  window.start(6, 1, 38760, true, false);
  EXPECT_FALSE(note()->text().contains(QStringLiteral("optimizarlo")));
  EXPECT_TRUE(note()->text().contains(QStringLiteral("mejor hallado")));
  window.start(6, 1, 38760, false, false);
  EXPECT_TRUE(note()->isHidden());
}

// LevelText(K, i) gives "K-i (n-i)". For example, K=5 and i=4 give "1 (n-4)".
TEST(FrmVentanaProceso, LevelTexts) {
  EXPECT_EQ(frmVentanaProceso::LevelText(6, 0), QStringLiteral("6 (n)"));
  EXPECT_EQ(frmVentanaProceso::LevelText(6, 1), QStringLiteral("5 (n-1)"));
  EXPECT_EQ(frmVentanaProceso::LevelText(5, 4), QStringLiteral("1 (n-4)"));
}

// While a run is on, close() returns false and Esc leaves the window visible. finish() is the call
// that hides it.
TEST(FrmVentanaProceso, CannotBeClosedByTheUserWhileRunning) {
  frmVentanaProceso window;
  window.start(6, 1, 38760);
  window.open();
  EXPECT_TRUE(IsCloseBoxDisabled(&window));
  EXPECT_EQ(Find<QLabel>(window, "lblTipo")->text(), QStringLiteral("5 (n-1)"));
  EXPECT_FALSE(window.close());
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  window.finish();
  EXPECT_FALSE(window.isVisible());
}

TEST(FrmVentanaProceso, ShowsTheFewestBetsPossibleBesideTheCount) {
  frmVentanaProceso window;
  // A run at level 2 over 13983816 bets. The fewest-bets label stays empty until a status record
  // carries a lower bound.
  window.start(6, 2, 13983816);
  QLabel* fewest = Find<QLabel>(window, "lblMinimoVP");
  EXPECT_TRUE(fewest->text().isEmpty());
  RunStatus status;
  status.phase = RunPhase::Optimising;
  status.betCount = 8563;
  status.lowerBound = 1352;
  window.showStatus(status);
  // The bound is grouped by FormatCount inside "(mínimo posible: …)" and comes with a tooltip.
  EXPECT_EQ(fewest->text(), QStringLiteral("(mínimo posible: ") + FormatCount(1352) + QStringLiteral(")"));
  EXPECT_FALSE(fewest->toolTip().isEmpty());
  // the next run starts without it until its own is known
  window.start(6, 1, 210);
  EXPECT_TRUE(fewest->text().isEmpty());
  window.finish();
}

// The best-known label stays hidden until showBestKnown gets a positive count. Passing 0 hides it
// again.
TEST(FrmVentanaProceso, ShowsTheBestKnownBesideTheFewestPossibleAndCutsNeither) {
  frmVentanaProceso window;
  window.start(6, 2, 38760);
  window.show();
  QLabel* fewest = Find<QLabel>(window, "lblMinimoVP");
  QLabel* best = Find<QLabel>(window, "lblMejorConocidoVP");
  EXPECT_TRUE(best->isHidden());
  RunStatus status;
  status.phase = RunPhase::Reducing;
  status.lowerBound = 29;
  window.showStatus(status);
  window.showBestKnown(66);
  EXPECT_EQ(best->text(), QStringLiteral("(mejor conocido: 66)"));
  EXPECT_FALSE(best->isHidden());
  // each label gets the width of its whole text, without the window being widened by hand
  EXPECT_GE(fewest->width(), fewest->sizeHint().width());
  EXPECT_GE(best->width(), best->sizeHint().width());
  EXPECT_GE(best->geometry().right(), fewest->geometry().right());
  window.showBestKnown(0);
  EXPECT_TRUE(best->isHidden());
  window.finish();
}

// What the window renders from a run's status record.
struct StatusCase {
  const char* name;
  RunStatus status;
  // The count the bets label must show, compared after FormatCount groups it. In the Reducing and
  // Adjusting cases with a best found, it is the fourth value of the record and the tooltip names
  // the cycle from the fifth. In the other cases it is the third value.
  int64_t bets;  // as the window groups it
  const char* betsTip;
  const char* cycles;
  bool stopShown;
};

// Lets gtest report a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.name;
}

class ReductionStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ReductionStatus, IsRenderedByTheWindow) {
  const StatusCase& c = GetParam();
  frmVentanaProceso window;
  window.start(6, 1, 38760);
  window.showStatus(c.status);
  EXPECT_EQ(Find<QLabel>(window, "lblApuestasVP")->text(), FormatCount(c.bets));
  EXPECT_EQ(Find<QLabel>(window, "lblApuestasVP")->toolTip(), QString::fromUtf8(c.betsTip));
  EXPECT_EQ(Find<QLabel>(window, "lblCiclos")->text(), QString::fromUtf8(c.cycles));
  // The stop image is expected in every phase except Adjusting. The panel's percent must equal the
  // record's percent.
  EXPECT_EQ(!window.progressPanel()->stopImage()->isHidden(), c.stopShown);
  EXPECT_EQ(window.progressPanel()->percent(), c.status.percent);
  window.finish();
}

// The cases cover each phase. The cycles label reads "Analizando ..." during InitialGains. Large
// numbers are grouped with dots, so 1136228 shows as "1.136.228".
INSTANTIATE_TEST_SUITE_P(
    Phases, ReductionStatus,
    ::testing::Values(
        StatusCase{
            "InitialGains", {RunPhase::InitialGains, 0, 38760, 0, 0, 40}, 38760, "", "Analizando ...", true},
        StatusCase{"BeforeTheFirstBest", {RunPhase::Reducing, 0, 38760, 0, 0, 7}, 38760, "", "0", true},
        StatusCase{"ABestInCycleTwo",
                   {RunPhase::Reducing, 3, 38760, 1120, 2, 55},
                   1120,
                   "Obtenida en el ciclo: 2",
                   "3",
                   true},
        StatusCase{"Optimising", {RunPhase::Optimising, 3, 83, 84, 2, 30}, 83, "", "3", true},
        StatusCase{"ManyCycles",
                   {RunPhase::Reducing, 1136228, 38760, 1120, 1136001, 55},
                   1120,
                   "Obtenida en el ciclo: 1.136.001",
                   "1.136.228",
                   true},
        StatusCase{"Adjusting",
                   {RunPhase::Adjusting, 4, 38760, 120, 4, 0},
                   120,
                   "Obtenida en el ciclo: 4",
                   "4",
                   false}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

// The optimising pass starts unticked with 30 seconds in its box. Volver stores the tick as
// Optimizar=1 and the typed 45 as SegundosOptimizar.
TEST(FrmReduccion, TheOptimisingPassIsChosenWithItsSeconds) {
  ReductionOptions options;
  frmReduccion window(options, kLevels6, 6);
  EXPECT_FALSE(Find<QCheckBox>(window, "chkOptimizar")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(window, "txtSegundosOptimizar")->text(), QStringLiteral("30"));
  Find<QCheckBox>(window, "chkOptimizar")->setChecked(true);
  Find<QLineEdit>(window, "txtSegundosOptimizar")->setText(QStringLiteral("45"));
  Find<QPushButton>(window, "cmdVolver")->click();
  EXPECT_EQ(options.Optimizar, 1);
  EXPECT_EQ(options.SegundosOptimizar, 45);
}

}  // namespace
}  // namespace brontevaskil
