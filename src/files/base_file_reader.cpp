/*
 * Reads a base file into a BaseSetup. OpenBaseFile reads the bytes under a size cap, and
 * ReadBaseDocument checks the XML's shape, parses it, resets options and filters, and hands every
 * section to BaseReader, the combination first. Each section's rejected values go to result.errors
 * and values the game lacks go to result.warnings. At the end both become messages, along with a
 * note when the base came from an ASCII file. A document that fails to parse leaves the setup
 * untouched; a parsed one marks the setup saved even when errors were listed.
 */
#include "files/base_file_reader.h"
#include "files/file_error_text.h"

#include <QDomDocument>
#include <QFile>
#include <limits>

#include "files/base_file_values.h"
#include "files/xml_guard.h"

namespace brontevaskil {

namespace {

using namespace base_file_detail;

// The upper bound for tipoIndex, which is passed on as int16_t.
constexpr int64_t kInt16Max = std::numeric_limits<int16_t>::max();
// The highest complementary number a draw can have.
constexpr int kHighestComplementary = 49;

// The window's text for the hand-typed values: the reduction window stores at most 3 digits of
// the percentage and 8 of the number of bets.
constexpr int64_t kHighestPercentage = 999;
constexpr int64_t kHighestBetCount = 99999999;

// FPRINCIPAL0011, followed by the file's name and why it could not be taken.
Message CannotOpen(const QString& path, const QString& reason) {
  // The path is shortened to kLongestPath. The reason is translated by SpanishFileError and
  // shortened too. Either part is left out when empty.
  Message m = Message::catalog(MessageIcon::Error, "FPRINCIPAL0011", "ERROR AL ABRIR EL FICHERO");
  if (!path.isEmpty()) m.append(" " + Shortened(path, kLongestPath).toStdString());
  if (!reason.isEmpty()) m.append(" (" + Shortened(SpanishFileError(reason)).toStdString() + ")");
  return m;
}

class BaseReader {
 public:
  // The reader keeps references to the caller's setup, options and result, which must outlive it.
  // Each section method writes into the setup and adds its faults under its own label.
  BaseReader(BaseSetup& setup, const BaseFileOpenOptions& options, BaseFileOpenResult& result)
      : s_(setup), options_(options), result_(result) {}

  // Section tags are compared upper-cased, and an unknown section is ignored without a message.
  void readSection(const QDomElement& section) {
    const QString name = section.tagName().toUpper();
    if (name == QLatin1String("COMBINACION")) return readCombination(section);
    if (name == QLatin1String("COMBINACIONGANADORA")) return readDraw(section);
    if (name == QLatin1String("COMPLEMENTARIO")) return readComplementary(section);
    if (name == QLatin1String("BASEASCII")) return readBetFile(section);
    if (name == QLatin1String("REDUCCION")) return readReduction(section);
    if (name == QLatin1String("FILTROS"))
      return ReadFilterSection(section, s_.filters, result_.errors, result_.warnings);
  }

 private:
  // Only a base built from scratch takes its combination and imported-file name from the file.
  bool fromScratch() const { return s_.base.origin == BaseOrigin::FromScratch; }

  void readCombination(const QDomElement& section) {
    // For any other origin the file's combination is skipped, and the caller is told through
    // reducedCountCleared.
    if (!fromScratch()) {
      result_.reducedCountCleared = true;
      return;
    }
    BaseCombination& b = s_.base;
    // The marks, extra mode and attach switch are reset first, so anything the file omits takes
    // its default instead of the previous base's value.
    b.clearMarks();
    b.extraMode = ExtraNumberMode::Direct;
    b.attachExtras = false;
    SectionFault fault;
    // Two fault records are kept: `fault` becomes errors (unreadable values), and `outside`
    // becomes warnings (values the game does not offer).
    SectionFault outside;
    // The game type first, wherever it stands: the numbers and extras are judged against it.
    ForEachChildElement(section, [&](const QDomElement& e) {
      if (NameIs(e, "BASE_TIPO")) readGameType(e, fault);
    });
    ForEachChildElement(section, [&](const QDomElement& e) {
      if (NameIs(e, "BASE_NUMEROS")) {
        // numbers the game does not have are dropped, as the grid hides them, and told
        const int highest = std::min<int>(b.highestNumber, kMaxNumber);
        OutsideGame dropped;
        // Every integer is accepted here, so a number outside 1..highest becomes a warning and is
        // dropped instead of being an error. The min with kMaxNumber keeps the marked index inside
        // the array even when highestNumber is larger.
        ReadList(e, "numeros", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fault,
                 [&](int v) {
                   if (v >= 1 && v <= highest)
                     b.marked[v] = true;
                   else
                     dropped.add(v);
                 });
        outside.set(dropped.take(1, highest, Name(e)));
      }
      if (NameIs(e, "BASE_ESTRELLAS")) readExtras(e, fault, outside);
      if (NameIs(e, "GUARDARESTRELLAS")) {
        if (const auto v = NumberAttribute(e, "valor", 0, 1, fault)) b.attachExtras = *v == 1;
      }
    });
    // combinationRead is set even when faults were found.
    result_.combinationRead = true;
    result_.errors.add("NUMEROS", fault.take());
    result_.warnings.add("NUMEROS", outside.take());
  }

