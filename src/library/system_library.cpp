/*
 * Reads the "systems" folder into a sorted list of usable entries plus the refused files with
 * their reasons, and answers which system fits a given V, K and level. load parses every "*.txt"
 * through ReadSystemFile without counting draws. CheckSystemGuarantee does the costly draw count
 * and keeps each answer in a map that all threads share under one mutex, keyed by the entry's name
 * and bets. CheckedLibrarySystem and BestKnownCount skip the listing and open the single file
 * whose name follows from V, K and level.
 */
#include "library/system_library.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "i18n/data_folders.h"
#include "library/system_check.h"
#include "library/system_file.h"

namespace brontevaskil {

namespace {

const QString kSystemsFolder = QStringLiteral("systems");

// Entries already counted in this run, by name and checksum of their bets.
std::mutex& CheckedMutex() {
  static std::mutex mutex;
  return mutex;
}
// Each key is the entry's name, a space and the hex checksum of its bets, so a file edited under
// the same name gets a new key. The value is whether the guarantee held.
std::map<QString, bool>& CheckedEntries() {
  static std::map<QString, bool> checked;
  return checked;
}

}  // namespace

// Folders are tried in DataSearchFolders order, and the first one with a "systems" subdirectory
// wins.
QString SystemLibrary::defaultFolder() {
  for (const QString& folder : DataSearchFolders()) {
    const QString candidate = QDir(folder).filePath(kSystemsFolder);
    if (QFileInfo(candidate).isDir()) return candidate;
  }
  return {};
}

SystemLibrary SystemLibrary::load(const QString& folder) {
  SystemLibrary library;
  library.folder_ = folder;
  // An empty folder gives an empty library with no refusals instead of listing the current
  // directory.
  if (folder.isEmpty()) return library;
  const QFileInfoList files =
      QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
  int seen = 0;
  for (const QFileInfo& file : files) {
    // `seen` counts the file now being looked at. With kLibraryMaxFiles at 2000, the 2001st file
    // in name order is refused as "too many", and files after it are neither listed nor refused.
    if (++seen > kLibraryMaxFiles) {
      library.refused_.push_back(
          {file.completeBaseName(), QStringLiteral("la biblioteca tiene demasiados ficheros")});
      break;
    }
    SystemFileRead read = ReadSystemFile(file.filePath());
    if (!read.entry) {
      library.refused_.push_back({file.completeBaseName(), read.error});
      continue;
    }
    library.entries_.push_back(std::move(*read.entry));
  }
  // as a player looks for them: K, then the guarantee, then the numbers; pieces last
  std::stable_sort(library.entries_.begin(), library.entries_.end(),
                   [](const SystemEntry& a, const SystemEntry& b) {
                     // Tuples compare left to right. Systems (false) come before pieces (true),
                     // then larger K because K is negated, then smaller draw, then larger match,
                     // then fewer numbers. For example, K 6 match 4 sorts before K 6 match 3.
                     // Entries with equal keys keep their name order because the sort is stable.
                     return std::tuple(a.kind() != SystemKind::System, -a.k, a.draw, -a.match, a.v) <
                            std::tuple(b.kind() != SystemKind::System, -b.k, b.draw, -b.match, b.v);
                   });
  return library;
}

// Linear scan in sorted order that returns the first System with these values. The pointer stays
// valid only while entries_ is unchanged.
const SystemEntry* SystemLibrary::find(int v, int k, int level) const {
  for (const SystemEntry& e : entries_)
    if (e.kind() == SystemKind::System && e.v == v && e.k == k && e.level() == level) return &e;
  return nullptr;
}

QString CheckSystemGuarantee(const SystemEntry& entry) {
  const QString key = entry.name + QLatin1Char(' ') + QString::fromLatin1(SystemBetsChecksum(entry));
  {
    // The lock covers only the lookup, so a long count does not block other threads. Two threads
    // asking about the same new key may both count, and each then stores the same answer.
    const std::lock_guard lock(CheckedMutex());
    const auto known = CheckedEntries().find(key);
    if (known != CheckedEntries().end())
      return known->second ? QString() : QStringLiteral("sus apuestas no dan la garantía");
  }
  const bool holds =
      CountUncoveredDraws(entry.v, entry.k, entry.draw, entry.match, entry.bets, entry.count) == 0;
  const std::lock_guard lock(CheckedMutex());
  CheckedEntries()[key] = holds;
  return holds ? QString() : QStringLiteral("sus apuestas no dan la garantía");
}

namespace {

QString EntryPath(const QString& folder, int v, int k, int level) {
  // The name is built with draw equal to K and match K - level. For V 20, K 6 and level 2 this is
  // SystemEntryName(20, 6, 6, 4).
  return QDir(folder).filePath(SystemEntryName(v, k, k, k - level) + QStringLiteral(".txt"));
}

}  // namespace

std::optional<int32_t> BestKnownCount(const QString& folder, int v, int k, int level) {
  // Level must lie in 1..K-1 so that the match K - level is at least 1 and below K. For K 6 the
  // levels 1 to 5 give matches 5 to 1.
  if (folder.isEmpty() || level < 1 || level >= k) return std::nullopt;
  const QString path = EntryPath(folder, v, k, level);
  if (!QFileInfo::exists(path)) return std::nullopt;
  const SystemFileRead read = ReadSystemFile(path);
  if (!read.entry || read.entry->v != v || read.entry->k != k || read.entry->draw != k) return std::nullopt;
  // The smaller of the published count and the file's own count. With "apuestas 84" and "publicado
  // 66" the result is 66.
  return read.entry->published ? std::min(*read.entry->published, read.entry->count) : read.entry->count;
}

std::optional<SystemEntry> CheckedLibrarySystem(const QString& folder, int v, int k, int level,
                                                RefusedSystem* refused) {
  if (folder.isEmpty() || level < 1 || level >= k) return std::nullopt;
  const QString name = SystemEntryName(v, k, k, k - level);
  const QString path = EntryPath(folder, v, k, level);
  if (!QFileInfo::exists(path)) return std::nullopt;
  SystemFileRead read = ReadSystemFile(path);
  QString why = read.error;
  // A file that reads cleanly but describes other V, K, draw or level is refused even though its
  // name matches.
  if (read.entry &&
      (read.entry->v != v || read.entry->k != k || read.entry->draw != k || read.entry->level() != level))
    why = QStringLiteral("no es el sistema que su nombre dice");
  // The guarantee is counted only when the file read and matched. Otherwise `why` already holds
  // the read error or the mismatch.
  if (why.isEmpty()) why = CheckSystemGuarantee(*read.entry);
  if (why.isEmpty()) return std::move(read.entry);
  // `refused` is filled only when a file exists but cannot be used. A missing file returns nothing
  // and leaves `refused` untouched.
  if (refused) *refused = {name, why};
  return std::nullopt;
}

}  // namespace brontevaskil
