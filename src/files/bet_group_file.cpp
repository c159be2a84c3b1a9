/*
 * Loads and saves the bet groups of the GRUPOSDEAPUESTAS filter, in two forms. A text list is read
 * through GroupLineReader, which hands out only the first seventeen characters of each line.
 * GroupLineNumbers then turns the packed or the blank-separated form into the twelve characters
 * that ParseGroupBet takes. An XML file is size-checked, shape-checked by XmlShapeFault, parsed
 * with QDomDocument and walked down XML/BASE/Filtros to the first usable grupo, which ReadGroup
 * copies into the group. Saving builds that same tree in BuildBetGroupDocument and writes it
 * through QSaveFile, and a load or open that fails leaves the group emptied or reset.
 */
#include "files/bet_group_file.h"
#include "files/file_error_text.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cstring>

#include "files/base_file_values.h"
#include "files/xml_guard.h"
#include "filters/bet_group.h"

namespace brontevaskil {

namespace {

// Maps the 1-based group number to its slot, or null for anything outside 1..kBetGroupCount, which
// each caller takes as "do nothing".
BetGroup* GroupAt(FilterSettings& settings, int groupNumber) {
  if (groupNumber < 1 || groupNumber > kBetGroupCount) return nullptr;
  return &settings.gruposDeApuestas[groupNumber - 1];
}

Message OpenError(const QString& description) {
  return Message::fixed(MessageIcon::Error,
                        ("ERROR AL ABRIR EL GRUPO EN XML (" + Shortened(description) + ")").toStdString());
}

// The head of each line of a group text file (enough for six numbers in either form below), read in blocks so
// that memory never follows the length of a line. A line's head is handed out as soon as it is complete, so a
// bad line is refused before the rest of it is read; the rest is skipped only when the next line is asked
// for. A group line holds six two-digit numbers in its first twelve characters
// ("010203040506"). A line in the form of the program's own bet files ("01 02 03 04 05 06",
// what it exports and auto-saves) is read as the same six numbers, so those files load too.
std::string GroupLineNumbers(const std::string& head) {
  // The blank-separated form takes exactly seventeen characters: digits at every offset except 2,
  // 5, 8, 11 and 14, where a blank must stand (i % 3 == 2).
  constexpr size_t kSeparated = 17;
  bool separated = head.size() >= kSeparated;
  for (size_t i = 0; separated && i < kSeparated; ++i)
    separated = i % 3 == 2 ? head[i] == ' ' : head[i] >= '0' && head[i] <= '9';
  // A head not in that exact shape goes on as its first twelve characters (fewer for a short
  // line), so ParseGroupBet alone decides whether it holds six numbers.
  if (!separated) return head.substr(0, 12);
  std::string compact;
  // Example: "01 02 03 04 05 06" takes the pairs at offsets 0, 3, 6, 9, 12 and 15 and becomes
  // "010203040506".
  for (size_t i = 0; i < kSeparated; i += 3) compact += head.substr(i, 2);
  return compact;
}

// restPending_ marks a line that was cut at its head and whose rest must still be skipped; skipLF_
// marks a CR just taken, so a LF that follows it, even in the next block, closes the same line.
class GroupLineReader {
 public:
  explicit GroupLineReader(QIODevice& in) : in_(in) {}

  // The next line's first seventeen characters (fewer when the line is shorter); false at the
  // end of the file or on a read error (see failed()).
  bool next(std::string& head) {
    head.clear();
    if (restPending_ && !skipRest()) return false;
    bool any = false;  // a line that holds only its end still counts
    for (;;) {
      // At the end of the file, a last line with no line end is still returned, but an empty tail
      // after the final line end is not.
      if (at_ == size_ && !fill()) return any;
      const char c = buffer_[at_++];
      // A CR ended the previous line, so a LF right after it belongs to that same end: "a\r\nb"
      // gives two lines, not three.
      if (skipLF_) {
        skipLF_ = false;
        if (c == '\n') continue;
      }
      // CR alone, LF alone and CR LF each end a line; an empty line returns true with an empty
      // head, which ParseGroupBet then refuses.
      if (c == '\r' || c == '\n') {
        skipLF_ = c == '\r';
        return true;
      }
      any = true;
      head.push_back(c);
      // Seventeen characters make a complete head, which is returned at once; the rest of the line
      // is left unread until the next call.
      if (head.size() == kHeadLength) {
        restPending_ = true;
        return true;
      }
    }
  }
  bool failed() const { return failed_; }

