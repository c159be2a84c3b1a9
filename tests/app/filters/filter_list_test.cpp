// The filter list: boxes and enabled flags, the K != 6 rules, the count labels, the button
// that unticks everything, the report, and the filter windows it opens.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/common/click_image.h"
#include "app/filters/frm_filtros.h"
#include "filter_window_support.h"
#include "i18n/message_catalog.h"
#include "i18n/number_format.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;

TEST(FrmFiltros, NamesEveryRowAndShowsTheFlags) {
  FilterWindowFixture f;
  SetEnabled(f.settings, FilterId::SUMAS, true);
  frmFiltros list(f.settings, f.inputs, f.services);
  // The window title is the short caption, while the label named lblTitulo carries the longer
  // heading.
  EXPECT_EQ(list.windowTitle(), QStringLiteral("FILTROS"));
  EXPECT_EQ(Find<QLabel>(list, QStringLiteral("lblTitulo"))->text(),
            QStringLiteral("FILTROS DE CONDICIONES"));
  // Each row is checked against its FilterIndex: widget names carry the 0-based index while the
  // visible row label is 1-based, so index 0 gives the label lbl1_0 reading "1".
  for (FilterId id : kAllFilters) {
    const QString index = QString::number(FilterIndex(id));
    EXPECT_EQ(Find<QLabel>(list, QStringLiteral("lbl1_") + index)->text(),
              QString::number(FilterIndex(id) + 1));
    // The button caption must equal FilterCaption byte for byte, so the comparison is made as
    // std::string.
    EXPECT_EQ(list.button(id)->text().toStdString(), std::string(FilterCaption(id)));
    // The box found by name must be the very pointer that box(id) hands out, so the accessor and
    // the named widget are one object.
    EXPECT_EQ(Find<QCheckBox>(list, QStringLiteral("chkFiltros_") + index), list.box(id));
    // Only SUMAS was switched on beforehand, so exactly that box starts ticked and every other box
    // starts clear.
    EXPECT_EQ(list.box(id)->isChecked(), id == FilterId::SUMAS);
    EXPECT_EQ(list.box(id)->toolTip(), QStringLiteral("Activa o desactiva este filtro"));
  }
  // This button is looked up by its fixed name rather than by index, which checks that
  // GRUPOSRELACIONADOS keeps that object name.
  EXPECT_EQ(Find<QPushButton>(list, QStringLiteral("cmdFILTROGruposRelacionados")),
            list.button(FilterId::GRUPOSRELACIONADOS));
}

// Parameterised over the filters that the list allows only when K is 6; the instantiation below
// supplies the four of them.
class SixNumberFilters : public ::testing::TestWithParam<FilterId> {};

// With K = 5 a six-number filter is unticked, disabled and off after the list closes, even
// when it was on; its settings stay.
TEST_P(SixNumberFilters, AreOffAndDisabledForOtherK) {
  const FilterId id = GetParam();
  // K values 5 and 7 both differ from 6 and take the same path; 6 is the control case where
  // nothing is forced off.
  for (int k : {5, 6, 7}) {
    FilterWindowFixture f(k);
    // Every filter is switched on, so the count after closing shows exactly how many were forced
    // off.
    for (FilterId each : kAllFilters) SetEnabled(f.settings, each, true);
    // A non-default interval that must survive the forced switch-off, proving only the flag is
    // touched.
    f.settings.distancias.intervals[0] = {1, 3};
    const FilterSettings before = f.settings;
    {
      // The inner scope destroys the list right after accept, before the flags are read.
      frmFiltros list(f.settings, f.inputs, f.services);
      EXPECT_EQ(list.box(id)->isChecked(), k == 6) << k;
      EXPECT_EQ(list.box(id)->isEnabled(), k == 6) << k;
      EXPECT_EQ(list.button(id)->isEnabled(), k == 6) << k;
      // SUMAS is not K-dependent, so its box stays enabled for every K tried.
      EXPECT_TRUE(list.box(FilterId::SUMAS)->isEnabled());
      // Accepting copies the boxes into the flags; an unticked, disabled box therefore writes
      // "off".
      list.accept();
    }
    EXPECT_EQ(IsEnabled(f.settings, id), k == 6) << k;
    // With all 12 filters on, K other than 6 turns off the four six-number filters whatever the
    // parameter is: 12 − 4 = 8.
    EXPECT_EQ(EnabledCount(f.settings), k == 6 ? 12 : 8) << k;
    // A copy with the old flags put back isolates everything except the flags; the intervals set
    // above are then compared.
    FilterSettings rest = f.settings;
    rest.enabled = before.enabled;
    EXPECT_EQ(rest.distancias.intervals, before.distancias.intervals);
  }
}

