// The library's files: what is written is read back; a file that is cut, changed, missing or
// out of range is refused with the entry's name and the library goes on with the others.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "library/system_file.h"
#include "library/system_library.h"
#include "library_test_support.h"

namespace brontevaskil::testing {
namespace {

// Every six of nine numbers, which holds at any level, as an n-1 entry.
SystemEntry NineAtN1() {
  SystemEntry e = Entry(9, 6, 5, AllSubsets(9, 6));
  e.published = 7;
  e.lowerBound = 5;
  return e;
}

void Write(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST(SystemFile, WhatIsWrittenIsReadBack) {
  const SystemEntry e = NineAtN1();
  const SystemFileRead read = ParseSystemFile(SystemFileText(e), e.name);
  ASSERT_TRUE(read.entry) << read.error.toStdString();
  EXPECT_EQ(read.entry->v, 9);
  EXPECT_EQ(read.entry->k, 6);
  EXPECT_EQ(read.entry->level(), 1);
  EXPECT_EQ(read.entry->count, 84);
  EXPECT_EQ(read.entry->bets, e.bets);
  EXPECT_EQ(read.entry->published, 7);
  EXPECT_EQ(read.entry->gap(), 77);
  EXPECT_EQ(read.entry->lowerBound, 5);
  EXPECT_EQ(read.entry->command, e.command);
  EXPECT_EQ(read.entry->seed, 3u);
  // "-" is an unknown value, never 0
  SystemEntry unknown = e;
  unknown.published.reset();
  const SystemFileRead again = ParseSystemFile(SystemFileText(unknown), e.name);
  ASSERT_TRUE(again.entry);
  EXPECT_FALSE(again.entry->published);
  EXPECT_FALSE(again.entry->gap());
}

struct Damage {
  const char* name;
  QByteArray (*apply)(QByteArray);
  const char* reason;  // a piece of the reason given
};

QByteArray Replace(QByteArray text, const char* from, const char* to) {
  return text.replace(QByteArray(from), QByteArray(to));
}

const Damage kDamages[] = {
    {"CutInTheBets", [](QByteArray t) { return t.left(t.indexOf("2 3 4 5 6 7\n")); }, "cortado"},
    {"CutInTheHeader", [](QByteArray t) { return t.left(t.indexOf("sha256")); }, "cortado"},
    {"LastBetAndEndCut", [](QByteArray t) { return t.left(t.lastIndexOf("4 5 6 7 8 9")); }, "cortado"},
    {"ANumberChanged", [](QByteArray t) { return Replace(t, "\n1 2 3 4 5 6\n", "\n1 2 3 4 5 9\n"); },
     "alterado"},
    {"ABetMore", [](QByteArray t) { return Replace(t, "fin\n", "1 2 3 4 5 6\nfin\n"); }, "más apuestas"},
    {"CountChanged", [](QByteArray t) { return Replace(t, "apuestas 84", "apuestas 83"); }, "más apuestas"},
    {"NumberOutOfRange", [](QByteArray t) { return Replace(t, "\n1 2 3 4 5 6\n", "\n1 2 3 4 5 10\n"); },
     "número no válido"},
    {"NotAscending", [](QByteArray t) { return Replace(t, "\n1 2 3 4 5 6\n", "\n2 1 3 4 5 6\n"); },
     "número no válido"},
    {"ShortBet", [](QByteArray t) { return Replace(t, "\n1 2 3 4 5 6\n", "\n1 2 3 4 5\n"); }, "no tiene 6"},
    {"NumbersOutOfRange", [](QByteArray t) { return Replace(t, "numeros 9", "numeros 99"); },
     "valor no válido"},
    {"LevelImpossible", [](QByteArray t) { return Replace(t, "aciertos 5", "aciertos 7"); }, "no describe"},
    {"HeaderMissing", [](QByteArray t) { return Replace(t, "k 6\n", ""); }, "faltan datos"},
    {"NotALibraryFile", [](QByteArray t) { return t.mid(5); }, "no es un sistema"},
    {"Empty", [](QByteArray) { return QByteArray(); }, "no es un sistema"},
};

class DamagedSystemFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSystemFile, IsRefusedWithItsNameAndTheOthersStay) {
  const Damage& d = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const SystemEntry sound = Entry(7, 6, 5, {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(WriteSystemFile(folder.filePath(sound.name + QStringLiteral(".txt")), sound, nullptr));
  const SystemEntry e = NineAtN1();
  Write(folder.filePath(e.name + QStringLiteral(".txt")), d.apply(SystemFileText(e)));

  const SystemLibrary library = SystemLibrary::load(folder.path());
  ASSERT_EQ(library.refused().size(), 1u);
  EXPECT_EQ(library.refused()[0].name, QStringLiteral("k6-v9-n1"));
  EXPECT_TRUE(library.refused()[0].reason.contains(QString::fromUtf8(d.reason)))
      << library.refused()[0].reason.toStdString();
  ASSERT_EQ(library.entries().size(), 1u);
  EXPECT_EQ(library.entries()[0].name, sound.name);
  // the run asking for it is told which entry and goes without it
  RefusedSystem refused;
  EXPECT_FALSE(CheckedLibrarySystem(folder.path(), 9, 6, 1, &refused));
  EXPECT_EQ(refused.name, QStringLiteral("k6-v9-n1"));
  EXPECT_TRUE(CheckedLibrarySystem(folder.path(), 7, 6, 1));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSystemFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemLibrary, ASystemThatLosesItsGuaranteeIsRefusedEvenWithAFittingChecksum) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // every six of nine but the first: the draw 1..6 shares five with 1 2 3 4 5 7, so n-1
  // still holds; at n (six shared) it does not
  std::vector<uint8_t> bets = AllSubsets(9, 6);
  bets.erase(bets.begin(), bets.begin() + 6);
  const SystemEntry atN1 = Entry(9, 6, 5, bets);
  SystemEntry atN = Entry(9, 6, 6, bets);
  atN.name = QStringLiteral("k6-v9-n0");  // no level the library offers: written by hand
  ASSERT_TRUE(WriteSystemFile(folder.filePath(atN1.name + QStringLiteral(".txt")), atN1, nullptr));
  EXPECT_TRUE(CheckSystemGuarantee(atN1).isEmpty());
  EXPECT_FALSE(CheckSystemGuarantee(atN).isEmpty());
  // a two-level system whose bets were swapped for too few, checksum rewritten to match
  const SystemEntry poor = Entry(9, 6, 4, {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(WriteSystemFile(folder.filePath(poor.name + QStringLiteral(".txt")), poor, nullptr));
  RefusedSystem refused;
  EXPECT_FALSE(CheckedLibrarySystem(folder.path(), 9, 6, 2, &refused));
  EXPECT_EQ(refused.name, QStringLiteral("k6-v9-n2"));
  EXPECT_TRUE(refused.reason.contains(QStringLiteral("garantía")));
  EXPECT_TRUE(CheckedLibrarySystem(folder.path(), 9, 6, 1));
  // a missing entry is simply not there; a missing folder is an empty library
  EXPECT_FALSE(CheckedLibrarySystem(folder.path(), 9, 6, 3, &refused));
  EXPECT_TRUE(SystemLibrary::load(folder.filePath(QStringLiteral("nada"))).entries().empty());
}

TEST(SystemLibrary, BestKnownIsTheSmallerOfTheEntryAndThePublishedBest) {
  QTemporaryDir folder;
  SystemEntry e = NineAtN1();
  ASSERT_TRUE(WriteSystemFile(folder.filePath(e.name + QStringLiteral(".txt")), e, nullptr));
  EXPECT_EQ(BestKnownCount(folder.path(), 9, 6, 1), 7);
  e.published.reset();
  ASSERT_TRUE(WriteSystemFile(folder.filePath(e.name + QStringLiteral(".txt")), e, nullptr));
  EXPECT_EQ(BestKnownCount(folder.path(), 9, 6, 1), 84);
  EXPECT_FALSE(BestKnownCount(folder.path(), 10, 6, 1));
}

}  // namespace
}  // namespace brontevaskil::testing
