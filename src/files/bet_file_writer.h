// Writes a table of bets as a plain-text bet file that the program's own import reads back:
// one bet per line, two-digit numbers separated by blanks, CR LF line ends, and, when extra
// numbers are attached, the bet's extra number as a further field. The file is written
// through QSaveFile, so a failure or a stop leaves any earlier file of that name whole and no
// partial file behind.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

// Bets between two checkpoints of a write (and progress reports, as a percentage of the
// table).
inline constexpr int32_t kBetFileCheckpointEvery = 65536;

struct BetFileWriteResult {
  bool written = false;  // the file is complete under its name
  bool stopped = false;  // the progress reporter asked to stop: nothing was written
  int32_t count = 0;     // bets written
  // Why not written: FPRINCIPAL0003 followed by the system's reason; empty when written or
  // stopped.
  Message message;
};

// The text of bet `b` (1-based) of a number-coded table, without its line end. The extra
// number, when `extras` is given, is the seventh field, as the import reads it: bets of
// fewer than six numbers are padded with "00" fields, which the import ignores. Bets of more
// than six numbers carry it right after their numbers (the import cannot read those back,
// since their seventh field is a number).
std::string BetFileLine(const BetTable& bets, int32_t b, const std::vector<uint8_t>* extras = nullptr);

// Writes every bet of the number-coded `bets` to `path`, replacing an existing file only when
// the whole table was written. `extras`, when given, holds one extra number per bet. Calls
// progress.checkpoint() every kBetFileCheckpointEvery bets.
BetFileWriteResult WriteBetFile(const QString& path, const BetTable& bets, const std::vector<uint8_t>* extras,
                                ProgressReporter& progress);

}  // namespace brontevaskil
