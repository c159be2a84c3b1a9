// Loading what a command works on, through the same document the windows use: the base file,
// read as the full edition reads it, optionally a bet file imported as the base's origin, and
// the computation.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "document/base_document.h"
#include "model/game_type.h"
#include "model/message.h"

namespace brontevaskil::cli {

struct LoadedBase {
  GameCatalogue catalogue;  // built-in types and the catalogue file beside the program
  BaseDocument document;
  BaseSetup setup;                // what the document holds after loading (and importing)
  std::vector<Message> messages;  // from opening the file (error list, warnings)
  bool opened = false;
};

// Opens `path` from scratch: game type, V and K, marks, filters and reduction options.
void LoadBase(const QString& path, LoadedBase& loaded);

// Imports `betFile` ("-": standard input) as the base's bets (loaded.document.imported()): the origin becomes
// "from a file" and the marked numbers (and, with extras, the marked extras) those the bets use. Game type,
// V, K and the file's guarantee level stay as loaded. Returns false when the file was refused; its messages
// are appended either way.
bool ImportBase(const QString& betFile, bool withExtras, LoadedBase& loaded);

// Loads the bets of bet groups, as the group window's buttons do (the base file names a group
// but never holds its bets): each spec is "N=FILE", N in 1..5, FILE an XML group file (".xml")
// or a text file of bets. Returns false, with a message, when a spec or a file is refused.
bool LoadBetGroups(const QStringList& specs, LoadedBase& loaded);

// The optimising pass as the command line asks for it: `seconds` turns it on whatever the
// base says; seed and moves make it repeatable.
struct OptimiseTuning {
  std::optional<int32_t> seconds;
  uint64_t seed = 1;
  int64_t moves = 0;
};

// The computation of the loaded base, as "Calcular" runs it (the optimising pass included
// when the base or `tuning` asks for it); the result's messages start with those of the
// checks made before the run.
ComputeResult ComputeLoaded(LoadedBase& loaded, ProgressReporter& progress,
                            const OptimiseTuning& tuning = {});

}  // namespace brontevaskil::cli
