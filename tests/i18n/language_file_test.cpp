/*
 * Tests the parser of sectioned language files. LanguageFile::parse turns raw bytes into an
 * optional file, read does the same from a path, and value then looks up an entry by section and
 * key. The table-driven cases pin down the lookup rules: the case of names, trimming, quotes, the
 * first occurrence winning, the 254-character cut and Windows-1252 text. The single tests cover
 * fallbacks, sample files from the test data folder, and the size, section, entry and name-length
 * limits under which a file is refused or partly skipped. The last test checks how the text
 * decoder chooses between UTF-8 and legacy encodings.
 */
#include "i18n/language_file.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cctype>
#include <string>

#include "i18n/text_decoding.h"

namespace brontevaskil {
namespace {

// TEST_DATA_DIR is a string-literal macro, so the preprocessor joins it with "/i18n/" before
// QStringLiteral sees the whole literal.
QString DataPath(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/i18n/") + QString::fromUtf8(name);
}

// One lookup case: the raw file bytes, the section and key asked for, and the value expected back;
// an empty expected QString means value must return an empty string.
struct ValueCase {
  const char* name;
  QByteArray fileText;  // Windows-1252 bytes
  const char* section;
  const char* key;
  QString expected;  // empty = missing
};

class LanguageFileValues : public ::testing::TestWithParam<ValueCase> {};

// Every case must parse into a file, even when its entry is absent, so a missing entry shows up as
// an empty value and never as a refused parse.
TEST_P(LanguageFileValues, ReadsEntryAsTheProgramExpects) {
  const ValueCase& c = GetParam();
  const auto file = LanguageFile::parse(c.fileText);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected) << c.name;
}

// Expected result of both the 254- and the 300-character cases, since 254 is the longest value
// kept: 300 x's come back as 254.
const QString k254 = QString(254, u'x');

// Among the cases: a value of nothing or of bare quotes counts as missing; only a matching pair of
// quotes is stripped; a later section with the same name in another case ("[s]" after "[S]") is
// ignored whole, so its B is not found; and a line starting with ';' is a comment, not a key.
INSTANTIATE_TEST_SUITE_P(
    Semantics, LanguageFileValues,
    ::testing::Values(
        ValueCase{"plain", "[ERRORES]\r\nA=hola\r\n", "ERRORES", "A", QStringLiteral("hola")},
        ValueCase{"section any case", "[Errores]\r\nA=hola\r\n", "ERRORES", "A", QStringLiteral("hola")},
        ValueCase{"key any case", "[FREDUCCION]\r\nVolver.caption=Salir\r\n", "freduccion", "VOLVER.CAPTION",
                  QStringLiteral("Salir")},
        ValueCase{"value after first equals", "[S]\r\nA=b=c\r\n", "S", "A", QStringLiteral("b=c")},
        ValueCase{"blanks trimmed", "[S]\r\n  A  =   dos palabras  \t\r\n", "S", "A",
                  QStringLiteral("dos palabras")},
        ValueCase{"single quotes keep inner blanks", "[S]\r\nA=' NUMEROS'\r\n", "S", "A",
                  QStringLiteral(" NUMEROS")},
        ValueCase{"double quotes keep inner blanks", "[S]\r\nA=\"  dos  \"\r\n", "S", "A",
                  QStringLiteral("  dos  ")},
        ValueCase{"unquoted loses leading blank", "[S]\r\nA= NUMEROS\r\n", "S", "A",
                  QStringLiteral("NUMEROS")},
        ValueCase{"mismatched quotes stay", "[S]\r\nA='abc\"\r\n", "S", "A", QStringLiteral("'abc\"")},
        ValueCase{"lone quote stays", "[S]\r\nA='\r\n", "S", "A", QStringLiteral("'")},
        ValueCase{"empty counts as missing", "[S]\r\nA=\r\n", "S", "A", QString()},
        ValueCase{"empty quotes count as missing", "[S]\r\nA=''\r\n", "S", "A", QString()},
        ValueCase{"missing key", "[S]\r\nA=x\r\n", "S", "B", QString()},
        ValueCase{"missing section", "[S]\r\nA=x\r\n", "T", "A", QString()},
        ValueCase{"key of another section", "[S]\r\nA=x\r\n[T]\r\nB=y\r\n", "S", "B", QString()},
        ValueCase{"entry before any section ignored", "A=x\r\n[S]\r\n", "S", "A", QString()},
        ValueCase{"first entry wins", "[S]\r\nA=uno\r\nA=dos\r\n", "S", "A", QStringLiteral("uno")},
        ValueCase{"first section wins", "[S]\r\nA=uno\r\n[s]\r\nA=dos\r\nB=tres\r\n", "S", "B", QString()},
        ValueCase{"LF line ends", "[S]\nA=uno\nB=dos", "S", "B", QStringLiteral("dos")},
        ValueCase{"comment line ignored", "[S]\r\n;A=uno\r\n", "S", ";A", QString()},
        ValueCase{"line without equals ignored", "[S]\r\nnada\r\nA=x\r\n", "S", "A", QStringLiteral("x")},
        ValueCase{"254 characters kept", "[S]\r\nA=" + QByteArray(254, 'x') + "\r\n", "S", "A", k254},
        ValueCase{"longer value cut to 254", "[S]\r\nA=" + QByteArray(300, 'x') + "\r\n", "S", "A", k254},
        ValueCase{"Windows-1252 accents",
                  "[S]\r\nA=Reducci\xf3n \x80 \x93"
                  "a\x94\r\n",
                  "S", "A", QStringLiteral("Reducción € “a”")}),
    [](const ::testing::TestParamInfo<ValueCase>& info) {
      // gtest accepts only letters, digits and underscores in parameter names, so every other
      // character becomes '_': "section any case" becomes section_any_case.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Quotes are removed before the cut: 260 y's between quotes give 254 y's, not 253 y's plus the
// opening quote.
TEST(LanguageFile, QuotedValueLongerThanLimitIsCutAfterRemovingQuotes) {
  const auto file = LanguageFile::parse("[S]\r\nA='" + QByteArray(260, 'y') + "'\r\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value(QStringLiteral("S"), QStringLiteral("A")), QString(254, u'y'));
}

// The three-argument value returns the fallback when the entry is empty (A) or absent (C), and the
// file's own text otherwise (B).
TEST(LanguageFile, FallbackForMissingOrEmptyEntries) {
  const auto file = LanguageFile::parse("[S]\r\nA=\r\nB=b\r\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("def")),
            QStringLiteral("def"));
  EXPECT_EQ(file->value(QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("def")),
            QStringLiteral("def"));
  EXPECT_EQ(file->value(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("def")),
            QStringLiteral("b"));
}

// The two sample files are expected to hold the same entries, one in Windows-1252 and one in UTF-8
// with a byte-order mark; both must decode to equal, non-empty strings, and one is compared with
// its exact accented text.
TEST(LanguageFile, Windows1252AndUtf8FilesGiveTheSameEntries) {
  const auto ansi = LanguageFile::read(DataPath("Spanish.lng"));
  const auto utf8 = LanguageFile::read(DataPath("utf8_bom.lng"));
  ASSERT_TRUE(ansi && utf8);
  // Keys from three different sections, some in mixed case, so the comparison is not limited to a
  // single section.
  const struct {
    const char* section;
    const char* key;
  } keys[] = {{"ERRORES", "FPRINCIPAL0010"},
              {"FREDUCCION", "NombreForm.caption"},
              {"FGARANTIAS", "STOP.ToolTipText"}};
  for (const auto& k : keys) {
    const QString s = QString::fromUtf8(k.section), key = QString::fromUtf8(k.key);
    EXPECT_FALSE(ansi->value(s, key).isEmpty()) << k.key;
    EXPECT_EQ(ansi->value(s, key), utf8->value(s, key)) << k.key;
  }
  EXPECT_EQ(ansi->value(QStringLiteral("ERRORES"), QStringLiteral("FPRINCIPAL0010")),
            QStringLiteral("¿ Desea continuar sin guardar la combinación ?"));
}

// truncated.lng ends inside an entry. The complete entry before the cut reads in full, and the cut
// entry gives whatever text precedes the end of the file.
TEST(LanguageFile, TruncatedFileKeepsCompleteEntriesAndTheCutOne) {
  const auto file = LanguageFile::read(DataPath("truncated.lng"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value(QStringLiteral("ERRORES"), QStringLiteral("FPRINCIPAL0004")),
            QStringLiteral("Sin apuestas"));
  EXPECT_EQ(file->value(QStringLiteral("ERRORES"), QStringLiteral("FPRINCIPAL0005")),
            QStringLiteral("ERROR: AYU"));
}

// A file of non-text bytes still gives a file back, but the lookup finds nothing in it and returns
// the fallback.
TEST(LanguageFile, BinaryFileDoesNotBreakLookups) {
  const auto file = LanguageFile::read(DataPath("binary.lng"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value(QStringLiteral("ERRORES"), QStringLiteral("FPRINCIPAL0033"), QStringLiteral("def")),
            QStringLiteral("def"));
}

// kMaxFileBytes of filler after the first entry pushes B past the read limit. A, inside the limit,
// reads; B is never seen, and the parse still succeeds.
TEST(LanguageFile, HugeInputIsReadOnlyUpToTheLimit) {
  QByteArray bytes = "[S]\r\nA=primero\r\n";
  bytes += QByteArray(LanguageFile::kMaxFileBytes, 'z');
  bytes += "\r\nB=tarde\r\n";
  const auto file = LanguageFile::parse(bytes);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("primero"));
  EXPECT_TRUE(file->value(QStringLiteral("S"), QStringLiteral("B")).isEmpty());
}

// Files far beyond what a language file holds, each within the 4 MB read: refused whole, so
// every text keeps its Spanish default; the limits themselves still read.
TEST(LanguageFile, FilesBeyondALanguageFileAreRefusedWhole) {
  const auto sections = [](int count) {
    QByteArray out = "[ERRORES]\nFPRINCIPAL0011=otro\n";
    for (int i = 1; i < count; ++i) out += "[s" + QByteArray::number(i) + "]\n";
    return out;
  };
  const auto entries = [](int count) {
    QByteArray out = "[ERRORES]\nFPRINCIPAL0011=otro\n";
    for (int i = 1; i < count; ++i) out += "k" + QByteArray::number(i) + "=v\n";
    return out;
  };
  // refusal is the expected start of the error text; an empty one means the parse must succeed and
  // leave the refusal string empty.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* refusal;  // empty: read
  } cases[] = {
      {"SectionsAtTheLimit", sections(LanguageFile::kMaxSections), ""},
      {"OneSectionTooMany", sections(LanguageFile::kMaxSections + 1), "más de 500 secciones (línea 502)"},
      {"FourMegabytesOfSections", sections(400000), "más de 500 secciones"},
      {"EntriesAtTheLimit", entries(LanguageFile::kMaxEntries), ""},
      {"OneEntryTooMany", entries(LanguageFile::kMaxEntries + 1), "más de 5000 entradas (línea 5002)"},
      // a repeated section or key adds nothing, however often it comes
      {"OneSectionRepeated", "[ERRORES]\nFPRINCIPAL0011=otro\n" + QByteArray("[s]\nk=v\n").repeated(300000),
       ""},
  };
  // Each case checks three things together: a file comes back exactly when no refusal is expected;
  // the refusal text starts with the expected message, where startsWith lets
  // FourMegabytesOfSections match without naming a line; and a file that does parse still yields
  // its first entry.
  for (const auto& c : cases) {
    QString refusal;
    const auto file = LanguageFile::parse(c.bytes, &refusal);
    EXPECT_EQ(file.has_value(), *c.refusal == 0) << c.name;
    EXPECT_TRUE(*c.refusal ? refusal.startsWith(QString::fromUtf8(c.refusal)) : refusal.isEmpty())
        << c.name << ": " << refusal.toStdString();
    if (file) {
      EXPECT_EQ(file->value(QStringLiteral("ERRORES"), QStringLiteral("FPRINCIPAL0011")),
                QStringLiteral("otro"));
    }
  }
}

// A name longer than any the program looks up is skipped with what it holds; the rest reads.
TEST(LanguageFile, OverlongNamesAreSkipped) {
  // One character longer than the longest allowed name, used both as a section name and as a key.
  // The section and its entry A are dropped, leaving S as the only section; the overlong key
  // inside S is dropped; and B after it still reads.
  const QByteArray longName(LanguageFile::kMaxNameLength + 1, 'n');
  const auto file = LanguageFile::parse("[" + longName + "]\nA=perdida\n[S]\n" + longName + "=x\nB=b\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->sectionCount(), 1);
  EXPECT_TRUE(file->value(QString::fromLatin1(longName), QStringLiteral("A")).isEmpty());
  EXPECT_TRUE(file->value(QStringLiteral("S"), QString::fromLatin1(longName)).isEmpty());
  EXPECT_EQ(file->value(QStringLiteral("S"), QStringLiteral("B")), QStringLiteral("b"));
}

// read of a path that does not exist gives an empty optional, not an empty file.
TEST(LanguageFile, MissingFileIsNotRead) {
  EXPECT_FALSE(LanguageFile::read(DataPath("no_such.lng")));
}

// DecodeLegacyText takes bytes as UTF-8 only when they form valid UTF-8, and otherwise reads them
// as Windows-1252, so both spellings of the word give the same string.
TEST(TextDecoding, ChoosesUtf8OnlyWhenValid) {
  EXPECT_EQ(DecodeLegacyText("Reducci\xc3\xb3n"), QStringLiteral("Reducción"));
  EXPECT_EQ(DecodeLegacyText("Reducci\xf3n"), QStringLiteral("Reducción"));
  EXPECT_EQ(DecodeWindows1252("\x80\x81\x9f\xff"), QString::fromUtf16(u"\u20ac\u0081\u0178\u00ff"));
  // The explicit length 8 keeps the embedded zero bytes; the char* constructor alone would stop at
  // the first zero.
  EXPECT_EQ(DecodeLegacyText(QByteArray("\xff\xfe"
                                        "A\0=\0x\0",
                                        8)),
            QStringLiteral("A=x"));
}

}  // namespace
}  // namespace brontevaskil