  void readGameType(const QDomElement& e, SectionFault& fault) {
    // In a fixed edition the whole BASE_TIPO element is ignored, V and K included.
    if (options_.fixedEdition) return;
    BaseCombination& b = s_.base;
    // With no apply callback every index faults as unavailable. The V and K below are still read
    // afterwards and override what the type set.
    if (const auto index = NumberAttribute(e, "tipoIndex", 0, kInt16Max, fault)) {
      const bool applied =
          options_.gameTypes.apply && options_.gameTypes.apply(static_cast<int16_t>(*index), b, s_.draw);
      if (applied) {
        result_.gameTypeApplied = true;
      } else {
        fault.set("Tipo de juego " + std::to_string(*index) + " no disponible en " + Name(e));
      }
    }
    // Marks above the new highest number are cleared, so a V lower than before drops numbers
    // already marked.
    if (const auto v = NumberAttribute(e, "V", 2, options_.highestNumberLimit, fault)) {
      b.highestNumber = static_cast<int16_t>(*v);
      for (int n = b.highestNumber + 1; n <= kMaxNumber; ++n) b.marked[n] = false;
    }
    if (const auto k = NumberAttribute(e, "K", kMinK, kMaxK, fault)) {
      // The draw is reset only when K differs from the current one. Applying the type above may
      // already have reset it.
      if (*k != b.k) s_.draw.reset(static_cast<int>(*k));
      b.k = static_cast<int16_t>(*k);
    }
  }

  void readExtras(const QDomElement& e, SectionFault& fault, SectionFault& outside) {
    BaseCombination& b = s_.base;
    // Without an extras callback any value in 0..kMaxExtra is taken. With one, a type without
    // extras refuses them all.
    std::pair<int, int> range{0, kMaxExtra};
    bool offered = true;
    if (options_.gameTypes.extras) {
      const auto extras = options_.gameTypes.extras(b);
      offered = extras.has_value();
      if (extras) range = *extras;
    }
    OutsideGame dropped;
    bool any = false;
    ReadList(e, "estrellas", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fault,
             [&](int v) {
               any = true;
               if (offered && v >= range.first && v <= range.second)
                 b.markedExtras[v] = true;
               else
                 dropped.add(v);
             });
    // One warning covers every extra of a game that has none, instead of listing each value.
    if (any && !offered)
      outside.set("El tipo de juego no tiene número extra; no se tiene en cuenta " + Name(e));
    else
      outside.set(dropped.take(range.first, range.second, Name(e)));
    if (const auto mode = NumberAttribute(e, "tipo", 0, 2, fault))
      b.extraMode = static_cast<ExtraNumberMode>(*mode);
  }

  void readDraw(const QDomElement& section) {
    SectionFault fault;
    WinningDraw& draw = s_.draw;
    // A missing or blank valor leaves the draw unchanged. "3,0,17" sets numbers 0..2 to 3, 0 and
    // 17, and the places after them keep their values.
    if (const auto text = Attribute(section, "valor", fault); text && !text->trimmed().isEmpty()) {
      const QStringList parts = text->split(QLatin1Char(','));
      for (int i = 0; i < parts.size(); ++i) {
        // Reading stops at the first value beyond K with a single fault. With K = 6 and seven
        // values, the first six are kept.
        if (i >= s_.base.k || i >= kMaxK) {
          fault.set("Más de " + std::to_string(s_.base.k) + " números en " + Name(section));
          break;
        }
        // 0 stands for a place not filled in yet
        if (const auto v = ParseNumber(parts[i], 0, s_.base.highestNumber, section, fault))
          draw.numbers[i] = static_cast<uint8_t>(*v);
      }
    }
    result_.errors.add("COMBINACION GANADORA", fault.take());
  }