// The four filters that depend on K being 6; each runs the whole K loop above.
INSTANTIATE_TEST_SUITE_P(FrmFiltros, SixNumberFilters,
                         ::testing::Values(FilterId::DISTANCIAS, FilterId::POSICIONES, FilterId::HOMOLOGOS,
                                           FilterId::GRUPOSDEAPUESTAS));

TEST(FrmFiltros, UntickingEverythingKeepsEverySetting) {
  FilterWindowFixture f;
  // All filters on plus three non-default values in different settings areas, so the untick button
  // can be shown to change only the flags.
  for (FilterId id : kAllFilters) SetEnabled(f.settings, id, true);
  f.settings.sumas[0] = {50, 200};
  f.settings.ParesActivos.flags[3] = 1;
  f.settings.posiciones[2].numbers[7] = 1;
  const FilterSettings before = f.settings;
  {
    frmFiltros list(f.settings, f.inputs, f.services);
    // The image click unticks every box in the list at once.
    QTest::mouseClick(Find<ClickImage>(list, QStringLiteral("imgINIFiltros")), Qt::LeftButton);
    for (FilterId id : kAllFilters) EXPECT_FALSE(list.box(id)->isChecked());
    // Closing through cmdVolver copies the now-empty boxes into the flags.
    Find<QPushButton>(list, QStringLiteral("cmdVolver"))->click();
  }
  // Every flag is off, yet the sumas, pares and posiciones values checked below are unchanged.
  EXPECT_EQ(EnabledCount(f.settings), 0);
  FilterSettings rest = f.settings;
  rest.enabled = before.enabled;
  EXPECT_EQ(rest.sumas, before.sumas);
  EXPECT_EQ(rest.ParesActivos, before.ParesActivos);
  EXPECT_EQ(rest.posiciones[2].numbers, before.posiciones[2].numbers);

  // Reopening a filter window shows the old values.
  auto window = CreateFilterWindow(FilterId::SUMAS, f.settings, f.inputs, f.services, nullptr);
  // A freshly created SUMAS window reads the surviving minimum of 50 back into its first box.
  EXPECT_EQ(Find<QLineEdit>(*window, QStringLiteral("txtSumaMinima_0"))->text(), QStringLiteral("50"));
}

// "-" for a filter that is off; the count of the last run, grouped, for one that is on, "0"
// included; a box ticked while the list is open does not change its label.
TEST(FrmFiltros, CountLabels) {
  FilterWindowFixture f;
  // A count above a thousand checks that the label uses FormatCount's grouping rather than the
  // bare digits.
  f.inputs.counts[FilterId::SUMAS] = 1234567;
  f.inputs.counts[FilterId::DECENAS] = 0;
  f.inputs.counts[FilterId::SEGUIDOS] = 99;  // off: not shown
  SetEnabled(f.settings, FilterId::SUMAS, true);
  SetEnabled(f.settings, FilterId::DECENAS, true);
  frmFiltros list(f.settings, f.inputs, f.services);
  EXPECT_EQ(list.countLabel(FilterId::SUMAS)->text(), FormatCount(1234567));
  // A zero count still shows as "0" because the filter is on; only a filter that is off shows "-".
  EXPECT_EQ(list.countLabel(FilterId::DECENAS)->text(), QStringLiteral("0"));
  EXPECT_EQ(list.countLabel(FilterId::SEGUIDOS)->text(), QStringLiteral("-"));
  // ALTOSBAJOS has neither a count nor its flag set, so it takes the "-" of a filter that is off.
  EXPECT_EQ(list.countLabel(FilterId::ALTOSBAJOS)->text(), QStringLiteral("-"));
  EXPECT_EQ(list.countLabel(FilterId::SUMAS)->toolTip(),
            QStringLiteral("Número de apuestas eliminadas por el filtro"));
}

