/*
 * Keeps past draws per game in one SQLite database through Qt's SQL module, with one named
 * connection per DrawHistory object. open() sorts the path into cases (folder, missing, empty,
 * foreign, newer schema, schema 1, current). Through connect(), prepare(), setAside() and
 * migrate(), it then refuses the file, reads it as it is, sets a damaged own file aside, or brings
 * it to kSchemaVersion inside one IMMEDIATE transaction. Every read and write finds its game row
 * through gameId(), and reads go through select(), which drops rows that fail CheckDraw. Failures
 * are written to the mutable error_ by fail(), so const readers can report them too.
 */
#include "history/draw_history.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "files/game_catalogue.h"

namespace brontevaskil {
namespace {

// SQLite's primary result codes the program tells apart.
enum SqliteCode {
  kSqlitePerm = 3,
  kSqliteBusy = 5,
  kSqliteLocked = 6,
  kSqliteNoMem = 7,
  kSqliteReadOnly = 8,
  kSqliteIoErr = 10,
  kSqliteCorrupt = 11,
  kSqliteFull = 13,
  kSqliteCantOpen = 14,
  kSqliteConstraint = 19,
  kSqliteAuth = 23,
  kSqliteNotADb = 26,
};

// Qt's SQLite driver puts the native result code in nativeErrorCode as text. Masking with 0xFF
// takes the primary code out of an extended one, so 261 (5 | 1<<8) gives 5, which counts as busy.
// Text that is not a number, such as an error raised on the Qt side, gives -1.
int CodeOf(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok);
  return ok ? code & 0xFF : -1;
}

// BUSY and LOCKED both mean another connection holds the database. execWaiting and prepare use
// this to treat a wait apart from damage.
bool IsBusy(const QSqlError& error) {
  return CodeOf(error) == kSqliteBusy || CodeOf(error) == kSqliteLocked;
}

// QSqlDatabase keeps connections in a registry shared by the whole process, keyed by name. Each
// object therefore needs its own name, such as "historico-0" and then "historico-1". The counter
// is atomic, so objects built on different threads still get distinct names.
QString NewConnectionName() {
  static std::atomic<int> next{0};
  return QStringLiteral("historico-%1").arg(next++);
}

// Zero slots are skipped, so {3, 17, 42, 0, 0, 0} is stored as "3 17 42". DrawFromRow splits the
// text back, and any later slots stay as a default-constructed PastDraw has them.
QString NumbersText(const PastDraw& draw) {
  QStringList parts;
  for (uint8_t n : draw.numbers)
    if (n != 0) parts << QString::number(n);
  return parts.join(QLatin1Char(' '));
}

// An unknown value is NULL in the database.
QVariant Stored(uint8_t value) {
  // A null QVariant of type Int binds as SQL NULL, which is how the nullable columns hold
  // kUnknownNumber. Known values bind as plain ints.
  return value == kUnknownNumber ? QVariant(QMetaType(QMetaType::Int)) : QVariant(int(value));
}

// NULL reads back as kUnknownNumber. Other values are clamped to 0..255 before narrowing, so an
// out-of-range integer written by another program becomes 0 or 255 instead of wrapping modulo 256.
uint8_t Loaded(const QVariant& value) {
  if (value.isNull()) return kUnknownNumber;
  return static_cast<uint8_t>(std::clamp(value.toInt(), 0, 255));
}

// Columns 0..4: date, numbers, complementario, extra1, extra2.
PastDraw DrawFromRow(const QSqlQuery& q) {
  PastDraw d;
  d.date = q.value(0).toInt();
  const QStringList numbers = q.value(1).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Only the first kMaxK tokens are read, and a token that is not a number becomes 0 through
  // toInt. For example, the text "5 x 9" gives numbers {5, 0, 9}.
  for (int p = 0; p < numbers.size() && p < kMaxK; ++p)
    d.numbers[p] = static_cast<uint8_t>(std::clamp(numbers[p].toInt(), 0, 255));
  d.complementary = Loaded(q.value(2));
  d.extras[0] = Loaded(q.value(3));
  d.extras[1] = Loaded(q.value(4));
  return d;
}

// How an incoming draw meets the one kept on its date.
enum class Meeting { Same, Completes, Conflict };

// Main numbers that differ are always a Conflict, and merged is then left untouched. For the
// complementary and each extra, an incoming value that is unknown or equal agrees. An incoming
// value that fills a stored unknown is copied into merged and marks Completes, while two different
// known values are a Conflict. Example: stored complementary unknown, incoming 7, extras equal
// gives Completes with merged.complementary == 7. For Same, merged equals stored.
Meeting Meet(const PastDraw& stored, const PastDraw& incoming, PastDraw& merged) {
  if (stored.numbers != incoming.numbers) return Meeting::Conflict;
  merged = stored;
  bool completes = false;
  const auto meet = [&](uint8_t kept, uint8_t given, uint8_t& out) {
    if (given == kUnknownNumber || given == kept) return true;
    if (kept != kUnknownNumber) return false;
    out = given;
    completes = true;
    return true;
  };
  if (!meet(stored.complementary, incoming.complementary, merged.complementary)) return Meeting::Conflict;
  for (int e = 0; e < kMaxDrawExtras; ++e)
    if (!meet(stored.extras[e], incoming.extras[e], merged.extras[e])) return Meeting::Conflict;
  return completes ? Meeting::Completes : Meeting::Same;
}

// The order must match the column indexes 0..4 that DrawFromRow reads. select() and importDraws
// both build their SELECT from this string.
const QString kColumns = QStringLiteral("date, numbers, complementario, extra1, extra2");

// Each GameKey gets a small integer id here. UNIQUE on key lets the INSERT OR IGNORE in gameId and
// migrateListIndexes run again without making a second row.
const char* const kCreateGames =
    "CREATE TABLE games (id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, description TEXT NOT NULL)";
// The composite key allows one row per game and date, which is why a second add() on the same date
// fails with a constraint error. WITHOUT ROWID stores rows ordered by that key.
const char* const kCreateDraws =
    "CREATE TABLE draws (game INTEGER NOT NULL, date INTEGER NOT NULL, numbers TEXT NOT NULL, "
    "complementario INTEGER, extra1 INTEGER, extra2 INTEGER, PRIMARY KEY (game, date)) WITHOUT ROWID";

// Paths are compared in absolute form, so a relative and a full spelling of the same file both
// count as the program's own. Symlinks are not resolved.
bool SamePath(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Runs `sql`; the failure in `error`.
bool Exec(QSqlQuery& q, const QString& sql, QSqlError* error = nullptr) {
  if (q.exec(sql)) return true;
  if (error) *error = q.lastError();
  return false;
}

}  // namespace

// The key is built from the shape: "k/highest", then "+C" when there is a complementary, then
// "+countxfirst-last" for extras, with "R" when reintegro. Example: k 5, highest 50, no
// complementary, two extras 1..12 gives "5/50+2x1-12".
QString GameKey(const GameType& game) {
  const DrawShape s = DrawShapeOf(game);
  QString key = QStringLiteral("%1/%2").arg(s.k).arg(s.highest);
  if (s.complementary) key += QStringLiteral("+C");
  if (s.extraCount > 0)
    key += QStringLiteral("+%1x%2-%3").arg(s.extraCount).arg(s.extraFirst).arg(s.extraLast) +
           (s.reintegro ? QStringLiteral("R") : QString());
  // Games past the built-in ones also append the list text after its first ": ", trimmed. Two
  // custom games with the same shape therefore get different keys, while built-in keys depend on
  // shape alone.
  if (game.listIndex >= game::kBuiltInCount) {
    const std::string& text = game.listText;
    const size_t colon = text.find(": ");
    key += QStringLiteral(" | ") +
           QString::fromStdString(colon == std::string::npos ? text : text.substr(colon + 2)).trimmed();
  }
  return key;
}

// Maps the primary code from CodeOf to a Spanish message. -1 means Qt gave no numeric code, and
// any code not listed is shown by its number.
QString HistoryErrorText(const QSqlError& error) {
  switch (CodeOf(error)) {
    case kSqliteBusy:
    case kSqliteLocked:
      return QStringLiteral("el histórico está en uso por otro proceso");
    case kSqliteReadOnly:
      return QStringLiteral("el histórico no se puede escribir (es de sólo lectura)");
    case kSqliteFull:
      return QStringLiteral("el disco está lleno");
    case kSqliteIoErr:
      return QStringLiteral("error de lectura o escritura en el disco");
    case kSqliteCorrupt:
      return QStringLiteral("el histórico está dañado");
    case kSqliteNotADb:
      return QStringLiteral("el fichero no es una base de datos");
    case kSqliteCantOpen:
      return QStringLiteral("no se puede abrir el fichero");
    case kSqliteNoMem:
      return QStringLiteral("no queda memoria");
    case kSqliteConstraint:
      return QStringLiteral("ya hay un sorteo de este juego en esa fecha");
    case kSqlitePerm:
    case kSqliteAuth:
      return QStringLiteral("no hay permiso para usar el histórico");
    case -1:
      return QStringLiteral("error interno de la base de datos");
    default:
      return QStringLiteral("error de la base de datos (código %1)").arg(CodeOf(error));
  }
}

// connection_ stays fixed for the life of the object. close() unregisters it, so the next open()
// can add the same name again.
DrawHistory::DrawHistory() : connection_(NewConnectionName()) {}

// Closing here unregisters the connection, so no named connection outlives the object.
DrawHistory::~DrawHistory() {
  close();
}

// open() compares paths against this with SamePath to decide which file may be created along with
// its folder, or set aside.
QString DrawHistory::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/historico.sqlite");
}