 private:
  static constexpr size_t kHeadLength = 17;

  // Skips to the end of the current line; false when the file ends first.
  bool skipRest() {
    // The flag is cleared first, so a file that ends inside the skipped rest is not skipped again.
    restPending_ = false;
    for (;;) {
      if (at_ == size_ && !fill()) return false;
      const char* begin = buffer_ + at_;
      const char* end = buffer_ + size_;
      const char* lf = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
      // The CR is searched only before the first LF, so whichever line end comes first in the
      // block is the one taken.
      const char* cr =
          static_cast<const char*>(std::memchr(begin, '\r', static_cast<size_t>((lf ? lf : end) - begin)));
      const char* stop = cr ? cr : lf;
      // No line end in this block means the whole block belongs to the rest; the next block is
      // read.
      if (stop == nullptr) {
        at_ = size_;
        continue;
      }
      at_ = static_cast<size_t>(stop - buffer_) + 1;
      // A CR here may be followed by its LF at the start of the next block; next() drops that LF
      // through skipLF_.
      skipLF_ = *stop == '\r';
      return true;
    }
  }

  // A read error ends reading just as the end of the file does, and only failed_ tells the two
  // apart, so callers check failed() after the loop.
  bool fill() {
    const qint64 got = in_.read(buffer_, sizeof buffer_);
    if (got < 0) failed_ = true;
    size_ = got > 0 ? static_cast<size_t>(got) : 0;
    at_ = 0;
    return size_ > 0;
  }

