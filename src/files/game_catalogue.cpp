#include "files/game_catalogue.h"

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <optional>

#include "files/program_files.h"
#include "files/xml_guard.h"
#include "i18n/text_decoding.h"
#include "model/base_combination.h"

namespace brontevaskil {

namespace {

constexpr int kDescriptionLength = 22;

CatalogueReadResult Discard(QString reason) {
  CatalogueReadResult r;
  r.status = CatalogueStatus::Discarded;
  r.reason = std::move(reason);
  return r;
}

// The document text. Files saved by Windows tools often declare (or simply use) the ANSI
// code page, which the XML reader does not know: decode those here.
QString DecodeCatalogue(const QByteArray& bytes) {
  static const QRegularExpression declaration(
      QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
      QRegularExpression::CaseInsensitiveOption);
  const auto match = declaration.match(QString::fromLatin1(bytes.left(200)));
  if (match.hasMatch()) {
    const QString name = match.captured(1).toLower();
    if (name == u"windows-1252" || name == u"cp1252" || name.startsWith(u"iso-8859-1") || name == u"latin1" ||
        name == u"iso-8859-15")
      return DecodeWindows1252(bytes);
  }
  return DecodeLegacyText(bytes);
}

// The numeric value of an attribute; nothing when the text is not a number.
std::optional<double> NumberOf(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A whole number within [low, high], or `fallback`.
int16_t Corrected(double value, int low, int high, int16_t fallback) {
  if (value < low || value > high || value != std::floor(value)) return fallback;
  return static_cast<int16_t>(value);
}

QString FirstCharacters(const QString& text, int count) {
  const QList<uint> codePoints = text.toUcs4();
  if (codePoints.size() <= count) return text;
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), count);
}

bool IsNamed(const QDomElement& e, const char* upperName) {
  return e.tagName().toUpper() == QLatin1String(upperName);
}

// One BASE_TIPO element; nothing when an attribute is missing or not a number.
std::optional<CatalogueEntry> ReadEntry(const QDomElement& e, QString* reason) {
  static const char* const kAttributes[] = {"DESCRIPCION", "V", "K", "ESTRELLASVISIBLES"};
  for (const char* name : kAttributes)
    if (!e.hasAttribute(QLatin1String(name))) {
      *reason = QStringLiteral("BASE_TIPO sin atributo %1").arg(QLatin1String(name));
      return std::nullopt;
    }
  const auto v = NumberOf(e.attribute(QStringLiteral("V")));
  const auto k = NumberOf(e.attribute(QStringLiteral("K")));
  const auto extras = NumberOf(e.attribute(QStringLiteral("ESTRELLASVISIBLES")));
  if (!v || !k || !extras) {
    *reason = QStringLiteral("BASE_TIPO con un valor que no es un número");
    return std::nullopt;
  }
  CatalogueEntry entry;
  entry.description =
      FirstCharacters(e.attribute(QStringLiteral("DESCRIPCION")), kDescriptionLength).toStdString();
  // V below 2 would leave the list of highest numbers without its item: corrected like V above 90.
  entry.highestNumber = Corrected(*v, 2, kMaxNumber, kMaxNumber);
  entry.k = Corrected(*k, kMinK, kMaxK, 6);
  entry.extraCount = Corrected(*extras, 0, kMaxExtra, 0);
  return entry;
}

}  // namespace

CatalogueReadResult ParseCatalogue(const QByteArray& bytes) {
  if (bytes.size() > kMaxCatalogueBytes) return Discard(QStringLiteral("fichero demasiado grande"));
  const QString text = DecodeCatalogue(bytes);
  // refused before the document is built: a deep one would crash every start
  if (QString fault = XmlShapeFault(text, kCatalogueLimits); !fault.isEmpty())
    return Discard(std::move(fault));
  QDomDocument document;
  const auto parsed = document.setContent(text);
  if (!parsed) return Discard(QStringLiteral("XML no válido"));

  // Parsed aside and published only when complete, so every list item has its row.
  std::vector<CatalogueEntry> entries;
  const QDomElement root = document.documentElement();
  for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    for (QDomElement group = child.firstChildElement(); !group.isNull(); group = group.nextSiblingElement()) {
      if (!IsNamed(group, "TIPOJUEGO")) continue;
      entries.clear();  // a later TIPOJUEGO starts the table afresh
      for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!IsNamed(e, "BASE_TIPO")) continue;
        QString reason;
        std::optional<CatalogueEntry> entry = ReadEntry(e, &reason);
        if (!entry) return Discard(reason);
        entries.push_back(std::move(*entry));
        if (entries.size() == static_cast<size_t>(game::kMaxCustomEntries)) {
          CatalogueReadResult r;
          r.status = CatalogueStatus::Loaded;
          r.entries = std::move(entries);
          return r;
        }
      }
    }
  }
  CatalogueReadResult r;
  r.status = CatalogueStatus::Loaded;
  r.entries = std::move(entries);
  return r;
}

CatalogueReadResult ReadCatalogueFile(const QString& path) {
  if (path.isEmpty() || !QFile::exists(path)) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Discard(QStringLiteral("no se puede leer"));
  const QByteArray bytes = file.read(kMaxCatalogueBytes + 1);
  if (file.error() != QFileDevice::NoError) return Discard(QStringLiteral("error de lectura"));
  return ParseCatalogue(bytes);
}

CatalogueReadResult LoadCatalogue(GameCatalogue& catalogue, const Edition& edition) {
  if (!edition.readsCatalogue()) return {};
  return LoadCatalogue(catalogue, edition, FindBesideProgram(kCatalogueFileName));
}

CatalogueReadResult LoadCatalogue(GameCatalogue& catalogue, const Edition& edition, const QString& path) {
  if (!edition.readsCatalogue()) return {};
  CatalogueReadResult result = ReadCatalogueFile(path);
  catalogue.setCustomEntries(result.status == CatalogueStatus::Loaded ? result.entries
                                                                      : std::vector<CatalogueEntry>{});
  return result;
}

}  // namespace brontevaskil
