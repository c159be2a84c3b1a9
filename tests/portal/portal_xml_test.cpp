/*
 * Tests for ReadPortalXml, which reads a byte array under a size cap into a PortalXmlDocument: an
 * ok flag, an error code and text, and a flat list of the elements found three levels below the
 * document, with names in capitals and attributes kept exactly. A registry document is then
 * queried with FindReceptor and IsGameEnabled, and a reply document is turned into a PortalReply
 * by ReadPortalReply. The cases check four things: well-formed documents are read, doctypes,
 * entities and oversize input are refused, limits on elements, attributes and value length apply,
 * and a refused read keeps no elements.
 */
#include <gtest/gtest.h>
#include <QXmlStreamReader>

#include "portal/portal_xml.h"
#include "support/portal_fixtures.h"

namespace brontevaskil {
namespace {

// One parameter row: the bytes to read, whether reading must succeed and how many elements must be
// kept.
struct DocumentCase {
  const char* name;
  QByteArray xml;
  bool ok;
  int elements;  // how many elements three levels below the document
};

class ReadXml : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(ReadXml, ReadsOnlyWellFormedDocumentsWithoutDeclarations) {
  const DocumentCase& c = GetParam();
  // The 1024-byte cap here is what the AboveCap row, at over 1100 bytes, runs into.
  const PortalXmlDocument doc = ReadPortalXml(c.xml, 1024);
  EXPECT_EQ(doc.ok, c.ok) << doc.errorText.toStdString();
  // Every failing row expects zero elements, so nothing read before the failure may be kept.
  EXPECT_EQ(doc.elements.size(), c.elements);
  if (!c.ok) {
    // A failure must carry a nonzero code as well as its text.
    EXPECT_NE(doc.errorCode, 0);
  }
}

// ThirdLevelOnly traced: a is level 1, b is level 2 and both c are level 3, giving 2 elements; d
// is one level deeper and e sits at level 2, so neither is kept. RootOnly is well formed but has
// no third level, so it reads as ok with 0. Any DOCTYPE row is refused, and an undeclared entity
// is a parse error. The last lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReadXml,
    ::testing::Values(
        DocumentCase{"ThirdLevelOnly", "<a><b><c x='1'><d/></c><c/></b><e/></a>", true, 2},
        DocumentCase{"RootOnly", "<a/>", true, 0}, DocumentCase{"NotClosed", "<a><b><c/></b>", false, 0},
        DocumentCase{"Empty", "", false, 0}, DocumentCase{"Text", "Service Unavailable", false, 0},
        DocumentCase{"ExternalEntity",
                     "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a><b><c x='&e;'/></b></a>",
                     false, 0},
        DocumentCase{
            "InternalEntities",
            "<!DOCTYPE a [<!ENTITY e 'eeeeeeeeee'><!ENTITY f '&e;&e;&e;&e;'>]><a><b><c>&f;</c></b></a>",
            false, 0},
        DocumentCase{"UndeclaredEntity", "<a><b><c x='&e;'/></b></a>", false, 0},
        DocumentCase{"AboveCap", "<a><b>" + QByteArray(1100, ' ') + "<c/></b></a>", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A registry answer unlike any registry, within the size cap: refused while it is read, with
// nothing kept. The limits themselves still read.
TEST(ReadXml, RegistryBeyondItsShapeIsRefused) {
  // Wraps the inner elements in r and s, so each inner element sits at the third level, the level
  // that is kept.
  const auto registry = [](const QByteArray& inner) { return "<r><s>" + inner + "</s></r>"; };
  // Builds one RECEPTOR element carrying `count` empty attributes named a0 up to a(count-1).
  const auto attributes = [](int count) {
    QByteArray out = "<RECEPTOR";
    for (int i = 0; i < count; ++i) out += " a" + QByteArray::number(i) + "=''";
    return out + "/>";
  };
  // A case's `error` is a fragment the error text must contain; the empty string means the read
  // must succeed. With repeated(kPortalXmlMaxElements - 2), the r and s wrappers bring the total
  // to exactly the limit, and one more c goes over it. So the limit counts every element, not only
  // the kept ones.
  const struct {
    const char* name;
    QByteArray xml;
    const char* error;  // empty: read
  } cases[] = {
      {"ElementsAtTheLimit", registry(QByteArray("<c/>").repeated(kPortalXmlMaxElements - 2)), ""},
      {"OneElementTooMany", registry(QByteArray("<c/>").repeated(kPortalXmlMaxElements - 1)),
       "más de 50000 elementos"},
      {"FourMegabytesOfElements", registry(QByteArray("<RECEPTOR numero='1'/>").repeated(180000)),
       "más de 50000 elementos"},
      {"AttributesAtTheLimit", registry(attributes(kPortalXmlMaxAttributes)), ""},
      {"TooManyAttributes", registry(attributes(kPortalXmlMaxAttributes + 1)), "más de 16 atributos"},
      {"LongestValue", registry("<c url='" + QByteArray(kPortalXmlMaxValueLength, 'u') + "'/>"), ""},
      {"ValueTooLong", registry("<c url='" + QByteArray(kPortalXmlMaxValueLength + 1, 'u') + "'/>"),
       "más de 4096 caracteres"},
      {"Doctype", "<!DOCTYPE r>" + registry("<c/>"), "declaración de tipo de documento"},
      // the stream reader would expand these inside the DTD, before it reports it: 80 MB from 60 KB
      {"ParameterEntities",
       "<!DOCTYPE r [<!ENTITY % c '<!--" + QByteArray(4000, 'c') + "-->'>" +
           QByteArray("%c;").repeated(20000) + "]>" + registry("<c/>"),
       "declaración de tipo de documento"},
  };
  for (const auto& c : cases) {
    // Each document fits under kRegistrySizeCap, so a refusal comes from its shape and not from
    // its size.
    ASSERT_LE(c.xml.size(), kRegistrySizeCap) << c.name;
    const PortalXmlDocument doc = ReadPortalXml(c.xml, kRegistrySizeCap);
    // `*c.error == 0` tests for the empty string, which marks a row that must read.
    EXPECT_EQ(doc.ok, *c.error == 0) << c.name << ": " << doc.errorText.toStdString();
    if (doc.ok) continue;
    EXPECT_TRUE(doc.errorText.contains(QString::fromUtf8(c.error)))
        << c.name << ": " << doc.errorText.toStdString();
    // A refused read keeps nothing, even when elements were read before the limit was reached.
    EXPECT_TRUE(doc.elements.isEmpty()) << c.name;
  }
}

TEST(ReadXml, ElementNamesAreInCapitalsAndAttributesExact) {
  // The two attributes differ only in letter case: they are kept as two, and the lookup of
  // `numero` yields 2.
  const PortalXmlDocument doc = ReadPortalXml("<r><s><Receptor Numero='1' numero='2'/></s></r>", 1024);
  ASSERT_TRUE(doc.ok);
  ASSERT_EQ(doc.elements.size(), 1);
  // Receptor is stored as RECEPTOR.
  EXPECT_EQ(doc.elements[0].name, QStringLiteral("RECEPTOR"));
  EXPECT_EQ(doc.elements[0].attributes.value(QStringLiteral("numero")), QStringLiteral("2"));
}

// FindReceptor compares the whole number exactly and returns the first record that matches.
TEST(Registry, FirstExactReceptorWins) {
  const PortalXmlDocument doc = ReadPortalXml(
      testing::RegistryXml(
          {{QStringLiteral("1234"), QStringLiteral("https://a.example"), QStringLiteral("bonoloto")},
           {QStringLiteral("12345"), QStringLiteral("https://b.example"), QStringLiteral("primitiva")},
           {QStringLiteral("12345"), QStringLiteral("https://c.example"), QStringLiteral("bonoloto")}}),
      kRegistrySizeCap);
  ASSERT_TRUE(doc.ok);
  // 12345 matches the second record (b.example) before the third.
  const auto found = FindReceptor(doc, QStringLiteral("12345"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->url, QStringLiteral("https://b.example"));
  // 1234 is on file, but 123 is not a match: there is no prefix matching, no trimming of spaces,
  // and an empty number finds nothing.
  EXPECT_FALSE(FindReceptor(doc, QStringLiteral("123")).has_value());
  EXPECT_FALSE(FindReceptor(doc, QStringLiteral(" 12345")).has_value());
  EXPECT_FALSE(FindReceptor(doc, QString()).has_value());
}

// A comma-separated game list, the game asked about, and the expected answer.
struct GamesCase {
  const char* games;
  const char* game;
  bool enabled;
};

class GameEnabled : public ::testing::TestWithParam<GamesCase> {};

TEST_P(GameEnabled, ComparesWholeNamesWithoutLetterCase) {
  const ReceptorRecord r{QStringLiteral("1"), QStringLiteral("https://x"),
                         QString::fromUtf8(GetParam().games)};
  // Whole names are compared without regard to letter case, and spaces after a comma do not
  // matter. So primitivas does not enable primitiva, and an empty list enables nothing.
  EXPECT_EQ(IsGameEnabled(r, QString::fromLatin1(GetParam().game)), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Games, GameEnabled,
                         ::testing::Values(GamesCase{"PRIMITIVA", "primitiva", true},
                                           GamesCase{"PRIMITIVA", "bonoloto", false},
                                           GamesCase{"primitiva,Bonoloto", "bonoloto", true},
                                           GamesCase{"primitiva, bonoloto", "bonoloto", true},
                                           GamesCase{"primitivas", "primitiva", false},
                                           GamesCase{"", "primitiva", false},
                                           GamesCase{"euromillones,quiniela", "primitiva", false}));

// The reply bytes, the code, description and file name expected from them, and whether the reply
// counts as accepted.
struct ReplyCase {
  const char* name;
  QByteArray xml;
  const char* code;
  const char* description;
  const char* fileName;
  bool accepted;
};

class Reply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(Reply, TakesTheFirstEstadoAndFichero) {
  const ReplyCase& c = GetParam();
  // Replies are read under their own cap, kReplySizeCap.
  const PortalXmlDocument doc = ReadPortalXml(c.xml, kReplySizeCap);
  ASSERT_TRUE(doc.ok);
  // The first ESTADO among the kept elements gives the code (codigo) and description
  // (descripcion), and the first FICHERO gives the file name (nombre). Tag case does not matter
  // because names are stored in capitals.
  const PortalReply r = ReadPortalReply(doc);
  EXPECT_EQ(r.code, QString::fromLatin1(c.code));
  EXPECT_EQ(r.description, QString::fromUtf8(c.description));
  EXPECT_EQ(r.fileName, QString::fromUtf8(c.fileName));
  // Only code OK is accepted.
  EXPECT_EQ(r.accepted(), c.accepted);
}

// With no ESTADO the code reads as KO, and an ESTADO four levels down is not kept, so
// EstadoTooDeep reads the same way. An ESTADO without codigo gives an empty code, not KO. The
// &amp; in a file name comes back as &.
INSTANTIATE_TEST_SUITE_P(
    Replies, Reply,
    ::testing::Values(
        ReplyCase{"Accepted", "<r><d><estado codigo='OK'/><fichero nombre='a b&amp;c'/></d></r>", "OK", "",
                  "a b&c", true},
        ReplyCase{"Refused", "<r><d><ESTADO codigo='KO' descripcion='Sin saldo'/></d></r>", "KO", "Sin saldo",
                  "", false},
        ReplyCase{"NoEstado", "<r><d><FICHERO nombre='f'/></d></r>", "KO", "", "f", false},
        ReplyCase{"EstadoTooDeep", "<r><d><x><ESTADO codigo='OK'/></x></d></r>", "KO", "", "", false},
        ReplyCase{"FirstEstadoWins",
                  "<r><d><ESTADO codigo='KO' descripcion='1'/><ESTADO codigo='OK'/></d></r>", "KO", "1", "",
                  false},
        ReplyCase{"EstadoWithoutCode", "<r><d><ESTADO descripcion='x'/></d></r>", "", "x", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontevaskil
