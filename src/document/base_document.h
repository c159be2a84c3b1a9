// The open base and everything computed from it, under every window and the command-line tool.
//
// What it holds:
//   base()              BaseCombination: game type, V, K, marks, level, extras, origin, file names,
//                       SavedFlag and BusyFlag
//   winningDraw()       WinningDraw
//   filters()           FilterSettings (the twelve filters and their enabled flags)
//   reductionOptions()  ReductionOptions; its Tipo always equals level()
//   imported() / importedExtras()      the bets of an imported text file (number-coded)
//   conditioned()                      the conditioned table of the last run (index-coded)
//   reduced() / reducedExtras()        the reduced table (number-coded) and its extras
//   initialCount(), conditionedCount(), reducedCount(), eliminationCounts()
//
// How to change it: only through the operations below. Each one marks the document modified
// (clears SavedFlag) in one place, drops what the change makes stale, and emits changed() once
// with a mask of what changed. Flows that start afresh (new base, open, save, base-origin
// switch, a game type over a base from a file) end saved. A window reads the getters and
// redraws on changed(); it never keeps its own copy of these values. A modal window that edits
// one record works on a copy and hands it back: e.g. `FilterSettings f = doc.filters(); ...;
// doc.setFilters(f);`.
//
// The guarantee level is kept in one place (base().guaranteeLevel); ReductionOptions::Tipo is a
// mirror written with it. Plain Qt Core: no widgets.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/base_file.h"
#include "files/base_file_reader.h"
#include "files/bet_import.h"
#include "filters/apply_filters.h"
#include "filters/filter_settings.h"
#include "library/system_entry.h"
#include "model/apply_game_type.h"
#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/game_type.h"
#include "model/message.h"
#include "model/notation.h"
#include "model/random_source.h"
#include "pipeline/compute_system.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

// What one computation reads, copied from the document so that a worker thread can run it while
// the document stays as it is. `imported` points into the document: the document is busy (and
// its import refused) until applyComputeResult().
struct ComputeJob {
  BaseCombination base;
  FilterSettings filters;
  ReductionOptions options;
  const BetTable* imported = nullptr;
  bool generateToDisk = false;
  uint64_t optimiseSeed = 1;  // see ComputeRequest
  int64_t optimiseMoves = 0;
  // The library of systems the optimising pass may start from ("": none).
  QString systemLibraryFolder;
  ComputeResult result;
};

// Runs a job prepared by BaseDocument::prepareCompute(); any thread.
void RunComputeJob(ComputeJob& job, RandomSource& random, ProgressReporter& progress);

class BaseDocument : public QObject {
  Q_OBJECT

 public:
  enum Change : unsigned {
    Marks = 1u << 0,          // marked numbers or extras
    Shape = 1u << 1,          // game type, highest number, K
    Level = 1u << 2,          // guarantee level
    ExtraSwitches = 1u << 3,  // extra mode, attach switch, load-extras switch
    Origin = 1u << 4,         // from scratch / from a file
    Counts = 1u << 5,         // the three counts
    Tables = 1u << 6,         // imported, conditioned or reduced tables
    Filters = 1u << 7,
    Options = 1u << 8,  // reduction options (the level is reported as Level)
    Draw = 1u << 9,     // winning draw
    Eliminations = 1u << 10,
    FileNames = 1u << 11,  // base file or bet file name
    Saved = 1u << 12,      // SavedFlag changed
    Busy = 1u << 13,
    GenerateToDisk = 1u << 14,
    Everything = (1u << 15) - 1,
  };
  Q_DECLARE_FLAGS(Changes, Change)

  explicit BaseDocument(QObject* parent = nullptr);
  ~BaseDocument() override;

  // --- the edition and the game list (set once at start) -------------------------------------
  // The fixed edition never takes the game type, V or K from a base file; V is limited to 49.
  void setEdition(const Edition& edition);
  const Edition& edition() const { return edition_; }
  void setCatalogue(const GameCatalogue& catalogue);
  const GameCatalogue& catalogue() const { return catalogue_; }
  // The current game type's row, if the list has one.
  std::optional<GameType> gameType() const;
  // The caption of the extra numbers ("Reintegros", "Estrellas", "Números Extras").
  std::string extrasCaption() const;
  // The game type as the game list shows it ("08: Primitiva con Reintegro"); empty when the
  // list has no such type.
  std::string gameTypeText() const;
  // The guarantee level as the level list shows it ("5 (n-1)").
  std::string levelText() const;
  // The extras the game type offers (entry d for extra d): those its panel and reports show.
  std::array<bool, kMaxExtra + 1> extrasShown() const;
  // The texts a base file carries beside the values.
  BaseDocumentTexts texts() const;

