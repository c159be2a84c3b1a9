// Files made to hurt the readers: deep XML, huge files and over-long lines. Each is refused
// quickly with the reader's usual message; large inputs are made here (sparse where possible),
// never committed.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <memory>

#include "files/base_file.h"
#include "files/base_file_reader.h"
#include "files/bet_group_file.h"
#include "files/bet_import.h"
#include "files/game_catalogue.h"
#include "files/xml_guard.h"

namespace brontevaskil {
namespace {

QByteArray Nested(int depth, const QByteArray& inner = {}) {
  return QByteArray("<a>").repeated(depth) + inner + QByteArray("</a>").repeated(depth);
}

QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QLatin1String(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

// A file of `size` NUL bytes that takes no disk space.
QString SparseFile(const QTemporaryDir& dir, const char* name, qint64 size) {
  const QString path = dir.filePath(QLatin1String(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  EXPECT_TRUE(f.resize(size));
  return path;
}

// " a0='' a1='' ...": `count` attributes.
QByteArray Attributes(int count) {
  QByteArray out;
  for (int i = 0; i < count; ++i) out += " a" + QByteArray::number(i) + "=''";
  return out;
}

// `text` in UTF-16, little end first.
QByteArray Utf16(const char* text) {
  const QString s = QString::fromLatin1(text);
  return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

struct ShapeCase {
  const char* name;
  QByteArray xml;
  bool refused;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class XmlShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(XmlShape, RefusesWhatNoFileOfTheProgramHolds) {
  const ShapeCase& c = GetParam();
  const QString fault = XmlShapeFault(c.xml);
  EXPECT_EQ(!fault.isEmpty(), c.refused) << fault.toStdString();
  // the same document already decoded, as the catalogue is judged
  const auto encoding = QStringConverter::encodingForData(c.xml, u'<').value_or(QStringConverter::Utf8);
  EXPECT_EQ(!XmlShapeFault(QString(QStringDecoder(encoding).decode(c.xml))).isEmpty(), c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, XmlShape,
    ::testing::Values(
        ShapeCase{"AtTheLimit", Nested(kMaxXmlDepth), false},
        ShapeCase{"OneBeyond", Nested(kMaxXmlDepth + 1), true},
        ShapeCase{"DeepAfterShallow", "<r><b/>" + Nested(kMaxXmlDepth) + "</r>", true},
        // the root and its children: exactly the limit, then one more
        ShapeCase{"ElementsAtTheLimit", "<r>" + QByteArray("<a/>").repeated(19999) + "</r>", false},
        ShapeCase{"OneElementTooMany", "<r>" + QByteArray("<a/>").repeated(20000) + "</r>", true},
        ShapeCase{"LongestValue", "<r a='" + QByteArray(16 * 1024, 'x') + "'/>", false},
        ShapeCase{"ValueTooLong", "<r a='" + QByteArray(16 * 1024 + 1, 'x') + "'/>", true},
        ShapeCase{"TextTooLong", "<r>" + QByteArray(16 * 1024 + 1, 'x') + "</r>", true},
        ShapeCase{"CommentTooLong", "<r><!--" + QByteArray(16 * 1024 + 1, 'x') + "--></r>", true},
        ShapeCase{"TooManyAttributes", "<r" + Attributes(65) + "/>", true},
        ShapeCase{"AttributesAtTheLimit", "<r" + Attributes(64) + "/>", false},
        ShapeCase{"Doctype", "<!DOCTYPE r><r/>", true},
        ShapeCase{"InternalEntity", "<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>", true},
        ShapeCase{"ExternalEntity", "<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><r>&e;</r>", true},
        ShapeCase{"ParameterEntities", "<!DOCTYPE r [<!ENTITY % a '<!-- x -->'>%a;%a;]><r/>", true},
        ShapeCase{"DoctypeInUtf16", QByteArray("\xFF\xFE", 2) + Utf16("<!DOCTYPE r><r/>"), true},
        ShapeCase{"Utf16IsRead", QByteArray("\xFF\xFE", 2) + Utf16("<r><a/></r>"), false},
        // the five entities every XML reader knows stay
        ShapeCase{"PredefinedEntities", "<r a='&lt;&amp;&quot;'>&gt;&apos;</r>", false},
        // left to the document builder, which reports it in its own words
        ShapeCase{"MalformedButShallow", "<a><b></a>", false},
        ShapeCase{"DeepThenBroken", Nested(kMaxXmlDepth + 1).left(3 * (kMaxXmlDepth + 1)), true},
        ShapeCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlShape, ShortenedKeepsWholeCharacters) {
  EXPECT_EQ(Shortened(QStringLiteral("corto"), 10), QStringLiteral("corto"));
  EXPECT_EQ(Shortened(QStringLiteral("abcdefghij"), 4), QStringLiteral("abcd..."));
  const QString emoji = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600");  // a surrogate pair
  EXPECT_EQ(Shortened(emoji, 3), QStringLiteral("ab..."));
}

// 150,000 nested elements: minutes of parsing and then a stack overflow before.
TEST(HostileXml, DeepGroupFileIsRefusedWithTheUsualMessage) {
  auto settings = std::make_unique<FilterSettings>();
  QTemporaryDir dir;
  const auto r = OpenBetGroupFile(*settings, 2, WriteFile(dir, "hondo.xml", Nested(150000)));
  EXPECT_TRUE(r.changed);
  ASSERT_TRUE(r.message.has_value());
  EXPECT_EQ(r.message->icon, MessageIcon::Error);
  EXPECT_EQ(r.message->defaultText(),
            "ERROR AL ABRIR EL GRUPO EN XML (el XML anida más de 64 niveles (línea 1))");
  EXPECT_EQ(settings->gruposDeApuestas[1].betCount, 0);
}

TEST(HostileXml, DeepCatalogueIsDiscarded) {
  const CatalogueReadResult r =
      ParseCatalogue("<r><x><TIPOJUEGO>" + Nested(150000 / 4) + "</TIPOJUEGO></x></r>");
  EXPECT_EQ(r.status, CatalogueStatus::Discarded);
  EXPECT_TRUE(r.entries.empty());
  EXPECT_TRUE(r.reason.contains(QStringLiteral("anida"))) << r.reason.toStdString();
}

TEST(HostileXml, HugeGroupFileIsRefusedBeforeParsing) {
  auto settings = std::make_unique<FilterSettings>();
  QTemporaryDir dir;
  const auto r = OpenBetGroupFile(*settings, 1, SparseFile(dir, "grande.xml", kLargestBetGroupFile + 1));
  ASSERT_TRUE(r.message.has_value());
  EXPECT_EQ(r.message->defaultText(), "ERROR AL ABRIR EL GRUPO EN XML (el fichero ocupa más de 4 MB)");
}

TEST(HostileXml, OverlongGroupNameIsRefusedAndParserWordsAreShort) {
  auto settings = std::make_unique<FilterSettings>();
  const QByteArray name(5000, 'n');  // longer than a path, shorter than the shape check's limit
  const auto r =
      ReadBetGroupDocument(*settings, 1,
                           "<XML><BASE><Filtros><Filtro nombre=\"GRUPOSDEAPUESTAS\"><grupo numero=\"1\">"
                           "<nombreFicheroGRUPOSdeAPUESTAS valor=\"" +
                               name + "\"/></grupo></Filtro></Filtros></BASE></XML>");
  ASSERT_TRUE(r.message.has_value());
  EXPECT_EQ(r.message->defaultText(), "ERROR AL ABRIR EL GRUPO EN XML (nombre de fichero demasiado largo)");
  EXPECT_TRUE(settings->gruposDeApuestas[0].nombreFicheroGRUPOSdeAPUESTAS.empty());
  // a parser error quoting a long token is cut
  const auto broken = ReadBetGroupDocument(*settings, 1, "<XML " + name + "=");
  ASSERT_TRUE(broken.message.has_value());
  EXPECT_LT(broken.message->defaultText().size(), 400u);
}

// The files an attacker would write, each as big as the issue that found it made them (a
// few kilobytes of entity declaration standing for gigabytes once expanded), wrapped in the
// layout each reader expects.
struct HostileCase {
  const char* name;
  QByteArray doctype;  // before the root element
  QByteArray inner;    // where the reader looks for its data
  const char* reason;  // what the refusal says
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

QByteArray EntityDeclaration() {
  return "<!DOCTYPE XML [<!ENTITY e '" + QByteArray(4000, 'e') + "'>]>";
}

// `count` elements of `element`, separated by line ends as a writer would put them.
QByteArray Repeated(const QByteArray& element, int count) {
  return (element + '\n').repeated(count);
}

const char kDoctype[] = "declara un tipo de documento (DOCTYPE), que no se admite";

const HostileCase kHostileCases[] = {
    {"Doctype", "<!DOCTYPE XML>", "<a valor='1'/>", kDoctype},
    {"InternalEntity", EntityDeclaration(), "<a valor='&e;'/>", kDoctype},
    // 8,000 references: 32 MB of text from a 34 KB file, quadratic once it is copied around
    {"QuadraticExpansion", EntityDeclaration(), "<a valor='" + QByteArray("&e;").repeated(8000) + "'/>",
     kDoctype},
    {"ExternalEntity", "<!DOCTYPE XML [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>", "<a valor='&e;'/>",
     kDoctype},
    // expanded by the stream reader inside the DTD itself: 80 MB of comment from 60 KB
    {"ParameterEntityExpansion",
     "<!DOCTYPE XML [<!ENTITY % c '<!--" + QByteArray(4000, 'c') + "-->'>" +
         QByteArray("%c;").repeated(20000) + "]>",
     "<a valor='1'/>", kDoctype},
    {"ManySiblings", {}, Repeated("<apuesta n='1' valor='010203040506'/>", 21000), "elementos"},
    {"LongAttribute", {}, "<a valor='" + QByteArray(600 * 1024, 'x') + "'/>", "un valor de más de"},
    {"LongNumberList",
     {},
     "<Base_Numeros numeros='" + QByteArray("1,").repeated(300000) + "1'/>",
     "un valor de más de"},
    {"ManyAttributes", {}, "<a" + Attributes(1000) + "/>", "atributos"},
};

class HostileXmlFile : public ::testing::TestWithParam<HostileCase> {};

const BaseDocumentTexts kTexts{"08: Primitiva con Reintegro", "5 (n-1)",
                               QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};

// A base file: refused with FPRINCIPAL0011 and the reason, the open set-up untouched.
TEST_P(HostileXmlFile, BaseFileIsRefusedAndNothingChanges) {
  const HostileCase& c = GetParam();
  const QByteArray xml = c.doctype + "<XML><BASE><Combinacion>" + c.inner + "</Combinacion></BASE></XML>";
  ASSERT_LE(xml.size(), kLargestBaseFile);
  BaseSetup setup;
  setup.base.marked[7] = true;
  setup.base.baseFileName = "antes.xml";
  const QByteArray before = BuildBaseDocument(setup, kTexts);
  const BaseFileOpenResult r = ReadBaseDocument(xml, QStringLiteral("/tmp/hostil.xml"), setup, {});
  EXPECT_FALSE(r.opened);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].parts[0].id, "FPRINCIPAL0011");
  const std::string text = r.messages[0].defaultText();
  EXPECT_EQ(text.rfind("ERROR AL ABRIR EL FICHERO /tmp/hostil.xml (el XML ", 0), 0u) << text;
  EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  EXPECT_EQ(setup.base.baseFileName, "antes.xml");
  EXPECT_EQ(BuildBaseDocument(setup, kTexts), before);
}

// A group file: refused with the group's message, the group left empty as after any failed open.
TEST_P(HostileXmlFile, GroupFileIsRefused) {
  const HostileCase& c = GetParam();
  const QByteArray xml = c.doctype +
                         "<XML><BASE><Filtros><Filtro nombre='GRUPOSDEAPUESTAS'><grupo numero='1'>"
                         "<numeroColumnasTotalesGRUPOSdeAPUESTAS valor='1'/><apuestas>" +
                         c.inner + "</apuestas></grupo></Filtro></Filtros></BASE></XML>";
  ASSERT_LE(xml.size(), kLargestBetGroupFile);
  auto settings = std::make_unique<FilterSettings>();
  const auto r = ReadBetGroupDocument(*settings, 2, xml);
  ASSERT_TRUE(r.message.has_value());
  const std::string text = r.message->defaultText();
  EXPECT_EQ(text.rfind("ERROR AL ABRIR EL GRUPO EN XML (el XML ", 0), 0u) << text;
  EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  EXPECT_EQ(settings->gruposDeApuestas[1].betCount, 0);
  EXPECT_FALSE(IsEnabled(*settings, FilterId::GRUPOSDEAPUESTAS));
}

// The catalogue: discarded, so the game list offers the built-in types only.
TEST_P(HostileXmlFile, CatalogueIsDiscarded) {
  const HostileCase& c = GetParam();
  const QByteArray xml = c.doctype + "<RAIZ><C><TIPOJUEGO>" + c.inner + "</TIPOJUEGO></C></RAIZ>";
  ASSERT_LE(xml.size(), kMaxCatalogueBytes);
  const CatalogueReadResult r = ParseCatalogue(xml);
  EXPECT_EQ(r.status, CatalogueStatus::Discarded);
  EXPECT_TRUE(r.entries.empty());
  EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reason))) << r.reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, HostileXmlFile, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

class NullProgress final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override { return false; }
};

const std::string kRefused = "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( ";

// A bet line needs a few dozen characters: a longer line refuses the file as soon as it is
// seen, so memory never follows it. Lines up to the limit still read.
TEST(HostileBetFile, OverlongLinesAreRefusedAtOnce) {
  const QByteArray bet = "01 02 03 04 05 06";
  const QByteArray fits = bet + QByteArray(1024 - bet.size(), ' ');
  const QByteArray tooLong = bet + QByteArray(1025 - bet.size(), ' ');
  const struct {
    QByteArray content;
    int32_t count;
    std::string message;
  } cases[] = {
      {fits + "\r\n" + fits, 2, ""},
      {fits + "\r\n" + tooLong + "\r\n" + fits, 0,
       kRefused + "Línea 2 demasiado larga (más de 1024 caracteres))"},
      {tooLong, 0, kRefused + "Línea 1 demasiado larga (más de 1024 caracteres))"},
      // across the reading chunk of 1 MB
      {QByteArray((1 << 20) - 10, '\n') + tooLong, 0,
       kRefused + "Línea " + std::to_string((1 << 20) - 9) + " demasiado larga (más de 1024 caracteres))"},
      {QByteArray((1 << 20) - 10, '\n') + fits, 1, ""},
  };
  for (const auto& c : cases) {
    QByteArray content = c.content;
    QBuffer buffer(&content);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    NullProgress progress;
    const auto r = ImportBetsFromDevice(buffer, {6, 49, false}, progress);
    EXPECT_EQ(r.count, c.count);
    std::string messages;
    for (const auto& m : r.messages) messages += m.defaultText();
    EXPECT_EQ(messages, c.message);
  }
}

// 3 GB of NUL bytes: refused after the first block instead of a 4 GB line buffer (bet import)
// or an uncaught std::bad_alloc (group text).
TEST(HostileBetFile, HugeLineOfNulBytes) {
  QTemporaryDir dir;
  const QString path = SparseFile(dir, "nul.txt", qint64{3} << 30);
  NullProgress progress;
  const auto imported = ImportBetsFromText(path, {6, 49, false}, progress);
  EXPECT_TRUE(imported.refused);
  ASSERT_EQ(imported.messages.size(), 1u);
  EXPECT_EQ(imported.messages[0].defaultText(),
            kRefused + "Línea 1 demasiado larga (más de 1024 caracteres))");

  auto settings = std::make_unique<FilterSettings>();
  const auto group = LoadBetGroupText(*settings, 3, path);
  ASSERT_TRUE(group.message.has_value());
  EXPECT_EQ(group.message->defaultText(), "Error al cargar algunas Apuestas.");
  EXPECT_EQ(settings->gruposDeApuestas[2].betCount, 0);
}

// In a group text file only the first twelve characters of a line count, however long it is.
TEST(HostileBetFile, GroupTextReadsOnlyTheHeadOfEachLine) {
  auto settings = std::make_unique<FilterSettings>();
  QByteArray content = "010203040506" + QByteArray(3 << 20, 'x') + "\r\n070809101112\r131415161718\n";
  QBuffer buffer(&content);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  const auto r = LoadBetGroupLines(*settings, 1, &buffer, QStringLiteral("/g/largo.txt"));
  const BetGroup& g = settings->gruposDeApuestas[0];
  ASSERT_EQ(g.betCount, 3) << (r.message ? r.message->defaultText() : "");
  EXPECT_EQ(g.bets[0].numbers, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g.bets[1].numbers, (std::array<uint8_t, 6>{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(g.bets[2].numbers, (std::array<uint8_t, 6>{13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(r.fileText, QStringLiteral("largo.txt"));
}

}  // namespace
}  // namespace brontevaskil