// Once a catalogue is set, open() no longer loads the default full one. This copy serves the int
// overloads and migrateListIndexes.
void DrawHistory::setCatalogue(const GameCatalogue& catalogue) {
  catalogue_ = catalogue;
  catalogueSet_ = true;
}

// database(name, false) fetches the handle without opening it. That handle is a temporary gone
// before removeDatabase, which Qt expects, since live handles or queries on the name make it warn.
// When no connection exists, only open_ is reset.
void DrawHistory::close() {
  if (QSqlDatabase::contains(connection_)) {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
  }
  open_ = false;
}

// Stores the text in the mutable error_ so const methods can report it. It always returns false,
// so callers can write `return fail(...)`.
bool DrawHistory::fail(const QString& text) const {
  error_ = text;
  return false;
}

// Runs `sql`; when another program holds the database, says so once and waits for it as
// long as the busy time-out allows.
bool DrawHistory::execWaiting(QSqlQuery& q, const QString& sql, QSqlError* failure) {
  constexpr int kFirstWait = 200;  // ms before the player is told
  // With a notice callback and a timeout over 200 ms, the statement first runs with busy_timeout
  // lowered to 200 ms. If that run fails busy, the notice is sent once, the full timeout is
  // restored, and the statement is retried. Example: busyTimeout_ 30000 and another writer holding
  // the lock for 5 s: the first try gives up after about 200 ms, the player sees the notice, and
  // the retry waits up to 30000 ms. Without a callback, the statement just runs once.
  if (!waitNotice_ || busyTimeout_ <= kFirstWait) return Exec(q, sql, failure);
  QSqlQuery pragma(QSqlDatabase::database(connection_, false));
  Exec(pragma, QStringLiteral("PRAGMA busy_timeout = %1").arg(kFirstWait));
  bool ok = Exec(q, sql, failure);
  // IsBusy reads *failure, so failure must not be null on this path. Every caller in this file
  // passes one.
  if (!ok && IsBusy(*failure)) {
    waitNotice_(QStringLiteral("El histórico %1 está en uso por otro proceso; se espera a que termine...")
                    .arg(path_));
    Exec(pragma, QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout_));
    ok = Exec(q, sql, failure);
  }
  // Restored again on every path, so a first try that succeeds also leaves the connection at the
  // full timeout.
  Exec(pragma, QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout_));
  return ok;
}

