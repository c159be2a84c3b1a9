// Loading what a command works on: the base file, read as the full edition reads it, and
// optionally a bet file imported as the base's origin.
#pragma once

#include <QString>
#include <vector>

#include "files/base_file.h"
#include "files/bet_import.h"
#include "model/game_type.h"
#include "model/message.h"

namespace brontevaskil::cli {

struct LoadedBase {
  GameCatalogue catalogue;  // built-in types and the catalogue file beside the program
  BaseSetup setup;
  std::vector<Message> messages;  // from opening the file (error list, warnings)
  bool opened = false;
};

// Opens `path` from scratch: game type, V and K, marks, filters and reduction options.
void LoadBase(const QString& path, LoadedBase& loaded);

// Imports `betFile` as the base's bets: the origin becomes "from a file" and the marked numbers
// (and, with extras, the marked extras) those the bets use. Game type, V and K stay as loaded.
// Returns false when the file was refused; its messages are appended either way.
bool ImportBase(const QString& betFile, bool withExtras, LoadedBase& loaded, BetImportResult& imported);

}  // namespace brontevaskil::cli
