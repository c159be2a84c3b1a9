/*
 * Checks reading the game catalogue XML: which entries are taken and how their values are
 * corrected, and how files in other encodings or broken, oversized or oddly nested files are
 * handled. It also checks how LoadCatalogue publishes entries after the built-in game types.
 * ParseCatalogue works on bytes, ReadCatalogueFile on a path, and LoadCatalogue fills a
 * GameCatalogue. The tests show that a GameCatalogue holds 8 built-in types before any custom
 * ones, and a failed load leaves only those 8 even if custom entries were set before.
 */
#include "files/game_catalogue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/param_names.h"

namespace brontevaskil {
namespace {

QString Fixture(const char* name) {
  // TEST_DATA_DIR is a string literal, so it joins the folder name at compile time.
  return QStringLiteral(TEST_DATA_DIR "/catalogue/") + QString::fromUtf8(name);
}

// Builds a root/CONFIG/TIPOJUEGO document with `entries` numbered BASE_TIPO elements, each with
// valid values, for the tests that count entries.
QByteArray CatalogueWith(int entries) {
  QByteArray xml = "<RAIZ><CONFIG><TIPOJUEGO>";
  for (int i = 1; i <= entries; ++i)
    xml += QStringLiteral("<BASE_TIPO DESCRIPCION=\"Juego %1\" V=\"40\" K=\"6\" ESTRELLASVISIBLES=\"0\"/>")
               .arg(i)
               .toUtf8();
  return xml + "</TIPOJUEGO></CONFIG></RAIZ>";
}

TEST(GameCatalogueFile, EntriesWithTheirCorrections) {
  const CatalogueReadResult r = ReadCatalogueFile(Fixture("valid.xml"));
  ASSERT_EQ(r.status, CatalogueStatus::Loaded) << r.reason.toStdString();
  ASSERT_EQ(r.entries.size(), 5u);
  struct Expected {
    const char* description;
    int v, k, extras;
  } const expected[] = {
      {"Euromillones clásico", 50, 5, 12},
      {"Una descripción de tre", 90, 6, 0},  // 30 characters cut to 22; V=0 -> 90, K=20 -> 6, 25 -> 0
      {"Uno", 90, 7, 0},                     // V=1 corrected like V above 90; K with blanks
      {"", 90, 6, 19},                       // V=91, K=1
      {"Medio", 90, 6, 0},                   // V=45.5 is no highest number
  };
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.entries[i].description, expected[i].description);
    EXPECT_EQ(r.entries[i].highestNumber, expected[i].v);
    EXPECT_EQ(r.entries[i].k, expected[i].k);
    EXPECT_EQ(r.entries[i].extraCount, expected[i].extras);
  }
}

// Both files must load: one declares windows-1252, the other declares no encoding.
TEST(GameCatalogueFile, AnsiFilesDeclaredOrNot) {
  for (const char* name : {"windows1252.xml", "undeclared_ansi.xml"}) {
    const CatalogueReadResult r = ReadCatalogueFile(Fixture(name));
    ASSERT_EQ(r.status, CatalogueStatus::Loaded) << name << " " << r.reason.toStdString();
    ASSERT_EQ(r.entries.size(), 1u) << name;
    EXPECT_EQ(r.entries[0].extraCount, 3);
  }
  // With the encoding declared, every character survives, including the euro sign.
  EXPECT_EQ(ReadCatalogueFile(Fixture("windows1252.xml")).entries[0].description, "Lotería Ñandú €");
  EXPECT_EQ(ReadCatalogueFile(Fixture("undeclared_ansi.xml")).entries[0].description, "Lotería");
}

struct BrokenCase {
  const char* file;
  CatalogueStatus status;
};

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {};

// A custom entry is set first so the test shows that a failed load removes it. The catalogue falls
// back to its 8 built-in types, and index 8, the first custom slot, is empty.
TEST_P(BrokenCatalogue, NoCustomTypeSurvives) {
  GameCatalogue catalogue;
  catalogue.setCustomEntries({{"Anterior", 40, 6, 0}});
  const CatalogueReadResult r = LoadCatalogue(catalogue, Edition::full(), Fixture(GetParam().file));
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_TRUE(r.entries.empty());
  EXPECT_EQ(catalogue.size(), 8);
  EXPECT_FALSE(catalogue.find(8));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenCatalogue,
                         ::testing::Values(BrokenCase{"missing_attribute.xml", CatalogueStatus::Discarded},
                                           BrokenCase{"not_a_number.xml", CatalogueStatus::Discarded},
                                           BrokenCase{"truncated.xml", CatalogueStatus::Discarded},
                                           BrokenCase{"binary.xml", CatalogueStatus::Discarded},
                                           BrokenCase{"no_such_file.xml", CatalogueStatus::Missing}),
                         ::brontevaskil::testing_support::ReadableName{});

