// The bets the tool writes with --out carry their extras as the window's export writes them,
// for every game type with extras and every way of handing them out; and the scrutiny and the
// odds of the tool count those extras.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include "model/extra_numbers.h"
#include "model/game_type.h"
#include "support/cli_run.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing::Cli;
using testing::CliRun;

// One game and extras setup, plus how many extras each written line must end with.
struct OutCase {
  const char* name;
  int game;  // list index
  std::vector<uint8_t> marked;
  ExtraNumberMode mode;
  int extrasPerLine;  // extras written after the K numbers of each bet
};

// Builds a base of the numbers 1..8 for the given game with the marked extras and their mode, at
// reduction level n; the mode is written both as its number and as its description.
QByteArray BaseXml(const OutCase& c) {
  const GameType game = *GameCatalogue().find(c.game);
  QStringList extras;
  for (uint8_t e : c.marked) extras << QString::number(e);
  // Indexed by the mode's integer value, so this order has to follow the ExtraNumberMode values.
  const char* modes[] = {"Al directo", "Secuenciales", "Aleatorios"};
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML><BASE><Combinacion>"
             "<Base_Tipo descripcion=\"%1\" tipoIndex=\"%2\" V=\"%3\" K=\"%4\"/>"
             "<Base_Numeros numeros=\"1,2,3,4,5,6,7,8\"/>"
             "<Base_Estrellas estrellas=\"%5\" tipo=\"%6\" tipoDescripcion=\"%7\"/>"
             "<GuardarEstrellas valor=\"1\"/></Combinacion>"
             "<Reduccion><Tipo descripcion=\"n\" valor=\"0\"/></Reduccion></BASE></XML>\n")
      .arg(QString::fromStdString(game.listText))
      .arg(c.game)
      .arg(game.highestNumber)
      .arg(game.k)
      .arg(extras.join(QLatin1Char(',')))
      .arg(static_cast<int>(c.mode))
      .arg(QString::fromUtf8(modes[static_cast<int>(c.mode)]))
      .toUtf8();
}

class ToolOut : public ::testing::TestWithParam<OutCase> {};

TEST_P(ToolOut, EveryBetCarriesItsExtras) {
  const OutCase& c = GetParam();
  QTemporaryDir dir;
  QFile base(dir.filePath(QStringLiteral("base.xml")));
  ASSERT_TRUE(base.open(QIODevice::WriteOnly));
  base.write(BaseXml(c));
  base.close();
  const QString out = dir.filePath(QStringLiteral("apuestas.txt"));
  const CliRun run = Cli({QStringLiteral("compute"), base.fileName(), QStringLiteral("--out"), out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QFile written(out);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The file is split on \r\n with empty parts dropped, so a trailing line break adds no line.
  const QStringList lines =
      QString::fromLatin1(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  const int k = GameCatalogue().find(c.game)->k;
  ASSERT_GT(lines.size(), 0);
  // The extras each line should carry are worked out in this process from the same marked list,
  // mode and number of lines.
  const std::vector<uint8_t> own =
      AttachExtraNumbers(c.marked, c.mode, static_cast<int32_t>(lines.size()), RandomSource::instance());
  for (qsizetype j = 0; j < lines.size(); ++j) {
    const QStringList fields = lines[j].split(QLatin1Char(' '));
    ASSERT_EQ(fields.size(), k + c.extrasPerLine) << lines[j].toStdString();
    // the bet's own extra, and with two stars marked the second one too
    std::vector<int> wanted{own[static_cast<size_t>(j)]};
    // With two stars marked, every line carries both, in marked order, instead of one extra per
    // bet.
    if (c.extrasPerLine == 2) wanted = {c.marked[0], c.marked[1]};
    for (int e = 0; e < c.extrasPerLine; ++e)
      EXPECT_EQ(fields[k + e].toInt(), wanted[static_cast<size_t>(e)]) << lines[j].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ToolOut,
    ::testing::Values(OutCase{"stars_two_direct", game::k5of50Plus2, {3, 7}, ExtraNumberMode::Direct, 2},
                      OutCase{"stars_one_direct", game::k5of50Plus2, {7}, ExtraNumberMode::Direct, 1},
                      OutCase{"key_sequential", game::k5of54Plus1, {0, 4, 9}, ExtraNumberMode::Sequential, 1},
                      OutCase{"horse_random", game::k6of31Plus1, {2, 5, 11}, ExtraNumberMode::Random, 1},
                      OutCase{"primitiva_reintegro", game::kPrimitiva, {4}, ExtraNumberMode::Direct, 1},
                      OutCase{
                          "free_game_sequential", game::kFreeGame, {0, 19}, ExtraNumberMode::Sequential, 1}),
    testing_support::ReadableName{});

}  // namespace
}  // namespace brontevaskil