// Every way of closing copies the boxes into the flags.
TEST(FrmFiltros, ClosingCopiesTheBoxes) {
  // The three closing paths tried in turn are 0 = cmdVolver, 1 = close(), 2 = Escape; each must
  // copy the boxes.
  for (int way = 0; way < 3; ++way) {
    FilterWindowFixture f;
    SetEnabled(f.settings, FilterId::ALTOSBAJOS, true);
    frmFiltros list(f.settings, f.inputs, f.services);
    // The list is shown so that closing actually hides it and the isVisible check below means
    // something.
    list.show();
    // The boxes are changed while the list is open: ALTOSBAJOS goes from on to off and HOMOLOGOS
    // from off to on.
    list.box(FilterId::ALTOSBAJOS)->setChecked(false);
    list.box(FilterId::HOMOLOGOS)->setChecked(true);
    if (way == 0) Find<QPushButton>(list, QStringLiteral("cmdVolver"))->click();
    if (way == 1) list.close();
    if (way == 2) QTest::keyClick(&list, Qt::Key_Escape);
    // The path number is streamed into each message so a failure names the closing path that
    // broke.
    EXPECT_FALSE(list.isVisible()) << way;
    EXPECT_FALSE(IsEnabled(f.settings, FilterId::ALTOSBAJOS)) << way;
    EXPECT_TRUE(IsEnabled(f.settings, FilterId::HOMOLOGOS)) << way;
  }
}

// Editing in a filter window ticks that filter's box; the flags follow the boxes on closing,
// so a box the user unticked stays unticked.
TEST(FrmFiltros, FilterWindowsTickTheirBox) {
  FilterWindowFixture f;
  SetEnabled(f.settings, FilterId::DECENAS, true);
  // When the PARESIMPARES window runs, the script ticks its fourth pares box; the runner then
  // presses Volver for it.
  f.script.on(QStringLiteral("frmFiltroPARESIMPARES"),
              [](QDialog& d) { Find<QCheckBox>(d, QStringLiteral("chkParesImpares_3"))->click(); });
  frmFiltros list(f.settings, f.inputs, f.services);
  // The user unticks DECENAS before opening any window; the flags copied on accept must honour
  // that.
  list.box(FilterId::DECENAS)->setChecked(false);
  // The click runs the window through the ScriptedRunner instead of a modal loop, so control
  // returns here at once.
  list.button(FilterId::PARESIMPARES)->click();
  list.button(FilterId::SUMAS)->click();  // opened and closed without a change
  // The runner records each opened window's objectName in order, which confirms both buttons
  // opened their own window.
  EXPECT_EQ(f.script.opened,
            (QStringList{QStringLiteral("frmFiltroPARESIMPARES"), QStringLiteral("frmFiltroSUMAS")}));
  // The edit made inside the PARESIMPARES window ticked its box in the list.
  EXPECT_TRUE(list.box(FilterId::PARESIMPARES)->isChecked());
  // SUMAS was only opened and closed, so its box stays clear.
  EXPECT_FALSE(list.box(FilterId::SUMAS)->isChecked());
  list.accept();
  // The pares box writes into the settings as it is clicked, so index 3 is already 1 after accept.
  EXPECT_EQ(f.settings.ParesActivos.flags[3], 1);
  EXPECT_TRUE(IsEnabled(f.settings, FilterId::PARESIMPARES));
  EXPECT_FALSE(IsEnabled(f.settings, FilterId::DECENAS));
  // Only PARESIMPARES remains: DECENAS was unticked, and SUMAS never ticked.
  EXPECT_EQ(EnabledCount(f.settings), 1);
}

