/*
 * Writes and reads the text form of a library system: a magic line, "key value" header lines,
 * "---", one bet per line, and "fin". The header carries a SHA-256 of the bet lines exactly as
 * BetsText writes them. ParseSystemFile rebuilds that text from the bets it read, compares the
 * two, and refuses the file on any difference. Before the checksum, reading checks each header
 * value's range, the header's consistency, the closing "fin" and the bet count; every refusal
 * carries a Spanish reason for the user. WriteSystemFile goes through QSaveFile, so a failed write
 * leaves any previous file in place.
 */
#include "library/system_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <algorithm>

namespace brontevaskil {

namespace {

const QByteArray kMagic = QByteArrayLiteral("BRONTEVASKIL sistema 1");

QByteArray BetsText(const SystemEntry& e) {
  QByteArray text;
  // The reservation allows about three bytes per number (at most two digits and a separator) plus
  // the newline. It is only an estimate, not a limit.
  text.reserve(static_cast<qsizetype>(e.count) * (3 * e.k + 1));
  for (int32_t b = 0; b < e.count; ++b) {
    const uint8_t* bet = e.bet(b);
    for (int p = 0; p < e.k; ++p) {
      // Numbers are separated by one space and each bet ends in '\n'. The checksum covers exactly
      // this text, so changing the format changes every stored checksum.
      if (p) text += ' ';
      text += QByteArray::number(bet[p]);
    }
    text += '\n';
  }
  return text;
}

QByteArray Optional(const std::optional<int32_t>& value) {
  // "-" marks an unknown value, and the reader turns it back into an unset optional.
  return value ? QByteArray::number(*value) : QByteArrayLiteral("-");
}

// A whole number in lo..hi, or nothing.
std::optional<long long> Number(const QByteArray& text, long long lo, long long hi) {
  bool ok = false;
  // toLongLong fails on empty or non-numeric text, so a key written without a value fails every
  // numeric check.
  const long long n = text.toLongLong(&ok);
  if (!ok || n < lo || n > hi) return std::nullopt;
  return n;
}

SystemFileRead Refused(const QString& why) {
  return {std::nullopt, why};
}

}  // namespace

QString SystemEntryName(int v, int k, int draw, int match) {
  const QString kv = QStringLiteral("k%1-").arg(k);
  // Example: v=20, k=6, draw=6, match=4 gives "k6-v20-n2".
  if (draw == k) return kv + QStringLiteral("v%1-n%2").arg(v).arg(k - match);
  if (draw == 3 && match == 3) return kv + QStringLiteral("triples-v%1").arg(v);
  if (draw == 4 && match == 3) return kv + QStringLiteral("fours-v%1").arg(v);
  return kv + QStringLiteral("v%1-d%2-m%3").arg(v).arg(draw).arg(match);
}

QByteArray SystemBetsChecksum(const SystemEntry& entry) {
  return QCryptographicHash::hash(BetsText(entry), QCryptographicHash::Sha256).toHex();
}

QByteArray SystemFileText(const SystemEntry& e) {
  QByteArray text = kMagic + '\n';
  text += "numeros " + QByteArray::number(e.v) + '\n';
  text += "k " + QByteArray::number(e.k) + '\n';
  text += "sorteo " + QByteArray::number(e.draw) + '\n';
  text += "aciertos " + QByteArray::number(e.match) + '\n';
  text += "apuestas " + QByteArray::number(e.count) + '\n';
  text += "publicado " + Optional(e.published) + '\n';
  text += "cota " + Optional(e.lowerBound) + '\n';
  // simplified() collapses line breaks and runs of blanks, so the command stays on a single header
  // line.
  text += "orden " + e.command.simplified().toUtf8() + '\n';
  text += "semilla " + QByteArray::number(static_cast<qulonglong>(e.seed)) + '\n';
  const QByteArray bets = BetsText(e);
  // The checksum is taken over the same bytes that are written after "---".
  text += "sha256 " + QCryptographicHash::hash(bets, QCryptographicHash::Sha256).toHex() + '\n';
  text += "---\n";
  text += bets;
  text += "fin\n";
  return text;
}

SystemFileRead ParseSystemFile(const QByteArray& text, const QString& name) {
  if (text.size() > kLibraryMaxFileBytes) return Refused(QStringLiteral("el fichero es demasiado grande"));
  const QList<QByteArray> lines = text.split('\n');
  // Only the first line is checked. It is trimmed so that a line ending in "\r" still matches.
  if (lines.isEmpty() || lines[0].trimmed() != kMagic)
    return Refused(QStringLiteral("no es un sistema de la biblioteca"));
  SystemEntry e;
  e.name = name;
  QByteArray checksum;
  qsizetype at = 1;
  // These flags record that the draw, match and count keys were read. numeros and k are checked by
  // their nonzero value instead.
  bool counted = false, drawn = false, matched = false;
  for (; at < lines.size(); ++at) {
    const QByteArray line = lines[at].trimmed();
    if (line == "---") break;
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = space < 0 ? line : line.left(space);
    const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
    // The lambdas capture `value` by reference, so they always see the current line. A repeated
    // key overwrites the earlier one.
    auto number = [&](long long lo, long long hi) { return Number(value, lo, hi); };
    auto optional = [&](std::optional<int32_t>& into) {
      if (value == "-") return true;
      const auto n = number(1, kLibraryMaxBets);
      if (n) into = static_cast<int32_t>(*n);
      return n.has_value();
    };
    bool ok = true;
    if (key == "numeros") {
      const auto n = number(1, kLibraryMaxNumbers);
      ok = n.has_value();
      if (ok) e.v = static_cast<int>(*n);
    } else if (key == "k") {
      const auto n = number(1, kLibraryMaxK);
      ok = n.has_value();
      if (ok) e.k = static_cast<int>(*n);
    } else if (key == "sorteo") {
      const auto n = number(1, kLibraryMaxK);
      ok = drawn = n.has_value();
      if (ok) e.draw = static_cast<int>(*n);
    } else if (key == "aciertos") {
      const auto n = number(1, kLibraryMaxK);
      ok = matched = n.has_value();
      if (ok) e.match = static_cast<int>(*n);
    } else if (key == "apuestas") {
      const auto n = number(1, kLibraryMaxBets);
      ok = counted = n.has_value();
      if (ok) e.count = static_cast<int32_t>(*n);
    } else if (key == "publicado") {
      ok = optional(e.published);
    } else if (key == "cota") {
      ok = optional(e.lowerBound);
    } else if (key == "orden") {
      ok = value.size() <= 1000;
      if (ok) e.command = QString::fromUtf8(value);
    } else if (key == "semilla") {
      const auto n = number(0, 1000000000000LL);
      ok = n.has_value();
      if (ok) e.seed = static_cast<uint64_t>(*n);
    } else if (key == "sha256") {
      // Any 64-character value is accepted here; its content is judged only by the comparison at
      // the end. Lowering the case lets an upper-case hex digest match what toHex produces.
      ok = value.size() == 64;
      checksum = value.toLower();
    }  // other keys are left for later versions
    // at+1 is the line's number counting from 1.
    if (!ok) return Refused(QStringLiteral("valor no válido en la línea %1").arg(at + 1));
  }
  // Running out of lines without reaching "---" means the bet section never started.
  if (at >= lines.size()) return Refused(QStringLiteral("falta la línea ---: el fichero está cortado"));
  if (e.v == 0 || e.k == 0 || !drawn || !matched || !counted || checksum.isEmpty())
    return Refused(QStringLiteral("faltan datos en la cabecera"));
  // Example: k=6, draw=6, match=7 is refused, because match exceeds min(6, 6).
  if (e.k > e.v || e.draw > e.v || e.match > std::min(e.k, e.draw))
    return Refused(QStringLiteral("la cabecera no describe un sistema posible"));

  // a file cut anywhere loses its last line, "fin": say so before reading the bets
  qsizetype last = lines.size() - 1;
  while (last > at && lines[last].trimmed().isEmpty()) --last;
  // Blank trailing lines are skipped, so a file ending in "fin\n" passes even though the split
  // leaves an empty last element.
  if (last <= at || lines[last].trimmed() != "fin")
    return Refused(QStringLiteral("falta la línea fin: el fichero está cortado"));
  e.bets.reserve(static_cast<size_t>(e.count) * e.k);
  int32_t read = 0;
  bool ended = false;
  for (++at; at < lines.size(); ++at) {
    const QByteArray line = lines[at].trimmed();
    if (line == "fin") {
      ended = true;
      break;
    }
    // This is checked before parsing, so one bet line too many is refused without reading it.
    if (read == e.count)
      return Refused(QStringLiteral("hay más apuestas que las %1 anunciadas").arg(e.count));
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != e.k)
      return Refused(QStringLiteral("la apuesta de la línea %1 no tiene %2 números").arg(at + 1).arg(e.k));
    int previous = 0;
    for (const QByteArray& field : fields) {
      // The lower bound previous+1 makes the numbers strictly ascending and at least 1. "3 3" and
      // "5 2" are refused.
      const auto n = Number(field, previous + 1, e.v);
      if (!n) return Refused(QStringLiteral("número no válido en la línea %1").arg(at + 1));
      previous = static_cast<int>(*n);
      e.bets.push_back(static_cast<uint8_t>(previous));
    }
    ++read;
  }
  if (!ended) return Refused(QStringLiteral("falta la línea fin: el fichero está cortado"));
  // Fewer bets than announced means the file is truncated.
  if (read != e.count)
    return Refused(
        QStringLiteral("tiene %1 apuestas y anuncia %2: el fichero está cortado").arg(read).arg(e.count));
  // The bets read are written back to text and hashed, so the check covers the numbers as parsed
  // rather than the raw bytes on disk.
  if (SystemBetsChecksum(e) != checksum)
    return Refused(QStringLiteral("la suma de comprobación no coincide: el fichero se ha alterado"));
  return {std::move(e), {}};
}

SystemFileRead ReadSystemFile(const QString& path) {
  const QString name = QFileInfo(path).completeBaseName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Refused(QStringLiteral("no se puede leer el fichero"));
  if (file.size() > kLibraryMaxFileBytes) return Refused(QStringLiteral("el fichero es demasiado grande"));
  // At most one byte beyond the limit is read. A file that grows after the size check is then
  // still refused by ParseSystemFile's size test.
  return ParseSystemFile(file.read(kLibraryMaxFileBytes + 1), name);
}

bool WriteSystemFile(const QString& path, const SystemEntry& entry, QString* error) {
  QSaveFile file(path);
  // commit() replaces the file only after the open and the write have succeeded. On any failure,
  // errorString() describes what went wrong.
  if (!file.open(QIODevice::WriteOnly) || file.write(SystemFileText(entry)) < 0 || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace brontevaskil