  // --- what may run now ------------------------------------------------------------------------
  enum class Command : uint8_t {
    Compute,           // "Calcular", to memory or to disk
    Mark,              // marking numbers and extras, by click, row, column or at random
    ReductionOptions,  // the reduction options window
  };
  // Nothing runs while the document is busy; marks belong to a base from scratch (a base from
  // a file takes its numbers from its bets); generate-to-disk does not reduce.
  bool mayRun(Command command) const;

  // --- reading ---------------------------------------------------------------------------------
  const BaseCombination& base() const { return base_; }
  const WinningDraw& winningDraw() const { return draw_; }
  const FilterSettings& filters() const { return filters_; }
  const ReductionOptions& reductionOptions() const { return options_; }
  GuaranteeLevel level() const { return base_.guaranteeLevel; }
  const BetTable& imported() const { return imported_; }
  const std::vector<uint8_t>& importedExtras() const { return importedExtras_; }
  const BetTable& conditioned() const { return conditioned_; }
  const BetTable& reduced() const { return reduced_; }
  const std::vector<uint8_t>& reducedExtras() const { return reducedExtras_; }
  // The state of the last "Calcular": the base as it was then, the extras its bets got then
  // (marked ones attached, or the bet file's), and whether the base has changed since in a
  // way that makes those results stale (numbers, extras, their mode or switch, game, K).
  const BaseCombination& computedBase() const { return computedBase_; }
  const std::vector<uint8_t>& computedExtras() const { return computedExtras_; }
  bool computedIsStale() const;
  int32_t initialCount() const { return initialCount_; }
  int32_t conditionedCount() const { return conditionedCount_; }
  int32_t reducedCount() const { return reducedCount_; }
  const EliminationCounts& eliminationCounts() const { return eliminated_; }
  bool isSaved() const { return base_.SavedFlag; }
  bool isBusy() const { return base_.BusyFlag; }
  bool generateToDisk() const { return generateToDisk_; }
  // The notation texts of the current base (lblM, the system and its inverse).
  NotationTexts notation() const;
  // What the base file stores, as it is now.
  BaseSetup setup() const;

  // --- the base ------------------------------------------------------------------------------
  // Marking is refused for a base from a file: its numbers are those of the imported bets.
  void toggleNumber(int number);  // 1..highest number; others are ignored
  void toggleRow(int row);        // 0..9: number row+1 decides
  void toggleColumn(int column);  // 0..8: number 10c+1 decides
  void markAll();
  // Unmarks every number and extra and selects "Al directo".
  void clearMarks();
  // Clears the marks, then marks `amount` (at most the highest number) numbers drawn from `random`.
  void markAtRandom(int amount, RandomSource& random);
  void setMarkedNumbers(const std::vector<int>& numbers);  // exactly these, within 1..highest
  void toggleExtra(int extra);                             // 0..19
  void setHighestNumber(int highest);                      // 2..90; numbers above it are unmarked
  // 2..12: the winning draw is reset for the new K and the level goes back to n.
  void setK(int k);
  // Clamped to the levels K offers.
  void setLevel(int level);
  void setExtraMode(ExtraNumberMode mode);
  // The per-bet extras of a base from scratch no longer match: they are dropped.
  void setAttachExtras(bool on);
  void setLoadExtrasFromFile(bool on);  // also sets the attach switch
  // Generate-to-disk only counts the full system; switching it on puts the level back to n,
  // switching it off drops a reduced count. Not stored in the base file.
  void setGenerateToDisk(bool on);

  // Applies game type `listIndex`: V, K, extras, the winning draw; a base from a file starts
  // afresh and ends saved.
  GameTypeView applyGameType(int listIndex);
  // From scratch or from a file: marks, extras, bet file, imported bets, tables, counts and
  // elimination counts are cleared; level n; ends saved.
  void setBaseOrigin(BaseOrigin origin);
  // "Nueva Base": marks, extras, files, tables, counts, filters and reduction options back to
  // their defaults; ends saved.
  void newBase();
  // The program's start: reduction options and filter settings at their defaults, a fresh
  // winning draw, level n; ends saved. The base itself (game type, marks) stays.
  void startAfresh();
  // "Abrir Base": reads `path`; when it opened, the set-up is the file's, tables and counts of
  // the previous base are dropped and the document ends saved. When it did not open nothing
  // changes.
  BaseFileOpenResult openBase(const QString& path);
  // "Guardar Base": writes the set-up with texts(); on success the base file name is the
  // written one and the document ends saved.
  BaseFileSaveResult saveBase(const QString& chosen);

