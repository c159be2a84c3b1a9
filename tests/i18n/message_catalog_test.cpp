/*
 * Tests MessageCatalog, which maps a message id to its text in the current language file or,
 * failing that, to the default text passed with the id. A catalog is built either with a resolver
 * that turns a file name into a path, or without one and then given a fixed file through
 * setLanguageFilePath. lookupMessage reads entries through that file, and RenderMessage joins a
 * Message's parts, looking up only the parts made with an id. The tests also cover reloading after
 * the file changes, unreadable or absent files, and the process-wide catalog behind LookupMessage.
 */
#include "i18n/message_catalog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/param_names.h"

namespace brontevaskil {
namespace {

const QString kDataDir = QStringLiteral(TEST_DATA_DIR "/i18n");

// Replaces any earlier content; returns true only if the open succeeds and every byte is written.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

TEST(MessageCatalog, WithoutLanguageFileEveryTextIsTheDefault) {
  // A resolver that finds no file: languageFileExists is false, and every lookup and rendering
  // gives the default text unchanged, including its trailing blank.
  MessageCatalog catalog([](const QString&) { return QString(); });
  EXPECT_FALSE(catalog.languageFileExists());
  EXPECT_EQ(
      catalog.lookupMessage(QStringLiteral("FPRINCIPAL0013"), QStringLiteral("SOLO SE PUEDEN IMPORTAR ")),
      QStringLiteral("SOLO SE PUEDEN IMPORTAR "));
  // Parts added with append are never looked up; they follow the default text in the order added.
  const Message m = Message::catalog(MessageIcon::Error, "FPRINCIPAL0013", "SOLO SE PUEDEN IMPORTAR ")
                        .append("999999999")
                        .append(" APUESTAS");
  EXPECT_EQ(RenderMessage(catalog, m), QStringLiteral("SOLO SE PUEDEN IMPORTAR 999999999 APUESTAS"));
}

TEST(MessageCatalog, LocatesTheFileOfTheCurrentLanguage) {
  QString asked;
  // The resolver records the name it is asked for: "Spanish.lng" before any language is set, and
  // "<language>.lng" after setLanguage, so English asks for "English.lng" and this lookup gives
  // the default x.
  MessageCatalog catalog([&](const QString& name) {
    asked = name;
    return QDir(kDataDir).filePath(name);
  });
  EXPECT_EQ(catalog.lookupMessage(QStringLiteral("FPRINCIPAL0004"), QStringLiteral("x")),
            QStringLiteral("ERROR: No hay apuestas generadas en el sistema"));
  EXPECT_EQ(asked, QStringLiteral("Spanish.lng"));
  catalog.setLanguage(QStringLiteral("English"));
  EXPECT_EQ(catalog.lookupMessage(QStringLiteral("FPRINCIPAL0004"), QStringLiteral("x")),
            QStringLiteral("x"));
  EXPECT_EQ(asked, QStringLiteral("English.lng"));
}

struct LookupCase {
  const char* id;
  const char* defaultText;
  const char* expected;
};

class MessageLookup : public ::testing::TestWithParam<LookupCase> {};

// Each case reads the Spanish sample file through a fixed path and checks one id; the last case
// shows that ids match in any case.
TEST_P(MessageLookup, EntryOrDefault) {
  MessageCatalog catalog;
  catalog.setLanguageFilePath(QDir(kDataDir).filePath(QStringLiteral("Spanish.lng")));
  const LookupCase& c = GetParam();
  EXPECT_EQ(catalog.lookupMessage(QString::fromUtf8(c.id), QString::fromUtf8(c.defaultText)),
            QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    SpanishFile, MessageLookup,
    ::testing::Values(
        LookupCase{"FPRINCIPAL0004", "ERROR: No hay apuestas generadas",
                   "ERROR: No hay apuestas generadas en el sistema"},
        LookupCase{"FPRINCIPAL0027", " NUMEROS", " NUMEROS"},  // quoted: keeps its leading blank
        LookupCase{"FPRINCIPAL0028", "Analizando ...", "Analizando el sistema ..."},  // key in other case
        LookupCase{"FPRINCIPAL0031", "Tipo de Loto seleccionada",
                   "Tipo de Loto seleccionada"},  // empty entry
        LookupCase{"FPRINCIPAL0033", "ERROR: NO SE HAN CALCULADO", "ERROR: NO SE HAN CALCULADO"},  // missing
        LookupCase{"fprincipal0010", "NO HA GUARDADO", "¿ Desea continuar sin guardar la combinación ?"}),
    ::brontevaskil::testing_support::ReadableName{});

// FPRINCIPAL0010 is used with two different default questions; whatever the default, the file's
// single entry replaces both, so the two lookups come out equal.
TEST(MessageCatalog, OneEntryReplacesBothQuestionsOfTheSameId) {
  MessageCatalog catalog;
  catalog.setLanguageFilePath(QDir(kDataDir).filePath(QStringLiteral("Spanish.lng")));
  const QString continuar = catalog.lookupMessage(
      QStringLiteral("FPRINCIPAL0010"),
      QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?"));
  const QString inicializar = catalog.lookupMessage(
      QStringLiteral("FPRINCIPAL0010"),
      QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?"));
  EXPECT_EQ(continuar, inicializar);
}

TEST(MessageCatalog, RenderLooksUpOnlyPartsWithAnId) {
  MessageCatalog catalog;
  catalog.setLanguageFilePath(QDir(kDataDir).filePath(QStringLiteral("Spanish.lng")));
  Message m = Message::catalog(MessageIcon::Warning, "FPRINCIPAL0001", "AVISO : DEBE SELECCIONAR MINIMO");
  // Parts keep their order: the looked-up first part, a fixed blank and number, then the quoted
  // entry with its own leading blank, which gives exactly one blank before NUMEROS.
  m.append(" ").append("6").appendCatalog("FPRINCIPAL0027", " NUMEROS");
  // FPRINCIPAL0001 is not in the file; FPRINCIPAL0027 is, quoted with its blank.
  EXPECT_EQ(RenderMessage(catalog, m), QStringLiteral("AVISO : DEBE SELECCIONAR MINIMO 6 NUMEROS"));
  // A fixed part that happens to look like an entry is never replaced.
  EXPECT_EQ(RenderMessage(catalog, Message::fixed(MessageIcon::Error, "FPRINCIPAL0004")),
            QStringLiteral("FPRINCIPAL0004"));
}

TEST(MessageCatalog, ReadsTheFileAgainWhenItChanges) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Spanish.lng"));
  // The resolver gives a path only while the file exists, so the catalog sees no file, then each
  // new content, then no file again.
  MessageCatalog catalog([&](const QString& name) {
    const QString p = dir.filePath(name);
    return QFile::exists(p) ? p : QString();
  });
  const QString id = QStringLiteral("FPRINCIPAL0004");
  const QString def = QStringLiteral("ERROR: No hay apuestas generadas");
  EXPECT_EQ(catalog.lookupMessage(id, def), def);
  ASSERT_TRUE(WriteFile(path, "[ERRORES]\r\nFPRINCIPAL0004=uno\r\n"));
  EXPECT_EQ(catalog.lookupMessage(id, def), QStringLiteral("uno"));
  ASSERT_TRUE(WriteFile(path, "[ERRORES]\r\nFPRINCIPAL0004=otro texto\r\n"));  // size differs
  EXPECT_EQ(catalog.lookupMessage(id, def), QStringLiteral("otro texto"));
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(catalog.lookupMessage(id, def), def);
}

// A path that does not exist, a folder and an empty path all leave the catalog without a file, and
// every lookup falls back to its default.
TEST(MessageCatalog, UnreadableOrPinnedMissingFileGivesDefaults) {
  MessageCatalog catalog;
  catalog.setLanguageFilePath(QDir(kDataDir).filePath(QStringLiteral("no_such.lng")));
  EXPECT_FALSE(catalog.languageFileExists());
  EXPECT_EQ(catalog.lookupMessage(QStringLiteral("FPRINCIPAL0004"), QStringLiteral("d")),
            QStringLiteral("d"));
  catalog.setLanguageFilePath(kDataDir);  // a folder, not a file
  EXPECT_EQ(catalog.lookupMessage(QStringLiteral("FPRINCIPAL0004"), QStringLiteral("d")),
            QStringLiteral("d"));
  catalog.setLanguageFilePath(QString());
  EXPECT_FALSE(catalog.languageFileExists());
}

TEST(MessageCatalog, GlobalLookupUsesTheProgramCatalogue) {
  // global() is shared by the whole process, so the test ends with useDefaultLocation and the path
  // it sets does not carry over into later tests.
  MessageCatalog& global = MessageCatalog::global();
  global.setLanguageFilePath(QDir(kDataDir).filePath(QStringLiteral("Spanish.lng")));
  EXPECT_EQ(LookupMessage(QStringLiteral("FPRINCIPAL0028"), QStringLiteral("Analizando ...")),
            QStringLiteral("Analizando el sistema ..."));
  global.setLanguageFilePath(QString());
  EXPECT_EQ(LookupMessage(QStringLiteral("FPRINCIPAL0028"), QStringLiteral("Analizando ...")),
            QStringLiteral("Analizando ..."));
  global.useDefaultLocation();
}

}  // namespace
}  // namespace brontevaskil
