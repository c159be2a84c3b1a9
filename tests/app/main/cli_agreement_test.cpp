// What a user sets in the windows and computes there is what the command-line tool computes
// from the base file the user saved (with the bet group's own file, which the base file never
// holds): the same three counts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include "app/common/number_grid.h"
#include "app/common/number_panel.h"
#include "app/filters/filter_window_support.h"
#include "app/filters/frm_filtro_grupos.h"
#include "app/filters/frm_filtro_gruposapuestas.h"
#include "app/filters/frm_filtros.h"
#include "app/main/app_test_support.h"
#include "support/cli_run.h"

namespace brontevaskil::testing {
namespace {

// Each value is clicked with the left mouse button on its label in the panel's grid, as a user
// would, instead of being set through the panel's methods.
void Click(NumberPanel* panel, std::initializer_list<int> values) {
  for (int n : values) QTest::mouseClick(panel->grid()->label(n), Qt::LeftButton);
}

TEST(MainWindowAndTool, SameCountsFromTheWindowsAndFromTheSavedBaseFile) {
  QTemporaryDir dir;
  QFile text(dir.filePath(QStringLiteral("grupo.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // Four bets of six two-digit numbers each, one per line with Windows line ends, loaded later as
  // the group's bets.
  text.write("010203040506\r\n070809101112\r\n131415161718\r\n020406081012\r\n");
  text.close();
  const QString groupXml = dir.filePath(QStringLiteral("grupo1.xml"));

  MainWindowFixture f;
  // Twenty marked numbers give C(20,6) = 38,760 initial bets, the count checked after the run.
  for (int n = 1; n <= 20; ++n) f.window->markNumber(n);
  f.find<QComboBox>(QStringLiteral("cboT"))->setCurrentIndex(1);  // 5 (n-1)
  ReductionOptions once = f.window->document().reductionOptions();
  once.ActivarCiclos = 0;  // one pass, not cycles until a stop
  f.window->document().setReductionOptions(once);

  // The script maps each window's name to what it does there, and every window the main window
  // opens is passed to it.
  ScriptedRunner script;
  const QString picker = QStringLiteral("frmAciertos");
  script.on(QStringLiteral("frmFiltros"), [](QDialog& d) {
    auto& list = dynamic_cast<frmFiltros&>(d);
    // The filter list clicks the buttons of four filters, and each of them opens the window
    // scripted below.
    for (FilterId id :
         {FilterId::PARESIMPARES, FilterId::SUMAS, FilterId::GRUPOS, FilterId::GRUPOSDEAPUESTAS})
      list.button(id)->click();
  });
  script.on(QStringLiteral("frmFiltroPARESIMPARES"), [](QDialog& d) {
    for (const char* box : {"chkParesImpares_2", "chkParesImpares_3", "chkParesImpares_4"})
      Find<QCheckBox>(d, QLatin1String(box))->click();
  });
  // Retype replaces the text of each box, so the sum filter keeps bets whose sums run from 45 to
  // 80.
  script.on(QStringLiteral("frmFiltroSUMAS"), [](QDialog& d) {
    Retype(Find<QLineEdit>(d, QStringLiteral("txtSumaMinima_0")), QStringLiteral("45"));
    Retype(Find<QLineEdit>(d, QStringLiteral("txtSumaMaxima_0")), QStringLiteral("80"));
  });
  script.on(QStringLiteral("frmFiltroGRUPOS"), [](QDialog& d) {
    Click(dynamic_cast<frmFiltroGRUPOS&>(d).panel(1), {1, 2, 3, 4, 5});
    Find<QPushButton>(d, QStringLiteral("cmdModificar_1"))->click();
  });
  // The hits picker, frmAciertos, is answered by PickCounts with 0, 1 and 2 each time it opens.
  script.on(picker, PickCounts({0, 1, 2}));
  script.on(QStringLiteral("frmFiltroGRUPOSApuestas"), [&](QDialog& d) {
    auto& w = dynamic_cast<frmFiltroGRUPOSApuestas&>(d);
    // The file name is queued before loadText and saveXml each run, so each file dialog they open
    // returns the name it needs.
    f.dialogs.fileNames.push_back(text.fileName());
    w.loadText();
    Find<QComboBox>(d, QStringLiteral("cboI2"))->setCurrentIndex(1);
    Find<QComboBox>(d, QStringLiteral("cboAciertosMIN"))->setCurrentIndex(2);
    w.setHits();  // bets 1..2 match with 2..6 hits, bets 3..4 always: bets matching both 1 and 2 go
    Retype(Find<QLineEdit>(d, QStringLiteral("txtAciertosMAXIMO")), QStringLiteral("3"));
    // The group is saved to groupXml, and the tool is later given that same file as bet group 1.
    f.dialogs.fileNames.push_back(groupXml);
    w.saveXml();
  });
  f.dialogs.onWindow = [&](QDialog& d) { script(d); };
  f.find<QPushButton>(QStringLiteral("cmdFiltros"))->click();
  const FilterSettings& set = f.window->document().filters();
  // On failure the message lists the texts of every dialog shown, to tell which window refused a
  // setting.
  ASSERT_EQ(EnabledCount(set), 4) << f.dialogs.texts().join(QLatin1Char('|')).toStdString();

  // The base is saved before computing, so the tool reads the very settings the window then
  // computes with.
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("comparada.xml")));
  f.window->saveBase();
  ASSERT_TRUE(f.window->document().isSaved());
  Compute(f);
  ASSERT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), FormatCountForTest(38760));
  // Each of the four enabled filters must remove at least one bet, so that every one of them takes
  // part in the comparison.
  for (FilterId id : {FilterId::PARESIMPARES, FilterId::SUMAS, FilterId::GRUPOS, FilterId::GRUPOSDEAPUESTAS})
    EXPECT_GT(f.window->document().eliminationCounts()[id], 0) << FilterName(id);

  const CliRun run =
      Cli({QStringLiteral("compute"), dir.filePath(QStringLiteral("comparada.xml")), QStringLiteral("--json"),
           QStringLiteral("--bet-group"), QStringLiteral("1=") + groupXml});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject counts = run.json();
  // The tool's numbers are formatted as the window formats its counts before the text is compared.
  EXPECT_EQ(FormatCountForTest(counts.value(QStringLiteral("initial")).toInteger()),
            f.text(QStringLiteral("txtApuestasIniciales")));
  EXPECT_EQ(FormatCountForTest(counts.value(QStringLiteral("conditioned")).toInteger()),
            f.text(QStringLiteral("txtApuestasCondicionadas")));
  EXPECT_EQ(FormatCountForTest(counts.value(QStringLiteral("reduced")).toInteger()),
            f.text(QStringLiteral("txtApuestasReducidas")));
  const QJsonObject eliminated = counts.value(QStringLiteral("eliminated")).toObject();
  // Every filter is compared, the four not enabled as well, so the two sides must agree on each
  // count, including where one side has none.
  for (FilterId id : kAllFilters) {
    const QString name = QString::fromLatin1(FilterName(id).data(), FilterName(id).size());
    EXPECT_EQ(eliminated.value(name).toInteger(), f.window->document().eliminationCounts()[id])
        << FilterName(id);
  }
}

}  // namespace
}  // namespace brontevaskil::testing
