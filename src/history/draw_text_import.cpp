#include "history/draw_text_import.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "i18n/text_decoding.h"

namespace brontevaskil {
namespace {

constexpr int kSampleLines = 20;
const QChar kBlank = QLatin1Char(' ');

QStringList SampleLines(const QString& text) {
  QStringList sample;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty()) continue;
    sample << line;
    if (sample.size() == kSampleLines) break;
  }
  return sample;
}

bool IsInteger(const QString& field) {
  bool ok = false;
  field.toInt(&ok);
  return ok;
}

// The role a header names, Ignore when the name says nothing we know.
ColumnRole RoleOfName(QString name) {
  name = name.toLower().remove(QLatin1Char('.'));
  static const QRegularExpression date(QStringLiteral("^(fecha|date|d[ií]a)"));
  static const QRegularExpression comp(QStringLiteral("^(c|comp|compl|complementario)$"));
  static const QRegularExpression extra(
      QStringLiteral("^(r|re|reint|reintegro|e\\d?|estrellas?\\d?|star\\d?|clave|caballo|extra\\d?)$"));
  static const QRegularExpression number(QStringLiteral("^(n|bola|n[uú]mero|num)?\\s*\\d+$"));
  if (date.match(name).hasMatch()) return ColumnRole::Date;
  if (comp.match(name).hasMatch()) return ColumnRole::Complementary;
  if (extra.match(name).hasMatch()) return ColumnRole::Extra;
  if (number.match(name).hasMatch()) return ColumnRole::Number;
  return ColumnRole::Ignore;
}

// Roles by position in a data line: the first date, then, after it, K numbers, the
// complementario and the extras in the order the game has them. Figures before the date (a
// draw's serial number, say) are left out.
std::vector<ColumnRole> RolesFromData(const QStringList& fields, const DrawShape& shape) {
  std::vector<ColumnRole> roles(fields.size(), ColumnRole::Ignore);
  int first = 0;
  for (int i = 0; i < fields.size(); ++i)
    if (ParseDrawDate(fields[i]) != 0) {
      roles[i] = ColumnRole::Date;
      first = i + 1;
      break;
    }
  int numbers = 0, extras = 0;
  bool comp = !shape.complementary;
  for (int i = first; i < fields.size(); ++i) {
    if (!IsInteger(fields[i])) continue;
    if (numbers < shape.k) {
      roles[i] = ColumnRole::Number;
      ++numbers;
    } else if (!comp) {
      roles[i] = ColumnRole::Complementary;
      comp = true;
    } else if (extras < shape.extraCount) {
      roles[i] = ColumnRole::Extra;
      ++extras;
    }
  }
  return roles;
}

}  // namespace

QStringList SplitDrawLine(const QString& line, QChar separator) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QStringList fields = separator == kBlank ? line.split(blanks, Qt::SkipEmptyParts) : line.split(separator);
  for (QString& f : fields) {
    f = f.trimmed();
    if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
      f = f.mid(1, f.size() - 2).trimmed();
  }
  return fields;
}

int32_t ParseDrawDate(const QString& text) {
  static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
  static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})$"));
  int y = 0, m = 0, d = 0;
  if (const auto match = dayFirst.match(text); match.hasMatch()) {
    d = match.captured(1).toInt();
    m = match.captured(2).toInt();
    y = match.captured(3).toInt();
  } else if (const auto match2 = yearFirst.match(text); match2.hasMatch()) {
    y = match2.captured(1).toInt();
    m = match2.captured(2).toInt();
    d = match2.captured(3).toInt();
  } else {
    return 0;
  }
  if (!QDate::isValid(y, m, d) || y < 1900) return 0;
  return y * 10000 + m * 100 + d;
}

QString DrawDateText(int32_t date) {
  return QStringLiteral("%1/%2/%3")
      .arg(date % 100, 2, 10, QLatin1Char('0'))
      .arg(date / 100 % 100, 2, 10, QLatin1Char('0'))
      .arg(date / 10000, 4, 10, QLatin1Char('0'));
}

ColumnMapping DetectColumns(const QString& text, const DrawShape& shape, QChar separator) {
  const QStringList sample = SampleLines(text);
  ColumnMapping best;
  best.separator = kBlank;
  if (sample.isEmpty()) return best;
  const int wanted = 1 + shape.k;
  // The separator that gives the data lines one and the same number of fields, enough for
  // a date and K numbers; ';' and tab first, since some files write decimals with ','.
  int bestAgreeing = 0;
  for (QChar sep : {QChar(u';'), QChar(u'\t'), QChar(u','), kBlank}) {
    if (!separator.isNull()) {
      best.separator = separator;
      break;
    }
    const int columns = SplitDrawLine(sample.last(), sep).size();
    if (columns < wanted) continue;
    int agreeing = 0;
    for (const QString& line : sample) agreeing += SplitDrawLine(line, sep).size() == columns;
    if (agreeing > bestAgreeing) {
      bestAgreeing = agreeing;
      best.separator = sep;
    }
  }
  const QStringList first = SplitDrawLine(sample.first(), best.separator);
  const bool firstHasDate =
      std::any_of(first.begin(), first.end(), [](const QString& f) { return ParseDrawDate(f) != 0; });
  best.header = !firstHasDate && !std::all_of(first.begin(), first.end(), IsInteger);
  const QStringList data =
      SplitDrawLine(sample.size() > 1 && best.header ? sample[1] : sample.first(), best.separator);
  best.roles = RolesFromData(data, shape);
  if (best.header) {
    ColumnMapping named = best;
    named.roles.assign(first.size(), ColumnRole::Ignore);
    for (int i = 0; i < first.size(); ++i) named.roles[i] = RoleOfName(first[i]);
    if (CheckMapping(named, shape).isEmpty()) best.roles = named.roles;
  }
  return best;
}

