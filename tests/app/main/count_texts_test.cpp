// Every count the player sees is grouped by threes with a dot, in the main window, the filter
// list and the reports alike, whatever language the system is set to.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <limits>

#include "app/filters/frm_filtros.h"
#include "app/main/app_test_support.h"
#include "filters/filter_reports.h"
#include "support/fake_dialogs.h"
#include "support/fake_opener.h"

namespace brontevaskil::testing {
namespace {

// Pairs a count with the exact text expected for it in all three places: the main window field,
// the filter list label and the eliminated-bets report.
struct CountText {
  int32_t count;
  const char* text;
};

// The cases sit on each grouping boundary. 999 has no dot, 1000 gets its first, 3721913 gets two,
// and the int32 maximum checks that the largest storable count still groups as 2.147.483.647.
const CountText kCounts[] = {{0, "0"},
                             {999, "999"},
                             {1000, "1.000"},
                             {4937, "4.937"},
                             {38760, "38.760"},
                             {3721913, "3.721.913"},
                             {13983816, "13.983.816"},
                             {std::numeric_limits<int32_t>::max(), "2.147.483.647"}};

class CountTexts : public ::testing::TestWithParam<QLocale::Language> {
 protected:
  // Sets the default locale before the fixture builds any window. A formatter that followed the
  // locale would then give "1,000" under English and fail the case.
  void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
  // Restores the C locale so later tests in the same binary do not inherit Spanish or English.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(CountTexts, MainWindowFilterListAndReportAgree) {
  MainWindowFixture f;
  auto filters = std::make_unique<FilterSettings>();
  ResetFilterSettings(*filters);
  SetEnabled(*filters, FilterId::DECENAS, true);
  for (const CountText& c : kCounts) {
    const QString expected = QString::fromLatin1(c.text);
    f.window->document().showReducedCount(c.count);
    EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), expected);

    EliminationCounts counts;
    counts[FilterId::DECENAS] = c.count;
    FilterWindowInputs inputs = MakeFilterWindowInputs(f.window->document().base(), counts, c.count, 0, 0);
    FakeDialogs dialogs;
    FakeOpener opener;
    FilterWindowServices services{dialogs, opener};
    // The list edits a copy, so `filters` stays untouched for the report written below.
    FilterSettings settings = *filters;
    // A fresh filter list is built for every count, so each label shows only this case's
    // elimination count.
    frmFiltros list(settings, inputs, services);
    EXPECT_EQ(list.countLabel(FilterId::DECENAS)->text(), expected);

    const std::string report = WriteEliminatedBetsReport({*filters, counts, c.count, 0, 0});
    // Looks for ": " followed by the text and CRLF, so an extra digit or a different separator
    // fails the match. The whole report is printed when it does.
    EXPECT_NE(report.find(std::string(": ") + c.text + "\r\n"), std::string::npos) << report;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CountTexts,
                         ::testing::Values(QLocale::Spanish, QLocale::English, QLocale::C),
                         [](const ::testing::TestParamInfo<QLocale::Language>& info) {
                           // gtest parameter names must be alphanumeric, so each language is
                           // mapped to a fixed word.
                           return std::string(info.param == QLocale::Spanish   ? "Spanish"
                                              : info.param == QLocale::English ? "English"
                                                                               : "C");
                         });

}  // namespace
}  // namespace brontevaskil::testing