  // --- records edited in their own windows -----------------------------------------------------
  void setFilters(const FilterSettings& filters);
  // Takes `options.Tipo` as the level (clamped to K).
  void setReductionOptions(const ReductionOptions& options);
  void setAutoSave(bool on);  // ReductionOptions::GuardarAuto, the main window's box
  void setWinningDraw(const WinningDraw& draw);

  // --- import ------------------------------------------------------------------------------------
  // Start of an import of `path` into a base from a file: marks cleared, level n, attach switch
  // as the load switch, the bet file named. Returns the options to read the file with.
  BetImportOptions beginImport(const QString& path);
  // The end of an import. A refused or stopped import leaves no bet file name behind. Messages
  // to show are returned in order (the reader's, then the extras warning).
  std::vector<Message> finishImport(BetImportResult result, bool readExtras);
  // The two steps in one, for callers without a worker (the command-line tool).
  std::vector<Message> importBets(const QString& path, bool readExtras, ProgressReporter& progress);
  // The same from an open device that can seek (bets piped in, read into memory), known to
  // the user as `name`.
  std::vector<Message> importBets(QIODevice& device, const QString& name, bool readExtras,
                                  ProgressReporter& progress);

  // --- computation -------------------------------------------------------------------------------
  // The checks made before a run (V < K, a bet group without bets); messages are appended to
  // `messages`. When the run may go ahead the document is busy, unsaved, conditioned and reduced
  // counts are 0, and a job is returned. Otherwise nothing is returned.
  std::shared_ptr<ComputeJob> prepareCompute(std::vector<Message>& messages);
  // The conditioned count is known once the filters have ended.
  void showConditionedCount(int32_t count);
  // The best reduced count found so far.
  void showReducedCount(int32_t count);
  // The end of a run: filters switched off by the run, tables, counts, eliminations; not busy.
  void applyComputeResult(ComputeJob& job);
  // The library of systems a computation's optimising pass starts from; by default the
  // program's (SystemLibrary::defaultFolder()), "" for none.
  void setSystemLibraryFolder(const QString& folder) { libraryFolder_ = folder; }
  QString systemLibraryFolder() const;
  // A system of the library as the reduced system: position i of the system becomes the i-th
  // marked number, the level becomes the system's; the counts are those of the full system.
  // Refused (the message says why, nothing changes) unless V and K are the system's and the
  // base is from scratch and idle.
  std::optional<Message> loadLibrarySystem(const SystemEntry& entry);

  // The extra numbers attached to the reduced bets (one per bet), as the evaluations draw them.
  void setReducedExtras(std::vector<uint8_t> extras);
  // The document is busy while a worker reads or writes it.
  void setBusy(bool busy);
  // The files the automatic save wrote in this run of the program, which it may replace.
  const QStringList& autoSavedFiles() const { return autoSavedFiles_; }
  void noteAutoSaved(const QString& path) {
    if (!autoSavedFiles_.contains(path)) autoSavedFiles_ << path;
  }

 signals:
  void changed(BaseDocument::Changes what);

 private:
  // The one place where an operation ends: marks the document modified when `modifies`, sets it
  // saved when `saved`, and announces what changed.
  void commit(Changes what, bool modifies);
  void commitSaved(Changes what);
  // RefreshCounts: initial = C(V,K), conditioned = initial, reduced 0; the last run's tables and
  // elimination counts no longer describe the base.
  Changes recount();
  // Tables, counts and elimination counts of the previous base dropped.
  Changes dropComputed();
  Changes storeLevel(int level);
  Changes clearMarksAndExtras();
  Changes clearBetFile();
  Changes resetBaseFileName();
  // Numbers and extras of a base from a file come from its bets, never from clicks.
  bool fromFile() const { return base_.origin == BaseOrigin::FromFile; }

  Edition edition_;
  GameCatalogue catalogue_;
  BaseCombination base_;
  WinningDraw draw_;
  FilterSettings filters_;
  ReductionOptions options_;
  EliminationCounts eliminated_;
  int32_t initialCount_ = 0;
  int32_t conditionedCount_ = 0;
  int32_t reducedCount_ = 0;
  BetTable imported_{6, BetCoding::Number};
  std::vector<uint8_t> importedExtras_;
  BetTable conditioned_{6, BetCoding::Index};
  BetTable reduced_{6, BetCoding::Number};
  std::vector<uint8_t> reducedExtras_;
  BaseCombination computedBase_;
  std::vector<uint8_t> computedExtras_;
  QStringList autoSavedFiles_;
  bool generateToDisk_ = false;
  std::optional<QString> libraryFolder_;
};

}  // namespace brontevaskil

Q_DECLARE_OPERATORS_FOR_FLAGS(brontevaskil::BaseDocument::Changes)