  QIODevice& in_;
  char buffer_[64 * 1024];
  size_t size_ = 0;
  size_t at_ = 0;
  bool skipLF_ = false;
  bool restPending_ = false;
  bool failed_ = false;
};

// The first child element of `parent` whose name is `name`, compared in upper case.
QDomElement ChildNamed(const QDomNode& parent, const QString& name) {
  for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    if (e.tagName().toUpper() == name.toUpper()) return e;
  return {};
}

// Reads the trimmed valor attribute; when it is not a number, `value` is left untouched.
bool ReadInt(const QDomElement& e, int32_t& value) {
  bool ok = false;
  const int v = e.attribute(QStringLiteral("valor")).trimmed().toInt(&ok);
  if (ok) value = v;
  return ok;
}

// "min-max" with both parts within 0..6; anything else gives 0..6.
void ReadHitRange(const QString& text, GroupBet& bet) {
  bet.minimumHits = 0;
  bet.maximumHits = 6;
  const QStringList parts = text.split(QLatin1Char('-'));
  if (parts.size() != 2) return;
  bool okLow = false;
  bool okHigh = false;
  const int low = parts[0].trimmed().toInt(&okLow);
  const int high = parts[1].trimmed().toInt(&okHigh);
  // Each bound is checked only against 0..6: "2-5" gives 2..5, while "7-3" or "3" gives 0..6.
  if (!okLow || !okHigh || low < 0 || low > 6 || high < 0 || high > 6) return;
  bet.minimumHits = static_cast<uint8_t>(low);
  bet.maximumHits = static_cast<uint8_t>(high);
}

// Fills `group` from the `grupo` element; returns an error description, empty when all went well.
QString ReadGroup(const QDomElement& grupo, BetGroup& group) {
  // count stays 0 when no count element is present, so such a group takes no bets and ReadGroup
  // succeeds with an empty group.
  int32_t count = 0;
  for (QDomElement e = grupo.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    const QString name = e.tagName().toUpper();
    if (name == QStringLiteral("NOMBREFICHEROGRUPOSDEAPUESTAS")) {
      const QString text = e.attribute(QStringLiteral("valor"));
      if (text.size() > base_file_detail::kLongestPath)
        return QStringLiteral("nombre de fichero demasiado largo");
      group.nombreFicheroGRUPOSdeAPUESTAS = text.toStdString();
    } else if (name == QStringLiteral("NUMEROCOLUMNASTOTALESGRUPOSDEAPUESTAS")) {
      if (!ReadInt(e, count)) return QStringLiteral("número de apuestas no válido");
      // A count above kMaxGroupBets is cut down to it rather than refused, and a negative count
      // becomes 0.
      count = std::clamp<int32_t>(count, 0, kMaxGroupBets);
    } else if (name == QStringLiteral("ACIERTOSMINIMOGRUPOSDEAPUESTAS")) {
      if (!ReadInt(e, group.aciertosMinimoGRUPOSdeAPUESTAS))
        return QStringLiteral("aciertos mínimos no válidos");
    } else if (name == QStringLiteral("ACIERTOSMAXIMOGRUPOSDEAPUESTAS")) {
      if (!ReadInt(e, group.aciertosMaximoGRUPOSdeAPUESTAS))
        return QStringLiteral("aciertos máximos no válidos");
    }
  }
  // Bets are read once the count is known, wherever the elements stand; slots the file
  // does not fill would hold an earlier group's numbers, so each one must be given.
  std::vector<uint8_t> given(static_cast<size_t>(count) + 1, 0);
  int32_t givenCount = 0;
  const QDomElement apuestas = ChildNamed(grupo, QStringLiteral("apuestas"));
  for (QDomElement a = apuestas.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
    if (a.tagName().toUpper() != QStringLiteral("APUESTA")) continue;
    bool ok = false;
    const int n = a.attribute(QStringLiteral("n")).trimmed().toInt(&ok);
    if (!ok || n < 1 || n > count) continue;  // a bet outside the group is skipped
    GroupBet& bet = group.bets[n - 1];
    const std::string valor = a.attribute(QStringLiteral("valor")).toUpper().toStdString();
    if (!ParseGroupBet(valor, bet.numbers)) return QStringLiteral("apuesta %1 no válida").arg(n);
    ReadHitRange(a.attribute(QStringLiteral("aciertos")), bet);
    // A bet number given twice is counted once, and its later element replaces the numbers and
    // hits of the earlier one.
    if (!given[n]) ++givenCount;
    given[n] = 1;
  }
  // Example: a count of 3 with only n=1 and n=3 present gives "faltan apuestas: hay 2 de 3".
  if (givenCount < count) return QStringLiteral("faltan apuestas: hay %1 de %2").arg(givenCount).arg(count);
  // betCount is set only once every slot has been filled, so a failed read never counts stale
  // bets.
  group.betCount = count;
  return {};
}

}  // namespace

QString SaveBetGroupDefaultName(int groupNumber) {
  return QStringLiteral("Grupo%1.xml").arg(groupNumber);
}
QString SaveBetGroupTitle(int groupNumber) {
  return QStringLiteral("Guardar Grupo %1 en formato XML").arg(groupNumber);
}

bool BetGroupHasBets(const FilterSettings& settings, int groupNumber) {
  return groupNumber >= 1 && groupNumber <= kBetGroupCount &&
         settings.gruposDeApuestas[groupNumber - 1].betCount > 0;
}

Message NoBetGroupLoaded() {
  return Message::fixed(MessageIcon::Warning, "No hay ningún fichero cargado");
}

BetGroupFileResult LoadBetGroupText(FilterSettings& settings, int groupNumber, const QString& path) {
  if (GroupAt(settings, groupNumber) == nullptr || path.isEmpty()) return {};
  QFile file(path);
  // A file that will not open is passed on as null and reported as a load error; the file is
  // closed when `file` leaves scope, after reading.
  return LoadBetGroupLines(settings, groupNumber, file.open(QIODevice::ReadOnly) ? &file : nullptr, path);
}

BetGroupFileResult LoadBetGroupLines(FilterSettings& settings, int groupNumber, QIODevice* in,
                                     const QString& path) {
  BetGroupFileResult result;
  BetGroup* group = GroupAt(settings, groupNumber);
  if (group == nullptr) return result;
  // changed is set before anything is read, so a failed load still tells the window to refresh the
  // group.
  result.changed = true;
  bool ok = in != nullptr;
  int32_t count = 0;
  if (ok) {
    // Only the six numbers at the head of a line count, digits or blanks; a UTF-8
    // byte-order mark in front of the first line is not part of it.
    if (in->peek(3) == QByteArrayLiteral("\xEF\xBB\xBF")) in->skip(3);
    GroupLineReader reader(*in);
    std::string head;
    // Reading stops quietly at kMaxGroupBets bets; any later lines are neither read nor reported,
    // except through the maximum named in the message.
    while (count < kMaxGroupBets && reader.next(head)) {
      // Numbers go straight into the group's slots, so a failure midway has already overwritten
      // earlier slots, which is why betCount is zeroed below.
      if (!ParseGroupBet(GroupLineNumbers(head), group->bets[count].numbers)) {
        ok = false;
        break;
      }
      ++count;
    }
    // A read error fails the load even after good lines.
    ok = ok && !reader.failed();
  }
  if (!ok) {
    group->betCount = 0;
    group->nombreFicheroGRUPOSdeAPUESTAS.clear();
    result.message = Message::fixed(MessageIcon::Error, "Error al cargar algunas Apuestas.");
    return result;
  }
  const QFileInfo info(path);
  group->betCount = count;
  // Every slot gets the full hit range 0..6, not only the count just read.
  for (GroupBet& bet : group->bets) {
    bet.minimumHits = 0;
    bet.maximumHits = 6;
  }
  group->aciertosMinimoGRUPOSdeAPUESTAS = 0;
  // Example: a file of 250 good lines gives matches 0..250.
  group->aciertosMaximoGRUPOSdeAPUESTAS = count;
  group->nombreFicheroGRUPOSdeAPUESTAS = info.fileName().toStdString();
  SetEnabled(settings, FilterId::GRUPOSDEAPUESTAS, true);
  result.fileText = info.fileName();
  result.toolTip = path;
  result.message =
      Message::fixed(MessageIcon::Warning, "Se han cargado " + std::to_string(count) + " Apuestas (máximo " +
                                               std::to_string(kMaxGroupBets) + ")");
  return result;
}

BetGroupFileResult OpenBetGroupFile(FilterSettings& settings, int groupNumber, const QString& path) {
  BetGroupFileResult result;
  BetGroup* group = GroupAt(settings, groupNumber);
  if (group == nullptr || path.isEmpty()) return result;
  result.changed = true;
  // The group is reset before the file is even opened, so every failure below leaves it empty.
  ResetBetGroup(*group);

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.message = OpenError(FileErrorText(file));
    return result;
  }
  // Reading one byte past the limit lets a file of exactly the limit pass while a larger one is
  // caught without reading all of it.
  const QByteArray content = file.read(kLargestBetGroupFile + 1);
  if (file.error() != QFileDevice::NoError) {
    result.message = OpenError(FileErrorText(file));
    return result;
  }
  if (content.size() > kLargestBetGroupFile) {
    result.message =
        OpenError(QStringLiteral("el fichero ocupa más de %1 MB").arg(kLargestBetGroupFile >> 20));
    return result;
  }
  return ReadBetGroupDocument(settings, groupNumber, content);
}

BetGroupFileResult ReadBetGroupDocument(FilterSettings& settings, int groupNumber,
                                        const QByteArray& content) {
  BetGroupFileResult result;
  BetGroup* group = GroupAt(settings, groupNumber);
  if (group == nullptr) return result;
  result.changed = true;
  ResetBetGroup(*group);
  QDomDocument document;
  QString parseError;
  int errorLine = 0;
  // The shape check runs before setContent, so a document with a DTD or too many elements never
  // reaches the DOM parser.
  if (const QString fault = XmlShapeFault(content, kBetGroupFileLimits); !fault.isEmpty()) {
    result.message = OpenError(fault);
    return result;
  }
  if (!document.setContent(content, &parseError, &errorLine)) {
    result.message = OpenError(QStringLiteral("%1, línea %2").arg(parseError).arg(errorLine));
    return result;
  }
  // XML / BASE / Filtros / the first Filtro "GRUPOSDEAPUESTAS" that starts with a grupo
  QDomElement grupo;
  const QDomElement filtros =
      ChildNamed(ChildNamed(ChildNamed(document, QStringLiteral("XML")), QStringLiteral("BASE")),
                 QStringLiteral("Filtros"));
  // The search stops at the first matching Filtro whose first child is a grupo; a matching Filtro
  // that starts with anything else is passed over.
  for (QDomElement f = filtros.firstChildElement(); !f.isNull() && grupo.isNull();
       f = f.nextSiblingElement()) {
    if (f.tagName().toUpper() != QStringLiteral("FILTRO")) continue;
    if (f.attribute(QStringLiteral("nombre")).toUpper() != QStringLiteral("GRUPOSDEAPUESTAS")) continue;
    const QDomElement first = f.firstChildElement();
    if (!first.isNull() && first.tagName().toUpper() == QStringLiteral("GRUPO")) grupo = first;
  }
  const QString error =
      grupo.isNull() ? QStringLiteral("no contiene ningún grupo de apuestas") : ReadGroup(grupo, *group);
  if (!error.isEmpty()) {
    // Reset again, because ReadGroup may have filled names and counts before it failed.
    ResetBetGroup(*group);
    result.message = OpenError(error);
    return result;
  }
  // The file text is the name stored inside the document, not the name of the opened file; the
  // toolTip stays empty.
  result.fileText = QString::fromStdString(group->nombreFicheroGRUPOSdeAPUESTAS);
  SetEnabled(settings, FilterId::GRUPOSDEAPUESTAS, true);
  return result;
}