TEST(FrmFiltros, EveryButtonOpensItsWindow) {
  FilterWindowFixture f;
  // The group windows open on their first page whatever page they were left on.
  f.settings.currentGruposBlock = 70;
  // Stored pages for the other two group windows; each must still open on its first group.
  f.settings.currentGruposRelacionadosBlock = 60;
  f.settings.currentGruposDeApuestasBlock = 5;
  QStringList pages;
  // The factory turns a label name into a scripted action that appends that label's text to pages
  // when the window runs.
  auto page = [&pages](const char* label) {
    return [&pages, label](QDialog& d) { pages << d.findChild<QLabel*>(QLatin1String(label))->text(); };
  };
  // Each group window reports its first page through a different label, hence the different label
  // names.
  f.script.on(QStringLiteral("frmFiltroGRUPOS"), page("lblTitGrupo_0"));
  f.script.on(QStringLiteral("frmFiltroGRURELACIONADOS"), page("lblNumeroGrupo"));
  f.script.on(QStringLiteral("frmFiltroGRUPOSApuestas"), page("lblNumeroGrupo"));
  frmFiltros list(f.settings, f.inputs, f.services);
  QStringList expected;
  for (FilterId id : kAllFilters) {
    list.button(id)->click();
    // The expected objectName is "frmFiltro" plus FilterName, except for the two group windows
    // whose names are shortened as shown.
    QString name = QString::fromLatin1(FilterName(id).data(), FilterName(id).size());
    if (id == FilterId::GRUPOSRELACIONADOS) name = QStringLiteral("GRURELACIONADOS");
    if (id == FilterId::GRUPOSDEAPUESTAS) name = QStringLiteral("GRUPOSApuestas");
    expected << QStringLiteral("frmFiltro") + name;
  }
  // Both lists are joined into one string so that a mismatch prints the whole opening order.
  EXPECT_EQ(f.script.opened.join(QLatin1Char(',')).toStdString(),
            expected.join(QLatin1Char(',')).toStdString());
  // One entry per group window, in opening order, each showing "GRUPO 1" despite the stored pages
  // 70, 60 and 5.
  EXPECT_EQ(pages,
            (QStringList{QStringLiteral("GRUPO 1"), QStringLiteral("GRUPO 1"), QStringLiteral("GRUPO 1")}));
  // Opening and closing every window with no edits raises no message box.
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// The report reflects the boxes as they are ticked when it is asked for.
TEST(FrmFiltros, ReportFollowsTheBoxes) {
  FilterWindowFixture f;
  // The temporary folder, with the report inside it, is removed when the test ends.
  QTemporaryDir dir;
  f.inputs.reportFolder = dir.path();
  f.inputs.initialCount = 13983816;
  f.inputs.conditionedCount = 1000;
  f.inputs.reducedCount = 10;
  f.inputs.counts[FilterId::SUMAS] = 1234;
  f.inputs.counts[FilterId::DECENAS] = 77;
  // The flags say DECENAS while the boxes are changed to say SUMAS; the report must follow the
  // boxes.
  SetEnabled(f.settings, FilterId::DECENAS, true);
  frmFiltros list(f.settings, f.inputs, f.services);
  list.box(FilterId::DECENAS)->setChecked(false);
  list.box(FilterId::SUMAS)->setChecked(true);
  // The image click writes the report file and hands it to the opener instead of showing it.
  QTest::mouseClick(Find<ClickImage>(list, QStringLiteral("cmdVerInformeEliminadas")), Qt::LeftButton);
  // Exactly one file was handed to the opener; its path is read back as the report.
  ASSERT_EQ(f.opener.openedFiles.size(), 1);
  QFile file(f.opener.openedFiles[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(f.opener.openedFiles[0].endsWith(QStringLiteral("BRONTEVASKIL_RESUMEN.txt")));
  // The separator is the one the number format uses, so the expected text is built from it.
  const QString sep = QString::fromLatin1(kThousandsSeparator);
  // 1234 is grouped as "1", separator, "234", and each report line ends in CRLF.
  EXPECT_TRUE(text.contains(QStringLiteral("SUMAS: 1") + sep + QStringLiteral("234\r\n")))
      << text.toStdString();
  // DECENAS is absent because its box was clear when the report was asked for, even though its
  // flag is on.
  EXPECT_FALSE(text.contains(QStringLiteral("DECENAS: "))) << text.toStdString();
  // The report opens with the initial total, grouped the same way.
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("TOTAL Apuestas Iniciales     : 13") + sep + QStringLiteral("983")));
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(FrmFiltros, ReportFailureShowsTheFixedText) {
  FilterWindowFixture f;
  // A folder path that does not exist makes writing the report fail.
  f.inputs.reportFolder = QStringLiteral("/nonexistent/folder/for/reports");
  frmFiltros list(f.settings, f.inputs, f.services);
  list.showEliminatedReport();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  // Only the fixed start of the message is checked, up to the opening parenthesis; what follows is
  // not compared.
  EXPECT_TRUE(f.dialogs.shown[0].text.startsWith(
      QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (")));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
  // On failure nothing reaches the opener, so no file is shown.
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());
}

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

// The language file replaces the list's texts, every element of a control array included.
TEST(FrmFiltros, TakesItsTextsFromTheLanguageFile) {
  // The catalog is global, so the language file set here must be undone at the end or it leaks
  // into later tests.
  MessageCatalog& catalog = MessageCatalog::global();
  catalog.setLanguageFilePath(QStringLiteral(TEST_DATA_DIR "/i18n/Spanish.lng"));
  testing::FilterWindowFixture f;
  {
    // The inner scope destroys the list before the catalog goes back to its default location.
    frmFiltros list(f.settings, f.inputs, f.services);
    EXPECT_EQ(testing::Find<QLabel>(list, QStringLiteral("lblTitulo"))->text(),
              QStringLiteral("Filtros del sistema"));
    // Every element of the box array receives the file's tooltip, not just the first.
    for (FilterId id : kAllFilters)
      EXPECT_EQ(list.box(id)->toolTip(), QStringLiteral("Activa o desactiva el filtro"));
    EXPECT_EQ(list.button(FilterId::SUMAS)->text(), QStringLiteral("SUMAS")) << "no entry: unchanged";
  }
  // The catalog goes back to its default location so later tests see the built-in texts again.
  catalog.useDefaultLocation();
}

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

TEST(FilterWindowInputs, TakeTheBoardAndTheLastRun) {
  BaseCombination base;
  base.k = 5;
  base.highestNumber = 39;
  base.marked[1] = base.marked[39] = true;
  EliminationCounts counts;
  counts[FilterId::SUMAS] = 12;
  // The three trailing numbers become the initial, conditioned and reduced totals, as the checks
  // below confirm.
  const FilterWindowInputs in = MakeFilterWindowInputs(base, counts, 100, 40, 7);
  EXPECT_EQ(in.k, 5);
  EXPECT_EQ(in.highestNumber, 39);
  // Indices 0 to 90 are all checked, so only 1 and 39 may be marked; index 0 and numbers above
  // highestNumber must stay false.
  for (int n = 0; n <= 90; ++n) EXPECT_EQ(in.marked[static_cast<size_t>(n)], n == 1 || n == 39) << n;
  // The whole count table is compared, not only the SUMAS entry.
  EXPECT_EQ(in.counts, counts);
  EXPECT_EQ(in.initialCount, 100);
  EXPECT_EQ(in.conditionedCount, 40);
  EXPECT_EQ(in.reducedCount, 7);
}

}  // namespace
}  // namespace brontevaskil