bool DrawHistory::connect(const QString& name, bool readOnly, QString* error) {
  // The busy timeout is passed as a connect option, so it applies from the first statement.
  // QSQLITE_OPEN_READONLY makes SQLite refuse every write. On failure the connection stays
  // registered, and the open() paths close() it afterwards.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(name);
  QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout_);
  if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
  db.setConnectOptions(options);
  if (db.open()) return true;
  if (error)
    *error =
        QStringLiteral("No se puede abrir el histórico %1: %2.").arg(path_, HistoryErrorText(db.lastError()));
  return false;
}

bool DrawHistory::open(const QString& path, HistoryAccess access, QString* notice, QString* error) {
  // Per-file state is reset before anything else, so a failed open leaves nothing from the
  // previous file. The catalogue is kept.
  close();
  path_ = path;
  keptAside_.clear();
  error_.clear();
  readOnly_ = access == HistoryAccess::ReadOnly;
  listIndexed_ = false;
  // The default full catalogue is loaded once, only when none was set, and before any migration
  // needs list indexes.
  if (!catalogueSet_) {
    LoadCatalogue(catalogue_, Edition::full());
    catalogueSet_ = true;
  }
  QString problem;
  // why points at the caller's error or at a local, so every failure path can write its reason
  // without checking for null.
  QString* why = error ? error : &problem;
  const bool own = SamePath(path, defaultPath());
  const QFileInfo info(path);
  if (info.isDir()) {
    *why = QStringLiteral("%1 es una carpeta, no un histórico de sorteos.").arg(path);
    return false;
  }
  bool created = false;
  if (!info.exists()) {
    if (readOnly_ && own) {
      // Nothing imported yet: an empty history, and no file.
      open_ = connect(QStringLiteral(":memory:"), false, why) && migrate(0, why);
      if (!open_) close();
      return open_;
    }
    if (readOnly_) {
      *why = QStringLiteral("No existe el histórico %1.").arg(path);
      return false;
    }
    // A new database: the program's own (its folder made when missing), or one the player names
    // in a folder that exists.
    const QString folder = info.absolutePath();
    // The program's own path gets its whole folder chain made. A path the player names needs its
    // parent folder to exist already.
    if (own ? !QDir().mkpath(folder) : !QFileInfo(folder).isDir()) {
      *why = QStringLiteral("No existe la carpeta %1 del histórico %2.").arg(folder, path);
      return false;
    }
    created = true;
  } else if (info.size() == 0 && !own) {
    *why = QStringLiteral("%1 no es un histórico de sorteos: está vacío.").arg(path);
    // A zero-byte file that is not the program's own is refused before SQLite would treat it as an
    // empty database. The program's own zero-byte file passes on, and prepare() makes it a
    // history.
    return false;
  }
  // open_ becomes true only when both connecting and preparing succeed.
  open_ = connect(path, readOnly_, why) && prepare(own, created, notice, why);
  // Any failure closes the connection, so isOpen() is false and the next open() starts clean.
  if (!open_) {
    close();
    // a new file this call made and could not set up goes again
    if (created && !readOnly_ && QFileInfo(path).size() == 0) QFile::remove(path);
  }
  return open_;
}