QString CheckMapping(const ColumnMapping& mapping, const DrawShape& shape) {
  const auto count = [&](ColumnRole role) {
    return static_cast<int>(std::count(mapping.roles.begin(), mapping.roles.end(), role));
  };
  if (count(ColumnRole::Date) != 1) return QStringLiteral("Falta la columna de la fecha (una sola).");
  if (count(ColumnRole::Number) != shape.k)
    return QStringLiteral("Hacen falta %1 columnas de números y hay %2.")
        .arg(shape.k)
        .arg(count(ColumnRole::Number));
  if (count(ColumnRole::Complementary) != (shape.complementary ? 1 : 0))
    return shape.complementary ? QStringLiteral("Falta la columna del complementario.")
                               : QStringLiteral("Este juego no tiene complementario.");
  if (count(ColumnRole::Extra) > shape.extraCount)
    return QStringLiteral("Este juego tiene %1 números extra por sorteo.").arg(shape.extraCount);
  return {};
}

ParsedDraws ParseDraws(const QString& text, const DrawShape& shape, const ColumnMapping& mapping) {
  ParsedDraws parsed;
  const QStringList lines = text.split(QLatin1Char('\n'));
  const int columns = static_cast<int>(mapping.roles.size());
  bool headerSkipped = !mapping.header;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty()) continue;
    if (!headerSkipped) {
      headerSkipped = true;
      continue;
    }
    const QStringList fields = SplitDrawLine(line, mapping.separator);
    const auto refuse = [&](const QString& reason) { parsed.refused.push_back({i + 1, reason}); };
    if (fields.size() < columns) {
      refuse(QStringLiteral("faltan columnas (%1 de %2)").arg(fields.size()).arg(columns));
      continue;
    }
    PastDraw draw;
    int numbers = 0, extras = 0;
    QString problem;
    for (int c = 0; c < columns && problem.isEmpty(); ++c) {
      const ColumnRole role = mapping.roles[c];
      if (role == ColumnRole::Ignore) continue;
      if (role == ColumnRole::Date) {
        draw.date = ParseDrawDate(fields[c]);
        if (draw.date == 0) problem = QStringLiteral("fecha no válida \"%1\"").arg(fields[c]);
        continue;
      }
      bool ok = false;
      const int value = fields[c].toInt(&ok);
      if (!ok || value < 0 || value > 255) {
        problem = QStringLiteral("\"%1\" no es un número (columna %2)").arg(fields[c]).arg(c + 1);
      } else if (role == ColumnRole::Number && numbers < kMaxK) {
        draw.numbers[numbers++] = static_cast<uint8_t>(value);
      } else if (role == ColumnRole::Complementary) {
        draw.complementary = static_cast<uint8_t>(value);
      } else if (role == ColumnRole::Extra && extras < kMaxDrawExtras) {
        draw.extras[extras++] = static_cast<uint8_t>(value);
      }
    }
    if (problem.isEmpty() && (numbers != shape.k))
      problem = QStringLiteral("tiene %1 números y el juego %2").arg(numbers).arg(shape.k);
    if (problem.isEmpty() && extras < shape.extraCount && shape.extraFirst > 0)
      problem = QStringLiteral("faltan números extra");
    if (problem.isEmpty())
      if (const char* why = CheckDraw(draw, shape)) problem = QString::fromUtf8(why);
    if (!problem.isEmpty()) {
      refuse(problem);
      continue;
    }
    parsed.draws.push_back(draw);
  }
  return parsed;
}

QString DrawsCsvText(const std::vector<PastDraw>& draws, const DrawShape& shape) {
  QStringList header{QStringLiteral("Fecha")};
  for (int p = 1; p <= shape.k; ++p) header << QStringLiteral("N%1").arg(p);
  if (shape.complementary) header << QStringLiteral("C");
  for (int e = 1; e <= shape.extraCount; ++e)
    header << (shape.reintegro ? QStringLiteral("R") : QStringLiteral("E%1").arg(e));
  QString out = header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
  for (const PastDraw& d : draws) {
    QStringList fields{DrawDateText(d.date)};
    for (int p = 0; p < shape.k; ++p) fields << QString::number(d.numbers[p]);
    if (shape.complementary) fields << QString::number(d.complementary);
    for (int e = 0; e < shape.extraCount && e < kMaxDrawExtras; ++e) fields << QString::number(d.extras[e]);
    out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
  }
  return out;
}

QString DrawNumbersText(const PastDraw& draw, const DrawShape& shape) {
  QStringList parts;
  for (int p = 0; p < shape.k; ++p)
    parts << QStringLiteral("%1").arg(draw.numbers[p], 2, 10, QLatin1Char('0'));
  QString text = parts.join(kBlank);
  if (shape.complementary) text += QStringLiteral("  C %1").arg(draw.complementary, 2, 10, QLatin1Char('0'));
  for (int e = 0; e < shape.extraCount && e < kMaxDrawExtras; ++e)
    text +=
        (shape.reintegro ? QStringLiteral("  R ") : QStringLiteral("  E ")) + QString::number(draw.extras[e]);
  return text;
}

bool ReadDrawFile(const QString& path, QString& text, QString& error) {
  constexpr qint64 kMaxBytes = 64LL << 20;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("No se puede leer %1: %2").arg(path, file.errorString());
    return false;
  }
  if (file.size() > kMaxBytes) {
    error = QStringLiteral("%1 es demasiado grande para ser un histórico de sorteos.").arg(path);
    return false;
  }
  text = DecodeLegacyText(file.readAll());
  return true;
}

}  // namespace brontevaskil
