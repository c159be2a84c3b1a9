// Reads the custom game types from "BRONTEVASKIL_TIPOJUEGO.xml" beside the program.
//
// Layout: root, then any element, then TIPOJUEGO, then one BASE_TIPO element per entry with
// the attributes DESCRIPCION, V, K and ESTRELLASVISIBLES. Element names are compared in
// upper case, attribute names exactly. Each entry is corrected (V outside 2..90 becomes 90,
// K outside 2..12 becomes 6, ESTRELLASVISIBLES outside 0..19 becomes 0, the description keeps
// its first 22 characters); at most 99 entries are read. A missing attribute, a value that
// is not a number, or a file that cannot be parsed discards the whole custom table: the game
// list then offers the built-in types only, without a message.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "files/xml_guard.h"
#include "model/game_type.h"

namespace brontevaskil {

inline const QString kCatalogueFileName = QStringLiteral("BRONTEVASKIL_TIPOJUEGO.xml");

enum class CatalogueStatus {
  Missing,    // no file: no custom types, no message
  Loaded,     // the whole file was read
  Discarded,  // unreadable, malformed or refused: no custom types
};

struct CatalogueReadResult {
  CatalogueStatus status = CatalogueStatus::Missing;
  std::vector<CatalogueEntry> entries;  // only when Loaded
  QString reason;                       // why it was discarded, for diagnostics
};

// Anything larger, or shaped unlike a catalogue of at most 99 entries (a DTD, thousands of
// elements, long values), is refused before it is parsed.
inline constexpr qint64 kMaxCatalogueBytes = 1024 * 1024;
inline constexpr XmlLimits kCatalogueLimits{.elements = 5000, .attributes = 32, .valueLength = 4096};

CatalogueReadResult ParseCatalogue(const QByteArray& bytes);
CatalogueReadResult ReadCatalogueFile(const QString& path);

// In the full edition, reads the catalogue beside the program and publishes its entries as
// the custom rows of `catalogue`, only once the whole file was read. The fixed edition reads
// nothing. The custom rows are emptied when the file is missing or discarded.
CatalogueReadResult LoadCatalogue(GameCatalogue& catalogue, const Edition& edition);
// The same from an explicit path (tests, tools).
CatalogueReadResult LoadCatalogue(GameCatalogue& catalogue, const Edition& edition, const QString& path);

}  // namespace brontevaskil