  void readComplementary(const QDomElement& section) {
    SectionFault fault;
    // The value 0 is stored as is.
    if (const auto v = NumberAttribute(section, "valor", 0, kHighestComplementary, fault))
      s_.draw.complementary = static_cast<uint8_t>(*v);
    result_.errors.add("COMPLEMENTARIO", fault.take());
  }

  void readBetFile(const QDomElement& section) {
    // The imported path counts only for a base built from scratch.
    if (!fromScratch()) return;
    SectionFault fault;
    // An empty path is neither a fault nor recorded.
    if (const auto path = Attribute(section, "valor", fault); path && !path->isEmpty()) {
      if (path->size() > kLongestPath)
        fault.set("Ruta de más de " + std::to_string(kLongestPath) + " caracteres en " + Name(section));
      else
        result_.importedFrom = path->toStdString();
    }
    result_.errors.add("BASE ASCII", fault.take());
  }

  void readReduction(const QDomElement& section) {
    ReductionOptions& o = s_.options;
    ForEachChildElement(section, [&](const QDomElement& e) {
      // Each reduction element has its own fault record, so each can add its own line under
      // REDUCCION.
      SectionFault fault;
      const auto flag = [&](int16_t& field) {
        if (const auto v = NumberAttribute(e, "valor", 0, 1, fault)) field = static_cast<int16_t>(*v);
      };
      if (NameIs(e, "TIPO")) {
        // only the levels that the list offers for K
        const int highest = std::clamp(s_.base.k - 1, 0, 4);
        if (const auto v = NumberAttribute(e, "valor", 0, highest, fault)) {
          o.Tipo = static_cast<int16_t>(*v);
          s_.base.guaranteeLevel = o.Tipo;
        }
      }
      if (NameIs(e, "PORCENTAJE")) {
        if (const auto v = NumberAttribute(e, "valor", 0, kHighestPercentage, fault))
          o.Porcentaje = static_cast<int16_t>(*v);
      }
      if (NameIs(e, "ACTIVARNUMEROAPUESTAS")) flag(o.ActivarNumeroApuestas);
      if (NameIs(e, "NUAPUESTAS")) {
        if (const auto v = NumberAttribute(e, "valor", 0, kHighestBetCount, fault))
          o.NuApuestas = static_cast<int32_t>(*v);
      }
      if (NameIs(e, "APUESTASEXACTAS")) flag(o.ApuestasExactas);
      if (NameIs(e, "ACTIVARCICLOS")) flag(o.ActivarCiclos);
      if (NameIs(e, "ALEATORIO")) flag(o.Aleatorio);
      if (NameIs(e, "GUARDARAUTO")) flag(o.GuardarAuto);
      // newer files only: older ones keep the defaults
      if (NameIs(e, "OPTIMIZAR")) {
        // OPTIMIZAR carries both the switch and the seconds. A segundos below 1 faults and leaves
        // the seconds unchanged.
        flag(o.Optimizar);
        if (const auto v = NumberAttribute(e, "segundos", 1, kLongestOptimiseSeconds, fault))
          o.SegundosOptimizar = static_cast<int32_t>(*v);
      }
      result_.errors.add("REDUCCION", fault.take());
    });
  }

