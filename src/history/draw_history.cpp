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
#include <iterator>

namespace brontevaskil {
namespace {

QString NewConnectionName() {
  static std::atomic<int> next{0};
  return QStringLiteral("historico-%1").arg(next++);
}

QString NumbersText(const PastDraw& draw) {
  QStringList parts;
  for (uint8_t n : draw.numbers)
    if (n != 0) parts << QString::number(n);
  return parts.join(QLatin1Char(' '));
}

PastDraw DrawFromRow(const QSqlQuery& q) {
  PastDraw d;
  d.date = q.value(0).toInt();
  const QStringList numbers = q.value(1).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int p = 0; p < numbers.size() && p < kMaxK; ++p)
    d.numbers[p] = static_cast<uint8_t>(std::clamp(numbers[p].toInt(), 0, 255));
  d.complementary = static_cast<uint8_t>(std::clamp(q.value(2).toInt(), 0, 255));
  d.extras[0] = static_cast<uint8_t>(std::clamp(q.value(3).toInt(), 0, 255));
  d.extras[1] = static_cast<uint8_t>(std::clamp(q.value(4).toInt(), 0, 255));
  return d;
}

const QString kSelect = QStringLiteral("SELECT date, numbers, complementario, extra1, extra2 FROM draws ");

// The schema steps: entry v turns schema v into v + 1.
const char* const kMigrations[] = {
    "CREATE TABLE draws (game INTEGER NOT NULL, date INTEGER NOT NULL, numbers TEXT NOT NULL, "
    "complementario INTEGER NOT NULL DEFAULT 0, extra1 INTEGER NOT NULL DEFAULT 0, "
    "extra2 INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (game, date)) WITHOUT ROWID",
};
static_assert(std::size(kMigrations) == DrawHistory::kSchemaVersion);

}  // namespace

DrawHistory::DrawHistory() : connection_(NewConnectionName()) {}

DrawHistory::~DrawHistory() {
  close();
}

QString DrawHistory::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/historico.sqlite");
}

void DrawHistory::close() {
  if (QSqlDatabase::contains(connection_)) {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
  }
  open_ = false;
}

bool DrawHistory::open(const QString& path, QString* notice, QString* error) {
  close();
  path_ = path;
  keptAside_.clear();
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    if (error) *error = QStringLiteral("No se puede crear la carpeta %1").arg(info.absolutePath());
    return false;
  }
  open_ = prepare(notice, error);
  if (!open_) close();
  return open_;
}

// Opens the connection and checks the file; on an unreadable file, renames it aside and
// starts again on a new one.
bool DrawHistory::prepare(QString* notice, QString* error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
      db.setDatabaseName(path_);
      if (!db.open()) {
        if (error) *error = db.lastError().text();
        return false;
      }
      QSqlQuery q(db);
      bool readable = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() &&
                      q.value(0).toString() == QStringLiteral("ok");
      int version = -1;
      if (readable && q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) version = q.value(0).toInt();
      if (version > kSchemaVersion) {
        if (error)
          *error =
              QStringLiteral(
                  "El histórico %1 es de una versión más nueva del programa (esquema %2); no se modifica.")
                  .arg(path_)
                  .arg(version);
        return false;
      }
      if (readable && version >= 1) {
        // A history of ours has its table; anything else only looks like one.
        readable = q.exec(QStringLiteral("SELECT count(*) FROM draws WHERE 0"));
      } else if (readable && version == 0) {
        // Schema 0 is a new file: it holds no table at all.
        readable = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next() &&
                   q.value(0).toInt() == 0;
      }
      if (readable && version >= 0) return migrate(version, error);
    }
    close();
    const QString aside = path_ + QStringLiteral(".ilegible-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(path_, aside)) {
      if (error) *error = QStringLiteral("El histórico %1 no se puede leer ni apartar.").arg(path_);
      return false;
    }
    QFile::rename(path_ + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
    keptAside_ = aside;
    if (notice)
      *notice = QStringLiteral(
                    "El histórico %1 no se podía leer: se ha guardado aparte como %2 y se empieza uno nuevo.")
                    .arg(path_, aside);
  }
  if (error) *error = QStringLiteral("No se puede crear el histórico %1").arg(path_);
  return false;
}