// Reads what the file is; makes a new one a history; migrates an older one.
bool DrawHistory::prepare(bool own, bool created, QString* notice, QString* error) {
  QSqlError failure;
  int appId = 0, version = 0;
  QStringList tables;
  bool read = false;
  {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // The first statement goes through execWaiting, so a holder of the lock brings up the notice.
    // The statements after it run with the full timeout that execWaiting restored. A file that is
    // not a database fails here with NOTADB. The mark, the version and the table list decide below
    // what the file is.
    read = execWaiting(q, QStringLiteral("PRAGMA application_id"), &failure) && q.next();
    if (read) appId = q.value(0).toInt();
    read = read && Exec(q, QStringLiteral("PRAGMA user_version"), &failure) && q.next();
    if (read) version = q.value(0).toInt();
    read = read && Exec(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &failure);
    while (read && q.next()) tables << q.value(0).toString();
    // The program's own database, opened to write, is checked through: damage found now can
    // still be set aside.
    if (read && own && !readOnly_ && !tables.isEmpty()) {
      // quick_check returns a single "ok" row when it finds nothing wrong. Any other first row is
      // turned into a made-up CORRUPT error, so the branch below handles it like damage SQLite
      // reported itself.
      read = Exec(q, QStringLiteral("PRAGMA quick_check"), &failure) && q.next();
      if (read && q.value(0).toString() != QStringLiteral("ok")) {
        read = false;
        failure = QSqlError(QString(), QString(), QSqlError::StatementError, QString::number(kSqliteCorrupt));
      }
    }
  }
  // Only NOTADB or CORRUPT on the program's own database, opened to write, leads to setAside. A
  // foreign or read-only file is never moved, and a busy file gets its own message instead of
  // being called broken.
  if (!read) {
    const int code = CodeOf(failure);
    if ((code == kSqliteNotADb || code == kSqliteCorrupt) && own && !readOnly_)
      return setAside(notice, error);
    if (code == kSqliteNotADb)
      *error = QStringLiteral("%1 no es un histórico de sorteos: no es una base de datos.").arg(path_);
    else if (IsBusy(failure))
      *error = QStringLiteral("El histórico %1 está en uso por otro proceso; inténtelo cuando termine.")
                   .arg(path_);
    else
      *error = QStringLiteral("No se puede leer el histórico %1: %2.").arg(path_, HistoryErrorText(failure));
    return false;
  }
  // A newer schema is refused before the tables are looked at, so this program never writes over a
  // layout it does not know.
  if (version > kSchemaVersion) {
    *error = QStringLiteral(
                 "El histórico %1 es de una versión más nueva del programa (esquema %2); no se modifica.")
                 .arg(path_)
                 .arg(version);
    return false;
  }
  // SQLite reports no tables, version 0 and id 0 for a new or zero-byte file.
  if (tables.isEmpty() && version == 0 && appId == 0) {
    // A database without tables: the program's own new file, or one it has just made.
    if (!own && !created) {
      *error = QStringLiteral("%1 no es un histórico de sorteos: es una base de datos vacía.").arg(path_);
      return false;
    }
    // Read-only reaches this point only for the program's own file. It is swapped for an in-memory
    // database, so the file stays unchanged and reads see empty tables.
    if (readOnly_) {
      close();
      return connect(QStringLiteral(":memory:"), false, error) && migrate(0, error);
    }
    return migrate(0, error);
  }
  // Accepted layouts: schema 1, which has a draws table and no mark, or the current schema with
  // the mark and both tables. Example: version 2 with application_id 0 is refused as some other
  // database.
  const bool ours = tables.contains(QStringLiteral("draws")) &&
                    ((version == 1 && appId == 0) || (version == kSchemaVersion && appId == kApplicationId &&
                                                      tables.contains(QStringLiteral("games"))));
  if (!ours) {
    *error = QStringLiteral("%1 no es un histórico de sorteos: es otra base de datos.").arg(path_);
    return false;
  }
  if (version == kSchemaVersion) return true;
  // listIndexed_ makes gameId hand back the list index itself, which is what schema 1 stores in
  // draws.game.
  if (readOnly_) {
    // Read as it is, without changing the file: schema 1 keeps games by list index.
    listIndexed_ = true;
    return true;
  }
  return migrate(version, error);
}

