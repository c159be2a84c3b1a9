#include "history/draw_text_import.h"

#include <gtest/gtest.h>

#include "model/game_type.h"
#include "support/history_fixtures.h"

namespace brontevaskil {
namespace {

DrawShape Primitiva() {
  return DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
}

// Writes draws in one of the layouts result sites use.
struct Layout {
  const char* name;
  QString separator;
  bool header;
  bool yearFirst;
  bool serial = false;  // a draw number before the date, as some sites write
};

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
    if (layout.serial) f << QString::number(++number);
    const int y = d.date / 10000, m = d.date / 100 % 100, day = d.date % 100;
    f << (layout.yearFirst ? QStringLiteral("%1-%2-%3")
                                 .arg(y)
                                 .arg(m, 2, 10, QLatin1Char('0'))
                                 .arg(day, 2, 10, QLatin1Char('0'))
                           : QStringLiteral("%1/%2/%3")
                                 .arg(day, 2, 10, QLatin1Char('0'))
                                 .arg(m, 2, 10, QLatin1Char('0'))
                                 .arg(y));
    for (int p = 0; p < 6; ++p) f << QString::number(d.numbers[p]);
    f << QString::number(d.complementary) << QString::number(d.extras[0]);
    out += f.join(layout.separator) + QStringLiteral("\n");
  }
  return out;
}

class LayoutTest : public ::testing::TestWithParam<Layout> {};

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

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(Layout{"semicolon_header", QStringLiteral(";"), true, false},
                                           Layout{"comma_no_header", QStringLiteral(","), false, false},
                                           Layout{"tab_year_first", QStringLiteral("\t"), true, true},
                                           Layout{"blanks", QStringLiteral("   "), false, true},
                                           Layout{"comma_header_year_first", QStringLiteral(","), true, true},
                                           Layout{"serial_number_first", QStringLiteral(";"), false, false,
                                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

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

TEST(DrawTextImport, MappingMustNameWhatTheGameNeeds) {
  ColumnMapping m;
  m.separator = QLatin1Char(';');
  m.roles = {ColumnRole::Date,   ColumnRole::Number, ColumnRole::Number, ColumnRole::Number,
             ColumnRole::Number, ColumnRole::Number, ColumnRole::Number};
  EXPECT_FALSE(CheckMapping(m, Primitiva()).isEmpty());  // no complementario
  m.roles.push_back(ColumnRole::Complementary);
  EXPECT_TRUE(CheckMapping(m, Primitiva()).isEmpty());
  m.roles[0] = ColumnRole::Ignore;
  EXPECT_FALSE(CheckMapping(m, Primitiva()).isEmpty());  // no date
}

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
