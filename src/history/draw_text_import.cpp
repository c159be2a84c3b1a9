/*
 * Turns the text of a published draw history into draws of one game. DetectColumns looks only at
 * the first non-blank lines. It picks a separator by how many lines split into enough fields,
 * decides whether the first line is a header, and sets column roles from a data line, or from the
 * header's names when those pass CheckMapping. ParseDraws then walks every line with that mapping,
 * holding views into the text instead of copies, and collects draws plus a bounded list of
 * refusals. DrawsCsvText writes a header whose names RoleOfName maps back to the same roles.
 */
#include "history/draw_text_import.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>

#include "i18n/text_decoding.h"

namespace brontevaskil {
namespace {

// Only this many non-blank lines decide the separator, header and roles; DetectColumns never reads
// further into the text.
constexpr int kSampleLines = 20;
// Lines copied for a preview are cut here: no draw line is that long.
constexpr int kMaxCopiedLine = 4096;
// A header name longer than this names nothing we know.
constexpr int kMaxHeaderName = 40;
// As a separator, a blank stands for one or more whitespace characters, not a single space.
const QChar kBlank = QLatin1Char(' ');

using Fields = QVarLengthArray<QStringView, 24>;

// Strips blanks, then one pair of enclosing double quotes and the blanks inside them: ` "12 " `
// gives `12`. A lone `"` is kept, because both ends must be quotes of a field at least two
// characters long.
QStringView Unquoted(QStringView field) {
  field = field.trimmed();
  if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"')
    field = field.mid(1, field.size() - 2).trimmed();
  return field;
}

// The fields of `line`, at most kMaxFieldsPerLine + 1 of them: views into the line, no copies.
void SplitFields(QStringView line, QChar separator, Fields& out) {
  out.clear();
  const qsizetype n = line.size();
  qsizetype i = 0;
  // With blanks, a run of whitespace is one separator and no empty field is made; the loop stops
  // once 65 fields are taken, so the rest of a long line is never scanned.
  if (separator == kBlank) {
    while (i < n && out.size() <= kMaxFieldsPerLine) {
      while (i < n && line[i].isSpace()) ++i;
      if (i == n) break;
      const qsizetype start = i;
      while (i < n && !line[i].isSpace()) ++i;
      out.append(Unquoted(line.mid(start, i - start)));
    }
    return;
  }
  // With any other separator, two in a row give an empty field and a trailing one gives an empty
  // last field, so `1;;3;` splits into 1, empty, 3, empty.
  qsizetype start = 0;
  while (out.size() <= kMaxFieldsPerLine) {
    i = line.indexOf(separator, start);
    // The last field runs to the end of the line.
    if (i < 0) {
      out.append(Unquoted(line.mid(start)));
      return;
    }
    out.append(Unquoted(line.mid(start, i - start)));
    start = i + 1;
  }
}

// Calls `f(lineNumber, line)` for every line of `text` (CR and blanks around it removed)
// until it returns false.
template <typename F>
void ForEachLine(const QString& text, F f) {
  // Line numbers count blank lines too, so they match an editor's numbering.
  const QStringView all(text);
  qsizetype start = 0;
  int64_t number = 0;
  // The `<=` makes text ending in '\n' yield one more, empty, line, and empty text yield one empty
  // line numbered 1.
  while (start <= all.size()) {
    qsizetype end = all.indexOf(u'\n', start);
    if (end < 0) end = all.size();
    ++number;
    // trimmed() also drops the CR of CRLF line ends.
    if (!f(number, all.mid(start, end - start).trimmed())) return;
    start = end + 1;
  }
}

// The views point into `text`, which must outlive them.
std::vector<QStringView> SampleViews(const QString& text) {
  std::vector<QStringView> sample;
  ForEachLine(text, [&](int64_t, QStringView line) {
    if (!line.isEmpty()) sample.push_back(line);
    // Stops as soon as kSampleLines non-blank lines are held.
    return sample.size() < kSampleLines;
  });
  return sample;
}

// Whether toInt reads the whole field as an int; the range is checked later, in ParseDraws.
bool IsInteger(QStringView field) {
  bool ok = false;
  static_cast<void>(field.toInt(&ok));
  return ok;
}

// Three runs of digits split by '/' '.' or '-', day first or year first; the values are
// not checked.
bool DateParts(QStringView text, int& y, int& m, int& d) {
  int parts[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  int part = 0;
  for (QChar c : text) {
    // Only ASCII digits count, so digits of other scripts refuse the text, and so does a run of
    // more than four digits.
    if (c.isDigit() && c.unicode() < 128) {
      if (++lengths[part] > 4) return false;
      parts[part] = parts[part] * 10 + (c.unicode() - '0');
    } else if ((c == u'/' || c == u'.' || c == u'-') && part < 2 && lengths[part] > 0) {
      // A separator counts only after a non-empty run and only twice; the three kinds may be
      // mixed, so `2024-01/05` passes.
      ++part;
    } else {
      return false;
    }
  }
  // The month run must have one or two digits, and all three runs must be present.
  if (part != 2 || lengths[1] < 1 || lengths[1] > 2) return false;
  // Year first: `2024-01-05` gives y 2024, m 1, d 5.
  if (lengths[0] == 4 && lengths[2] >= 1 && lengths[2] <= 2) {
    y = parts[0], m = parts[1], d = parts[2];
    return true;
  }
  // Day first: `05/01/2024` gives d 5, m 1, y 2024; a two-digit year such as `5/1/24` matches
  // neither branch and is refused.
  if (lengths[2] == 4 && lengths[0] <= 2) {
    d = parts[0], m = parts[1], y = parts[2];
    return true;
  }
  return false;
}

// Only the shape is checked, so `31/02/2024` still looks like a date; that keeps such a first line
// from being taken for a header.
bool LooksLikeDate(QStringView text) {
  int y = 0, m = 0, d = 0;
  return DateParts(text, y, m, d);
}

bool HasLetter(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A field as a refusal quotes it: short, whatever the file holds.
QString Quoted(QStringView field) {
  // A field of 30 characters shows as its first 20 followed by '…'.
  constexpr int kShown = 20;
  return field.size() <= kShown ? field.toString() : field.left(kShown).toString() + QStringLiteral("…");
}

// The role a header names, Ignore when the name says nothing we know.
ColumnRole RoleOfName(QStringView field) {
  // Longer names are not lowercased or matched at all.
  if (field.size() > kMaxHeaderName) return ColumnRole::Ignore;
  // Lowercasing and dropping dots make `N.1` and `n1` the same name.
  const QString name = field.toString().toLower().remove(QLatin1Char('.'));
  // The date pattern matches only the start, so `Fecha sorteo` is a date; the other patterns must
  // match the whole name.
  static const QRegularExpression date(QStringLiteral("^(fecha|date|d[ií]a)"));
  static const QRegularExpression comp(QStringLiteral("^(c|comp|compl|complementario)$"));
  static const QRegularExpression extra(QStringLiteral(
      "^(r|re|reint|reintegro|e\\d?|estrellas?\\s*\\d?|star\\d?|clave|n[uú]mero clave|caballo|extra\\d?)$"));
  static const QRegularExpression number(QStringLiteral("^(n|bola|n[uú]mero|num)?\\s*\\d+$"));
  // The order settles overlaps: `c` is only the complementario, and `número clave` reaches extra
  // before number. Number also needs digits: `N1`, `bola 3` or a bare `3` all qualify.
  if (date.match(name).hasMatch()) return ColumnRole::Date;
  if (comp.match(name).hasMatch()) return ColumnRole::Complementary;
  if (extra.match(name).hasMatch()) return ColumnRole::Extra;
  if (number.match(name).hasMatch()) return ColumnRole::Number;
  return ColumnRole::Ignore;
}

// Roles by position in a data line: the first date, then, after it, K numbers, the
// complementario and the extras in the order the game has them. Figures before the date (a
// draw's serial number, say) are left out.
std::vector<ColumnRole> RolesFromData(const Fields& fields, const DrawShape& shape) {
  // Every column starts as Ignore, so fields that are neither the date nor a wanted integer stay
  // out.
  std::vector<ColumnRole> roles(static_cast<size_t>(fields.size()), ColumnRole::Ignore);
  qsizetype first = 0;
  // Only a date that ParseDrawDate accepts counts. With none, first stays 0 and integers are taken
  // from the first field on.
  for (qsizetype i = 0; i < fields.size(); ++i)
    if (ParseDrawDate(fields[i]) != 0) {
      roles[static_cast<size_t>(i)] = ColumnRole::Date;
      first = i + 1;
      break;
    }
  int numbers = 0, extras = 0;
  // comp starts true when the game has no complementario, so that role is never handed out.
  bool comp = !shape.complementary;
  // Example with k 6, a complementario and one extra, on fields `123;05/01/2024;1;2;3;4;5;6;7;8`.
  // 123 comes before the date and stays Ignore; 1 to 6 are numbers, 7 is the complementario and 8
  // the extra. Non-integers, and integers past the last slot, stay Ignore.
  for (qsizetype i = first; i < fields.size(); ++i) {
    if (!IsInteger(fields[i])) continue;
    ColumnRole& role = roles[static_cast<size_t>(i)];
    if (numbers < shape.k) {
      role = ColumnRole::Number;
      ++numbers;
    } else if (!comp) {
      role = ColumnRole::Complementary;
      comp = true;
    } else if (extras < shape.extraCount) {
      role = ColumnRole::Extra;
      ++extras;
    }
  }
  return roles;
}

int Count(const ColumnMapping& mapping, ColumnRole role) {
  return static_cast<int>(std::count(mapping.roles.begin(), mapping.roles.end(), role));
}

}  // namespace

QStringList SplitDrawLine(const QString& line, QChar separator) {
  Fields fields;
  SplitFields(QStringView(line), separator, fields);
  QStringList out;
  // Each field is copied and cut to kMaxCopiedLine characters, so one huge line cannot make a huge
  // list.
  for (QStringView f : fields) out << f.left(kMaxCopiedLine).toString();
  return out;
}

QStringList FirstLines(const QString& text, int count) {
  QStringList lines;
  if (count <= 0) return lines;
  ForEachLine(text, [&](int64_t, QStringView line) {
    if (!line.isEmpty()) lines << line.left(kMaxCopiedLine).toString();
    return lines.size() < count;
  });
  return lines;
}

int32_t ParseDrawDate(QStringView text) {
  int y = 0, m = 0, d = 0;
  // Gives 0 for a bad shape, a day that does not exist (`31/02/2024`) or a year before 1900, so 0
  // is never a real date.
  if (!DateParts(text, y, m, d) || !QDate::isValid(y, m, d) || y < 1900) return 0;
  // `05/01/2024` gives 20240105.
  return y * 10000 + m * 100 + d;
}

QString DrawDateText(int32_t date) {
  // The inverse of ParseDrawDate: 20240105 gives `05/01/2024`, with the year padded to four
  // digits.
  return QStringLiteral("%1/%2/%3")
      .arg(date % 100, 2, 10, QLatin1Char('0'))
      .arg(date / 100 % 100, 2, 10, QLatin1Char('0'))
      .arg(date / 10000, 4, 10, QLatin1Char('0'));
}

ColumnMapping DetectColumns(const QString& text, const DrawShape& shape, QChar separator) {
  const std::vector<QStringView> sample = SampleViews(text);
  ColumnMapping best;
  // When no separator is given and no candidate fits any line, the blank set here is kept.
  best.separator = separator.isNull() ? kBlank : separator;
  // With no non-blank lines the mapping has no roles, which CheckMapping refuses.
  if (sample.empty()) return best;
  Fields fields;
  if (separator.isNull()) {
    // The separator that splits the most lines into enough fields for a date and K numbers;
    // ';' and tab first, since some files write decimals with ','.
    const int wanted = 1 + shape.k;
    // The strict `>` below keeps the earlier separator on a tie, so ';' beats ',' when both fit
    // the same lines. A line fits with K+1 up to kMaxFieldsPerLine fields.
    int bestFitting = 0;
    for (QChar sep : {QChar(u';'), QChar(u'\t'), QChar(u','), kBlank}) {
      int fitting = 0;
      for (QStringView line : sample) {
        SplitFields(line, sep, fields);
        fitting += fields.size() >= wanted && fields.size() <= kMaxFieldsPerLine;
      }
      if (fitting > bestFitting) {
        bestFitting = fitting;
        best.separator = sep;
      }
    }
  }
  // A header names its columns in words and gives no date; a first line with a date, even
  // an impossible one, is a draw line.
  Fields first;
  SplitFields(sample.front(), best.separator, first);
  // A field of any shape (LooksLikeDate), even an impossible date, rules out a header.
  best.header = std::any_of(first.begin(), first.end(), HasLetter) &&
                std::none_of(first.begin(), first.end(), LooksLikeDate);
  // The roles of the first data line that gives a whole draw; the first data line's when none does.
  bool found = false;
  // Data lines start after the header, and a line with too many fields never decides.
  for (size_t i = best.header ? 1 : 0; i < sample.size() && !found; ++i) {
    SplitFields(sample[i], best.separator, fields);
    if (fields.size() > kMaxFieldsPerLine) continue;
    ColumnMapping candidate = best;
    candidate.roles = RolesFromData(fields, shape);
    found = CheckMapping(candidate, shape).isEmpty();
    // The first line scanned sets the roles even when they fail, so a file with no valid line
    // still gets a guess the player can correct. The first passing line replaces that guess and
    // stops the scan.
    if (found || best.roles.empty()) best.roles = candidate.roles;
  }
  // Header names replace the data roles only when they pass CheckMapping on their own; the named
  // roles have one entry per header field.
  if (best.header && first.size() <= kMaxFieldsPerLine) {
    ColumnMapping named = best;
    named.roles.clear();
    for (QStringView name : first) named.roles.push_back(RoleOfName(name));
    if (CheckMapping(named, shape).isEmpty()) best.roles = named.roles;
  }
  return best;
}

// The checks run in this order and the first failure is returned: the date, the K numbers, a
// forbidden or doubled complementario, then too many extras. Fewer extras or no complementario
// pass, and those values are read as unknown.
QString CheckMapping(const ColumnMapping& mapping, const DrawShape& shape) {
  if (Count(mapping, ColumnRole::Date) != 1)
    return QStringLiteral("Falta la columna de la fecha (una sola).");
  if (Count(mapping, ColumnRole::Number) != shape.k)
    return QStringLiteral("Hacen falta %1 columnas de números y hay %2.")
        .arg(shape.k)
        .arg(Count(mapping, ColumnRole::Number));
  const int comp = Count(mapping, ColumnRole::Complementary);
  if (!shape.complementary && comp > 0) return QStringLiteral("Este juego no tiene complementario.");
  if (comp > 1) return QStringLiteral("Hay más de una columna de complementario.");
  if (Count(mapping, ColumnRole::Extra) > shape.extraCount)
    return QStringLiteral("Este juego tiene %1 números extra por sorteo.").arg(shape.extraCount);
  return {};
}

QString MissingColumnsText(const ColumnMapping& mapping, const DrawShape& shape, const QString& extraName) {
  QStringList missing;
  // The complementario is listed only for games that have one.
  if (shape.complementary && Count(mapping, ColumnRole::Complementary) == 0)
    missing << QStringLiteral("el complementario");
  const int extras = Count(mapping, ColumnRole::Extra);
  // Example: a game with two extras and none mapped gives `ninguno de sus 2 números extra (...)`;
  // one of two mapped gives `uno de sus ...`; a game with a single extra gives `el ` plus its
  // name.
  if (extras < shape.extraCount)
    missing
        << (shape.extraCount == 1 ? QStringLiteral("el ") + extraName
            : extras == 0
                ? QStringLiteral("ninguno de sus %1 números extra (%2)").arg(shape.extraCount).arg(extraName)
                : QStringLiteral("uno de sus números extra (%1)").arg(extraName));
  // Items are joined with ` ni `; the result is empty when nothing is missing.
  if (missing.isEmpty()) return {};
  return QStringLiteral(
             "El fichero no trae %1: los sorteos se guardan sin ese dato (desconocido) y no se cuenta "
             "ningún premio que lo necesite. Una importación posterior que lo traiga lo completa.")
      .arg(missing.join(QStringLiteral(" ni ")));
}

ParsedDraws ParseDraws(const QString& text, const DrawShape& shape, const ColumnMapping& mapping) {
  ParsedDraws parsed;
  const int columns = static_cast<int>(mapping.roles.size());
  // Columns past the last one in use need not exist: with roles Date, six Numbers, Ignore, Ignore,
  // needed is 7.
  int needed = 0;  // fields a line must have: up to the last column in use
  for (int c = 0; c < columns; ++c)
    if (mapping.roles[static_cast<size_t>(c)] != ColumnRole::Ignore) needed = c + 1;
  // With a header, the first non-blank line is skipped whatever it holds.
  bool headerSkipped = !mapping.header;
  // Room for every draw the text can hold, counted without reading it twice: a draw line has
  // at least a date of 8 characters and a separator and a digit per number.
  parsed.draws.reserve(static_cast<size_t>(
      std::min<qsizetype>(text.count(QLatin1Char('\n')) + 1, text.size() / (8 + 2 * shape.k) + 1)));
  Fields fields;
  ForEachLine(text, [&](int64_t lineNumber, QStringView line) {
    if (line.isEmpty()) return true;
    if (!headerSkipped) {
      headerSkipped = true;
      return true;
    }
    // The reason is written only for the lines that are listed: past them a refusal costs a count.
    const auto refuse = [&](auto reason) {
      if (parsed.refused.size() < kMaxRefusedListed) parsed.refused.push_back({lineNumber, reason()});
      ++parsed.refusedCount;
      // Every refusal returns true, so one bad line never stops the walk.
      return true;
    };
    SplitFields(line, mapping.separator, fields);
    // This is checked before `needed`, so a line of 65 fields is refused for its count even when
    // it holds every column.
    if (fields.size() > kMaxFieldsPerLine)
      return refuse([&] { return QStringLiteral("más de %1 campos").arg(kMaxFieldsPerLine); });
    if (fields.size() < needed)
      return refuse(
          [&] { return QStringLiteral("faltan columnas (%1 de %2)").arg(fields.size()).arg(needed); });
    PastDraw draw;
    // Values start unknown; a game without a complementario keeps 0 there.
    draw.complementary = shape.complementary ? kUnknownNumber : 0;
    for (int e = 0; e < shape.extraCount && e < kMaxDrawExtras; ++e) draw.extras[e] = kUnknownNumber;
    int numbers = 0, extras = 0;
    // Only columns up to `needed` are read, and fields past it are ignored.
    for (int c = 0; c < needed; ++c) {
      const ColumnRole role = mapping.roles[static_cast<size_t>(c)];
      const QStringView field = fields[c];
      if (role == ColumnRole::Ignore) continue;
      if (role == ColumnRole::Date) {
        draw.date = ParseDrawDate(field);
        // A date column that fails ParseDrawDate refuses the whole line.
        if (draw.date == 0)
          return refuse([&] { return QStringLiteral("fecha no válida \"%1\"").arg(Quoted(field)); });
        continue;
      }
      const bool extraSlot = role == ColumnRole::Extra && extras < kMaxDrawExtras;
      // An empty extra still takes its slot, so with extra fields `` and `3` the 3 lands in the
      // second slot. An empty Number field goes on to toInt and refuses the line.
      if (field.isEmpty() && (role == ColumnRole::Complementary || role == ColumnRole::Extra)) {
        extras += extraSlot;  // an empty field: this value is unknown
        continue;
      }
      bool ok = false;
      const int value = field.toInt(&ok);
      // Anything toInt cannot read, or anything outside 0 to 254, refuses the line.
      if (!ok || value < 0 || value > 254)
        return refuse([&] {
          return QStringLiteral("\"%1\" no es un número (columna %2)").arg(Quoted(field)).arg(c + 1);
        });
      // Numbers past kMaxK and extras past kMaxDrawExtras are dropped; with several complementario
      // columns the last one wins.
      if (role == ColumnRole::Number && numbers < kMaxK)
        draw.numbers[numbers++] = static_cast<uint8_t>(value);
      else if (role == ColumnRole::Complementary)
        draw.complementary = static_cast<uint8_t>(value);
      else if (extraSlot)
        draw.extras[extras++] = static_cast<uint8_t>(value);
    }
    // Counts the numbers actually stored, so a mapping with more or fewer Number columns than K
    // refuses every line.
    if (numbers != shape.k)
      return refuse(
          [&] { return QStringLiteral("tiene %1 números y el juego %2").arg(numbers).arg(shape.k); });
    // CheckDraw's reason, when it gives one, is copied only if the line gets listed.
    if (const char* why = CheckDraw(draw, shape)) return refuse([&] { return QString::fromUtf8(why); });
    // A draw counts once in unknownExtras, however many of its extras are unknown.
    parsed.unknownComplementary += shape.complementary && draw.complementary == kUnknownNumber;
    bool extraUnknown = false;
    for (int e = 0; e < shape.extraCount && e < kMaxDrawExtras; ++e)
      extraUnknown |= draw.extras[e] == kUnknownNumber;
    parsed.unknownExtras += extraUnknown;
    parsed.draws.push_back(draw);
    return true;
  });
  return parsed;
}

QString DrawsCsvText(const std::vector<PastDraw>& draws, const DrawShape& shape) {
  // An unknown value becomes an empty field, which ParseDraws reads back as unknown.
  const auto value = [](uint8_t v) { return v == kUnknownNumber ? QString() : QString::number(v); };
  QStringList header{QStringLiteral("Fecha")};
  for (int p = 1; p <= shape.k; ++p) header << QStringLiteral("N%1").arg(p);
  if (shape.complementary) header << QStringLiteral("C");
  // Games with a reintegro title every extra `R`; others number them `E1`, `E2` and so on.
  // RoleOfName maps all of these names to Extra.
  for (int e = 1; e <= shape.extraCount; ++e)
    header << (shape.reintegro ? QStringLiteral("R") : QStringLiteral("E%1").arg(e));
  // Lines end with CRLF; ForEachLine's trimming drops the CR when the text is read back.
  QString out = header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
  for (const PastDraw& d : draws) {
    QStringList fields{DrawDateText(d.date)};
    for (int p = 0; p < shape.k; ++p) fields << QString::number(d.numbers[p]);
    if (shape.complementary) fields << value(d.complementary);
    for (int e = 0; e < shape.extraCount && e < kMaxDrawExtras; ++e) fields << value(d.extras[e]);
    out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
  }
  return out;
}

QString DrawNumbersText(const PastDraw& draw, const DrawShape& shape) {
  QStringList parts;
  for (int p = 0; p < shape.k; ++p)
    parts << QStringLiteral("%1").arg(draw.numbers[p], 2, 10, QLatin1Char('0'));
  QString text = parts.join(kBlank);
  if (shape.complementary)
    text += draw.complementary == kUnknownNumber
                ? QStringLiteral("  C ?")
                : QStringLiteral("  C %1").arg(draw.complementary, 2, 10, QLatin1Char('0'));
  for (int e = 0; e < shape.extraCount && e < kMaxDrawExtras; ++e)
    text += (shape.reintegro ? QStringLiteral("  R ") : QStringLiteral("  E ")) +
            (draw.extras[e] == kUnknownNumber ? QStringLiteral("?") : QString::number(draw.extras[e]));
  return text;
}

QString ExtraName(const GameType& game) {
  switch (game.listIndex) {
    case game::kPrimitiva:
      return QStringLiteral("reintegro");
    case game::k5of50Plus2:
      return QStringLiteral("estrella");
    case game::k5of54Plus1:
      return QStringLiteral("número clave");
    case game::k6of31Plus1:
      return QStringLiteral("número de caballo");
    default:
      return QStringLiteral("número extra");
  }
}

QString ExtraColumnTitle(const GameType& game) {
  QString name = ExtraName(game);
  // Every branch of ExtraName returns a non-empty word, so the first character exists.
  name[0] = name[0].toUpper();
  return name;
}

bool ReadDrawFile(const QString& path, QString& text, QString& error) {
  // 64 MiB.
  constexpr qint64 kMaxBytes = 64LL << 20;
  const QFileInfo info(path);
  QFile file(path);
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
    // The message names the likeliest cause: the file is missing, it is a folder, or else there is
    // no permission.
    error = !info.exists() ? QStringLiteral("No existe el fichero %1.").arg(path)
            : info.isDir() ? QStringLiteral("%1 es una carpeta, no un fichero de sorteos.").arg(path)
                           : QStringLiteral("No se puede leer %1: no hay permiso.").arg(path);
    return false;
  }
  // A file over the limit is refused before any of it is read.
  if (file.size() > kMaxBytes) {
    error = QStringLiteral("%1 es demasiado grande para ser un histórico de sorteos.").arg(path);
    return false;
  }
  // Reading at most one byte past the limit bounds memory even if the file grew after the size
  // check.
  text = DecodeLegacyText(file.read(kMaxBytes + 1));
  return true;
}

}  // namespace brontevaskil
