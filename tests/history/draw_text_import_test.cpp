/*
 * Tests the import of past lottery draws from text. DetectColumns guesses a ColumnMapping
 * (separator, header flag and one role per column) from the text and a DrawShape, and CheckMapping
 * returns an empty string when that mapping is usable. ParseDraws then turns each line into a
 * PastDraw or into a RefusedLine that gives its line number and reason. Round trips through Write
 * and DrawsCsvText confirm that exported or site-style text reads back to the same draws. Other
 * cases cover columns stored as kUnknownNumber and filled by a later DrawHistory::importDraws,
 * bounded memory on huge input, and date parsing.
 */
#include "history/draw_text_import.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "history/draw_history.h"
#include "model/game_type.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

// The hand-written texts and the Write layouts in this file all assume this shape: six numbers, a
// complementary and one extra, the reintegro.
DrawShape Primitiva() {
  return DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
}

// Writes draws in one of the layouts result sites use.
struct Layout {
  // Used as the suffix of each parameterised test's name.
  const char* name;
  QString separator;
  // When true, Write emits a row of column titles before the draws.
  bool header;
  // Chooses a YYYY-MM-DD date when true and DD/MM/YYYY otherwise.
  bool yearFirst;
  bool serial = false;  // a draw number before the date, as some sites write
};

// Renders draws as text in the given layout. The header row ends in CRLF while draw rows end in
// LF, so each headed layout also exercises mixed line endings.
QString Write(const std::vector<PastDraw>& draws, const Layout& layout) {
  QString out;
  if (layout.header)
    out += QStringList{QStringLiteral("FECHA"),    QStringLiteral("N1"),
                       QStringLiteral("N2"),       QStringLiteral("N3"),
                       QStringLiteral("N4"),       QStringLiteral("N5"),
                       QStringLiteral("N6"),       QStringLiteral("COMPLEMENTARIO"),
                       QStringLiteral("REINTEGRO")}
               .join(layout.separator) +
           QStringLiteral("\r\n");
  int number = 0;
  for (const PastDraw& d : draws) {
    QStringList f;
    // Serial numbers start at 1 and come before the date, yet the parse must still return exactly
    // the original draws.
    if (layout.serial) f << QString::number(++number);
    // Dates are YYYYMMDD integers. For example, 20240104 splits into y=2024, m=1 and day=4, and is
    // written as "2024-01-04" or "04/01/2024". Month and day are zero-padded but the year is not.
    const int y = d.date / 10000, m = d.date / 100 % 100, day = d.date % 100;
    f << (layout.yearFirst ? QStringLiteral("%1-%2-%3")
                                 .arg(y)
                                 .arg(m, 2, 10, QLatin1Char('0'))
                                 .arg(day, 2, 10, QLatin1Char('0'))
                           : QStringLiteral("%1/%2/%3")
                                 .arg(day, 2, 10, QLatin1Char('0'))
                                 .arg(m, 2, 10, QLatin1Char('0'))
                                 .arg(y));
    // Writes exactly six numbers, so Write fits only the Primitiva shape.
    for (int p = 0; p < 6; ++p) f << QString::number(d.numbers[p]);
    f << QString::number(d.complementary) << QString::number(d.extras[0]);
    out += f.join(layout.separator) + QStringLiteral("\n");
  }
  return out;
}

class LayoutTest : public ::testing::TestWithParam<Layout> {};

// Detection must reproduce the layout's header flag and pass CheckMapping. Parsing must then
// refuse nothing and return the generated draws in the same order.
TEST_P(LayoutTest, DetectsColumnsAndReadsEveryDraw) {
  const std::vector<PastDraw> draws = testing_support::GenerateHistory(Primitiva(), 40, 7);
  const QString text = Write(draws, GetParam());
  const ColumnMapping mapping = DetectColumns(text, Primitiva());
  EXPECT_EQ(mapping.header, GetParam().header);
  EXPECT_TRUE(CheckMapping(mapping, Primitiva()).isEmpty())
      << CheckMapping(mapping, Primitiva()).toStdString();
  const ParsedDraws parsed = ParseDraws(text, Primitiva(), mapping);
  EXPECT_TRUE(parsed.refused.empty());
  EXPECT_EQ(parsed.draws, draws);
}