// The program's own database, unreadable: renamed aside with its journal, a new one made.
bool DrawHistory::setAside(QString* notice, QString* error) {
  // The connection is closed first, so SQLite holds no handle on the file while it is renamed.
  close();
  // The suffix is the local time to the second. Two set-asides within the same second would get
  // the same name, and the rename would then fail.
  const QString aside = path_ + QStringLiteral(".ilegible-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  if (!QFile::rename(path_, aside)) {
    *error = QStringLiteral("El histórico %1 no se puede leer ni apartar.").arg(path_);
    return false;
  }
  // A leftover rollback journal would sit beside the new database under the name SQLite looks for.
  // Moving it keeps it with the file it belongs to. A failed rename here is ignored.
  if (QFile::exists(path_ + QStringLiteral("-journal")))
    QFile::rename(path_ + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
  keptAside_ = aside;
  if (notice)
    *notice = QStringLiteral(
                  "El histórico %1 no se podía leer: se ha guardado aparte como %2 y se empieza uno nuevo.")
                  .arg(path_, aside);
  // A fresh file is made at the same path and brought to the current schema.
  return connect(path_, false, error) && migrate(0, error);
}

bool DrawHistory::migrate(int from, QString* error) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  QSqlError failure;
  // IMMEDIATE takes the write lock before anything is read. It goes through execWaiting, so a
  // holder of the lock brings up the notice.
  bool ok = execWaiting(q, QStringLiteral("BEGIN IMMEDIATE"), &failure);
  // Another program may have prepared the file while this one waited for it.
  if (ok && Exec(q, QStringLiteral("PRAGMA user_version"), &failure) && q.next() &&
      q.value(0).toInt() != from) {
    const bool done = q.value(0).toInt() == kSchemaVersion;
    q.finish();
    Exec(q, done ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    if (!done) *error = QStringLiteral("El histórico %1 ha cambiado mientras se abría.").arg(path_);
    return done;
  }
  q.finish();
  if (ok && from == 0)
    ok = Exec(q, QString::fromUtf8(kCreateGames), &failure) &&
         Exec(q, QString::fromUtf8(kCreateDraws), &failure);
  // The schema-1 table is renamed and the new tables are made. Rows are copied under keys, and
  // then the old table is dropped. All of this is in the same transaction, so a failure leaves the
  // file at schema 1.
  if (ok && from == 1) {
    ok = Exec(q, QString::fromUtf8(kCreateGames), &failure) &&
         Exec(q, QStringLiteral("ALTER TABLE draws RENAME TO draws_v1"), &failure) &&
         Exec(q, QString::fromUtf8(kCreateDraws), &failure);
    QString why;
    if (ok && !migrateListIndexes(&why)) {
      // migrateListIndexes gives its own text, so that text replaces the generic message below.
      Exec(q, QStringLiteral("ROLLBACK"));
      *error = why;
      return false;
    }
    ok = ok && Exec(q, QStringLiteral("DROP TABLE draws_v1"), &failure);
  }
  // The mark and the version are written last, just before COMMIT. Any failure rolls back the
  // whole transaction, and the file keeps its previous schema and rows.
  ok = ok && Exec(q, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId), &failure) &&
       Exec(q, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion), &failure) &&
       Exec(q, QStringLiteral("COMMIT"), &failure);
  if (!ok) {
    Exec(q, QStringLiteral("ROLLBACK"));
    *error =
        QStringLiteral("No se puede preparar el histórico %1: %2.").arg(path_, HistoryErrorText(failure));
  }
  return ok;
}

// Schema 1 kept draws under the game's list index. Each index becomes the key of the game
// the catalogue gives it now; an index without a game keeps its draws under a key of its own.
bool DrawHistory::migrateListIndexes(QString* error) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  QSqlError failure;
  std::vector<int> indexes;
  // Every list index the old rows use, read before any games row is written.
  if (!Exec(q, QStringLiteral("SELECT DISTINCT game FROM draws_v1"), &failure)) {
    *error = HistoryErrorText(failure);
    return false;
  }
  while (q.next()) indexes.push_back(q.value(0).toInt());
  QSqlQuery game(db), copy(db);
  game.prepare(QStringLiteral("INSERT OR IGNORE INTO games (key, description) VALUES (?, ?)"));
  // The subselect finds the id of the key just inserted. When two indexes resolve to the same key,
  // INSERT OR IGNORE keeps the first index's row on a shared date and drops the other.
  copy.prepare(
      QStringLiteral("INSERT OR IGNORE INTO draws SELECT (SELECT id FROM games WHERE key = ?), date, "
                     "numbers, complementario, extra1, extra2 FROM draws_v1 WHERE game = ?"));
  for (int index : indexes) {
    const std::optional<GameType> type = catalogue_.find(index);
    // An index with no game is stored under a 1-based key, so index 4 becomes "lista 5".
    const QString key = type ? GameKey(*type) : QStringLiteral("lista %1").arg(index + 1);
    const QString description =
        type ? QString::fromStdString(type->listText)
             : QStringLiteral("Juego %1 de la lista (ya no está en el catálogo)").arg(index + 1);
    game.addBindValue(key);
    game.addBindValue(description);
    copy.addBindValue(key);
    copy.addBindValue(index);
    if (!game.exec() || !copy.exec()) {
      *error = HistoryErrorText(game.lastError().isValid() ? game.lastError() : copy.lastError());
      return false;
    }
  }
  return true;
}

