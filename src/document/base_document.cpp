/*
 * Holds one lottery base with its filters, reduction options, winning draw, imported, conditioned
 * and reduced bet tables and their counts, and runs every change through a small set of
 * operations. Helpers such as recount, dropComputed and storeLevel change state and return Change
 * bits, which the caller ORs into a mask. commit or commitSaved then settles SavedFlag and emits
 * changed() with that mask. A computation runs in three steps: prepareCompute copies the state
 * into a ComputeJob and marks the document busy, RunComputeJob runs it on any thread, and
 * applyComputeResult writes the tables back and clears busy. An import likewise runs beginImport,
 * then the reader, then finishImport.
 */
#include "document/base_document.h"

#include <QFileInfo>
#include <algorithm>
#include <numeric>

#include "files/base_file_game_types.h"
#include "files/bet_import_apply.h"
#include "library/system_library.h"
#include "model/extra_numbers.h"
#include "model/generation.h"
#include "model/guarantee_levels.h"

namespace brontevaskil {

// Builds the request from the job's copies. The imported table is passed only for a base from a
// file, so a base from scratch gets a null pointer even when the job holds one.
void RunComputeJob(ComputeJob& job, RandomSource& random, ProgressReporter& progress) {
  const ComputeRequest request{.base = job.base,
                               .filters = job.filters,
                               .options = job.options,
                               .imported = job.base.origin == BaseOrigin::FromFile ? job.imported : nullptr,
                               .generateToDisk = job.generateToDisk,
                               .random = random,
                               .progress = progress,
                               .optimiseSeed = job.optimiseSeed,
                               .optimiseMoves = job.optimiseMoves};
  // On a full system the optimising pass starts from the library's system, checked over every
  // draw before its first use; a damaged entry is named and the run goes on without it.
  const int v = job.base.markedCount();
  const EffectiveReductionOptions effective = NormaliseReductionOptions(job.options, job.base.k);
  BetTable known(job.base.k, BetCoding::Index);
  RefusedSystem refused;
  // A library system is looked up only for an optimising, non-exact run at a level above 0,
  // computed in memory, on a base from scratch. The library is searched for V marked numbers in
  // bets of K.
  if (effective.optimise && !effective.exact && effective.level > 0 && !job.generateToDisk &&
      job.base.origin == BaseOrigin::FromScratch) {
    if (const std::optional<SystemEntry> entry =
            CheckedLibrarySystem(job.systemLibraryFolder, v, job.base.k, effective.level, &refused)) {
      // Each bet of the library entry is copied into the index-coded table that seeds the
      // optimiser.
      for (int32_t b = 0; b < entry->count; ++b) known.append(entry->bet(b));
    }
  }
  // The request is copied so that the known system is attached only when the library actually
  // supplied bets. Otherwise the request's own defaults stay.
  ComputeRequest withKnown = request;
  if (known.count() > 0) {
    withKnown.knownSystem = &known;
    withKnown.knownCount = known.count();
  }
  job.result = ComputeSystem(withKnown);
  // A non-empty name means the library had a matching system but refused it. The warning goes
  // after the computation's own messages.
  if (!refused.name.isEmpty()) {
    job.result.messages.push_back(Message::fixed(
        MessageIcon::Warning, "AVISO: El sistema " + refused.name.toStdString() +
                                  " de la biblioteca no se ha usado: " + refused.reason.toStdString() + "."));
  }
}

// Sets defaults without emitting changed(): filters reset, the draw sized for the default K, and
// counts derived from the default marks.
BaseDocument::BaseDocument(QObject* parent) : QObject(parent) {
  ResetFilterSettings(filters_);
  draw_.reset(base_.k);
  recount();
}

BaseDocument::~BaseDocument() = default;

// --- edition and game list -------------------------------------------------------------------

void BaseDocument::setEdition(const Edition& edition) {
  edition_ = edition;
}

void BaseDocument::setCatalogue(const GameCatalogue& catalogue) {
  catalogue_ = catalogue;
}

std::optional<GameType> BaseDocument::gameType() const {
  return catalogue_.find(base_.gameType);
}

std::string BaseDocument::extrasCaption() const {
  const std::optional<GameType> type = gameType();
  return type ? type->extrasCaption : kDefaultExtrasCaption;
}

std::string BaseDocument::gameTypeText() const {
  const std::optional<GameType> type = gameType();
  return type ? type->listText : std::string();
}

std::string BaseDocument::levelText() const {
  return GuaranteeLevelText(base_.k, base_.guaranteeLevel);
}

// Entry d is true for each extra in the game type's range, cut to 0..kMaxExtra. For example, a
// range of 0..9 sets entries 0 to 9. Without a game type or extras, every entry is false.
std::array<bool, kMaxExtra + 1> BaseDocument::extrasShown() const {
  std::array<bool, kMaxExtra + 1> shown{};
  const std::optional<GameType> type = gameType();
  if (!type || !type->hasExtras) return shown;
  for (int d = std::max(0, static_cast<int>(type->extrasFirst));
       d <= std::min(kMaxExtra, static_cast<int>(type->extrasLast)); ++d)
    shown[static_cast<size_t>(d)] = true;
  return shown;
}

BaseDocumentTexts BaseDocument::texts() const {
  BaseDocumentTexts texts{gameTypeText(), levelText()};
  texts.versionLabel = edition_.versionLabel;
  return texts;
}

// While busy, every command is refused. Marking needs a base from scratch, and the reduction
// options window is closed while generating to disk.
bool BaseDocument::mayRun(Command command) const {
  if (isBusy()) return false;
  switch (command) {
    case Command::Compute:
      return true;
    case Command::Mark:
      return !fromFile();
    case Command::ReductionOptions:
      return !generateToDisk_;
  }
  return false;
}

NotationTexts BaseDocument::notation() const {
  return BuildNotationTexts(base_.markedCount(), base_.k, base_.guaranteeLevel, base_.origin);
}

BaseSetup BaseDocument::setup() const {
  BaseSetup setup;
  setup.base = base_;
  setup.draw = draw_;
  setup.filters = filters_;
  setup.options = options_;
  return setup;
}

// --- the one place where operations end --------------------------------------------------------

void BaseDocument::commit(Changes what, bool modifies) {
  // The first modifying change of a saved document also reports Saved, so windows can update the
  // title.
  if (modifies && base_.SavedFlag) {
    base_.SavedFlag = false;
    what |= Saved;
  }
  // An empty mask emits nothing.
  if (what) emit changed(what);
}

// Unlike commit, this always emits, even with an empty mask.
void BaseDocument::commitSaved(Changes what) {
  if (!base_.SavedFlag) {
    base_.SavedFlag = true;
    what |= Saved;
  }
  emit changed(what);
}

BaseDocument::Changes BaseDocument::recount() {
  // The initial count is C(V, K). For example, 10 marked numbers in bets of 6 give 210.
  const double count = CombinationCount(base_.markedCount(), base_.k);
  // Counts beyond 32 bits cannot be computed; they are kept at the largest.
  initialCount_ = count > 2147483647.0 ? INT32_MAX : static_cast<int32_t>(count);
  conditionedCount_ = initialCount_;
  reducedCount_ = 0;
  // the per-filter counts stay those of the last run, as the eliminated-bets report gives them
  return Counts;
}

// Clears the conditioned, reduced and elimination data but keeps the imported bets and
// computedBase_. The recount puts the counts back to the full system.
BaseDocument::Changes BaseDocument::dropComputed() {
  conditioned_.clear();
  reduced_.clear();
  reducedExtras_.clear();
  eliminated_.clear();
  return recount() | Tables;
}

BaseDocument::Changes BaseDocument::storeLevel(int level) {
  // The count is at least 1, so the clamp range stays valid. For example, with 3 levels a request
  // for 5 stores 2.
  const int levels = std::max(1, GuaranteeLevelCount(base_.k));
  const auto clamped = static_cast<GuaranteeLevel>(std::clamp(level, 0, levels - 1));
  // Level is reported only when the base level or its Tipo mirror actually moved.
  const bool same = base_.guaranteeLevel == clamped && options_.Tipo == clamped;
  base_.guaranteeLevel = clamped;
  options_.Tipo = clamped;
  return same ? Changes() : Changes(Level);
}

// Does not recount; each caller adds recount() or dropComputed() itself.
BaseDocument::Changes BaseDocument::clearMarksAndExtras() {
  base_.clearMarks();
  base_.extraMode = ExtraNumberMode::Direct;
  return Marks | ExtraSwitches;
}

BaseDocument::Changes BaseDocument::clearBetFile() {
  base_.betFileName.clear();
  base_.betFilePath.clear();
  return FileNames;
}

BaseDocument::Changes BaseDocument::resetBaseFileName() {
  base_.baseFileName = "Sin guardar.xml";
  base_.baseFilePath.clear();
  return FileNames;
}

// --- the base ---------------------------------------------------------------------------------------

void BaseDocument::toggleNumber(int number) {
  if (number < 1 || number > base_.highestNumber || fromFile()) return;
  auto& mark = base_.marked[static_cast<size_t>(number)];
  mark = !mark;
  commit(Marks | recount(), true);
}

// Row r covers r+1, r+11, r+21 and so on up to the highest number. All of them take the opposite
// of number r+1's current mark. For example, row 2 with highest 49 sets 3, 13, 23, 33 and 43
// together.
void BaseDocument::toggleRow(int row) {
  if (row < 0 || row > 9 || fromFile()) return;
  const bool mark = !base_.marked[static_cast<size_t>(row + 1)];
  for (int n = row + 1; n <= std::min<int>(kMaxNumber, base_.highestNumber); n += 10)
    base_.marked[static_cast<size_t>(n)] = mark;
  commit(Marks | recount(), true);
}

// Column c covers 10c+1 through 10c+10, capped at the highest number. For example, column 4 with
// highest 49 covers 41 to 49, following the state of 41.
void BaseDocument::toggleColumn(int column) {
  if (column < 0 || column > 8 || fromFile()) return;
  const int first = 10 * column + 1;
  const bool mark = !base_.marked[static_cast<size_t>(first)];
  for (int n = first; n <= std::min<int>(first + 9, base_.highestNumber); ++n)
    base_.marked[static_cast<size_t>(n)] = mark;
  commit(Marks | recount(), true);
}

void BaseDocument::markAll() {
  if (fromFile()) return;
  for (int n = 1; n <= base_.highestNumber; ++n) base_.marked[static_cast<size_t>(n)] = true;
  commit(Marks | recount(), true);
}

void BaseDocument::clearMarks() {
  Changes what = clearMarksAndExtras();
  what |= recount();
  commit(what, true);
}

void BaseDocument::markAtRandom(int amount, RandomSource& random) {
  if (fromFile()) return;
  // The returned mask is dropped here; the commit below names Marks and ExtraSwitches itself.
  clearMarksAndExtras();
  const int highest = base_.highestNumber;
  // The amount is clamped to 0..highest, and 0 leaves every number unmarked.
  const int n = std::clamp(amount, 0, highest);
  std::vector<int> list(static_cast<size_t>(highest));
  std::iota(list.begin(), list.end(), 1);
  // Each step swaps slot d-1 with a drawn slot. The list stays a permutation of 1..highest, so its
  // first n slots hold n distinct numbers.
  for (int d = 1; d <= n; ++d) {
    // The min keeps a draw of 1.0 inside the list. For example, with highest 49 a draw of 0.5
    // gives slot 25.
    const int r = std::min(highest, static_cast<int>(random.draw() * highest) + 1);
    std::swap(list[static_cast<size_t>(d - 1)], list[static_cast<size_t>(r - 1)]);
  }
  for (int d = 0; d < n; ++d) base_.marked[static_cast<size_t>(list[static_cast<size_t>(d)])] = true;
  commit(Marks | ExtraSwitches | recount(), true);
}

// Replaces all marks. Out-of-range numbers are skipped and duplicates mark the same number twice.
void BaseDocument::setMarkedNumbers(const std::vector<int>& numbers) {
  base_.marked.fill(false);
  for (int n : numbers)
    if (n >= 1 && n <= base_.highestNumber) base_.marked[static_cast<size_t>(n)] = true;
  commit(Marks | recount(), true);
}

void BaseDocument::toggleExtra(int extra) {
  if (extra < 0 || extra > kMaxExtra || fromFile()) return;
  const std::optional<GameType> type = gameType();
  // Only extras within the game type's first..last range can be toggled. Extras do not enter C(V,
  // K), so no recount follows.
  if (!type || (!type->hasExtras || extra < type->extrasFirst || extra > type->extrasLast)) return;
  auto& mark = base_.markedExtras[static_cast<size_t>(extra)];
  mark = !mark;
  commit(Marks, true);
}

void BaseDocument::setHighestNumber(int highest) {
  // The lower bound of 2 and the edition's limit bound V. Marks above the new highest are cleared
  // so that the marked count matches.
  highest = std::clamp(highest, 2, static_cast<int>(edition_.highestNumberLimit()));
  base_.highestNumber = static_cast<int16_t>(highest);
  for (int n = highest + 1; n <= kMaxNumber; ++n) base_.marked[static_cast<size_t>(n)] = false;
  commit(Shape | Marks | recount(), true);
}

void BaseDocument::setK(int k) {
  // A K outside kMinK..kMaxK is ignored without a signal.
  if (k < kMinK || k > kMaxK) return;
  base_.k = static_cast<int16_t>(k);
  draw_.reset(k);
  // the level list is rebuilt for the new K and starts at n
  commit(Shape | Draw | Level | storeLevel(0) | recount(), true);
}

void BaseDocument::setLevel(int level) {
  const Changes what = storeLevel(level);
  // choosing the level already chosen changes nothing
  commit(what, static_cast<bool>(what));
}

void BaseDocument::setExtraMode(ExtraNumberMode mode) {
  const bool same = base_.extraMode == mode;
  base_.extraMode = mode;
  commit(same ? Changes() : Changes(ExtraSwitches), !same);
}

// Only a base from scratch drops its per-bet extras; a base from a file keeps those read from its
// bet file.
void BaseDocument::setAttachExtras(bool on) {
  Changes what = ExtraSwitches;
  base_.attachExtras = on;
  // The extras attached to the reduced bets no longer match the switch.
  if (base_.origin == BaseOrigin::FromScratch && !reducedExtras_.empty()) {
    reducedExtras_.clear();
    what |= Tables;
  }
  commit(what, true);
}

void BaseDocument::setLoadExtrasFromFile(bool on) {
  base_.loadExtrasFromFile = on;
  base_.attachExtras = on;
  commit(ExtraSwitches, true);
}

// The signal always carries GenerateToDisk, but the document counts as modified only when
// switching on actually moved the level back to n.
void BaseDocument::setGenerateToDisk(bool on) {
  generateToDisk_ = on;
  Changes what = GenerateToDisk;
  if (on) {
    what |= storeLevel(0);
  } else if (reducedCount_ != 0) {
    reducedCount_ = 0;
    what |= Counts;
  }
  commit(what, static_cast<bool>(what & Level));
}

GameTypeView BaseDocument::applyGameType(int listIndex) {
  // ApplyGameType may touch SavedFlag, so it is restored and the commit below decides the saved
  // state.
  const bool wasSaved = base_.SavedFlag;
  const int oldK = base_.k;
  const GameTypeView view = ApplyGameType(catalogue_, static_cast<int16_t>(listIndex), base_, draw_);
  base_.SavedFlag = wasSaved;
  if (base_.highestNumber > edition_.highestNumberLimit())
    base_.highestNumber = edition_.highestNumberLimit();
  // Level is already in the mask, so storeLevel's own result is not needed.
  Changes what = Shape | Marks | ExtraSwitches | Draw | Level | recount();
  // a new K offers its own level list, starting at n
  storeLevel(base_.k != oldK ? 0 : base_.guaranteeLevel);
  // For a base from a file the game type resets the whole set-up, and the document ends saved
  // instead of modified.
  if (view.baseFromFileReset) {
    // a base from a file starts afresh: no bets, default settings, a new file
    base_.extraMode = ExtraNumberMode::Direct;
    base_.loadExtrasFromFile = false;
    imported_.clear();
    importedExtras_.clear();
    options_.reset();
    ResetFilterSettings(filters_);
    what |= dropComputed() | clearBetFile() | resetBaseFileName() | storeLevel(0) | Filters | Options;
    commitSaved(what);
  } else {
    commit(what, true);
  }
  return view;
}

void BaseDocument::setBaseOrigin(BaseOrigin origin) {
  base_.origin = origin;
  base_.attachExtras = false;
  base_.loadExtrasFromFile = false;
  imported_.clear();
  importedExtras_.clear();
  generateToDisk_ = false;
  // in this order: the counts follow the cleared marks
  Changes what = Origin | GenerateToDisk | Level | clearMarksAndExtras() | clearBetFile();
  what |= dropComputed();
  what |= storeLevel(0);
  commitSaved(what);
}

// The game type, V, K and origin stay as they are; only marks, files, tables, filters and options
// go back to defaults.
void BaseDocument::newBase() {
  base_.attachExtras = false;
  base_.loadExtrasFromFile = false;
  imported_.clear();
  importedExtras_.clear();
  options_.reset();
  ResetFilterSettings(filters_);
  Changes what = Level | Filters | Options | clearMarksAndExtras() | clearBetFile() | resetBaseFileName();
  what |= dropComputed();
  what |= storeLevel(0);
  commitSaved(what);
}

void BaseDocument::startAfresh() {
  options_.reset();
  ResetFilterSettings(filters_);
  draw_.reset(base_.k);
  Changes what = Filters | Options | Draw | Level;
  what |= storeLevel(0);
  commitSaved(what);
}

BaseFileOpenResult BaseDocument::openBase(const QString& path) {
  // The file is read into a copy, so a failed open leaves every field of the document untouched.
  BaseSetup setup = this->setup();
  BaseFileOpenOptions options;
  options.fixedEdition = edition_.fixed;
  options.highestNumberLimit = edition_.highestNumberLimit();
  options.gameTypes = GameTypesOf(catalogue_);
  BaseFileOpenResult result = OpenBaseFile(path, setup, options);
  if (!result.opened) return result;
  const BaseOrigin origin = base_.origin;
  const bool wasSaved = base_.SavedFlag;
  // The whole base is replaced, then origin, busy and saved state are put back from the document.
  base_ = setup.base;
  // the origin is the window's choice, not the file's
  base_.origin = origin;
  base_.BusyFlag = false;
  base_.SavedFlag = wasSaved;
  draw_ = setup.draw;
  filters_ = setup.filters;
  options_ = setup.options;
  // Everything but Busy is reported, since the open never changes the busy state.
  Changes what = Everything;
  what &= ~Changes(Busy);
  // With a base from a file the imported bets, the reduced table and the initial count stay. Only
  // the conditioned data and elimination counts go.
  if (origin == BaseOrigin::FromFile) {
    // the imported bets stay the base; the last run over them is gone
    eliminated_.clear();
    conditioned_.clear();
    conditionedCount_ = initialCount_;
    reducedCount_ = 0;
  } else {
    // the previous base's tables and counts describe another system
    dropComputed();
  }
  // Brings the base level and Tipo into agreement from the file's options, clamped to the file's
  // K.
  storeLevel(options_.Tipo);
  commitSaved(what);
  return result;
}

BaseFileSaveResult BaseDocument::saveBase(const QString& chosen) {
  BaseSetup setup = this->setup();
  // The save writes into the copy, which then carries the file name actually written; only those
  // names are copied back.
  BaseFileSaveResult saved = SaveBaseFile(setup, texts(), chosen);
  if (!saved.saved) return saved;
  base_.baseFileName = setup.base.baseFileName;
  base_.baseFilePath = setup.base.baseFilePath;
  commitSaved(FileNames);
  return saved;
}

// --- records of their own windows ------------------------------------------------------------------

void BaseDocument::setFilters(const FilterSettings& filters) {
  filters_ = filters;
  commit(Filters, true);
}

// The document is modified only when the options differ. Level is added if the clamped Tipo moved
// the level.
void BaseDocument::setReductionOptions(const ReductionOptions& options) {
  const bool same = options == options_;
  options_ = options;
  const Changes what = Options | storeLevel(options.Tipo);
  commit(what, !same);
}

void BaseDocument::setAutoSave(bool on) {
  const int16_t value = on ? 1 : 0;
  // An unchanged value emits nothing.
  if (options_.GuardarAuto == value) return;
  options_.GuardarAuto = value;
  commit(Options, true);
}

void BaseDocument::setWinningDraw(const WinningDraw& draw) {
  draw_ = draw;
  commit(Draw, true);
}

// --- import ---------------------------------------------------------------------------------------------

BetImportOptions BaseDocument::beginImport(const QString& path) {
  // The cleared base is committed before the reader runs, so windows show it while the file is
  // read.
  base_.clearMarks();
  base_.attachExtras = base_.loadExtrasFromFile;
  base_.betFilePath = path.toStdString();
  base_.betFileName = QFileInfo(path).fileName().toStdString();
  imported_.clear();
  importedExtras_.clear();
  const Changes what = Marks | ExtraSwitches | FileNames | dropComputed() | storeLevel(0) | Level;
  commit(what, true);
  return BetImportOptions{
      .k = base_.k,
      .highestNumber = base_.highestNumber,
      .readExtras = base_.loadExtrasFromFile && gameType() && gameType()->listIndex == game::kPrimitiva};
}

// For an import, the initial count is the number of bets read, not C(V, K).
std::vector<Message> BaseDocument::finishImport(BetImportResult result, bool readExtras) {
  std::vector<Message> messages = result.messages;
  Changes what = Counts | Tables;
  imported_.clear();
  importedExtras_.clear();
  reduced_.clear();
  reducedExtras_.clear();
  initialCount_ = result.count;
  if (result.count > 0) {
    // A warning from applying the bets to the base follows the reader's messages.
    if (std::optional<Message> warning = ApplyImportToBase(result, readExtras, base_))
      messages.push_back(*warning);
    what |= Marks;
    // The bets are moved out of the result; the reduced table below gets a copy.
    imported_.swap(result.bets);
    importedExtras_ = std::move(result.extras);
    // The imported bets are also the system until the next computation.
    reduced_ = imported_;
    reducedExtras_ = importedExtras_;
  } else if (result.refused || result.stopped) {
    // the refused file is not the base's bet file
    what |= clearBetFile();
  }
  reducedCount_ = 0;
  conditionedCount_ = initialCount_;
  commit(what, true);
  return messages;
}

std::vector<Message> BaseDocument::importBets(const QString& path, bool readExtras,
                                              ProgressReporter& progress) {
  BetImportOptions options = beginImport(path);
  // The caller's readExtras overrides the value beginImport derived.
  options.readExtras = readExtras;
  return finishImport(ImportBetsFromText(path, options, progress), readExtras);
}

std::vector<Message> BaseDocument::importBets(QIODevice& device, const QString& name, bool readExtras,
                                              ProgressReporter& progress) {
  BetImportOptions options = beginImport(name);
  options.readExtras = readExtras;
  return finishImport(ImportBetsFromDevice(device, options, progress), readExtras);
}

// --- computation ---------------------------------------------------------------------------------------

std::shared_ptr<ComputeJob> BaseDocument::prepareCompute(std::vector<Message>& messages) {
  // A busy document returns nothing and appends no message.
  if (base_.BusyFlag) return nullptr;
  ComputeResult before;
  const bool goOn = CheckBeforeCompute(base_, filters_, before);
  messages.insert(messages.end(), before.messages.begin(), before.messages.end());
  if (!goOn) {
    // A failed check that disabled the bet-group filter still reports that filter change.
    if (before.betGroupFilterDisabled) commit(Filters, true);
    return nullptr;
  }
  auto job = std::make_shared<ComputeJob>();
  job->base = base_;
  job->filters = filters_;
  job->options = options_;
  // The job points into the document's own table instead of copying it.
  job->imported = &imported_;
  job->generateToDisk = generateToDisk_;
  job->systemLibraryFolder = systemLibraryFolder();
  // Busy is set before the job leaves, so mayRun refuses every command until applyComputeResult
  // clears it.
  base_.BusyFlag = true;
  conditionedCount_ = 0;
  reducedCount_ = 0;
  commit(Busy | Counts | (before.betGroupFilterDisabled ? Changes(Filters) : Changes()), true);
  return job;
}

// Progress figures emit Counts without marking the document modified, and repeated values emit
// nothing.
void BaseDocument::showConditionedCount(int32_t count) {
  if (conditionedCount_ == count) return;
  conditionedCount_ = count;
  commit(Counts, false);
}

void BaseDocument::showReducedCount(int32_t count) {
  if (reducedCount_ == count) return;
  reducedCount_ = count;
  commit(Counts, false);
}

void BaseDocument::applyComputeResult(ComputeJob& job) {
  ComputeResult& result = job.result;
  Changes what = Busy | Filters | Counts;
  base_.BusyFlag = false;
  // The run may have switched filters off for good.
  filters_ = job.filters;
  if (result.replacesTables()) {
    eliminated_ = result.eliminations;
    conditioned_.swap(result.conditioned);
    reduced_.swap(result.reduced);
    // Extras of a base from a file came from its bet file and are kept.
    if (base_.origin == BaseOrigin::FromScratch) reducedExtras_.clear();
    computedBase_ = base_;
    computedExtras_.clear();
    if (base_.origin == BaseOrigin::FromFile) {
      computedExtras_ = reducedExtras_;
    } else if (base_.extrasInUse()) {
      // the extras these bets are played with, fixed now: a later change of the marks makes
      // the results stale instead of mixing them with these bets
      ExtraCheckResult check =
          CheckExtraNumbers(base_, result.reducedCount, extrasCaption(), RandomSource::instance());
      // Only a successful check that attached extras fills computedExtras_; otherwise they stay
      // empty.
      if (check.ok && check.attached) computedExtras_ = std::move(check.extras);
    }
    initialCount_ = result.initialCount;
    conditionedCount_ = result.conditionedCount;
    reducedCount_ = result.reducedCount;
    what |= Tables | Eliminations;
  }
  commit(what, true);
}

bool BaseDocument::computedIsStale() const {
  const BaseCombination& a = computedBase_;
  const BaseCombination& b = base_;
  // The level, file names and flags are not compared, so changing only the level leaves results
  // current.
  return a.gameType != b.gameType || a.k != b.k || a.highestNumber != b.highestNumber ||
         a.marked != b.marked || a.markedExtras != b.markedExtras || a.extraMode != b.extraMode ||
         a.attachExtras != b.attachExtras || a.origin != b.origin;
}

QString BaseDocument::systemLibraryFolder() const {
  // An explicitly set empty folder is returned as it is; the default applies only while none was
  // set.
  return libraryFolder_ ? *libraryFolder_ : SystemLibrary::defaultFolder();
}

std::optional<Message> BaseDocument::loadLibrarySystem(const SystemEntry& entry) {
  const int v = base_.markedCount();
  if (base_.BusyFlag) return Message::fixed(MessageIcon::Warning, "AVISO: Hay un cálculo en marcha.");
  if (fromFile())
    return Message::fixed(MessageIcon::Warning,
                          "AVISO: La base viene de un fichero; un sistema de la biblioteca se carga sobre "
                          "números marcados.");
  // The entry must be a system for exactly the marked V and the base's K.
  if (entry.kind() != SystemKind::System || entry.k != base_.k || entry.v != v) {
    return Message::fixed(MessageIcon::Warning, "AVISO: Este sistema es para " + std::to_string(entry.v) +
                                                    " números de " + std::to_string(entry.k) + "; marque " +
                                                    std::to_string(entry.v) + " números con apuestas de " +
                                                    std::to_string(entry.k) + ".");
  }
  const std::vector<uint8_t> numbers = base_.numberList();
  BetTable mapped(entry.k, BetCoding::Number);
  mapped.reserve(entry.count);
  std::array<uint8_t, kMaxK> bet{};
  // Position p maps to the p-th marked number. For example, with marks {3, 8, 15, 22, 40, 41, 47},
  // position 2 becomes 8.
  for (int32_t b = 0; b < entry.count; ++b) {
    const uint8_t* positions = entry.bet(b);
    // positions ascend and so do the marked numbers: the bet stays in ascending order
    for (int p = 0; p < entry.k; ++p) {
      // A position outside 1..V ends the load before any state changes, and the partly mapped
      // table is discarded.
      if (positions[p] < 1 || positions[p] > v)
        return Message::fixed(MessageIcon::Error,
                              "ERROR: El sistema " + entry.name.toStdString() + " está dañado.");
      bet[static_cast<size_t>(p)] = numbers[positions[p] - 1u];
    }
    mapped.append(bet.data());
  }
  // dropComputed recounts, so the initial count is the full system's before the reduced count is
  // set from the mapped bets.
  Changes what = dropComputed() | storeLevel(entry.level());
  reduced_.swap(mapped);
  reducedCount_ = reduced_.count();
  commit(what | Tables | Counts, true);
  return std::nullopt;
}

// Setting the extras does not mark the document modified.
void BaseDocument::setReducedExtras(std::vector<uint8_t> extras) {
  reducedExtras_ = std::move(extras);
  // computed from the set-up, never stored in the base file
  commit(Tables, false);
}

void BaseDocument::setBusy(bool busy) {
  // An unchanged busy state emits nothing.
  if (base_.BusyFlag == busy) return;
  base_.BusyFlag = busy;
  commit(Busy, false);
}

}  // namespace brontevaskil
