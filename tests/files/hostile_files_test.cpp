// Files made to hurt the readers: deep XML, huge files and over-long lines. Each is refused
// quickly with the reader's usual message; large inputs are made here (sparse where possible),
// never committed.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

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

struct ShapeCase {
  const char* name;
  QByteArray xml;
  bool refused;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class XmlShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(XmlShape, OnlyTheNestingIsJudged) {
  const ShapeCase& c = GetParam();
  const QString fault = XmlShapeFault(c.xml);
  EXPECT_EQ(!fault.isEmpty(), c.refused) << fault.toStdString();
  EXPECT_EQ(!XmlShapeFault(QString::fromUtf8(c.xml)).isEmpty(), c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, XmlShape,
    ::testing::Values(ShapeCase{"AtTheLimit", Nested(kMaxXmlDepth), false},
                      ShapeCase{"OneBeyond", Nested(kMaxXmlDepth + 1), true},
                      ShapeCase{"DeepAfterShallow", "<r><b/>" + Nested(kMaxXmlDepth) + "</r>", true},
                      ShapeCase{"WideIsFine", "<r>" + QByteArray("<a/>").repeated(100000) + "</r>", false},
                      // left to the document builder, which reports it in its own words
                      ShapeCase{"MalformedButShallow", "<a><b></a>", false},
                      ShapeCase{"DeepThenBroken", Nested(kMaxXmlDepth + 1).left(3 * (kMaxXmlDepth + 1)),
                                true},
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
  EXPECT_EQ(r.message->defaultText(), "ERROR AL ABRIR EL GRUPO EN XML (el fichero ocupa más de 16 MB)");
}

TEST(HostileXml, OverlongGroupNameIsRefusedAndParserWordsAreShort) {
  auto settings = std::make_unique<FilterSettings>();
  const QByteArray name(100000, 'n');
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

class NullProgress final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  void setCaption(const std::string&) override {}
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
