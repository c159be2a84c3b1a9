// The draw history: the draws that took place, per game type, in one SQLite database in the
// user's data folder. Opening migrates an older schema; a file that is not a readable history
// is renamed aside (never overwritten) and a new, empty history takes its place.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "evaluation/past_draw.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct HistoryImportOutcome {
  bool ok = false;
  bool stopped = false;  // the import was stopped; nothing of it was kept
  int32_t added = 0;
  int32_t duplicates = 0;  // same game and date as a draw already kept (or earlier in the import)
  QString error;
};

class DrawHistory {
 public:
  // The schema this program writes (PRAGMA user_version).
  static constexpr int kSchemaVersion = 1;

  DrawHistory();
  ~DrawHistory();
  DrawHistory(const DrawHistory&) = delete;
  DrawHistory& operator=(const DrawHistory&) = delete;

  // "historico.sqlite" in the program's data folder.
  static QString defaultPath();

  // Opens (or creates) the history at `path`. When the file was unreadable it is renamed to
  // `keptAside()` and `notice` explains it; the history then starts empty. Fails (with
  // `error`) when the file belongs to a newer program or the folder cannot be written.
  bool open(const QString& path, QString* notice = nullptr, QString* error = nullptr);
  bool isOpen() const { return open_; }
  QString path() const { return path_; }
  QString keptAside() const { return keptAside_; }

  int32_t count(int game) const;
  // The game's draws between the dates (yyyymmdd, both included), oldest first.
  std::vector<PastDraw> draws(int game, int32_t from = 0, int32_t to = 99999999) const;
  std::optional<PastDraw> latest(int game) const;
  std::optional<PastDraw> at(int game, int32_t date) const;

  // Adds one draw; false with `error` when the game already has a draw on that date.
  bool add(int game, const PastDraw& draw, QString* error = nullptr);
  bool remove(int game, int32_t date);

  // Adds the draws in one transaction, skipping (and counting) those whose date the game
  // already has. A stop (checkpoint every 500 draws), an error or a crash keeps none of them.
  HistoryImportOutcome importDraws(int game, const std::vector<PastDraw>& draws, ProgressReporter& progress);

 private:
  bool prepare(QString* notice, QString* error);
  bool migrate(int from, QString* error);
  void close();

  QString connection_;
  QString path_;
  QString keptAside_;
  bool open_ = false;
};

}  // namespace brontevaskil
