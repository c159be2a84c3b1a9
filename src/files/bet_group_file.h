// Bet-group files of GRUPOSDEAPUESTAS: the plain-text list ("010203040506" per line) and
// the XML group file. The window asks for the path with its file dialogs, using the texts
// below, and hands it over; an empty path (cancelled dialog) changes nothing.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <optional>

#include "files/xml_guard.h"
#include "filters/filter_settings.h"
#include "model/message.h"

namespace brontevaskil {

// Dialog texts (filter text as pairs of description and pattern, each followed by "|").
inline constexpr const char* kBetGroupTextFilter =
    "Ficheros de Apuestas (*.TXT)|*.TXT|Ficheros de Apuestas (*.ASC)|*.ASC|Todos los archivos (*.*)|*.*|";
inline constexpr const char* kBetGroupTextTitle = "Cargar Apuestas - Formato: 010203040506";
inline constexpr const char* kBetGroupXmlFilter =
    "Ficheros de Grupos (*.XML)|*.XML|Todos los archivos (*.*)|*.*|";
inline constexpr const char* kOpenBetGroupTitle = "Abrir Grupo en XML";
inline constexpr const char* kReplaceLoadedGroupQuestion =
    "EL GRUPO YA TIENE DATOS CARGADOS Y ESTOS SE PERDERAN, ¿ DESEA CARGAR EL FICHERO XML CON DATOS DE TODAS "
    "FORMAS ?";
// "Grupo" + number + ".xml" and "Guardar Grupo " + number + " en formato XML".
QString SaveBetGroupDefaultName(int groupNumber);
QString SaveBetGroupTitle(int groupNumber);

// True when the group holds bets; otherwise the window shows NoBetGroupLoaded() before
// asking for a file to save to.
bool BetGroupHasBets(const FilterSettings& settings, int groupNumber);
Message NoBetGroupLoaded();  // "No hay ningún fichero cargado", warning icon

// What the window shows after a load or open: its file text and tooltip, and the message box.
struct BetGroupFileResult {
  bool changed = false;  // the group was loaded or reset
  QString fileText;      // the file name without folders (empty after a failure)
  QString toolTip;       // the full path (empty after a failure or an XML open)
  std::optional<Message> message;
};

// Loads up to 12000 bets from a text file into group `groupNumber` (1..5): the bet count
// becomes the lines read, every hit range 0..6, matches 0..count, the name the file name,
// and the filter is switched on. A line may also hold the six numbers separated by blanks, as
// the program's own bet files do. A line whose first twelve characters do not hold six
// numbers fails the whole load: the group loses its name and bets.
// Lines are read only as far as their six numbers go, so memory never follows them.
BetGroupFileResult LoadBetGroupText(FilterSettings& settings, int groupNumber, const QString& path);
// The same from an open device (`in` null: the file could not be opened); `path` gives the
// names shown.
BetGroupFileResult LoadBetGroupLines(FilterSettings& settings, int groupNumber, QIODevice* in,
                                     const QString& path);

// A group file holds at most 12000 bets of a few dozen bytes each (under 1 MB at its
// fullest); anything larger is refused before it is parsed, as is a document shaped unlike
// any group file (a DTD, more elements than 12000 bets need, values longer than a path).
inline constexpr qint64 kLargestBetGroupFile = qint64{4} << 20;
inline constexpr XmlLimits kBetGroupFileLimits{
    .elements = kMaxGroupBets + 1000, .attributes = 32, .valueLength = 16 * 1024};

// Reads an XML group file into group `groupNumber` (1..5), replacing what it held, and
// switches the filter on. A file that does not parse, holds no group or holds bad data
// leaves the group reset with an error message.
BetGroupFileResult OpenBetGroupFile(FilterSettings& settings, int groupNumber, const QString& path);
// The same from the bytes of a file.
BetGroupFileResult ReadBetGroupDocument(FilterSettings& settings, int groupNumber, const QByteArray& content);

// The path a group is saved to: a file name whose last six characters hold a "." loses
// everything from its last "."; then ".xml" is added. Folder names are never touched.
QString BetGroupSavePath(const QString& chosen);

// Writes group `groupNumber` to BetGroupSavePath(chosen) (an empty `chosen` does nothing).
// Returns the message to show, if any. The old file stays whole when writing fails.
// The document SaveBetGroupFile() writes (empty for a group number outside 1..5).
QByteArray BuildBetGroupDocument(const FilterSettings& settings, int groupNumber,
                                 const QDateTime& now = QDateTime::currentDateTime());

std::optional<Message> SaveBetGroupFile(const FilterSettings& settings, int groupNumber,
                                        const QString& chosen,
                                        const QDateTime& now = QDateTime::currentDateTime());

}  // namespace brontevaskil