// The lambda names each instance after Layout::name. "blanks" separates fields with three spaces
// and has no header.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(Layout{"semicolon_header", QStringLiteral(";"), true, false},
                                           Layout{"comma_no_header", QStringLiteral(","), false, false},
                                           Layout{"tab_year_first", QStringLiteral("\t"), true, true},
                                           Layout{"blanks", QStringLiteral("   "), false, true},
                                           Layout{"comma_header_year_first", QStringLiteral(","), true, true},
                                           Layout{"serial_number_first", QStringLiteral(";"), false, false,
                                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Header words place columns by name even out of the usual order: "Reintegro" comes first, "C"
// marks the complementary and "Bola n" marks the numbers. So the row's 33 must land in
// complementary and its 4 in extras[0].
TEST(DrawTextImport, HeaderNamesPlaceColumnsInAnyOrder) {
  const QString text = QStringLiteral(
      "Reintegro;C;Fecha;Bola 1;Bola 2;Bola 3;Bola 4;Bola 5;Bola 6\n"
      "4;33;2024-01-04;1;2;3;4;5;6\n");
  const ColumnMapping mapping = DetectColumns(text, Primitiva());
  ASSERT_TRUE(CheckMapping(mapping, Primitiva()).isEmpty());
  const ParsedDraws parsed = ParseDraws(text, Primitiva(), mapping);
  ASSERT_EQ(parsed.draws.size(), 1u);
  EXPECT_EQ(parsed.draws[0].date, 20240104);
  EXPECT_EQ(parsed.draws[0].complementary, 33);
  EXPECT_EQ(parsed.draws[0].extras[0], 4);
}

TEST(DrawTextImport, RefusedLinesGiveTheirNumberAndReason) {
  const QString text = QStringLiteral(
      "Fecha;N1;N2;N3;N4;N5;N6;C;R\n"   // 1
      "01/02/2024;1;2;3;4;5;6;7;0\n"    // 2 fine
      "\n"                              // 3 blank: skipped, not refused
      "31/02/2024;1;2;3;4;5;6;7;0\n"    // 4 no such day
      "03/02/2024;1;2;3;4;5;50;7;0\n"   // 5 out of the game
      "04/02/2024;1;2;3;4;5;5;7;0\n"    // 6 repeated
      "05/02/2024;1;2;3;4;5;6;6;0\n"    // 7 complementario among the numbers
      "06/02/2024;1;2;x;4;5;6;7;0\n"    // 8 not a number
      "07/02/2024;1;2;3\n"              // 9 too short
      "08/02/2024;1;2;3;4;5;6;7;10\n"   // 10 reintegro out of range
      "09/02/2024;6;5;4;3;2;1;7;9\n");  // 11 fine, sorted
  const ColumnMapping mapping = DetectColumns(text, Primitiva());
  const ParsedDraws parsed = ParseDraws(text, Primitiva(), mapping);
  ASSERT_EQ(parsed.draws.size(), 2u);
  EXPECT_EQ(parsed.draws[1].numbers[0], 1);
  std::vector<int> lines;
  for (const RefusedLine& r : parsed.refused) {
    lines.push_back(r.line);
    EXPECT_FALSE(r.reason.isEmpty());
  }
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
}

// For four built-in games, the CSV export of generated draws must parse back with no refusals and
// no changes. The streamed index names the game that fails.
TEST(DrawTextImport, ExportReadsBack) {
  for (int index : {int(game::k5of50Plus2), int(game::k6of49), int(game::kBonoloto), int(game::kPrimitiva)}) {
    const DrawShape shape = DrawShapeOf(BuiltInGameTypes()[index]);
    const std::vector<PastDraw> draws = testing_support::GenerateHistory(shape, 25, 100 + index);
    const QString csv = DrawsCsvText(draws, shape);
    const ParsedDraws parsed = ParseDraws(csv, shape, DetectColumns(csv, shape));
    EXPECT_TRUE(parsed.refused.empty()) << index;
    EXPECT_EQ(parsed.draws, draws) << index;
  }
}

// A mapping with only a date and six numbers passes CheckMapping, while MissingColumnsText reports
// the absent complementary and reintegro. Adding both columns empties that report. A second Extra
// column, or no Date column, makes CheckMapping fail.
TEST(DrawTextImport, MappingMustNameWhatEveryDrawNeeds) {
  ColumnMapping m;
  m.separator = QLatin1Char(';');
  m.roles = {ColumnRole::Date,   ColumnRole::Number, ColumnRole::Number, ColumnRole::Number,
             ColumnRole::Number, ColumnRole::Number, ColumnRole::Number};
  // without complementario or reintegro: allowed, and said
  EXPECT_TRUE(CheckMapping(m, Primitiva()).isEmpty());
  // The third argument is the word the message uses for the game's extra, here "reintegro".
  EXPECT_TRUE(MissingColumnsText(m, Primitiva(), QStringLiteral("reintegro"))
                  .contains(QStringLiteral("complementario ni el reintegro")));
  m.roles.push_back(ColumnRole::Complementary);
  m.roles.push_back(ColumnRole::Extra);
  EXPECT_TRUE(MissingColumnsText(m, Primitiva(), QStringLiteral("reintegro")).isEmpty());
  m.roles.push_back(ColumnRole::Extra);
  EXPECT_FALSE(CheckMapping(m, Primitiva()).isEmpty());  // a second reintegro
  m.roles.pop_back();
  // After dropping the second Extra, the date role is replaced by Ignore so that only the missing
  // date remains wrong.
  m.roles[0] = ColumnRole::Ignore;
  EXPECT_FALSE(CheckMapping(m, Primitiva()).isEmpty());  // no date
}

// A file without a column the game draws: detected, said, stored as unknown (never 0), and
// filled in by a later import of the file that has it.
struct MissingColumn {
  const char* name;
  // Index into BuiltInGameTypes; it also varies the third argument of GenerateHistory.
  int game;
  bool dropComplementary;
  int extrasKept;  // the first extras the file has
  // Counts ParseDraws must report for the 30 draws, so 30 means every draw lacks that value.
  int32_t unknownComplementary;
  int32_t unknownExtras;
};

class MissingColumnTest : public ::testing::TestWithParam<MissingColumn> {};

// Writes a semicolon file with the complementary or some extras left out and checks three things.
// The parse marks those fields kUnknownNumber and reports them. A first import stores the partial
// draws. A second import of the complete export then fills every unknown, counting 30 completed
// and nothing duplicate, added or conflicting.
TEST_P(MissingColumnTest, IsUnknownSaidAndFilledInLater) {
  const MissingColumn& c = GetParam();
  const GameType& game = BuiltInGameTypes()[static_cast<size_t>(c.game)];
  const DrawShape shape = DrawShapeOf(game);
  const std::vector<PastDraw> full = testing_support::GenerateHistory(shape, 30, 40 + c.game);
  std::vector<PastDraw> expected = full;
  QString text = QStringLiteral("Fecha");
  for (int p = 1; p <= shape.k; ++p) text += QStringLiteral(";N%1").arg(p);
  // The C column exists only for shapes with a complementary. Games without one keep
  // dropComplementary false, so their expected complementary is left unchanged.
  if (shape.complementary && !c.dropComplementary) text += QStringLiteral(";C");
  for (int e = 0; e < c.extrasKept; ++e) text += QStringLiteral(";E%1").arg(e + 1);
  text += QLatin1Char('\n');
  for (PastDraw& d : expected) {
    text += DrawDateText(d.date);
    for (int p = 0; p < shape.k; ++p) text += QLatin1Char(';') + QString::number(d.numbers[p]);
    if (shape.complementary && !c.dropComplementary)
      text += QLatin1Char(';') + QString::number(d.complementary);
    for (int e = 0; e < c.extrasKept; ++e) text += QLatin1Char(';') + QString::number(d.extras[e]);
    text += QLatin1Char('\n');
    // Expected draws are edited only after their line has been written, so the text keeps the real
    // values while expected holds the unknowns.
    if (c.dropComplementary) d.complementary = kUnknownNumber;
    for (int e = c.extrasKept; e < shape.extraCount; ++e) d.extras[e] = kUnknownNumber;
  }
  const ColumnMapping mapping = DetectColumns(text, shape);
  ASSERT_TRUE(CheckMapping(mapping, shape).isEmpty()) << CheckMapping(mapping, shape).toStdString();
  EXPECT_FALSE(MissingColumnsText(mapping, shape, ExtraName(game)).isEmpty());
  const ParsedDraws parsed = ParseDraws(text, shape, mapping);
  EXPECT_EQ(parsed.refusedCount, 0);
  EXPECT_EQ(parsed.draws, expected);
  EXPECT_EQ(parsed.unknownComplementary, c.unknownComplementary);
  EXPECT_EQ(parsed.unknownExtras, c.unknownExtras);

  // QTemporaryDir deletes the directory and the database file when the test ends.
  QTemporaryDir dir;
  DrawHistory history;
  ASSERT_TRUE(history.open(dir.filePath(QStringLiteral("h.sqlite")), HistoryAccess::ReadWrite));
  testing_support::RecordingProgress progress;
  ASSERT_TRUE(history.importDraws(game, parsed.draws, progress).ok);
  EXPECT_EQ(history.draws(game), expected);
  const QString complete = DrawsCsvText(full, shape);
  const HistoryImportOutcome later =
      history.importDraws(game, ParseDraws(complete, shape, DetectColumns(complete, shape)).draws, progress);
  // Every one of the 30 stored draws had an unknown value filled in from the complete file.
  EXPECT_EQ(later.completed, 30);
  EXPECT_EQ(later.duplicates + later.added + static_cast<int32_t>(later.conflicts.size()), 0);
  EXPECT_EQ(history.draws(game), full);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingColumnTest,
    ::testing::Values(MissingColumn{"primitiva_no_reintegro", game::kPrimitiva, false, 0, 0, 30},
                      MissingColumn{"primitiva_no_complementario", game::kPrimitiva, true, 1, 30, 0},
                      MissingColumn{"primitiva_neither", game::kPrimitiva, true, 0, 30, 30},
                      MissingColumn{"bonoloto_no_complementario", game::kBonoloto, true, 0, 30, 0},
                      MissingColumn{"stars_none", game::k5of50Plus2, false, 0, 0, 30},
                      MissingColumn{"stars_one", game::k5of50Plus2, false, 1, 0, 30},
                      MissingColumn{"key_number", game::k5of54Plus1, false, 0, 0, 30},
                      MissingColumn{"horse", game::k6of31Plus1, false, 0, 0, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty complementary or reintegro field reads as kUnknownNumber instead of refusing the line.
// A field holding 0 is kept as 0. The export writes the unknowns back so that they re-read
// unchanged, and DrawNumbersText shows a missing reintegro as "R ?".
TEST(DrawTextImport, EmptyExtraFieldsAreUnknownAndExportReadsThemBack) {
  const QString text = QStringLiteral(
      "Fecha;N1;N2;N3;N4;N5;N6;C;R\n"
      "01/02/2024;1;2;3;4;5;6;7;\n"
      "02/02/2024;1;2;3;4;5;6;;0\n");
  const ParsedDraws parsed = ParseDraws(text, Primitiva(), DetectColumns(text, Primitiva()));
  ASSERT_EQ(parsed.draws.size(), 2u);
  EXPECT_EQ(parsed.draws[0].extras[0], kUnknownNumber);
  EXPECT_EQ(parsed.draws[1].complementary, kUnknownNumber);
  EXPECT_EQ(parsed.draws[1].extras[0], 0);  // a reintegro of 0 is a real one
  const QString csv = DrawsCsvText(parsed.draws, Primitiva());
  EXPECT_EQ(ParseDraws(csv, Primitiva(), DetectColumns(csv, Primitiva())).draws, parsed.draws);
  EXPECT_TRUE(DrawNumbersText(parsed.draws[0], Primitiva()).endsWith(QStringLiteral("R ?")));
}

TEST(DrawTextImport, ABadFirstLineDoesNotHideTheColumns) {
  const QString text = QStringLiteral(
      "31/02/2020;1;2;3;4;5;6;7;1\n"
      "03/03/2020;1;2;3;4;5;6;7;1\n"
      "05/03/2020;11;12;13;14;15;16;17;2\n");
  const ColumnMapping mapping = DetectColumns(text, Primitiva());
  EXPECT_FALSE(mapping.header);
  ASSERT_TRUE(CheckMapping(mapping, Primitiva()).isEmpty())
      << CheckMapping(mapping, Primitiva()).toStdString();
  const ParsedDraws parsed = ParseDraws(text, Primitiva(), mapping);
  EXPECT_EQ(parsed.draws.size(), 2u);
  ASSERT_EQ(parsed.refused.size(), 1u);
  EXPECT_EQ(parsed.refused[0].line, 1);
}

// What the reader keeps is bounded whatever the file holds: a line of many fields is refused
// without keeping them, and refused lines are listed up to a number and then only counted.
TEST(DrawTextImport, MemoryIsBoundedByWhatIsKept) {
  QString text = QStringLiteral("Fecha;N1;N2;N3;N4;N5;N6;C;R\n01/02/2024;1;2;3;4;5;6;7;0\n");
  text += QStringLiteral("03/02/2024") + QStringLiteral(";1").repeated(100000) + QLatin1Char('\n');
  text += QStringLiteral("x").repeated(200000) + QLatin1Char('\n');
  for (int i = 0; i < 1000; ++i) text += QStringLiteral("05/02/2024;1;2;3\n");
  const ParsedDraws parsed = ParseDraws(text, Primitiva(), DetectColumns(text, Primitiva()));
  EXPECT_EQ(parsed.draws.size(), 1u);
  EXPECT_EQ(parsed.refusedCount, 1002);
  // Only the first kMaxRefusedListed refusals are kept with their reasons, and the rest only raise
  // refusedCount.
  ASSERT_EQ(parsed.refused.size(), static_cast<size_t>(kMaxRefusedListed));
  EXPECT_EQ(parsed.refused[0].line, 3);
  EXPECT_TRUE(parsed.refused[0].reason.contains(QStringLiteral("campos")));
  for (const RefusedLine& r : parsed.refused) EXPECT_LT(r.reason.size(), 80);
  EXPECT_EQ(parsed.refused.back().line, 2 + kMaxRefusedListed);
}

// ParseDrawDate accepts DD/MM/YYYY, YYYY-MM-DD and unpadded D-M-YYYY. It returns 0 for 29 February
// 2023, month 13 and text that is not a date. DrawDateText always writes a zero-padded DD/MM/YYYY.
TEST(DrawTextImport, Dates) {
  EXPECT_EQ(ParseDrawDate(QStringLiteral("04/01/2024")), 20240104);
  EXPECT_EQ(ParseDrawDate(QStringLiteral("2024-01-04")), 20240104);
  EXPECT_EQ(ParseDrawDate(QStringLiteral("4-1-2024")), 20240104);
  EXPECT_EQ(ParseDrawDate(QStringLiteral("29/02/2023")), 0);
  EXPECT_EQ(ParseDrawDate(QStringLiteral("2024/13/01")), 0);
  EXPECT_EQ(ParseDrawDate(QStringLiteral("12")), 0);
  EXPECT_EQ(DrawDateText(20240104), QStringLiteral("04/01/2024"));
}

}  // namespace
}  // namespace brontevaskil
