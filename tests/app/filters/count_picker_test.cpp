// The count picker and the "M" pattern every count-list box follows.
#include <gtest/gtest.h>

#include "app/common/click_image.h"
#include "app/common/count_set_box.h"
#include "app/common/frm_aciertos.h"
#include "app/common/markable_label.h"
#include "app/filters/frm_filtros.h"
#include "filter_window_support.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;
using testing::PickCounts;

// CountListText lists the set's flagged counts from the lower to the upper bound, both included,
// ascending and comma-separated; an empty set gives an empty string. With 0, 2, 3, 7 and 12 set,
// the range 1..6 drops 0, 7 and 12 and gives "2,3".
TEST(CountListText, ListsTheChosenCountsOfTheRangeInOrder) {
  CountSet set;
  EXPECT_EQ(CountListText(set, 0, 6), QString());
  for (int c : {0, 2, 3, 7, 12}) set.flags[static_cast<size_t>(c)] = 1;
  EXPECT_EQ(CountListText(set, 0, 6), QStringLiteral("0,2,3"));
  EXPECT_EQ(CountListText(set, 1, 6), QStringLiteral("2,3"));
  EXPECT_EQ(CountListText(set, 0, 12), QStringLiteral("0,2,3,7,12"));
}

TEST(FrmAciertos, OffersOnlyItsRangeAndHidesTheCountsBelowIt) {
  frmAciertos picker;
  picker.MinimoAcierto = 1;
  picker.MaximoAcierto = 5;
  picker.working.flags[3] = 1;
  picker.working.flags[8] = 1;  // outside the range: neither shown chosen nor changed
  // showWorkingSet marks the labels from working. With a minimum of 1 the label for 0 is hidden,
  // and labels above 5 are disabled.
  picker.showWorkingSet();
  EXPECT_TRUE(picker.label(0)->isHidden());
  for (int c = 1; c <= 12; ++c) {
    EXPECT_EQ(picker.label(c)->isEnabled(), c <= 5) << c;
    EXPECT_EQ(picker.label(c)->isMarked(), c == 3) << c;
  }
  // Clicking a label in range toggles its flag. Label 6 is disabled, so its click changes nothing.
  QTest::mouseClick(picker.label(3), Qt::LeftButton);  // toggles off
  QTest::mouseClick(picker.label(5), Qt::LeftButton);
  QTest::mouseClick(picker.label(6), Qt::LeftButton);  // not choosable
  EXPECT_EQ(picker.working.flags[3], 0);
  EXPECT_EQ(picker.working.flags[5], 1);
  EXPECT_EQ(picker.working.flags[6], 0);

  // imgTodos sets only counts 1..5 and imgNinguno clears only those, while count 8, outside the
  // range, stays set through both.
  QTest::mouseClick(Find<ClickImage>(picker, QStringLiteral("imgTodos")), Qt::LeftButton);
  for (int c = 0; c <= 12; ++c)
    EXPECT_EQ(picker.working.flags[static_cast<size_t>(c)], (c >= 1 && c <= 5) || c == 8) << c;
  QTest::mouseClick(Find<ClickImage>(picker, QStringLiteral("imgNinguno")), Qt::LeftButton);
  for (int c = 0; c <= 12; ++c) EXPECT_EQ(picker.working.flags[static_cast<size_t>(c)], c == 8) << c;
}

TEST(FrmAciertos, HasNoCloseBox) {
  frmAciertos picker;
  // Without the close-button hint, close() is refused and the picker stays visible; only cmdVolver
  // hides it.
  EXPECT_FALSE(picker.windowFlags() & Qt::WindowCloseButtonHint);
  picker.show();
  picker.close();
  EXPECT_TRUE(picker.isVisible());
  QTest::mouseClick(Find<QPushButton>(picker, QStringLiteral("cmdVolver")), Qt::LeftButton);
  EXPECT_FALSE(picker.isVisible());
}

// One "M" button of one filter window: where it writes and which counts the picker offers.
struct MCase {
  const char* name;
  FilterId filter;
  const char* box;
  const char* button;
  // Returns a reference into the fixture's settings, so the test seeds and reads the very set the
  // button edits.
  std::function<CountSet&(FilterSettings&)> set;
  // from and to give the range the picker is expected to offer.
  int from;
  int to;
};

class MPattern : public ::testing::TestWithParam<MCase> {};

