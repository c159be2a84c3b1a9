// Writing bets to a plain-text file the program's own import reads back: one bet per line,
// two-digit numbers separated by blanks, the extra number (when there is one) as the seventh
// field, CR LF line ends. The file is written aside and put in place only when complete, so
// a failure or a stop keeps any older file of that name and leaves no partial one.
#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/bet_sink.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

// Bets between two progress reports of a table write.
inline constexpr int32_t kBetWriteProgressEvery = 50000;

// No second extra: every bet carries its own extra only.
inline constexpr uint8_t kNoSecondExtra = 0xFF;

// The text of `count` bets of `k` numbers: "01 02 03 04 05 06\r\n". With `extras` (one per
// bet), the bet's extras follow its numbers, ascending: its own and, unless it is
// kNoSecondExtra, `secondExtra`, which every bet carries besides (the second marked star of a
// 5/50 + 2/12 system: "12 18 34 38 41 03 07"). For K = 6 the extra is the seventh field, as
// the import reads it. K above 6 cannot carry an extra number: the caller leaves `extras` out.
std::string FormatBetLines(const uint8_t* bets, int32_t count, int k, const uint8_t* extras = nullptr,
                           uint8_t secondExtra = kNoSecondExtra);

// A file being written, a block of bets at a time; also the sink of generate-to-disk.
class BetFileWriter final : public BetSink {
 public:
  explicit BetFileWriter(const QString& path);
  ~BetFileWriter() override;  // discards the file unless commit() succeeded

  bool open();
  bool write(const uint8_t* bets, int32_t count, int k) override;
  bool writeWithExtras(const uint8_t* bets, const uint8_t* extras, int32_t count, int k,
                       uint8_t secondExtra = kNoSecondExtra);
  // Puts the complete file in place; false (and no file) when that fails.
  bool commit();
  // Drops what was written; an older file of that name stays as it was.
  void cancel();
  std::string error() const override;

 private:
  bool writeBytes(const char* data, qint64 size);
  // A regular file is written aside and renamed into place; an existing device or pipe
  // (say /dev/null) is written straight into, never replaced by a regular file.
  QSaveFile file_;
  QFile device_;
  bool direct_ = false;
  QString error_;
  ByteBuffer buffer_;  // the lines of one chunk, reused (never zero-filled first)
};

struct BetFileResult {
  bool ok = false;
  bool stopped = false;
  std::optional<Message> error;  // "ERROR AL GENERAR EL FICHERO..." with the reason
};

// Writes bets 1..count of a number-coded table (and their extras when given and K ≤ 6) to
// `path`. Reports progress and looks for a stop every kBetWriteProgressEvery bets; a stop
// leaves no file.
BetFileResult WriteBetFile(const QString& path, const BetTable& bets, int32_t count,
                           const std::vector<uint8_t>* extras, ProgressReporter& progress,
                           uint8_t secondExtra = kNoSecondExtra);

// Where the bets of a computation are saved automatically: beside a saved base file, under
// its name with ".txt"; without one, "BRONTEVASKIL_APUESTAS.txt" in `reportFolder`.
QString AutoSaveBetFilePath(const QString& baseFilePath, const QString& reportFolder);
// `wanted` when it is free or was written by the automatic save in this run; otherwise the
// first free "name (2).txt", "name (3).txt", ... beside it, so that a file the program did not
// write is never replaced without asking.
QString FreeAutoSavePath(const QString& wanted, const QStringList& writtenThisRun);
// A name typed without an extension gets ".txt", so that the import dialog shows it again.
QString WithTextExtension(const QString& path);

// The failure message of a bet file: FPRINCIPAL0003 followed by the reason.
Message BetFileErrorMessage(const QString& path, const std::string& reason);

}  // namespace brontevaskil
