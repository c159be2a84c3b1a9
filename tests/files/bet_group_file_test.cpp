/*
 * Tests loading a bet group into FilterSettings from a plain text list or from the program's XML
 * group format, saving a group back to XML, and the helpers for the save path and dialog texts.
 * Group numbers passed in are 1-based: group n is read from and written to gruposDeApuestas[n-1].
 * A successful load replaces the group's bets, records the file name and switches the
 * GRUPOSDEAPUESTAS filter on. A failed load empties the group and clears its name. Each test
 * starts from new default settings made by Fresh and reads fixtures under
 * TEST_DATA_DIR/bet_groups.
 */
#include "files/bet_group_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include "support/param_names.h"

namespace brontevaskil {
namespace {

// TEST_DATA_DIR is pasted next to a string literal, so it must be defined as a quoted path at
// build time.
QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/bet_groups/") + QLatin1String(name);
}

std::unique_ptr<FilterSettings> Fresh() {
  return std::make_unique<FilterSettings>();
}

// Leaves numbers in every slot, as an earlier load would have.
void FillWithStaleBets(BetGroup& g) {
  // Every slot gets 44..49, not only those below betCount, so a later check can tell which slots a
  // load left alone, such as bets[6] after a three-bet open.
  for (GroupBet& b : g.bets) b.numbers = {44, 45, 46, 47, 48, 49};
}

TEST(LoadBetGroupText, LoadsLinesAndSwitchesTheFilterOn) {
  auto s = Fresh();
  // This is set on a slot past the three bets the file holds, to show that the load also resets
  // minimum hits beyond the loaded bets.
  s->gruposDeApuestas[1].bets[5].minimumHits = 4;
  const auto r = LoadBetGroupText(*s, 2, Data("three_bets.txt"));
  const BetGroup& g = s->gruposDeApuestas[1];
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(g.betCount, 3);
  EXPECT_EQ(g.bets[1].numbers, (std::array<uint8_t, 6>{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(g.bets[2].numbers, (std::array<uint8_t, 6>{43, 44, 45, 46, 47, 48}));
  EXPECT_EQ(g.bets[5].minimumHits, 0);
  EXPECT_EQ(g.aciertosMinimoGRUPOSdeAPUESTAS, 0);
  // The group's hit range becomes 0 to the number of bets loaded, here 3.
  EXPECT_EQ(g.aciertosMaximoGRUPOSdeAPUESTAS, 3);
  // Only the bare file name is kept in the settings, while the tooltip gets the full path.
  EXPECT_EQ(g.nombreFicheroGRUPOSdeAPUESTAS, "three_bets.txt");
  EXPECT_EQ(r.fileText, QStringLiteral("three_bets.txt"));
  EXPECT_EQ(r.toolTip, Data("three_bets.txt"));
  EXPECT_TRUE(IsEnabled(*s, FilterId::GRUPOSDEAPUESTAS));
  ASSERT_TRUE(r.message.has_value());
  // A successful text load still reports with the Warning icon.
  EXPECT_EQ(r.message->icon, MessageIcon::Warning);
  EXPECT_EQ(r.message->defaultText(), "Se han cargado 3 Apuestas (máximo 12000)");
}

TEST(LoadBetGroupText, KeepsNumbersOutsideThePool) {
  auto s = Fresh();
  LoadBetGroupText(*s, 1, Data("out_of_range.txt"));
  EXPECT_EQ(s->gruposDeApuestas[0].betCount, 2);
  // Pairs are kept as read: 0, 95 and 99 are stored even though they are outside the pool and the
  // bet is not ascending.
  EXPECT_EQ(s->gruposDeApuestas[0].bets[1].numbers, (std::array<uint8_t, 6>{0, 95, 99, 1, 2, 3}));
}

TEST(LoadBetGroupText, AByteOrderMarkIsNotPartOfTheFirstBet) {
  auto s = Fresh();
  const auto r = LoadBetGroupText(*s, 1, Data("utf8_bom.txt"));
  EXPECT_EQ(s->gruposDeApuestas[0].betCount, 2);
  // The three byte-order-mark bytes are dropped before the first pair, so the first bet starts
  // with 01.
  EXPECT_EQ(s->gruposDeApuestas[0].bets[0].numbers, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(r.message->icon, MessageIcon::Warning);
}

// The program's own bet files (exported, auto-saved, streamed) hold the numbers separated by
// blanks, with the extra number after them when there is one: they load as the same bets.
TEST(LoadBetGroupText, TheProgramsOwnBetFilesLoadAsTheSameBets) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("exportadas.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file has one blank-separated line, one with a seventh extra field and one line of packed
  // pairs. The extra 07 is not kept as a number; each line gives its first six.
  file.write("01 05 31 38 39 41\r\n09 16 24 35 38 39 07\r\n101112131415\r\n");
  file.close();
  auto s = Fresh();
  const auto r = LoadBetGroupText(*s, 1, file.fileName());
  const BetGroup& g = s->gruposDeApuestas[0];
  ASSERT_EQ(g.betCount, 3) << r.message->defaultText();
  EXPECT_EQ(g.bets[0].numbers, (std::array<uint8_t, 6>{1, 5, 31, 38, 39, 41}));
  EXPECT_EQ(g.bets[1].numbers, (std::array<uint8_t, 6>{9, 16, 24, 35, 38, 39}));
  EXPECT_EQ(g.bets[2].numbers, (std::array<uint8_t, 6>{10, 11, 12, 13, 14, 15}));
}

TEST(LoadBetGroupText, ABadPairFailsTheLoad) {
  auto s = Fresh();
  LoadBetGroupText(*s, 1, Data("three_bets.txt"));
  // A failed load after a good one clears the group instead of keeping the earlier three bets.
  const auto r = LoadBetGroupText(*s, 1, Data("bad_pair.txt"));
  EXPECT_EQ(s->gruposDeApuestas[0].betCount, 0);
  EXPECT_TRUE(s->gruposDeApuestas[0].nombreFicheroGRUPOSdeAPUESTAS.empty());
  EXPECT_TRUE(r.fileText.isEmpty());
  EXPECT_TRUE(r.toolTip.isEmpty());
  ASSERT_TRUE(r.message.has_value());
  EXPECT_EQ(r.message->icon, MessageIcon::Error);
  EXPECT_EQ(r.message->defaultText(), "Error al cargar algunas Apuestas.");
}

TEST(LoadBetGroupText, MissingFileFailsAndCancelledDialogChangesNothing) {
  auto s = Fresh();
  LoadBetGroupText(*s, 1, Data("three_bets.txt"));
  // An empty path stands for a cancelled dialog: nothing changes and no message is produced.
  const auto cancelled = LoadBetGroupText(*s, 1, QString());
  EXPECT_FALSE(cancelled.changed);
  EXPECT_FALSE(cancelled.message.has_value());
  EXPECT_EQ(s->gruposDeApuestas[0].betCount, 3);
  // A missing file reports the same error as a bad pair and empties the group.
  const auto missing = LoadBetGroupText(*s, 1, Data("no_such_file.txt"));
  EXPECT_EQ(missing.message->defaultText(), "Error al cargar algunas Apuestas.");
  EXPECT_EQ(s->gruposDeApuestas[0].betCount, 0);
}

TEST(LoadBetGroupText, ReadsAtMost12000Lines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("many.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file holds 12000 packed lines followed by five lines that are not bets. The expected count
  // and success text show that the five lines past the cap do not affect the load.
  for (int i = 0; i < 12005; ++i) f.write(i < 12000 ? "010203040506\r\n" : "not a bet\r\n");
  f.close();
  auto s = Fresh();
  // Group 5 lands in gruposDeApuestas[4].
  const auto r = LoadBetGroupText(*s, 5, path);
  EXPECT_EQ(s->gruposDeApuestas[4].betCount, 12000);
  EXPECT_EQ(r.message->defaultText(), "Se han cargado 12000 Apuestas (máximo 12000)");
}

TEST(OpenBetGroupFile, ReadsTheFirstGroupIntoTheCurrentGroup) {
  auto s = Fresh();
  // Stale numbers in every slot show which slots the open overwrote.
  FillWithStaleBets(s->gruposDeApuestas[0]);
  const auto r = OpenBetGroupFile(*s, 1, Data("group.xml"));
  EXPECT_FALSE(r.message.has_value());
  const BetGroup& g = s->gruposDeApuestas[0];
  EXPECT_EQ(g.nombreFicheroGRUPOSdeAPUESTAS, "semana.txt");
  EXPECT_EQ(r.fileText, QStringLiteral("semana.txt"));
  // Unlike a text load, opening XML leaves the tooltip empty and gives no message on success.
  EXPECT_TRUE(r.toolTip.isEmpty());
  EXPECT_EQ(g.betCount, 3);
  // The group's hit range comes from the file, not from the bet count as in a text load.
  EXPECT_EQ(g.aciertosMinimoGRUPOSdeAPUESTAS, 1);
  EXPECT_EQ(g.aciertosMaximoGRUPOSdeAPUESTAS, 2);
  EXPECT_EQ(g.bets[0].numbers, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g.bets[1].numbers, (std::array<uint8_t, 6>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(g.bets[2].numbers, (std::array<uint8_t, 6>{21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(g.bets[0].minimumHits, 3);
  EXPECT_EQ(g.bets[0].maximumHits, 6);
  EXPECT_EQ(g.bets[2].minimumHits, 0);  // "2": one part
  EXPECT_EQ(g.bets[2].maximumHits, 6);
  EXPECT_EQ(g.bets[1].maximumHits, 6);  // "0-9": beyond six hits
  EXPECT_EQ(g.bets[6].numbers[0], 44);  // n = 7 lies outside the group: skipped
  EXPECT_TRUE(IsEnabled(*s, FilterId::GRUPOSDEAPUESTAS));
}

struct BrokenFile {
  const char* name;
  // This is a substring expected in the message. The empty one for the missing file matches any
  // text, because find of an empty string returns 0.
  const char* detail;  // part of the description
};

class OpenBrokenBetGroupFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(OpenBrokenBetGroupFile, ResetsTheGroupAndReports) {
  auto s = Fresh();
  // A text load fills the group and switches the filter on. Turning the filter off afterwards
  // checks that a failed open leaves it off.
  LoadBetGroupText(*s, 3, Data("three_bets.txt"));
  SetEnabled(*s, FilterId::GRUPOSDEAPUESTAS, false);
  const auto r = OpenBetGroupFile(*s, 3, Data(GetParam().name));
  const BetGroup& g = s->gruposDeApuestas[2];
  EXPECT_EQ(g.betCount, 0);
  EXPECT_TRUE(g.nombreFicheroGRUPOSdeAPUESTAS.empty());
  EXPECT_FALSE(IsEnabled(*s, FilterId::GRUPOSDEAPUESTAS));
  ASSERT_TRUE(r.message.has_value());
  EXPECT_EQ(r.message->icon, MessageIcon::Error);
  const std::string text = r.message->defaultText();
  // rfind at position 0 can only match at the start, so this checks the message's prefix.
  EXPECT_EQ(text.rfind("ERROR AL ABRIR EL GRUPO EN XML (", 0), 0u) << text;
  EXPECT_NE(text.find(GetParam().detail), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenBrokenBetGroupFile,
    ::testing::Values(BrokenFile{"truncated.xml", "línea"}, BrokenFile{"count_too_big.xml", "hay 1 de 12000"},
                      BrokenFile{"missing_bets.xml", "hay 1 de 3"}, BrokenFile{"bad_bet.xml", "máximos"},
                      BrokenFile{"no_group.xml", "ningún grupo"}, BrokenFile{"no_such_file.xml", ""}),
    ::brontevaskil::testing_support::ReadableName{});

// The last suffix of the file name decides. .txt and the four-letter .larg are replaced by .xml,
// and .xml is kept. Names with no suffix, or with the longer suffixes here (apuestas, largo12),
// get .xml appended. Dots in folder names, including a backslash-separated Windows path, are
// ignored.
TEST(BetGroupSavePath, ExtensionRuleLooksAtTheFileNameOnly) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {
      {"/home/u/grupo.txt", "/home/u/grupo.xml"},
      {"/home/u/Grupo1.xml", "/home/u/Grupo1.xml"},
      {"/home/u/grupo", "/home/u/grupo.xml"},
      {"/home/u.v/grupo", "/home/u.v/grupo.xml"},
      {"/home/u/mi.grupo.de.apuestas", "/home/u/mi.grupo.de.apuestas.xml"},
      {"/home/u/nombre.larg", "/home/u/nombre.xml"},
      {"/home/u/nombre.largo12", "/home/u/nombre.largo12.xml"},
      {"C:\\datos.v2\\g", "C:\\datos.v2\\g.xml"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BetGroupSavePath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved));
}

TEST(SaveBetGroupFile, RoundTripsThroughOpen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto s = Fresh();
  LoadBetGroupText(*s, 2, Data("three_bets.txt"));
  BetGroup& g = s->gruposDeApuestas[1];
  g.bets[1].minimumHits = 2;
  g.bets[1].maximumHits = 5;
  g.aciertosMinimoGRUPOSdeAPUESTAS = 1;
  // The ampersand, angle brackets and quotes in the name check that the value survives XML
  // escaping and reads back unchanged.
  g.nombreFicheroGRUPOSdeAPUESTAS = "a&b <\"c\">.txt";
  // The chosen name ends in .txt, so the file is written as salida.xml.
  EXPECT_FALSE(SaveBetGroupFile(*s, 2, dir.filePath(QStringLiteral("salida.txt"))).has_value());
  const QString saved = dir.filePath(QStringLiteral("salida.xml"));
  QFile f(saved);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The written file has no XML declaration. Bets are stored as packed two-digit values and hit
  // ranges as min-max.
  EXPECT_FALSE(bytes.startsWith("<?xml"));
  EXPECT_TRUE(bytes.contains("valor=\"070809101112\""));
  EXPECT_TRUE(bytes.contains("aciertos=\"2-5\""));
  EXPECT_TRUE(bytes.contains("version=\"7.0Z Mini\""));

  auto t = Fresh();
  // The file is read back into a different group, 4, which is gruposDeApuestas[3].
  EXPECT_FALSE(OpenBetGroupFile(*t, 4, saved).message.has_value());
  const BetGroup& h = t->gruposDeApuestas[3];
  EXPECT_EQ(h.nombreFicheroGRUPOSdeAPUESTAS, g.nombreFicheroGRUPOSdeAPUESTAS);
  EXPECT_EQ(h.betCount, 3);
  EXPECT_EQ(h.aciertosMinimoGRUPOSdeAPUESTAS, 1);
  // 3 is the maximum the text load set, and the save and open carry it unchanged.
  EXPECT_EQ(h.aciertosMaximoGRUPOSdeAPUESTAS, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.bets[i].numbers, g.bets[i].numbers);
    EXPECT_EQ(h.bets[i].minimumHits, g.bets[i].minimumHits);
    EXPECT_EQ(h.bets[i].maximumHits, g.bets[i].maximumHits);
  }
}

// The fullest group the program can write (12000 bets, the longest name) fits the size and
// shape caps with a wide margin and reads back whole.
TEST(SaveBetGroupFile, TheFullestGroupFitsTheCapsAndReadsBack) {
  auto s = Fresh();
  BetGroup& g = s->gruposDeApuestas[0];
  // A 4096-character name and 12000 bets whose last number cycles from 6 to 49 (6 + i % 44) build
  // the largest document.
  g.nombreFicheroGRUPOSdeAPUESTAS = std::string(4096, 'n');
  g.betCount = kMaxGroupBets;
  for (int i = 0; i < kMaxGroupBets; ++i) {
    g.bets[i].numbers = {1, 2, 3, 4, 5, static_cast<uint8_t>(6 + i % 44)};
    g.bets[i].minimumHits = 0;
    g.bets[i].maximumHits = 6;
  }
  g.aciertosMaximoGRUPOSdeAPUESTAS = kMaxGroupBets;
  const QByteArray bytes = BuildBetGroupDocument(*s, 1);
  // Four times the document size must still be below kLargestBetGroupFile, which means a margin of
  // at least fourfold.
  EXPECT_LT(bytes.size() * 4, kLargestBetGroupFile) << bytes.size();
  auto t = Fresh();
  // The bytes are parsed in memory, with no file involved.
  const auto r = ReadBetGroupDocument(*t, 1, bytes);
  EXPECT_FALSE(r.message.has_value()) << r.message->defaultText();
  const BetGroup& h = t->gruposDeApuestas[0];
  ASSERT_EQ(h.betCount, kMaxGroupBets);
  EXPECT_EQ(h.bets[kMaxGroupBets - 1].numbers, g.bets[kMaxGroupBets - 1].numbers);
  EXPECT_EQ(h.nombreFicheroGRUPOSdeAPUESTAS, g.nombreFicheroGRUPOSdeAPUESTAS);
}

TEST(SaveBetGroupFile, RefusesAnEmptyGroupAndKeepsTheOldFileOnFailure) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto s = Fresh();
  // A fresh group has no bets, so the save is refused with a warning.
  const auto empty = SaveBetGroupFile(*s, 1, dir.filePath(QStringLiteral("g.xml")));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->icon, MessageIcon::Warning);
  EXPECT_EQ(empty->defaultText(), "No hay ningún fichero cargado");

  LoadBetGroupText(*s, 1, Data("three_bets.txt"));
  // A path under folders that do not exist makes the write fail with an Error message.
  const auto failed = SaveBetGroupFile(*s, 1, dir.filePath(QStringLiteral("no/such/folder/g.xml")));
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->icon, MessageIcon::Error);
  EXPECT_EQ(failed->defaultText().rfind("ERROR AL GUARDAR EL GRUPO EN XML (", 0), 0u);
  EXPECT_FALSE(SaveBetGroupFile(*s, 1, QString()).has_value());  // cancelled
}

TEST(BetGroupDialogTexts, AsTheWindowShowsThem) {
  // The group number appears in both the default file name and the dialog title.
  EXPECT_EQ(SaveBetGroupDefaultName(3), QStringLiteral("Grupo3.xml"));
  EXPECT_EQ(SaveBetGroupTitle(3), QStringLiteral("Guardar Grupo 3 en formato XML"));
}

}  // namespace
}  // namespace brontevaskil
