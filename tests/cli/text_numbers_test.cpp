// The tool's texts write numbers as the windows do: a decimal comma, and a dot only between
// groups of three digits. Every command that prints decimals is run on a small history.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "history/draw_text_import.h"
#include "model/game_type.h"
#include "support/cli_run.h"
#include "support/history_fixtures.h"

namespace brontevaskil::testing {
namespace {

QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

// Numbers in `text` with a dot that is not a thousands separator ("252.00", "18.9").
QStringList DotDecimals(const QString& text) {
  static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)+"));
  static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(?:\\.\\d{3})*(?:,\\d+)?$"));
  QStringList bad;
  for (auto it = number.globalMatch(text); it.hasNext();) {
    const QString n = it.next().captured();
    if (n.contains(QLatin1Char('.')) && !grouped.match(n).hasMatch()) bad << n;
  }
  return bad;
}

TEST(CliTextNumbers, DecimalCommasAndGroupedCounts) {
  QTemporaryDir dir;
  const DrawShape shape = DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
  QFile draws(dir.filePath(QStringLiteral("draws.csv")));
  ASSERT_TRUE(draws.open(QIODevice::WriteOnly));
  draws.write(DrawsCsvText(testing_support::GenerateHistory(shape, 300, 3), shape).toUtf8());
  draws.close();
  const QString db = QStringLiteral("--db=") + dir.filePath(QStringLiteral("h.sqlite"));
  ASSERT_EQ(Cli({QStringLiteral("history"), QStringLiteral("import"), draws.fileName(),
                 QStringLiteral("--game=8"), db})
                .exitCode,
            0);
  const QString base = Data("cli/ten_numbers.xml");
  const QString seven = Data("evaluation/cli_seven_numbers.xml");
  const struct {
    QStringList args;
    const char* shows;  // a line that must be there, in the program's number format
  } runs[] = {
      {{QStringLiteral("backtest"), base, db}, "\nCoste: 4.200,00\n"},  // 14 bets, 300 draws, 1 € each
      {{QStringLiteral("backtest-filters"), base, db}, "\nCombinaciones: 13.983.816\n"},
      {{QStringLiteral("backtest-filters"), base, db}, "Quita el 18,9 % de las combinaciones"},
      {{QStringLiteral("odds"), seven}, "Sorteos posibles: 601.304.088\n"},
      {{QStringLiteral("guarantees"), seven, QStringLiteral("--bets"), Data("evaluation/cli_one_bet.txt")},
       "014,286% 6 si 6"},
  };
  for (const auto& r : runs) {
    const CliRun run = Cli(r.args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(r.shows))) << r.shows << "\n" << run.out.toStdString();
    EXPECT_TRUE(DotDecimals(run.out).isEmpty())
        << DotDecimals(run.out).join(QLatin1Char(' ')).toStdString() << "\n"
        << run.out.toStdString();
  }
}

}  // namespace
}  // namespace brontevaskil::testing
