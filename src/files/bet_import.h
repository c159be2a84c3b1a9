// Reading a plain-text file of bets, one bet per line, into a number-coded bet table.
// Three layouts are read ("01020304..", "01,02,03,..", "01 02 03 .."); the first non-empty
// line decides which one the whole file uses.
#pragma once

#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

enum class BetTextFormat { Blanks, Commas, Packed };

struct BetImportOptions {
  int k = 6;                // numbers per bet (2..12)
  int highestNumber = 49;   // numbers above it are refused (2..90)
  bool readExtras = false;  // take each bet's extra number (reintegro) as well
};

// Most lines a file may have; larger files are refused before they are read.
inline constexpr int64_t kMaxImportLines = 999999999;
// Bets read between two progress reports.
inline constexpr int32_t kImportProgressEvery = 8000;

struct BetImportResult {
  int32_t count = 0;  // bets read; 0 after any refusal
  BetTable bets{6, BetCoding::Number};
  std::vector<uint8_t> extras;  // one per bet when extras were read
  // numberCounts[n]: how many bets contain n, for n = 1..highest number.
  std::array<int32_t, kMaxNumber + 1> numberCounts{};
  BetTextFormat format = BetTextFormat::Blanks;
  // What the caller shows, in order: a refusal, or the warning for a file without bets.
  std::vector<Message> messages;
  bool refused = false;
  bool stopped = false;  // the progress reporter asked to stop; nothing was imported
};

// Reads the file at `path` in two passes (count its lines, then read them). Lines end in CR LF,
// CR or LF; a UTF-8 byte-order mark is ignored. Calls progress.showBetCount() and
// progress.checkpoint() after every 8000 bets.
// A line longer than any bet line (1024 bytes) refuses the file as soon as it is seen, so
// memory never follows the longest line.
BetImportResult ImportBetsFromText(const QString& path, const BetImportOptions& options,
                                   ProgressReporter& progress);
// A refusal or an import of no bets names the file (`shownName`: its path as given, or how
// standard input is called), for callers that read several files at once.
void NameTheFile(BetImportResult& result, const std::string& shownName);
// The same from an open, seekable device (a file or a buffer), read from its start.
BetImportResult ImportBetsFromDevice(QIODevice& device, const BetImportOptions& options,
                                     ProgressReporter& progress);

}  // namespace brontevaskil
