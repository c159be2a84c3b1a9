// The checks the DISTANCIAS, SUMAS and TERMINACIONES windows make on closing: the first
// failing check shows its message with the error icon, the window stays open and nothing is
// stored; when every check passes the bounds are stored and the window closes.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "app/filters/frm_filtros.h"
#include "filter_window_support.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;
using testing::Retype;

// One closing case: the filter window to open, the k given to the fixture, the boxes to retype and
// the expected error. The name becomes the test-name suffix.
struct ClosingCase {
  const char* name;
  FilterId filter;
  int k;
  // Boxes are retyped in this order, and each pair names a QLineEdit and its new text.
  std::vector<std::pair<const char*, const char*>> typed;  // box, new text
  const char* message;                                     // "" = closes
};

class ClosingChecks : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingChecks, FirstFailingCheckKeepsTheWindowOpenWithItsMessage) {
  const ClosingCase c = GetParam();
  // The fixture takes k, and the sum cases use 5, 6 and 7 to show how the checks depend on it.
  FilterWindowFixture f(c.k);
  // Something already stored, to see that a refused closing keeps it.
  f.settings.distancias.intervals[0] = {1, 9};
  f.settings.sumas[5] = {100, 150};
  f.settings.terminaciones.SumaTerminacionesMinima = 10;
  // A copy of the whole settings before the window opens, compared field by field below.
  const FilterSettings before = f.settings;
  auto window = CreateFilterWindow(c.filter, f.settings, f.inputs, f.services, nullptr);
  // Retype replaces each box's text; an empty text leaves the box blank.
  for (const auto& [box, text] : c.typed)
    Retype(Find<QLineEdit>(*window, QLatin1String(box)), QString::fromUtf8(text));

  // volver returns true when the window closes.
  const bool closed = window->volver();
  const QString expected = QString::fromUtf8(c.message);
  if (expected.isEmpty()) {
    EXPECT_TRUE(closed);
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.messages().join(QLatin1Char('|')).toStdString();
    // A closing that passes accepts the dialog.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    return;
  }
  EXPECT_FALSE(closed);
  // A refused closing leaves the result Rejected and shows exactly one message, for the first
  // failing check.
  EXPECT_EQ(window->result(), QDialog::Rejected);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, expected);
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
  // Every message carries the same title.
  EXPECT_EQ(f.dialogs.shown[0].title, QStringLiteral("BRONTEVASKIL"));
  // Nothing stored: only the enabled flag (typing switches the filter on) may differ.
  FilterSettings stored = f.settings;
  // Typing switches the filter on, so the enabled flag is copied back before the rest is compared.
  stored.enabled = before.enabled;
  EXPECT_EQ(stored.distancias.intervals, before.distancias.intervals);
  EXPECT_EQ(stored.sumas, before.sumas);
  EXPECT_EQ(stored.terminaciones.SumaTerminacionesMinima, before.terminaciones.SumaTerminacionesMinima);
  EXPECT_EQ(stored.terminaciones.SumaTerminacionesMaxima, before.terminaciones.SumaTerminacionesMaxima);
}

// These messages are shared by several cases, and the first failing check decides which one
// appears.
const char* const kDistMinBlank = "ERROR: algún valor de distancia mínima esta en blanco";
const char* const kDistMaxBlank = "ERROR: algún valor de distancia máxima esta en blanco";
const char* const kSumBlank = "ERROR: No se permiten valores nulos en los intervalos";
const char* const kSumLow = "ERROR: La suma mínima de los intervalos activados(<>0) debe ser mayor que 21";
const char* const kSumHigh = "ERROR: La suma máxima de los intervalos activados(<>0) debe ser menor que 279";
const char* const kSumOrder = "ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima";