QString BetGroupSavePath(const QString& chosen) {
  // Only the file name is looked at: a "." in a folder name never cuts the path.
  const int slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
  const QString folder = chosen.left(slash + 1);
  QString name = chosen.mid(slash + 1);
  // Example: "Grupo1.xml" ends in "o1.xml", holds a dot and becomes "Grupo1.xml" again, while
  // "notes.backup" ends in "backup" and becomes "notes.backup.xml".
  if (name.right(6).contains(QLatin1Char('.'))) name = name.left(name.lastIndexOf(QLatin1Char('.')));
  return folder + name + QStringLiteral(".xml");
}

QByteArray BuildBetGroupDocument(const FilterSettings& settings, int groupNumber, const QDateTime& now) {
  if (groupNumber < 1 || groupNumber > kBetGroupCount) return {};
  const BetGroup& group = settings.gruposDeApuestas[groupNumber - 1];

  QDomDocument doc;
  QDomElement root = doc.createElement(QStringLiteral("XML"));
  doc.appendChild(root);
  QDomElement base = doc.createElement(QStringLiteral("BASE"));
  root.appendChild(base);
  QDomElement generated = doc.createElement(QStringLiteral("DatosGeneracionFicheroXML"));
  // Date and time are written in the system locale, so their text depends on the machine's
  // settings.
  generated.setAttribute(QStringLiteral("fecha"),
                         QLocale::system().toString(now.date(), QLocale::ShortFormat));
  generated.setAttribute(QStringLiteral("hora"), QLocale::system().toString(now.time(), QLocale::LongFormat));
  base.appendChild(generated);
  QDomElement program = doc.createElement(QStringLiteral("Programa"));
  program.setAttribute(QStringLiteral("nombre"), QStringLiteral("BRONTEVASKIL"));
  program.setAttribute(QStringLiteral("version"), QStringLiteral("7.0Z Mini"));
  base.appendChild(program);
  QDomElement filtros = doc.createElement(QStringLiteral("Filtros"));
  base.appendChild(filtros);
  QDomElement filtro = doc.createElement(QStringLiteral("Filtro"));
  filtro.setAttribute(QStringLiteral("nombre"), QStringLiteral("GRUPOSDEAPUESTAS"));
  filtro.setAttribute(QStringLiteral("activado"),
                      IsEnabled(settings, FilterId::GRUPOSDEAPUESTAS) ? "1" : "0");
  filtros.appendChild(filtro);

  const QString name = QString::fromStdString(group.nombreFicheroGRUPOSdeAPUESTAS);
  // A group without a name is written as a Filtro with no grupo, which ReadBetGroupDocument
  // refuses as holding no group.
  if (!name.trimmed().isEmpty()) {
    QDomElement grupo = doc.createElement(QStringLiteral("grupo"));
    grupo.setAttribute(QStringLiteral("numero"), groupNumber);
    filtro.appendChild(grupo);
    auto value = [&](const char* element, const QString& v) {
      QDomElement e = doc.createElement(QLatin1String(element));
      e.setAttribute(QStringLiteral("valor"), v);
      grupo.appendChild(e);
    };
    // The count is capped at the size of the bets array, so a larger betCount never reads past it.
    const int32_t count = std::min<int32_t>(group.betCount, static_cast<int32_t>(group.bets.size()));
    value("nombreFicheroGRUPOSdeAPUESTAS", name);
    value("numeroColumnasTotalesGRUPOSdeAPUESTAS", QString::number(count));
    value("aciertosMinimoGRUPOSdeAPUESTAS", QString::number(group.aciertosMinimoGRUPOSdeAPUESTAS));
    value("aciertosMaximoGRUPOSdeAPUESTAS", QString::number(group.aciertosMaximoGRUPOSdeAPUESTAS));
    QDomElement apuestas = doc.createElement(QStringLiteral("apuestas"));
    grupo.appendChild(apuestas);
    for (int32_t i = 1; i <= count; ++i) {
      const GroupBet& bet = group.bets[i - 1];
      QString numbers;
      // Each number is zero-padded to two digits: 1, 2, 3, 4, 5, 6 gives "010203040506", the
      // packed form ParseGroupBet reads back.
      for (uint8_t n : bet.numbers) numbers += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
      QDomElement a = doc.createElement(QStringLiteral("apuesta"));
      a.setAttribute(QStringLiteral("n"), i);
      a.setAttribute(QStringLiteral("valor"), numbers);
      a.setAttribute(QStringLiteral("aciertos"),
                     QStringLiteral("%1-%2").arg(bet.minimumHits).arg(bet.maximumHits));
      apuestas.appendChild(a);
    }
  }

  return doc.toByteArray(2);
}