bool DrawHistory::migrate(int from, QString* error) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  for (int v = from; v < kSchemaVersion; ++v) {
    db.transaction();
    QSqlQuery q(db);
    if (!q.exec(QString::fromUtf8(kMigrations[v])) ||
        !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(v + 1)) || !db.commit()) {
      if (error) *error = q.lastError().text();
      db.rollback();
      return false;
    }
  }
  return true;
}

int32_t DrawHistory::count(int game) const {
  if (!open_) return 0;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("SELECT count(*) FROM draws WHERE game = ?"));
  q.addBindValue(game);
  return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

std::vector<PastDraw> DrawHistory::draws(int game, int32_t from, int32_t to) const {
  std::vector<PastDraw> out;
  if (!open_) return out;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.setForwardOnly(true);
  q.prepare(kSelect + QStringLiteral("WHERE game = ? AND date BETWEEN ? AND ? ORDER BY date"));
  q.addBindValue(game);
  q.addBindValue(from);
  q.addBindValue(to);
  if (!q.exec()) return out;
  while (q.next()) out.push_back(DrawFromRow(q));
  return out;
}

std::optional<PastDraw> DrawHistory::latest(int game) const {
  if (!open_) return std::nullopt;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(kSelect + QStringLiteral("WHERE game = ? ORDER BY date DESC LIMIT 1"));
  q.addBindValue(game);
  if (q.exec() && q.next()) return DrawFromRow(q);
  return std::nullopt;
}

std::optional<PastDraw> DrawHistory::at(int game, int32_t date) const {
  if (!open_) return std::nullopt;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(kSelect + QStringLiteral("WHERE game = ? AND date = ?"));
  q.addBindValue(game);
  q.addBindValue(date);
  if (q.exec() && q.next()) return DrawFromRow(q);
  return std::nullopt;
}

bool DrawHistory::add(int game, const PastDraw& draw, QString* error) {
  if (!open_) return false;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("INSERT INTO draws VALUES (?, ?, ?, ?, ?, ?)"));
  for (const QVariant& v : {QVariant(game), QVariant(draw.date), QVariant(NumbersText(draw)),
                            QVariant(draw.complementary), QVariant(draw.extras[0]), QVariant(draw.extras[1])})
    q.addBindValue(v);
  if (q.exec()) return true;
  if (error) *error = QStringLiteral("Ya hay un sorteo de este juego en esa fecha.");
  return false;
}

bool DrawHistory::remove(int game, int32_t date) {
  if (!open_) return false;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("DELETE FROM draws WHERE game = ? AND date = ?"));
  q.addBindValue(game);
  q.addBindValue(date);
  return q.exec() && q.numRowsAffected() == 1;
}

HistoryImportOutcome DrawHistory::importDraws(int game, const std::vector<PastDraw>& draws,
                                              ProgressReporter& progress) {
  HistoryImportOutcome outcome;
  if (!open_) return outcome;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.transaction()) {
    outcome.error = db.lastError().text();
    return outcome;
  }
  {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO draws VALUES (?, ?, ?, ?, ?, ?)"));
    for (size_t i = 0; i < draws.size(); ++i) {
      if (i % 500 == 0) {
        progress.setProgress(static_cast<int>(i * 100 / draws.size()));
        if (progress.checkpoint()) {
          outcome.stopped = true;
          break;
        }
      }
      const PastDraw& d = draws[i];
      q.bindValue(0, game);
      q.bindValue(1, d.date);
      q.bindValue(2, NumbersText(d));
      q.bindValue(3, d.complementary);
      q.bindValue(4, d.extras[0]);
      q.bindValue(5, d.extras[1]);
      if (!q.exec()) {
        outcome.error = q.lastError().text();
        break;
      }
      if (q.numRowsAffected() == 1)
        ++outcome.added;
      else
        ++outcome.duplicates;
    }
  }
  if (outcome.stopped || !outcome.error.isEmpty() || !db.commit()) {
    if (outcome.error.isEmpty() && !outcome.stopped) outcome.error = db.lastError().text();
    db.rollback();
    outcome.added = outcome.duplicates = 0;
    return outcome;
  }
  progress.setProgress(100);
  outcome.ok = true;
  return outcome;
}

}  // namespace brontevaskil
