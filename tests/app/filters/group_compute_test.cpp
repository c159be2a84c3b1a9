// Groups set in the group windows filter the same after a base file round trip (the bet
// group's bets coming back from its own XML file, as the base file never stores them).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include "app/common/number_grid.h"
#include "app/common/number_panel.h"
#include "app/filters/frm_filtro_grupos.h"
#include "app/filters/frm_filtro_gruposapuestas.h"
#include "app/filters/frm_filtro_grurelacionados.h"
#include "app/filters/frm_filtros.h"
#include "files/base_file.h"
#include "files/base_file_reader.h"
#include "files/bet_group_file.h"
#include "filter_window_support.h"
#include "filters/apply_filters.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;
using testing::PickCounts;

// The generated system covers the numbers 1 to kV only, which keeps the run short.
constexpr int kV = 20;

// Generates every 6-number combination of 1..kV and runs all filters over it with the given
// settings, returning per-filter counts and the eliminated set.
ApplyFiltersResult Filter(FilterSettings& settings) {
  BetTable table(6);
  NullProgress progress;
  const GenerationResult generated = GenerateFullSystem(kV, 6, table, progress);
  EXPECT_TRUE(generated.ok());
  std::vector<uint8_t> numbers;
  for (int n = 1; n <= kV; ++n) numbers.push_back(static_cast<uint8_t>(n));
  // K is passed as 6 and the number list is 1..kV, to match the generation above.
  return ApplyFilters({table, generated.count, 6, numbers, settings, progress});
}

// Clicks each given number on a panel's board, toggling it.
void Click(NumberPanel* panel, std::initializer_list<int> values) {
  for (int n : values) QTest::mouseClick(panel->grid()->label(n), Qt::LeftButton);
}

TEST(GroupWindowsCompute, SameCountsAfterTheBaseFileRoundTrip) {
  FilterWindowFixture f(6, 49);
  f.inputs.marked.fill(false);
  // The board marks exactly the generated numbers, so the group boards offer 1..20.
  for (int n = 1; n <= kV; ++n) f.inputs.marked[static_cast<size_t>(n)] = true;
  QTemporaryDir dir;
  QFile text(dir.filePath(QStringLiteral("grupo.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // Four bets, each written as six two-digit numbers and ended with CRLF; the bet group window
  // loads them.
  text.write("010203040506\r\n070809101112\r\n131415161718\r\n020406081012\r\n");
  text.close();

  const QString picker = QStringLiteral("frmAciertos");
  f.script.on(QStringLiteral("frmFiltroGRUPOS"), [](QDialog& d) {
    auto& w = dynamic_cast<frmFiltroGRUPOS&>(d);
    // Panel 1 is the second group of the first page, so this fills grupos[1] before cmdModificar_1
    // opens the count picker.
    Click(w.panel(1), {1, 2, 3, 4, 5});
    Find<QPushButton>(d, QStringLiteral("cmdModificar_1"))->click();
  });
  // The actions queued for one window name are taken in order: this first picker action answers
  // the GRUPOS window.
  f.script.on(picker, PickCounts({0, 1, 2}));
  f.script.on(QStringLiteral("frmFiltroGRURELACIONADOS"), [](QDialog& d) {
    auto& w = dynamic_cast<frmFiltroGRURELACIONADOS&>(d);
    // Related subgroups go into panels 2 and 5, leaving rows 1, 3 and 4 empty so that closing must
    // compact them.
    Click(w.panel(2), {6, 7, 8, 9, 10});
    Click(w.panel(5), {11, 12, 13, 14, 15});
    Find<QPushButton>(d, QStringLiteral("cmdModificar_0"))->click();
    Find<QPushButton>(d, QStringLiteral("cmdModificar_1"))->click();
  });
  // The second and third picker openings answer the two condition buttons of the related window,
  // in that order.
  f.script.on(picker, PickCounts({2}));
  f.script.on(picker, PickCounts({1, 2}));
  const QString xml = dir.filePath(QStringLiteral("grupo1.xml"));
  f.script.on(QStringLiteral("frmFiltroGRUPOSApuestas"), [&](QDialog& d) {
    auto& w = dynamic_cast<frmFiltroGRUPOSApuestas&>(d);
    // The fake dialogs hand out queued file names, so the next file prompt receives the text file.
    f.dialogs.fileNames.push_back(text.fileName());
    w.loadText();
    // Sets the two combo boxes before setHits reads them.
    Find<QComboBox>(d, QStringLiteral("cboI2"))->setCurrentIndex(1);
    Find<QComboBox>(d, QStringLiteral("cboAciertosMIN"))->setCurrentIndex(2);
    w.setHits();  // bets 1..2 match with 2..6 hits
    testing::Retype(Find<QLineEdit>(d, QStringLiteral("txtAciertosMAXIMO")), QStringLiteral("1"));
    // The XML name is queued for the save prompt, so the bets end up in a file that can be
    // reloaded later.
    f.dialogs.fileNames.push_back(xml);
    w.saveXml();
  });
  {
    frmFiltros list(f.settings, f.inputs, f.services);
    // Each click runs its window's script to completion before the next window opens.
    for (FilterId id : {FilterId::GRUPOS, FilterId::GRUPOSRELACIONADOS, FilterId::GRUPOSDEAPUESTAS})
      list.button(id)->click();
    list.accept();
  }
  // All three group filters were switched on by the edits made in their windows.
  ASSERT_EQ(EnabledCount(f.settings), 3);
  // The related block was compacted: rows 2 and 5 are now rows 1 and 2.
  EXPECT_EQ(f.settings.gruposRelacionados[0].rows[0].members[6], 1);
  // The second subgroup's first number, 11, now sits in row index 1.
  EXPECT_EQ(f.settings.gruposRelacionados[0].rows[1].members[11], 1);
  const ApplyFiltersResult direct = Filter(f.settings);
  // Each group filter removes at least one bet, so the comparison after reloading is not trivially
  // zero against zero.
  for (FilterId id : {FilterId::GRUPOS, FilterId::GRUPOSRELACIONADOS, FilterId::GRUPOSDEAPUESTAS})
    EXPECT_GT(direct.counts[id], 0) << FilterName(id);

  BaseSetup saved;
  saved.base.highestNumber = 49;
  saved.base.k = 6;
  for (int n = 1; n <= kV; ++n) saved.base.marked[n] = true;
  saved.filters = f.settings;
  // Fixed header texts for the saved file; the counts compared below do not depend on them.
  const BaseDocumentTexts texts{"08: Primitiva con Reintegro", "6 (n)",
                                QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};
  const auto save = SaveBaseFile(saved, texts, dir.filePath(QStringLiteral("grupos")));
  ASSERT_TRUE(save.saved);
  BaseSetup opened;
  BaseFileOpenOptions options;
  options.fixedEdition = true;
  ASSERT_TRUE(OpenBaseFile(save.path, opened, options).opened);
  EXPECT_EQ(opened.filters.gruposDeApuestas[0].betCount, 0) << "the base file never holds group bets";
  // Group 1's bets come back from the saved XML into the reopened settings, since the base file
  // left them empty.
  const BetGroupFileResult reopened = OpenBetGroupFile(opened.filters, 1, xml);
  EXPECT_FALSE(reopened.message.has_value());
  const ApplyFiltersResult again = Filter(opened.filters);
  // The per-filter counts and the eliminated set must match the run made before the save.
  EXPECT_EQ(again.counts, direct.counts);
  EXPECT_EQ(again.eliminated, direct.eliminated);
}

}  // namespace
}  // namespace brontevaskil