// The cases fix the order of the checks. In DISTANCIAS, a blank minimum is reported before a blank
// maximum even when the maximum box comes first, pairs 1-2 to 5-6 come before the 1..6 span, and
// equal bounds pass. In SUMAS, each interval is checked fully before the next, so a reversed
// interval 0 beats a blank interval 4. Both bounds 0 pass, but a lone maximum with minimum 0 fails
// the 21 bound for k 6 and passes for k 5. In TERMINACIONES, a blank minimum is reported first.
INSTANTIATE_TEST_SUITE_P(
    FilterWindows, ClosingChecks,
    ::testing::Values(
        // DISTANCIAS: blanks first (minimums before maximums), then the order pair by pair.
        ClosingCase{"DistancesUntouched", FilterId::DISTANCIAS, 6, {}, ""},
        ClosingCase{"DistanceEqualBounds",
                    FilterId::DISTANCIAS,
                    6,
                    {{"txtDistancia34Min", "7"}, {"txtDistancia34Max", "7"}},
                    ""},
        ClosingCase{"DistanceMinBlank", FilterId::DISTANCIAS, 6, {{"txtDistancia56Min", ""}}, kDistMinBlank},
        ClosingCase{"DistanceMinBlankBeforeMaxBlank",
                    FilterId::DISTANCIAS,
                    6,
                    {{"txtDistancia12Max", ""}, {"txtDistancia16Min", ""}},
                    kDistMinBlank},
        ClosingCase{"DistanceMaxBlank", FilterId::DISTANCIAS, 6, {{"txtDistancia23Max", ""}}, kDistMaxBlank},
        ClosingCase{"Distance12Order",
                    FilterId::DISTANCIAS,
                    6,
                    {{"txtDistancia12Min", "10"}},
                    "ERROR: La distancia máxima debe ser mayor que la mínima(números 1 y 2)"},
        ClosingCase{"Distance45Order",
                    FilterId::DISTANCIAS,
                    6,
                    {{"txtDistancia45Min", "3"}, {"txtDistancia45Max", "2"}},
                    "ERROR: La distancia máxima debe ser mayor que la mínima(números 4 y 5)"},
        ClosingCase{"Distance56BeforeGeneral",
                    FilterId::DISTANCIAS,
                    6,
                    {{"txtDistancia16Min", "30"}, {"txtDistancia56Min", "5"}},
                    "ERROR: La distancia máxima debe ser mayor que la mínima(números 5 y 6)"},
        ClosingCase{"DistanceGeneralOrder",
                    FilterId::DISTANCIAS,
                    6,
                    {{"txtDistancia16Min", "30"}, {"txtDistancia16Max", "29"}},
                    "ERROR: La distancia máxima debe ser mayor que la mínima(números del 1 al 6)"},
        // SUMAS: interval by interval; 21..279 is the widest range a six-number bet allows.
        ClosingCase{
            "SumWidest", FilterId::SUMAS, 6, {{"txtSumaMinima_0", "21"}, {"txtSumaMaxima_0", "279"}}, ""},
        ClosingCase{
            "SumNotInUse", FilterId::SUMAS, 6, {{"txtSumaMinima_5", "0"}, {"txtSumaMaxima_5", "0"}}, ""},
        ClosingCase{"SumMinimumTooLow",
                    FilterId::SUMAS,
                    6,
                    {{"txtSumaMinima_0", "20"}, {"txtSumaMaxima_0", "100"}},
                    kSumLow},
        ClosingCase{"SumMaximumTooHigh",
                    FilterId::SUMAS,
                    6,
                    {{"txtSumaMinima_0", "21"}, {"txtSumaMaxima_0", "280"}},
                    kSumHigh},
        ClosingCase{"SumOnlyMaximumInUse", FilterId::SUMAS, 6, {{"txtSumaMaxima_2", "120"}}, kSumLow},
        ClosingCase{"SumLowAllowedForOtherK",
                    FilterId::SUMAS,
                    5,
                    {{"txtSumaMinima_2", "0"}, {"txtSumaMaxima_2", "120"}},
                    ""},
        ClosingCase{"SumOrder",
                    FilterId::SUMAS,
                    6,
                    {{"txtSumaMinima_1", "150"}, {"txtSumaMaxima_1", "149"}},
                    kSumOrder},
        ClosingCase{"SumOrderForOtherK",
                    FilterId::SUMAS,
                    7,
                    {{"txtSumaMinima_1", "15"}, {"txtSumaMaxima_1", "14"}},
                    kSumOrder},
        ClosingCase{"SumBlank", FilterId::SUMAS, 6, {{"txtSumaMaxima_3", ""}}, kSumBlank},
        ClosingCase{"SumEarlierIntervalFirst",
                    FilterId::SUMAS,
                    6,
                    {{"txtSumaMinima_0", "150"}, {"txtSumaMaxima_0", "100"}, {"txtSumaMaxima_4", ""}},
                    kSumOrder},
        // TERMINACIONES: the ending-sum bounds.
        ClosingCase{"EndingsDefault", FilterId::TERMINACIONES, 6, {}, ""},
        ClosingCase{"EndingsMinBlank",
                    FilterId::TERMINACIONES,
                    6,
                    {{"txtSumaTerminacionesMinimo", ""}, {"txtSumaTerminacionesMaximo", ""}},
                    "ERROR: el valor de la suma de terminaciones mínima esta en blanco"},
        ClosingCase{"EndingsMaxBlank",
                    FilterId::TERMINACIONES,
                    6,
                    {{"txtSumaTerminacionesMaximo", ""}},
                    "ERROR: el valor de la suma de terminaciones máxima esta en blanco"},
        ClosingCase{"EndingsReversed",
                    FilterId::TERMINACIONES,
                    6,
                    {{"txtSumaTerminacionesMinimo", "53"}, {"txtSumaTerminacionesMaximo", "2"}},
                    "ERROR: la suma de terminaciones máxima debe ser mayor que la mínima"}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

// Three windows share one settings object and close in turn, and each store is checked right after
// its volver.
TEST(ClosingChecks, PassingChecksStoreTheBounds) {
  FilterWindowFixture f;
  auto distances = CreateFilterWindow(FilterId::DISTANCIAS, f.settings, f.inputs, f.services, nullptr);
  Retype(Find<QLineEdit>(*distances, QStringLiteral("txtDistancia23Min")), QStringLiteral("2"));
  Retype(Find<QLineEdit>(*distances, QStringLiteral("txtDistancia23Max")), QStringLiteral("11"));
  // The ticked ordering box is stored as 1 in DistanciasOrdenadas.
  Find<QCheckBox>(*distances, QStringLiteral("chkOrdenadas"))->setChecked(true);
  ASSERT_TRUE(distances->volver());
  // The 2-3 boxes are stored in intervals[1].
  EXPECT_EQ(f.settings.distancias.intervals[1], (Interval16{2, 11}));
  EXPECT_EQ(f.settings.distancias.DistanciasOrdenadas, 1);

  auto sums = CreateFilterWindow(FilterId::SUMAS, f.settings, f.inputs, f.services, nullptr);
  Retype(Find<QLineEdit>(*sums, QStringLiteral("txtSumaMinima_4")), QStringLiteral("21"));
  Retype(Find<QLineEdit>(*sums, QStringLiteral("txtSumaMaxima_4")), QStringLiteral("279"));
  ASSERT_TRUE(sums->volver());
  // The widest sums, 21..279, pass and go into sumas[4], the interval of the _4 boxes.
  EXPECT_EQ(f.settings.sumas[4], (Interval16{21, 279}));

  auto endings = CreateFilterWindow(FilterId::TERMINACIONES, f.settings, f.inputs, f.services, nullptr);
  Retype(Find<QLineEdit>(*endings, QStringLiteral("txtSumaTerminacionesMinimo")), QStringLiteral("9"));
  Retype(Find<QLineEdit>(*endings, QStringLiteral("txtSumaTerminacionesMaximo")), QStringLiteral("9"));
  // Equal ending sums pass, and none of the three windows showed a dialog.
  ASSERT_TRUE(endings->volver());
  EXPECT_EQ(f.settings.terminaciones.SumaTerminacionesMinima, 9);
  EXPECT_EQ(f.settings.terminaciones.SumaTerminacionesMaxima, 9);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// The close box runs the same checks as "&Volver".
TEST(ClosingChecks, CloseBoxRunsTheChecksToo) {
  FilterWindowFixture f;
  auto window = CreateFilterWindow(FilterId::SUMAS, f.settings, f.inputs, f.services, nullptr);
  // The window must be shown for isVisible to tell whether close was refused.
  window->show();
  Retype(Find<QLineEdit>(*window, QStringLiteral("txtSumaMinima_0")), QString());
  // close() with a blank minimum is refused, with the same message volver gives.
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(f.messages(), QStringList{QString::fromUtf8(kSumBlank)});
  // With the minimum back at 0, the checks pass and close hides the window.
  Retype(Find<QLineEdit>(*window, QStringLiteral("txtSumaMinima_0")), QStringLiteral("0"));
  window->close();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace brontevaskil
