// "Filtros" on the main window: the filter list edits the document's settings, and what is
// ticked there is what the next computation applies.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "app/main/app_test_support.h"
#include "filters/filter_settings.h"

namespace brontevaskil::testing {
namespace {

TEST(MainWindowFilters, TheListSwitchesFiltersOnForTheDocumentAndTheCount) {
  MainWindowFixture f;
  auto* button = f.find<QPushButton>(QStringLiteral("cmdFiltros"));
  ASSERT_TRUE(button->isEnabled());
  ASSERT_TRUE(f.window->document().isSaved());
  const int pares = FilterIndex(FilterId::PARESIMPARES);
  f.dialogs.onWindow = [&](QDialog& window) {
    window.findChild<QCheckBox*>(QStringLiteral("chkFiltros_") + QString::number(pares))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("cmdVolver"))->click();
  };
  button->click();
  EXPECT_EQ(f.dialogs.windowsRun, QStringList{QStringLiteral("frmFiltros")});
  EXPECT_TRUE(IsEnabled(f.window->document().filters(), FilterId::PARESIMPARES));
  EXPECT_EQ(EnabledCount(f.window->document().filters()), 1);
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblNumeroFiltrosActivados"))->text(), QStringLiteral("(1)"));
  EXPECT_FALSE(f.window->document().isSaved());

  // the next computation applies it: of the seven bets of 1..7, the four with three even
  // numbers stay
  FilterSettings settings = f.window->document().filters();
  settings.ParesActivos.flags[3] = 1;
  f.window->document().setFilters(settings);
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  Compute(f);
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("7"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("4"));
  EXPECT_EQ(f.window->document().eliminationCounts()[FilterId::PARESIMPARES], 3);
}

}  // namespace
}  // namespace brontevaskil::testing
