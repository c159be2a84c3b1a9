// The draw history: the draws that took place, per game, in one SQLite database in the
// user's data folder. Draws are kept under a stable key of their game (its shape, plus its
// description for a custom game), so editing the game catalogue never moves them under
// another game; every draw read is checked against its game.
//
// Opening never harms a file the program did not make: a path that is not a draw database
// is refused, its bytes unchanged; reading never creates or changes a file; only the
// program's own database (defaultPath()) is set aside, and only when SQLite says it is not
// a database or is damaged. A database another program is writing is waited for, then
// reported as busy ("en uso"), never taken for a broken one.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "evaluation/past_draw.h"
#include "model/game_type.h"
#include "model/progress_reporter.h"

class QSqlError;
class QSqlQuery;

namespace brontevaskil {

enum class HistoryAccess {
  ReadOnly,   // lists, scrutiny, backtests: no file is created or changed
  ReadWrite,  // the history window and the import: creates the database when missing
};

// A draw on a date the game already has, with other numbers: both versions, for the player
// to choose. Nothing is changed until they do.
struct DrawConflict {
  PastDraw stored;
  PastDraw incoming;
};

// Conflicts an import lists for the player; beyond these it only counts them.
inline constexpr int kMaxConflictsListed = 1000;

struct HistoryImportOutcome {
  bool ok = false;
  bool stopped = false;  // the import was stopped; nothing of it was kept
  int32_t added = 0;
  int32_t duplicates = 0;               // the same draw as one already kept (or earlier in the import)
  int32_t completed = 0;                // kept draws whose unknown complementario or extras the import gave
  std::vector<DrawConflict> conflicts;  // the first kMaxConflictsListed
  int32_t conflictCount = 0;            // every conflict
  bool conflictsReplaced = false;       // the file's versions were kept (asked for)
  QString error;
};

// The key a game's draws are kept under: "6/49+C+1x0-9R" for Primitiva, and the shape plus
// " | " + the description for a custom game.
QString GameKey(const GameType& game);

// A SQLite or Qt Sql failure in the player's words (Spanish), never the driver's English text.
QString HistoryErrorText(const QSqlError& error);

class DrawHistory {
 public:
  // The schema this program writes (PRAGMA user_version) and its mark (PRAGMA application_id).
  static constexpr int kSchemaVersion = 2;
  static constexpr int kApplicationId = 0x42565348;
  // How long a call waits for another program that holds the database, in ms.
  static constexpr int kDefaultBusyTimeout = 30000;

  DrawHistory();
  ~DrawHistory();
  DrawHistory(const DrawHistory&) = delete;
  DrawHistory& operator=(const DrawHistory&) = delete;

  // "historico.sqlite" in the program's data folder.
  static QString defaultPath();

  // The games that list indexes name (the int overloads below); by default the built-in
  // games and the catalogue file beside the program. Also maps the list indexes of a
  // database of schema 1 when it is migrated.
  void setCatalogue(const GameCatalogue& catalogue);
  void setBusyTimeout(int milliseconds) { busyTimeout_ = milliseconds; }
  // Called (on the calling thread) when another program holds the database and this one
  // starts waiting for it, with the text to show ("El histórico está en uso por otro
  // proceso; se espera a que termine...").
  void setWaitNotice(std::function<void(const QString&)> notice) { waitNotice_ = std::move(notice); }

  // Opens the history at `path`. Fails with `error` (Spanish) when the path is not a draw
  // database, belongs to a newer program, is busy beyond the wait, or (ReadOnly, or a path
  // other than the default) does not exist. ReadOnly on the default database when it does
  // not exist yet gives an empty history. When the default database was unreadable it is
  // renamed to `keptAside()` and `notice` says where it went.
  bool open(const QString& path, HistoryAccess access, QString* notice = nullptr, QString* error = nullptr);
  // Read-only, as every command that only reads opens it.
  bool open(const QString& path, QString* notice = nullptr, QString* error = nullptr) {
    return open(path, HistoryAccess::ReadOnly, notice, error);
  }
  bool isOpen() const { return open_; }
  bool isReadOnly() const { return readOnly_; }
  QString path() const { return path_; }
  QString keptAside() const { return keptAside_; }
  // Why the last call failed (Spanish), empty when it did not; a read that failed returned
  // nothing, which is not an empty history.
  QString lastError() const { return error_; }
  // Stored draws the last read left out because they do not fit their game.
  int32_t skippedOnRead() const { return skipped_; }

  int32_t count(const GameType& game) const;
  // The game's draws between the dates (yyyymmdd, both included), oldest first.
  std::vector<PastDraw> draws(const GameType& game, int32_t from = 0, int32_t to = 99999999) const;
  std::optional<PastDraw> latest(const GameType& game) const;
  std::optional<PastDraw> at(const GameType& game, int32_t date) const;

  // Adds one draw; false with `error` when the game already has a draw on that date.
  bool add(const GameType& game, const PastDraw& draw, QString* error = nullptr);
  // Puts `draw` in place of the one stored on its date (the player's choice in a conflict).
  bool replace(const GameType& game, const PastDraw& draw, QString* error = nullptr);
  bool remove(const GameType& game, int32_t date);

  // Adds the draws in one transaction: a draw already kept is counted, one that gives a
  // kept draw's unknown values fills them in, one with other numbers is a conflict (kept
  // draw unchanged, or replaced when `takeFileInConflicts`). A stop (checkpoint every 500
  // draws), an error or a crash keeps none.
  HistoryImportOutcome importDraws(const GameType& game, const std::vector<PastDraw>& draws,
                                   ProgressReporter& progress, bool takeFileInConflicts = false);

  // The same by list index (see setCatalogue()); an index without a game has no draws.
  int32_t count(int listIndex) const;
  std::vector<PastDraw> draws(int listIndex, int32_t from = 0, int32_t to = 99999999) const;
  std::optional<PastDraw> latest(int listIndex) const;
  std::optional<PastDraw> at(int listIndex, int32_t date) const;
  bool add(int listIndex, const PastDraw& draw, QString* error = nullptr);
  bool remove(int listIndex, int32_t date);
  HistoryImportOutcome importDraws(int listIndex, const std::vector<PastDraw>& draws,
                                   ProgressReporter& progress);

 private:
  bool connect(const QString& name, bool readOnly, QString* error);
  bool prepare(bool own, bool created, QString* notice, QString* error);
  bool setAside(QString* notice, QString* error);
  bool migrate(int from, QString* error);
  bool migrateListIndexes(QString* error);
  std::optional<int64_t> gameId(const GameType& game, bool create) const;
  std::vector<PastDraw> select(const GameType& game, const QString& where,
                               const std::vector<int32_t>& args) const;
  std::optional<GameType> gameAt(int listIndex) const;
  bool fail(const QString& text) const;
  bool execWaiting(QSqlQuery& q, const QString& sql, QSqlError* failure);
  void close();

  QString connection_;
  QString path_;
  QString keptAside_;
  GameCatalogue catalogue_;
  bool catalogueSet_ = false;
  int busyTimeout_ = kDefaultBusyTimeout;
  std::function<void(const QString&)> waitNotice_;
  bool open_ = false;
  bool readOnly_ = false;
  bool listIndexed_ = false;  // a schema-1 database read as it is: games by list index
  mutable QString error_;
  mutable int32_t skipped_ = 0;
};

}  // namespace brontevaskil