  BaseSetup& s_;
  const BaseFileOpenOptions& options_;
  BaseFileOpenResult& result_;
};

}  // namespace

// Each entry reads "LABEL : description" and ends in CR LF. Empty descriptions are skipped, so a
// file without faults leaves the text empty.
void OpenErrorList::add(const std::string& label, const std::string& description) {
  if (description.empty()) return;
  text_ += label + " : " + description + "\r\n";
}

BaseFileOpenResult ReadBaseDocument(const QByteArray& content, const QString& path, BaseSetup& setup,
                                    const BaseFileOpenOptions& options) {
  BaseFileOpenResult result;
  QDomDocument doc;
  QString reason;
  int line = 0;
  int column = 0;
  // too deep or too large to build: refused before the parser sees it
  QString fault = XmlShapeFault(content, kBaseFileLimits);
  if (fault.isEmpty() && !doc.setContent(content, &reason, &line, &column))
    fault = QStringLiteral("línea %1, columna %2: %3").arg(line).arg(column).arg(reason);
  if (!fault.isEmpty()) {
    // not well-formed: the set-up, its file name and SavedFlag stay as they were; the user is
    // told where the parser stopped and why
    result.messages.push_back(CannotOpen(path, fault));
    return result;
  }
  // From here on the setup changes: the file name and path are set, and the options and filters go
  // back to their defaults, so sections the file lacks leave defaults and not the previous values.
  result.opened = true;
  setup.base.baseFileName = ShortFileName(path).toStdString();
  setup.base.baseFilePath = path.toStdString();
  setup.options.reset();
  ResetFilterSettings(setup.filters);

  // document -> root -> BASE -> sections; the names of the two outer levels mean nothing
  std::vector<QDomElement> sections;
  // Two levels are walked whatever their names. Every element child of every second-level node
  // that has children becomes a section.
  for (QDomNode outer = doc.firstChild(); !outer.isNull(); outer = outer.nextSibling()) {
    if (!outer.hasChildNodes()) continue;
    for (QDomNode middle = outer.firstChild(); !middle.isNull(); middle = middle.nextSibling()) {
      if (!middle.hasChildNodes()) continue;
      ForEachChildElement(middle, [&](const QDomElement& section) { sections.push_back(section); });
    }
  }
  // The combination first: the winning draw and the guarantee level are judged against its
  // V and K, and applying its game type resets the draw. The program writes it first; a
  // hand-edited file that moves it reads the same.
  BaseReader reader(setup, options, result);
  const auto isCombination = [](const QDomElement& e) { return NameIs(e, "COMBINACION"); };
  // Two passes over the same list: combinations first, then every other section in document order.
  for (const QDomElement& section : sections)
    if (isCombination(section)) reader.readSection(section);
  for (const QDomElement& section : sections)
    if (!isCombination(section)) reader.readSection(section);

  // Messages are queued in this order: errors, then warnings, then the imported-file note.
  if (!result.errors.empty()) {
    result.messages.push_back(
        Message::catalog(MessageIcon::Error, "FPRINCIPAL0016", "ERRORES detectados al abrir la BASE:")
            .append("\r\n\r\n" + result.errors.text()));
  }
  if (!result.warnings.empty()) {
    result.messages.push_back(Message::fixed(
        MessageIcon::Warning,
        "AVISO: Valores que el programa no admite en la BASE; no se tienen en cuenta:\r\n\r\n" +
            result.warnings.text()));
  }
  if (!result.importedFrom.empty()) {
    result.messages.push_back(Message::catalog(MessageIcon::Warning, "FPRINCIPAL0017",
                                               "AVISO : La Base fue importada desde el fichero en ASCII:")
                                  .append(" " + result.importedFrom + "\r\n")
                                  .append("Debe importarlo de nuevo con la opción 'Desde fichero' si quiere "
                                          "que su Combinación parta de dicho "
                                          "fichero."));
  }
  // The setup counts as saved even when errors or warnings were reported.
  setup.base.SavedFlag = true;
  return result;
}

BaseFileOpenResult OpenBaseFile(const QString& path, BaseSetup& setup, const BaseFileOpenOptions& options) {
  QFile file(path);
  BaseFileOpenResult result;
  // When the file cannot be opened the setup is not touched, and the reason comes from
  // FileErrorText.
  if (!file.open(QIODevice::ReadOnly)) {
    result.messages.push_back(CannotOpen(path, FileErrorText(file)));
    return result;
  }
  // a base file is a few kilobytes; anything huge is not one. Read one byte more than allowed
  // so that a file that is not a regular file (a pipe, a device) is judged by what it holds.
  const QByteArray content = file.read(kLargestBaseFile + 1);
  if (file.error() != QFileDevice::NoError) {
    result.messages.push_back(CannotOpen(path, FileErrorText(file)));
    return result;
  }
  // The limit is shown in megabytes, the byte count shifted right by 20.
  if (content.size() > kLargestBaseFile) {
    result.messages.push_back(
        CannotOpen(path, QStringLiteral("el fichero ocupa más de %1 MB").arg(kLargestBaseFile >> 20)));
    return result;
  }
  return ReadBaseDocument(content, path, setup, options);
}

}  // namespace brontevaskil
