// Settings made in the filter windows survive a base file: saved, opened again, the same.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>

#include "app/common/number_grid.h"
#include "app/common/number_panel.h"
#include "app/filters/frm_filtro_posiciones.h"
#include "app/filters/frm_filtros.h"
#include "files/base_file.h"
#include "files/base_file_reader.h"
#include "filter_window_support.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;
using testing::PickCounts;
using testing::Retype;

// Replaces the whole text of the line edit named box in dialog d through the shared Retype helper,
// so each window script below can fill a field in one call.
void Type(QDialog& d, const char* box, const char* text) {
  Retype(Find<QLineEdit>(d, QLatin1String(box)), QLatin1String(text));
}

// Every filter window is opened once from the list and answered by a script; the resulting
// settings are checked, written to a base file, read back and compared.
TEST(FilterWindowsRoundTrip, BaseFileKeepsWhatTheWindowsSet) {
  FilterWindowFixture f;
  // Handlers are registered in the order the windows are expected to open, and the hit-count
  // picker "frmAciertos" appears once after each window that opens it, so moving or dropping one
  // registration shifts the answers given to every later picker.
  auto& s = f.script;
  const QString picker = QStringLiteral("frmAciertos");
  s.on(QStringLiteral("frmFiltroALTOSBAJOS"), [](QDialog& d) {
    Find<QPushButton>(d, QStringLiteral("cmdModificar0124"))->click();
    Find<QPushButton>(d, QStringLiteral("cmdModificar2549"))->click();
  });
  // The first of the two ALTOSBAJOS buttons opens the picker answered with counts 2 and 3, the
  // second the one answered with 4.
  s.on(picker, PickCounts({2, 3}));
  s.on(picker, PickCounts({4}));
  s.on(QStringLiteral("frmFiltroDECENAS"), [](QDialog& d) {
    Find<QPushButton>(d, QStringLiteral("cmdModificar1019"))->click();
    Find<QCheckBox>(d, QStringLiteral("chkFigura_6"))->click();
  });
  s.on(picker, PickCounts({0, 1}));
  s.on(QStringLiteral("frmFiltroDISTANCIAS"), [](QDialog& d) {
    Type(d, "txtDistancia12Min", "1");
    Type(d, "txtDistancia12Max", "9");
    Type(d, "txtDistancia16Max", "45");
    Find<QCheckBox>(d, QStringLiteral("chkOrdenadas"))->setChecked(true);
  });
  s.on(QStringLiteral("frmFiltroPARESIMPARES"), [](QDialog& d) {
    Find<QCheckBox>(d, QStringLiteral("chkParesImpares_2"))->click();
    Find<QCheckBox>(d, QStringLiteral("chkParesImpares_3"))->click();
  });
  s.on(QStringLiteral("frmFiltroSEGUIDOS"), [](QDialog& d) {
    Find<QPushButton>(d, QStringLiteral("cmdModificar"))->click();
    Find<QCheckBox>(d, QStringLiteral("chkFigura_11"))->click();
  });
  s.on(picker, PickCounts({1, 2}));
  s.on(QStringLiteral("frmFiltroSUMAS"), [](QDialog& d) {
    Type(d, "txtSumaMinima_0", "100");
    Type(d, "txtSumaMaxima_0", "180");
    Type(d, "txtSumaMinima_3", "21");
    Type(d, "txtSumaMaxima_3", "60");
  });
  s.on(QStringLiteral("frmFiltroTERMINACIONES"), [](QDialog& d) {
    Find<QPushButton>(d, QStringLiteral("cmdModificar_0"))->click();
    Type(d, "txtSumaTerminacionesMinimo", "10");
    Type(d, "txtSumaTerminacionesMaximo", "40");
    Find<QCheckBox>(d, QStringLiteral("chkFigura_5"))->click();
  });
  s.on(picker, PickCounts({0}));
  s.on(QStringLiteral("frmFiltroPOSICIONES"), [](QDialog& d) {
    auto& window = dynamic_cast<frmFiltroPOSICIONES&>(d);
    // panel() and label() take the numbers as shown, so panel 1 holds the first position; the
    // clicks reach the labels as real mouse presses.
    for (int n : {1, 2, 3}) QTest::mouseClick(window.panel(1)->grid()->label(n), Qt::LeftButton);
    QTest::mouseClick(window.panel(6)->grid()->label(49), Qt::LeftButton);
  });
  s.on(QStringLiteral("frmFiltroHOMOLOGOS"),
       [](QDialog& d) { Find<QPushButton>(d, QStringLiteral("cmdModificar"))->click(); });
  s.on(picker, PickCounts({2}));
  {
    // The list lives only inside this block, so it is destroyed before the settings are inspected;
    // accept() keeps what the windows set.
    frmFiltros list(f.settings, f.inputs, f.services);
    for (FilterId id : kAllFilters) list.button(id)->click();
    list.accept();
  }
  // Any message box raised during the run fails the test, and its text is printed.
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.messages().join(QLatin1Char('|')).toStdString();
  // Nine windows get a handler (ALTOSBAJOS, DECENAS, DISTANCIAS, PARESIMPARES, SEGUIDOS, SUMAS,
  // TERMINACIONES, POSICIONES, HOMOLOGOS), and each becomes enabled.
  EXPECT_EQ(EnabledCount(f.settings), 9);
  // The 25–49 button's picker answered {4}, so Altos flag 4 is on.
  EXPECT_EQ(f.settings.altosBajos.Altos.flags[4], 1);
  // Checkbox chkFigura_6 ends up in flag 5 of the stored figures.
  EXPECT_EQ(f.settings.decenas.FigurasDecenas.flags[5], 1);
  // Only the maximum of the "16" distance was typed, so interval 5 keeps its minimum of 0 next to
  // the maximum of 45.
  EXPECT_EQ(f.settings.distancias.intervals[5], (Interval16{0, 45}));
  EXPECT_EQ(f.settings.sumas[3], (Interval16{21, 60}));
  EXPECT_EQ(f.settings.terminaciones.SumaTerminacionesMaxima, 40);
  // Panel 6 is stored at index 5, and number 49 is kept at its own index.
  EXPECT_EQ(f.settings.posiciones[5].numbers[49], 1);
  EXPECT_EQ(f.settings.HomologosAcertados.flags[2], 1);

  // The temporary folder is removed when the test ends.
  QTemporaryDir dir;
  BaseSetup saved;
  // A 6-of-49 base with every number marked, so the saved file carries a full base as well as the
  // filters.
  saved.base.highestNumber = 49;
  saved.base.k = 6;
  for (int n = 1; n <= 49; ++n) saved.base.marked[n] = true;
  // The settings left by the windows are what gets saved.
  saved.filters = f.settings;
  const BaseDocumentTexts texts{"08: Primitiva con Reintegro", "6 (n)",
                                QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};
  // The result reports success and the path the file was actually written to, which is what the
  // open call uses.
  const auto save = SaveBaseFile(saved, texts, dir.filePath(QStringLiteral("filtros")));
  ASSERT_TRUE(save.saved);

  BaseSetup opened;
  BaseFileOpenOptions options;
  options.fixedEdition = true;  // keeps the 6/49 game, reads the filters
  const auto r = OpenBaseFile(save.path, opened, options);
  ASSERT_TRUE(r.opened);
  EXPECT_TRUE(r.errors.empty()) << r.errors.text();
  opened.base = saved.base;  // only the filters are compared
  EXPECT_EQ(opened.filters.enabled, f.settings.enabled);
  // Panel 1 was clicked on 1, 2 and 3, so position 0 is compared number by number.
  EXPECT_EQ(opened.filters.posiciones[0].numbers, f.settings.posiciones[0].numbers);
  EXPECT_EQ(opened.filters.distancias.intervals, f.settings.distancias.intervals);
  // Everything the file stores, compared through the document it gives.
  EXPECT_EQ(BuildBaseDocument(opened, texts), BuildBaseDocument(saved, texts));
}

}  // namespace
}  // namespace brontevaskil