// 120 entries are offered but only 99 are kept.
TEST(GameCatalogueFile, OnlyTheFirst99EntriesAreRead) {
  const CatalogueReadResult r = ParseCatalogue(CatalogueWith(120));
  ASSERT_EQ(r.status, CatalogueStatus::Loaded);
  ASSERT_EQ(r.entries.size(), 99u);
  EXPECT_EQ(r.entries.back().description, "Juego 99");
  GameCatalogue catalogue;
  catalogue.setCustomEntries(r.entries);
  // Rows are numbered index plus one after the 8 built-in types, so entry 99 sits at index 106 and
  // is listed as 107, and index 99 holds entry 92, listed as 100.
  EXPECT_EQ(catalogue.listTexts().back(), "107: Juego 99");
  EXPECT_EQ(catalogue.listTexts()[8 + 91], "100: Juego 92");
}

// The added 100th entry lacks V and K, but reading stops at 99, so the file still loads.
TEST(GameCatalogueFile, AFaultAfterThe99thEntryIsNeverRead) {
  QByteArray xml = CatalogueWith(99);
  xml.replace("</TIPOJUEGO>", "<BASE_TIPO DESCRIPCION=\"roto\"/></TIPOJUEGO>");
  const CatalogueReadResult r = ParseCatalogue(xml);
  EXPECT_EQ(r.status, CatalogueStatus::Loaded);
  EXPECT_EQ(r.entries.size(), 99u);
}

// Only the entries of the last TIPOJUEGO group remain.
TEST(GameCatalogueFile, ALaterTipoJuegoStartsAfresh) {
  const CatalogueReadResult r = ReadCatalogueFile(Fixture("two_groups.xml"));
  ASSERT_EQ(r.status, CatalogueStatus::Loaded);
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].description, "Tercero");
}

// A TIPOJUEGO at any other depth is ignored, which leaves a loaded catalogue with no entries.
TEST(GameCatalogueFile, TipoJuegoOnlyCountsAsAGrandchildOfTheRoot) {
  const CatalogueReadResult r = ReadCatalogueFile(Fixture("wrong_depth.xml"));
  EXPECT_EQ(r.status, CatalogueStatus::Loaded);
  EXPECT_TRUE(r.entries.empty());
}

TEST(GameCatalogueFile, HugeFileIsRefusedBeforeParsing) {
  QByteArray xml = "<RAIZ><C><TIPOJUEGO>";
  // Padding of exactly kMaxCatalogueBytes, plus the tags, puts the file over the limit, so it is
  // discarded on size alone.
  xml += QByteArray(kMaxCatalogueBytes, ' ');
  xml += "</TIPOJUEGO></C></RAIZ>";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(kCatalogueFileName);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(xml);
  f.close();
  EXPECT_EQ(ReadCatalogueFile(path).status, CatalogueStatus::Discarded);
}

TEST(LoadCatalogue, PublishesEntriesAsListRowsInTheFullEdition) {
  GameCatalogue catalogue;
  const CatalogueReadResult r = LoadCatalogue(catalogue, Edition::full(), Fixture("valid.xml"));
  ASSERT_EQ(r.status, CatalogueStatus::Loaded);
  // 8 built-in types plus the 5 entries of valid.xml make 13. Index 9 is the second entry, listed
  // as 10, with its corrected V of 90 and K of 6.
  EXPECT_EQ(catalogue.size(), 13);
  ASSERT_TRUE(catalogue.find(9));
  EXPECT_EQ(catalogue.find(9)->listText, "10: Una descripción de tre");
  EXPECT_EQ(catalogue.find(9)->highestNumber, 90);
  EXPECT_EQ(catalogue.find(9)->k, 6);
}

TEST(LoadCatalogue, FixedEditionReadsNothing) {
  GameCatalogue catalogue;
  const CatalogueReadResult r = LoadCatalogue(catalogue, Edition::fixedPrimitiva(), Fixture("valid.xml"));
  // This edition reports Missing without reading the given file, and the catalogue keeps only its
  // built-in types.
  EXPECT_EQ(r.status, CatalogueStatus::Missing);
  EXPECT_EQ(catalogue.size(), 8);
}

TEST(LoadCatalogue, NoFileBesideTheProgramMeansNoCustomTypes) {
  // Other test programs share this folder, so the test only reads it and never puts a file there.
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kCatalogueFileName);
  if (QFile::exists(beside)) GTEST_SKIP() << "a catalogue lies beside the test program";
  GameCatalogue catalogue;
  catalogue.setCustomEntries({{"Anterior", 40, 6, 0}});
  // Without a path, LoadCatalogue looks beside the program; finding nothing there means Missing,
  // and the earlier custom entry is removed.
  EXPECT_EQ(LoadCatalogue(catalogue, Edition::full()).status, CatalogueStatus::Missing);
  EXPECT_EQ(catalogue.size(), 8);
}

}  // namespace
}  // namespace brontevaskil
