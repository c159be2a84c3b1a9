// The jobs the main window runs on the worker besides the document's computation and stream:
// each holds what the worker reads and what it hands back.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/bet_file_writer.h"
#include "files/bet_import.h"
#include "model/bet_table.h"

namespace brontevaskil {

// What one import reads on the worker.
struct ImportJob {
  QString path;
  BetImportOptions options;
  BetImportResult result;
};

// Export and automatic save: the reduced bets written on the worker.
struct BetWriteJob {
  QString path;
  const BetTable* bets = nullptr;  // the document's reduced table, left alone while busy
  int32_t count = 0;
  std::optional<std::vector<uint8_t>> extras;
  uint8_t secondExtra = kNoSecondExtra;  // an extra every bet carries besides its own
  QString done;                          // the status text shown when the file is in place
  bool autoSave = false;                 // the automatic save: remembered as written in this run
  BetFileResult result;
};

}  // namespace brontevaskil