std::optional<int64_t> DrawHistory::gameId(const GameType& game, bool create) const {
  // For a schema-1 file read as it is, draws.game holds the list index itself.
  if (listIndexed_) return game.listIndex;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  const QString key = GameKey(game);
  // Looks the key up. With create, a missing game is inserted and the loop runs once more to read
  // the id SQLite gave it. INSERT OR IGNORE means a row added meanwhile by another program is not
  // an error. A game that is absent without create returns nullopt and leaves error_ empty.
  for (int attempt = 0; attempt < 2; ++attempt) {
    q.prepare(QStringLiteral("SELECT id FROM games WHERE key = ?"));
    q.addBindValue(key);
    if (!q.exec()) {
      fail(HistoryErrorText(q.lastError()));
      return std::nullopt;
    }
    if (q.next()) return q.value(0).toLongLong();
    if (!create || attempt > 0) return std::nullopt;
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO games (key, description) VALUES (?, ?)"));
    q.addBindValue(key);
    q.addBindValue(QString::fromStdString(game.listText));
    if (!q.exec()) {
      fail(HistoryErrorText(q.lastError()));
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::vector<PastDraw> DrawHistory::select(const GameType& game, const QString& where,
                                          const std::vector<int32_t>& args) const {
  std::vector<PastDraw> out;
  // error_ and skipped_ are reset first, so both describe this call only.
  error_.clear();
  skipped_ = 0;
  if (!open_) return out;
  const std::optional<int64_t> id = gameId(game, false);
  if (!id) return out;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.setForwardOnly(true);
  // `where` is appended after "game = ?", and args are bound after the id in the order they appear
  // in it.
  q.prepare(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM draws WHERE game = ? ") + where);
  q.addBindValue(QVariant::fromValue(*id));
  for (int32_t a : args) q.addBindValue(a);
  if (!q.exec()) {
    fail(HistoryErrorText(q.lastError()));
    return out;
  }
  const DrawShape shape = DrawShapeOf(game);
  while (q.next()) {
    PastDraw d = DrawFromRow(q);
    // Each row is checked against DrawShapeOf(game). A non-null result means the row does not fit
    // its game, so it is counted and dropped.
    if (CheckDraw(d, shape) != nullptr) {
      ++skipped_;  // a row that does not fit its game is never taken for a draw
      continue;
    }
    out.push_back(d);
  }
  // An error while stepping discards the rows read so far, so a failed read returns nothing
  // instead of a partial list.
  if (q.lastError().isValid()) {
    fail(HistoryErrorText(q.lastError()));
    out.clear();
  }
  return out;
}

int32_t DrawHistory::count(const GameType& game) const {
  error_.clear();
  // An unknown game gives 0 with no error. A failed query also gives 0, but with lastError() set.
  const std::optional<int64_t> id = open_ ? gameId(game, false) : std::nullopt;
  if (!id) return 0;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("SELECT count(*) FROM draws WHERE game = ?"));
  q.addBindValue(QVariant::fromValue(*id));
  if (q.exec() && q.next()) return q.value(0).toInt();
  fail(HistoryErrorText(q.lastError()));
  return 0;
}

std::vector<PastDraw> DrawHistory::draws(const GameType& game, int32_t from, int32_t to) const {
  // BETWEEN includes both ends, and the default range 0..99999999 covers every yyyymmdd date.
  return select(game, QStringLiteral("AND date BETWEEN ? AND ? ORDER BY date"), {from, to});
}

std::optional<PastDraw> DrawHistory::latest(const GameType& game) const {
  // SQL picks the newest date, and that row then passes through the same CheckDraw filter as every
  // read.
  const std::vector<PastDraw> last = select(game, QStringLiteral("ORDER BY date DESC LIMIT 1"), {});
  if (last.empty()) return std::nullopt;
  return last.front();
}

std::optional<PastDraw> DrawHistory::at(const GameType& game, int32_t date) const {
  // The primary key allows at most one row per game and date.
  const std::vector<PastDraw> one = select(game, QStringLiteral("AND date = ?"), {date});
  if (one.empty()) return std::nullopt;
  return one.front();
}

bool DrawHistory::add(const GameType& game, const PastDraw& draw, QString* error) {
  error_.clear();
  // Writes the text both to the caller's error and to error_.
  const auto failed = [&](const QString& text) {
    if (error) *error = text;
    return fail(text);
  };
  if (!open_ || readOnly_) return failed(QStringLiteral("El histórico está abierto sólo para leer."));
  // create is true, so the first draw of a new game also adds its games row. That insert commits
  // on its own, outside any transaction.
  const std::optional<int64_t> id = gameId(game, true);
  if (!id) return failed(QStringLiteral("No se puede guardar el sorteo: ") + error_ + QLatin1Char('.'));
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("INSERT INTO draws VALUES (?, ?, ?, ?, ?, ?)"));
  for (const QVariant& v : {QVariant::fromValue(*id), QVariant(draw.date), QVariant(NumbersText(draw)),
                            Stored(draw.complementary), Stored(draw.extras[0]), Stored(draw.extras[1])})
    q.addBindValue(v);
  if (q.exec()) return true;
  // A constraint failure here means the (game, date) key is already taken.
  return failed(CodeOf(q.lastError()) == kSqliteConstraint
                    ? QStringLiteral("Ya hay un sorteo de este juego en esa fecha.")
                    : QStringLiteral("No se puede guardar el sorteo: ") + HistoryErrorText(q.lastError()) +
                          QLatin1Char('.'));
}

bool DrawHistory::replace(const GameType& game, const PastDraw& draw, QString* error) {
  error_.clear();
  // A closed or read-only history gets no id, so it fails with the "no está guardado" text and no
  // SQL runs.
  const std::optional<int64_t> id = open_ && !readOnly_ ? gameId(game, false) : std::nullopt;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  if (id) {
    q.prepare(
        QStringLiteral("UPDATE draws SET numbers = ?, complementario = ?, extra1 = ?, extra2 = ? "
                       "WHERE game = ? AND date = ?"));
    for (const QVariant& v : {QVariant(NumbersText(draw)), Stored(draw.complementary), Stored(draw.extras[0]),
                              Stored(draw.extras[1]), QVariant::fromValue(*id), QVariant(draw.date)})
      q.addBindValue(v);
    // Exactly one affected row is required, so a date with no stored draw fails even though the
    // UPDATE succeeded.
    if (q.exec() && q.numRowsAffected() == 1) return true;
  }
  const QString text =
      QStringLiteral("No se puede cambiar el sorteo: ") +
      (q.lastError().isValid() ? HistoryErrorText(q.lastError()) : QStringLiteral("no está guardado")) +
      QLatin1Char('.');
  if (error) *error = text;
  return fail(text);
}

bool DrawHistory::remove(const GameType& game, int32_t date) {
  error_.clear();
  if (!open_ || readOnly_) return false;
  const std::optional<int64_t> id = gameId(game, false);
  if (!id) return false;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("DELETE FROM draws WHERE game = ? AND date = ?"));
  q.addBindValue(QVariant::fromValue(*id));
  q.addBindValue(date);
  if (!q.exec()) return fail(HistoryErrorText(q.lastError()));
  // A date with no stored draw gives false with error_ empty. A failed statement gives false with
  // error_ set.
  return q.numRowsAffected() == 1;
}

HistoryImportOutcome DrawHistory::importDraws(const GameType& game, const std::vector<PastDraw>& draws,
                                              ProgressReporter& progress, bool takeFileInConflicts) {
  HistoryImportOutcome outcome;
  // Records the request even when no conflict occurs.
  outcome.conflictsReplaced = takeFileInConflicts;
  error_.clear();
  if (!open_ || readOnly_) {
    outcome.error = QStringLiteral("el histórico está abierto sólo para leer");
    return outcome;
  }
  const std::optional<int64_t> id = gameId(game, true);
  if (!id) {
    outcome.error = error_;
    return outcome;
  }
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery control(db);
  QSqlError failure;
  // IMMEDIATE: two programs importing at once queue at the start instead of one of them
  // failing halfway.
  if (!execWaiting(control, QStringLiteral("BEGIN IMMEDIATE"), &failure)) {
    outcome.error = HistoryErrorText(failure);
    return outcome;
  }
  {
    // The game's kept draws, read once inside the transaction: a draw already kept (the
    // common case when a file is imported again) then costs a look-up, not a statement.
    std::unordered_map<int32_t, PastDraw> kept;
    QSqlQuery insert(db), update(db), replace(db), all(db);
    all.setForwardOnly(true);
    all.prepare(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM draws WHERE game = ?"));
    all.addBindValue(QVariant::fromValue(*id));
    if (!all.exec()) outcome.error = HistoryErrorText(all.lastError());
    // Reading stops at the first error, and the loop below then never starts.
    while (outcome.error.isEmpty() && all.next()) {
      const PastDraw d = DrawFromRow(all);
      kept.emplace(d.date, d);
    }
    all.finish();
    // insert is for new dates. update writes only the nullable columns, for Completes. replace
    // writes every column, for conflicts where the file's version is taken.
    insert.prepare(QStringLiteral("INSERT INTO draws VALUES (?, ?, ?, ?, ?, ?)"));
    update.prepare(
        QStringLiteral("UPDATE draws SET complementario = ?, extra1 = ?, extra2 = ? "
                       "WHERE game = ? AND date = ?"));
    replace.prepare(
        QStringLiteral("UPDATE draws SET numbers = ?, complementario = ?, extra1 = ?, extra2 = ? "
                       "WHERE game = ? AND date = ?"));
    const QVariant gameValue = QVariant::fromValue(*id);
    // Binds by position, so each prepared query is reused for every draw. A failure stores its
    // message, and the loop condition then stops the import.
    const auto write = [&](QSqlQuery& q, std::initializer_list<QVariant> values) {
      int i = 0;
      for (const QVariant& v : values) q.bindValue(i++, v);
      if (!q.exec()) outcome.error = HistoryErrorText(q.lastError());
      return outcome.error.isEmpty();
    };
    for (size_t i = 0; i < draws.size() && outcome.error.isEmpty(); ++i) {
      // Progress runs every 500 draws. For 1200 draws it reports 0, 41 and 83 (integer division),
      // and a checkpoint that asks to stop ends the import.
      if (i % 500 == 0) {
        progress.setProgress(static_cast<int>(i * 100 / draws.size()));
        if (progress.checkpoint()) {
          outcome.stopped = true;
          break;
        }
      }
      const PastDraw& d = draws[i];
      const auto found = kept.find(d.date);
      if (found == kept.end()) {
        if (write(insert, {gameValue, QVariant(d.date), QVariant(NumbersText(d)), Stored(d.complementary),
                           Stored(d.extras[0]), Stored(d.extras[1])})) {
          // A new date goes into kept, so a repeat later in the same input is met against it
          // instead of hitting the primary key.
          kept.emplace(d.date, d);
          ++outcome.added;
        }
        continue;
      }
      PastDraw merged;
      switch (Meet(found->second, d, merged)) {
        case Meeting::Same:
          ++outcome.duplicates;
          break;
        case Meeting::Completes:
          if (write(update, {Stored(merged.complementary), Stored(merged.extras[0]), Stored(merged.extras[1]),
                             gameValue, QVariant(d.date)})) {
            // kept is updated so later draws on this date are met against the completed version.
            found->second = merged;
            ++outcome.completed;
          }
          break;
        case Meeting::Conflict:
          // The list is capped, while conflictCount counts every conflict.
          if (outcome.conflicts.size() < kMaxConflictsListed) outcome.conflicts.push_back({found->second, d});
          ++outcome.conflictCount;
          // When the file's version is taken, kept follows it, so later draws on the date are met
          // against that version.
          if (takeFileInConflicts &&
              write(replace, {QVariant(NumbersText(d)), Stored(d.complementary), Stored(d.extras[0]),
                              Stored(d.extras[1]), gameValue, QVariant(d.date)}))
            found->second = d;
          break;
      }
    }
  }
  // A stop, an error or a failed COMMIT rolls everything back. All counters are zeroed, so the
  // outcome never reports rows that were undone. A stop leaves error empty.
  if (outcome.stopped || !outcome.error.isEmpty() || !Exec(control, QStringLiteral("COMMIT"), &failure)) {
    if (outcome.error.isEmpty() && !outcome.stopped) outcome.error = HistoryErrorText(failure);
    Exec(control, QStringLiteral("ROLLBACK"));
    outcome.added = outcome.duplicates = outcome.completed = outcome.conflictCount = 0;
    outcome.conflicts.clear();
    return outcome;
  }
  // Progress reaches 100 only after a successful commit.
  progress.setProgress(100);
  outcome.ok = true;
  return outcome;
}

std::optional<GameType> DrawHistory::gameAt(int listIndex) const {
  // Looks the index up in the catalogue copy that setCatalogue or open() filled.
  return catalogue_.find(listIndex);
}

int32_t DrawHistory::count(int listIndex) const {
  const auto game = gameAt(listIndex);
  // An index with no game gives 0 without touching the database.
  return game ? count(*game) : 0;
}

std::vector<PastDraw> DrawHistory::draws(int listIndex, int32_t from, int32_t to) const {
  const auto game = gameAt(listIndex);
  return game ? draws(*game, from, to) : std::vector<PastDraw>{};
}

std::optional<PastDraw> DrawHistory::latest(int listIndex) const {
  const auto game = gameAt(listIndex);
  return game ? latest(*game) : std::nullopt;
}

std::optional<PastDraw> DrawHistory::at(int listIndex, int32_t date) const {
  const auto game = gameAt(listIndex);
  return game ? at(*game, date) : std::nullopt;
}

bool DrawHistory::add(int listIndex, const PastDraw& draw, QString* error) {
  const auto game = gameAt(listIndex);
  // An index with no game returns false and leaves `error` untouched.
  return game && add(*game, draw, error);
}

bool DrawHistory::remove(int listIndex, int32_t date) {
  const auto game = gameAt(listIndex);
  return game && remove(*game, date);
}

HistoryImportOutcome DrawHistory::importDraws(int listIndex, const std::vector<PastDraw>& draws,
                                              ProgressReporter& progress) {
  const auto game = gameAt(listIndex);
  if (!game) {
    HistoryImportOutcome none;
    none.error = QStringLiteral("no hay ese tipo de juego");
    return none;
  }
  // By index, conflicts always keep the stored version, since takeFileInConflicts takes its
  // default.
  return importDraws(*game, draws, progress);
}

}  // namespace brontevaskil