std::optional<Message> SaveBetGroupFile(const FilterSettings& settings, int groupNumber,
                                        const QString& chosen, const QDateTime& now) {
  // The missing-bets warning comes before the empty-path check, so it is shown whatever path was
  // chosen.
  if (!BetGroupHasBets(settings, groupNumber)) return NoBetGroupLoaded();
  if (chosen.isEmpty()) return std::nullopt;
  const QByteArray bytes = BuildBetGroupDocument(settings, groupNumber, now);
  auto saveError = [](const QString& description) {
    return Message::fixed(MessageIcon::Error,
                          ("ERROR AL GUARDAR EL GRUPO EN XML (" + description + ")").toStdString());
  };
  // QSaveFile writes aside and replaces the target only on commit, so a failure at any step keeps
  // the old file whole.
  QSaveFile file(BetGroupSavePath(chosen));
  if (!file.open(QIODevice::WriteOnly)) return saveError(FileErrorText(file));
  if (file.write(bytes) != bytes.size()) {
    // The reason is read before cancelWriting, which drops the partial file.
    const QString reason = FileErrorText(file);
    file.cancelWriting();
    return saveError(reason);
  }
  if (!file.commit()) return saveError(FileErrorText(file));
  return std::nullopt;
}

}  // namespace brontevaskil