// Opening and closing the picker without a change still switches the filter on; a change is
// written back and listed in the box, and the counts outside the picker's range stay.
TEST_P(MPattern, SwitchesTheFilterOnEvenWithoutAChange) {
  const MCase c = GetParam();
  FilterWindowFixture f;
  auto window = CreateFilterWindow(c.filter, f.settings, f.inputs, f.services, nullptr);
  ASSERT_TRUE(window);
  QStringList switched;
  // Records switchedOn, to check that the first click emits it once.
  QObject::connect(window.get(), &FilterWindow::switchedOn,
                   [&](FilterId) { switched << QStringLiteral("on"); });
  CountSet& set = c.set(f.settings);
  // Count 12 lies above every picker range here, so it must survive both clicks.
  set.flags[12] = 1;  // above K: the picker never touches it
  const CountSet before = set;

  // No script is registered for frmAciertos yet, so the picker opens and closes untouched. The
  // filter still switches on and the set is unchanged.
  Find<QPushButton>(*window, QLatin1String(c.button))->click();
  EXPECT_EQ(f.script.opened, QStringList{QStringLiteral("frmAciertos")});
  EXPECT_TRUE(IsEnabled(f.settings, c.filter));
  EXPECT_EQ(switched.size(), 1);
  EXPECT_EQ(set, before);

  // The script runs when the picker opens. It checks the range passed in and the hidden label 0,
  // then picks the counts to and from + 1.
  f.script.on(QStringLiteral("frmAciertos"), [&](QDialog& d) {
    auto& picker = dynamic_cast<frmAciertos&>(d);
    EXPECT_EQ(picker.MinimoAcierto, c.from);
    EXPECT_EQ(picker.MaximoAcierto, c.to);
    EXPECT_EQ(picker.label(0)->isHidden(), c.from > 0);
    PickCounts({c.to, c.from + 1})(d);
  });
  Find<QPushButton>(*window, QLatin1String(c.button))->click();
  EXPECT_EQ(set.flags[static_cast<size_t>(c.to)], 1);
  EXPECT_EQ(set.flags[static_cast<size_t>(c.from + 1)], 1);
  EXPECT_EQ(set.flags[12], 1);
  // The box lists the two picked counts in ascending order, e.g. "2,6" for Homologos. Count 12
  // stays set but is not listed.
  EXPECT_EQ(Find<QLineEdit>(*window, QLatin1String(c.box))->text(),
            QStringLiteral("%1,%2").arg(c.from + 1).arg(c.to));
}

// Seguidos and Homologos start at 1, so their picker hides label 0.
INSTANTIATE_TEST_SUITE_P(
    FilterWindows, MPattern,
    ::testing::Values(MCase{"Bajos", FilterId::ALTOSBAJOS, "txtAciertos0124", "cmdModificar0124",
                            [](FilterSettings& s) -> CountSet& { return s.altosBajos.Bajos; }, 0, 6},
                      MCase{"Altos", FilterId::ALTOSBAJOS, "txtAciertos2549", "cmdModificar2549",
                            [](FilterSettings& s) -> CountSet& { return s.altosBajos.Altos; }, 0, 6},
                      MCase{"Decena3039", FilterId::DECENAS, "txtAciertos3039", "cmdModificar3039",
                            [](FilterSettings& s) -> CountSet& { return s.decenas.Decena3039; }, 0, 6},
                      MCase{"Seguidos", FilterId::SEGUIDOS, "txtNumero", "cmdModificar",
                            [](FilterSettings& s) -> CountSet& { return s.seguidos.NumerosSeguidos; }, 1, 6},
                      MCase{"Terminados7", FilterId::TERMINACIONES, "txtAciertos_7", "cmdModificar_7",
                            [](FilterSettings& s) -> CountSet& { return s.terminaciones.TerminadosEn[7]; }, 0,
                            6},
                      MCase{"Homologos", FilterId::HOMOLOGOS, "txtAciertos", "cmdModificar",
                            [](FilterSettings& s) -> CountSet& { return s.HomologosAcertados; }, 1, 6}),
    [](const ::testing::TestParamInfo<MCase>& info) { return std::string(info.param.name); });

// Enter in a sum box of TERMINACIONES opens no picker: the "M" buttons are never the
// window's default button, and the box moves on instead.
TEST(MPattern, EnterInASumBoxOpensNoPicker) {
  FilterWindowFixture f;
  auto window = CreateFilterWindow(FilterId::TERMINACIONES, f.settings, f.inputs, f.services, nullptr);
  window->show();
  // No cmdModificar button is default or auto-default, so Return in a line edit cannot trigger
  // one.
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->objectName().startsWith(QStringLiteral("cmdModificar"))) {
      EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->objectName().toStdString();
    }
  }
  auto* box = Find<QLineEdit>(*window, QStringLiteral("txtSumaTerminacionesMinimo"));
  box->setFocus();
  // Both the Return and Enter keys are tried, and f.script.opened must stay empty after both.
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_Enter);
  EXPECT_TRUE(f.script.opened.isEmpty()) << f.script.opened.join(QLatin1Char(',')).toStdString();
  window->hide();
}

TEST(MPattern, PickerRunsToKForOtherBetSizes) {
  // With the fixture built for 8, the picker's maximum becomes 8 and count 8 can be picked.
  FilterWindowFixture f(8, 49);
  auto window = CreateFilterWindow(FilterId::ALTOSBAJOS, f.settings, f.inputs, f.services, nullptr);
  f.script.on(QStringLiteral("frmAciertos"), [](QDialog& d) {
    auto& picker = dynamic_cast<frmAciertos&>(d);
    EXPECT_EQ(picker.MaximoAcierto, 8);
    PickCounts({8})(d);
  });
  Find<QPushButton>(*window, QStringLiteral("cmdModificar0124"))->click();
  EXPECT_EQ(f.settings.altosBajos.Bajos.flags[8], 1);
}

}  // namespace
}  // namespace brontevaskil
