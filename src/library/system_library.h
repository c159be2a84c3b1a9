// The built-in library of systems: one file per entry in the "systems" folder of the
// program's data folders (beside the program in a build, share/brontevaskil/systems when
// installed). A file that is missing, cut, altered or whose bets do not hold their guarantee
// is not used: the library names it with the reason and goes on without it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "library/system_entry.h"

namespace brontevaskil {

inline constexpr int kLibraryMaxFiles = 2000;

struct RefusedSystem {
  QString name;    // the entry's name (its file's name without ".txt")
  QString reason;  // in Spanish
};

class SystemLibrary {
 public:
  // The "systems" folder of the first data folder that has one; empty when none does.
  static QString defaultFolder();
  // Every "*.txt" of `folder` (at most kLibraryMaxFiles): systems by K (6 first), level and
  // numbers, then the pieces. The guarantee is not
  // checked here (see CheckedSystem): listing stays instant.
  static SystemLibrary load(const QString& folder);
  static SystemLibrary loadDefault() { return load(defaultFolder()); }

  const QString& folder() const { return folder_; }
  const std::vector<SystemEntry>& entries() const { return entries_; }
  const std::vector<RefusedSystem>& refused() const { return refused_; }
  // The system for V numbers, K a bet, level n-L; null when the library has none.
  const SystemEntry* find(int v, int k, int level) const;

 private:
  QString folder_;
  std::vector<SystemEntry> entries_;
  std::vector<RefusedSystem> refused_;
};

// Whether `entry` holds its guarantee, counted over every draw (system_check.h) the first time
// an entry with these bets is asked about in this run of the program; later answers come from
// memory. Empty when it holds, otherwise the reason. Any thread.
QString CheckSystemGuarantee(const SystemEntry& entry);

// The library's system for V, K and level n-L from `folder`, read and checked as above.
// `refused` names the entry and why, when there is a file but it cannot be used.
std::optional<SystemEntry> CheckedLibrarySystem(const QString& folder, int v, int k, int level,
                                                RefusedSystem* refused = nullptr);

// The fewest bets known for V, K and level n-L: the library's entry or the published best
// beside it, whichever is smaller; nothing when the library has no sound file for it. Reads
// that one file (its count and checksum), without counting the draws.
std::optional<int32_t> BestKnownCount(const QString& folder, int v, int k, int level);

}  // namespace brontevaskil
