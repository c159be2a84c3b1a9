// The document's rules on their own, without any window: the saved state, what each change
// announces, what a new base, an open, an import or an origin switch leaves behind, and the
// one guarantee level.
#include "document/base_document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "model/guarantee_levels.h"

namespace brontevaskil {
namespace {

QString AppData(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/app/") + QLatin1String(name);
}

// Counts the announcements of one operation.
struct Announcements {
  // Counting starts when this object is built, so each test builds it only after its set-up steps;
  // anything the document announced before then is not heard. The lambda captures this, so the
  // object has to stay alive for as long as the document may still announce changes.
  explicit Announcements(BaseDocument& doc) {
    QObject::connect(&doc, &BaseDocument::changed, &doc, [this](BaseDocument::Changes what) {
      ++count;
      last = what;
    });
  }
  // Every emission of changed adds one here; the tests compare it with 1 for one operation and
  // with 0 for a silent one.
  int count = 0;
  // Holds only the flags of the latest emission, so it has meaning only when count is above zero.
  BaseDocument::Changes last;
};

// Each number goes through toggleNumber once, in the order given; on a fresh document this is how
// every test here builds its marked set, for example seven numbers giving C(7,6) = 7 bets.
void MarkNumbers(BaseDocument& doc, std::initializer_list<int> numbers) {
  for (int n : numbers) doc.toggleNumber(n);
}

// A finished run that eliminated bets, as a worker hands it back.
void FinishRunWithEliminations(BaseDocument& doc, int32_t eliminated) {
  // Runs the whole job on the calling thread with a silent progress sink, so the result is ready
  // as soon as RunComputeJob returns.
  std::vector<Message> messages;
  std::shared_ptr<ComputeJob> job = doc.prepareCompute(messages);
  // A failed ASSERT in this void helper returns only from the helper, not from the calling test,
  // which then goes on with whatever state the document is left in.
  ASSERT_NE(job, nullptr);
  NullProgress quiet;
  RandomSource random;
  RunComputeJob(*job, random, quiet);
  ASSERT_EQ(job->result.ending, ComputeEnding::Done);
  // The real elimination counts are replaced by one forced figure for a single filter before the
  // document takes the result. The tests can then check that exact number, such as 146 or 5, after
  // a later change.
  job->result.eliminations[FilterId::ALTOSBAJOS] = eliminated;
  doc.applyComputeResult(*job);
  // This check passes only if no other filter left eliminations in the run, so the document's
  // total equals the forced figure.
  ASSERT_EQ(doc.eliminationCounts().total(), eliminated);
}

// --- saved state and announcements ----------------------------------------------------------

struct OperationCase {
  const char* name;
  // May be null; the test then starts from a fresh document, as the check before the operation
  // shows.
  std::function<void(BaseDocument&)> before;  // brings the document to where the case starts
  std::function<void(BaseDocument&)> operation;
  // Whether isSaved() must be true once the operation is done.
  bool savedAfter;
  // Every bit given here must appear in the single emission, which may also carry more bits. An
  // empty set means the operation must emit nothing at all.
  BaseDocument::Changes announces;  // bits that must be in the one announcement (none: silent)
};

// gtest calls this to print a parameter, so a failure names the case instead of dumping its bytes.
void PrintTo(const OperationCase& c, std::ostream* os) {
  *os << c.name;
}

// Marks one number so the document starts out unsaved. The cases that use it expect the operation
// to bring the saved state back to true.
const auto Unsave = [](BaseDocument& d) { d.toggleNumber(40); };

class SavedState : public ::testing::TestWithParam<OperationCase> {};

TEST_P(SavedState, FollowsTheOperation) {
  const OperationCase& c = GetParam();
  BaseDocument doc;
  if (c.before) c.before(doc);
  // Read before the listener exists, so the comparison below can tell whether the operation
  // flipped the saved state.
  const bool savedBefore = doc.isSaved();
  Announcements heard(doc);
  c.operation(doc);
  EXPECT_EQ(doc.isSaved(), c.savedAfter);
  // With announcements expected, there must be exactly one emission, holding all the listed bits.
  // Its Saved bit must be set exactly when the saved state changed. For example, NewBase goes from
  // unsaved (after Unsave) to saved, so the bit must be present. TheSameReductionOptions stays
  // saved and announces Options, so the bit must be absent.
  if (c.announces) {
    EXPECT_EQ(heard.count, 1) << "one announcement per operation";
    EXPECT_EQ(heard.last & c.announces, c.announces);
    EXPECT_EQ(static_cast<bool>(heard.last & BaseDocument::Saved), savedBefore != c.savedAfter);
  } else {
    EXPECT_EQ(heard.count, 0);
  }
}

using C = BaseDocument;
// The cases with savedAfter true and no set-up are operations that change nothing the document
// counts as unsaved. An extra of 15 lies outside the default type's extras 0 to 9, as the Shown
// cases give them; level 0 is already the level of a fresh document. The last lambda turns each
// case name into the test name, so names must stay plain identifiers.
INSTANTIATE_TEST_SUITE_P(
    Operations, SavedState,
    ::testing::Values(
        OperationCase{"ToggleNumber", nullptr, [](C& d) { d.toggleNumber(5); }, false, C::Marks | C::Counts},
        OperationCase{"ToggleRow", nullptr, [](C& d) { d.toggleRow(2); }, false, C::Marks},
        OperationCase{"ToggleColumn", nullptr, [](C& d) { d.toggleColumn(8); }, false, C::Marks},
        OperationCase{"MarkAll", nullptr, [](C& d) { d.markAll(); }, false, C::Marks},
        OperationCase{"ClearMarks", nullptr, [](C& d) { d.clearMarks(); }, false, C::Marks},
        OperationCase{"MarkAtRandom", nullptr,
                      [](C& d) {
                        // A fresh source is enough, because only the announcement and the saved
                        // state are checked, not which numbers get drawn.
                        RandomSource r;
                        d.markAtRandom(6, r);
                      },
                      false, C::Marks},
        OperationCase{"ToggleExtra", nullptr, [](C& d) { d.toggleExtra(3); }, false, C::Marks},
        OperationCase{"ExtraOutsideTheGame", nullptr, [](C& d) { d.toggleExtra(15); }, true, {}},
        OperationCase{"HighestNumber", nullptr, [](C& d) { d.setHighestNumber(40); }, false, C::Shape},
        OperationCase{"K", nullptr, [](C& d) { d.setK(7); }, false, C::Shape | C::Level | C::Draw},
        OperationCase{"Level", nullptr, [](C& d) { d.setLevel(2); }, false, C::Level},
        OperationCase{"TheSameLevelAgain", nullptr, [](C& d) { d.setLevel(0); }, true, {}},
        OperationCase{"ExtraMode", nullptr, [](C& d) { d.setExtraMode(ExtraNumberMode::Random); }, false,
                      C::ExtraSwitches},
        OperationCase{"AttachSwitch", nullptr, [](C& d) { d.setAttachExtras(true); }, false,
                      C::ExtraSwitches},
        OperationCase{"Filters", nullptr,
                      [](C& d) {
                        // The whole settings object is copied, changed and handed back, since
                        // setFilters takes all of it at once.
                        FilterSettings f = d.filters();
                        SetEnabled(f, FilterId::ALTOSBAJOS, true);
                        d.setFilters(f);
                      },
                      false, C::Filters},
        OperationCase{"ReductionOptions", nullptr,
                      [](C& d) {
                        // 90 has to differ from the current percentage for this to count as a
                        // change. The next case hands the options back unchanged: that still
                        // announces Options but keeps the document saved.
                        ReductionOptions o = d.reductionOptions();
                        o.Porcentaje = 90;
                        d.setReductionOptions(o);
                      },
                      false, C::Options},
        OperationCase{"TheSameReductionOptions", nullptr,
                      [](C& d) { d.setReductionOptions(d.reductionOptions()); }, true, C::Options},
        OperationCase{"AutoSaveBox", nullptr, [](C& d) { d.setAutoSave(true); }, false, C::Options},
        OperationCase{"WinningDraw", nullptr,
                      [](C& d) {
                        // Only the first number of the draw is changed; the rest is kept as it
                        // was.
                        WinningDraw w = d.winningDraw();
                        w.numbers[0] = 7;
                        d.setWinningDraw(w);
                      },
                      false, C::Draw},
        OperationCase{"GameTypeFromScratch", nullptr, [](C& d) { d.applyGameType(game::k6of49); }, false,
                      C::Shape},
        OperationCase{"GameTypeOverABaseFromAFile",
                      [](C& d) {
                        // Switching to a file base and then setting a level leaves the document
                        // unsaved. The game-type change that follows is expected to make it saved
                        // again and to announce the file names along with the shape.
                        d.setBaseOrigin(BaseOrigin::FromFile);
                        d.setLevel(1);
                      },
                      [](C& d) { d.applyGameType(game::kBonoloto); }, true, C::Shape | C::FileNames},
        OperationCase{"BaseOrigin", Unsave, [](C& d) { d.setBaseOrigin(BaseOrigin::FromFile); }, true,
                      C::Origin | C::Marks | C::Counts},
        OperationCase{"NewBase", Unsave, [](C& d) { d.newBase(); }, true, C::Marks | C::Filters | C::Options},
        OperationCase{"StartAfresh", Unsave, [](C& d) { d.startAfresh(); }, true, C::Filters | C::Options},
        OperationCase{"NumberOfABaseFromAFile",
                      [](C& d) { d.setBaseOrigin(BaseOrigin::FromFile); },
                      [](C& d) { d.toggleNumber(5); },
                      true,
                      {}},
        OperationCase{"GenerateToDiskKeepsTheSavedState", nullptr, [](C& d) { d.setGenerateToDisk(true); },
                      true, C::GenerateToDisk},
        OperationCase{"GenerateToDiskPutsTheLevelBackToN", [](C& d) { d.setLevel(2); },
                      [](C& d) { d.setGenerateToDisk(true); }, false, C::GenerateToDisk | C::Level}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

// Changing K touches the shape, the draw, the level list and the counts, yet the tests require a
// single emission.
TEST(SavedState, OneAnnouncementEvenWhenAnOperationChangesManyThings) {
  BaseDocument doc;
  MarkNumbers(doc, {1, 2, 3, 4, 5, 6, 7});
  Announcements heard(doc);
  doc.setK(5);  // K, draw, level list, counts
  EXPECT_EQ(heard.count, 1);
  // With seven marked numbers and K set to 5, the initial count is recomputed at once.
  EXPECT_EQ(doc.initialCount(), 21);  // C(7,5)
  EXPECT_EQ(doc.winningDraw().k, 5);
}

// --- stale counts -------------------------------------------------------------------------------

struct StaleCase {
  const char* name;
  // Receives the path of the saved base, which the OpenBase case reads back.
  std::function<void(BaseDocument&, const QString& savedFile)> operation;
  // When true, the per-filter counts and the conditioned bets must be emptied too. When false,
  // only the reduced count is dropped.
  bool dropsTables;  // the system itself is replaced, not only its counts
};

void PrintTo(const StaleCase& c, std::ostream* os) {
  *os << c.name;
}

class StaleCounts : public ::testing::TestWithParam<StaleCase> {};

// After a run that eliminated 146 bets, every change of the base drops the run's reduced count.
// A new, opened or imported base also drops its per-filter counts; a change of the marks or of K
// keeps them, as the count refresh does, so the eliminated-bets report still gives the last run.
TEST_P(StaleCounts, AreClearedWithTheSystemTheyBelongTo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  BaseDocument doc;
  MarkNumbers(doc, {1, 2, 3, 4, 5, 6, 7, 8});
  const QString saved = dir.filePath(QStringLiteral("base"));
  // The file is saved before the run, so the OpenBase case reopens a base with the same eight
  // numbers.
  ASSERT_TRUE(doc.saveBase(saved).saved);
  FinishRunWithEliminations(doc, 146);
  // With the level left at n, the run kept all C(8,6) = 28 bets. The reduced count therefore
  // equals the initial count, and a drop to 0 shows that the run was discarded.
  ASSERT_EQ(doc.reducedCount(), 28);
  ASSERT_FALSE(doc.reduced().empty());

  // base.xml is the name the save above gives the file, as the OpenBase case relies on.
  GetParam().operation(doc, dir.filePath(QStringLiteral("base.xml")));

  // The per-filter counts survive only where the case says the system itself is kept, for example
  // 146 after marking one number more.
  EXPECT_EQ(doc.eliminationCounts().total(), GetParam().dropsTables ? 0 : 146);
  EXPECT_EQ(doc.reducedCount(), 0);
  // Once the run's results are gone, the conditioned count falls back to the initial count of
  // whatever base is now loaded.
  EXPECT_EQ(doc.conditionedCount(), doc.initialCount());
  if (GetParam().dropsTables) {
    EXPECT_TRUE(doc.conditioned().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaleCounts,
    ::testing::Values(
        StaleCase{"NewBase", [](BaseDocument& d, const QString&) { d.newBase(); }, true},
        StaleCase{"OpenBase",
                  [](BaseDocument& d, const QString& file) {
                    ASSERT_TRUE(d.openBase(file).opened);
                    EXPECT_EQ(d.initialCount(), 28);  // the file's eight numbers
                  },
                  true},
        StaleCase{"BaseOriginSwitch",
                  [](BaseDocument& d, const QString&) { d.setBaseOrigin(BaseOrigin::FromFile); }, true},
        StaleCase{"Import",
                  [](BaseDocument& d, const QString&) {
                    d.setBaseOrigin(BaseOrigin::FromFile);
                    NullProgress quiet;
                    d.importBets(AppData("three_bets.txt"), false, quiet);
                    EXPECT_EQ(d.initialCount(), 3);
                  },
                  true},
        StaleCase{"MarkingANumber", [](BaseDocument& d, const QString&) { d.toggleNumber(9); }, false},
        StaleCase{"K", [](BaseDocument& d, const QString&) { d.setK(5); }, false}),
    [](const ::testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

// Unlike the StaleCounts cases, a new level changes neither the per-filter counts nor the reduced
// count, because it only applies to the next run.
TEST(StaleCounts, AChangeOfLevelKeepsTheRun) {
  BaseDocument doc;
  MarkNumbers(doc, {1, 2, 3, 4, 5, 6, 7, 8});
  FinishRunWithEliminations(doc, 5);
  doc.setLevel(1);
  EXPECT_EQ(doc.eliminationCounts().total(), 5);
  EXPECT_EQ(doc.reducedCount(), 28);
}

// --- the guarantee level ------------------------------------------------------------------------

TEST(GuaranteeLevel, IsOneValueWhicheverWayItIsSet) {
  // The level and the Tipo field of the reduction options are one value: writing either one
  // changes what both of them read.
  BaseDocument doc;
  doc.setLevel(2);
  EXPECT_EQ(doc.level(), 2);
  EXPECT_EQ(doc.reductionOptions().Tipo, 2);
  ReductionOptions options = doc.reductionOptions();
  options.Tipo = 3;
  doc.setReductionOptions(options);
  EXPECT_EQ(doc.base().guaranteeLevel, 3);
  // setK resets the level, so any level set before it is lost; callers must set K first.
  doc.setK(3);  // a new K starts at n
  EXPECT_EQ(doc.level(), 0);
  EXPECT_EQ(doc.reductionOptions().Tipo, 0);
}

// Levels outside the range are clamped at both ends. For K = 6, asking for 9 gives
// GuaranteeLevelCount(6) - 1, and asking for -3 gives 0. The level is set after K in each round
// because setK resets it.
TEST(GuaranteeLevel, IsLimitedToTheLevelsKOffers) {
  BaseDocument doc;
  for (int k : {2, 3, 6, 12}) {
    doc.setK(k);
    doc.setLevel(9);
    EXPECT_EQ(doc.level(), GuaranteeLevelCount(k) - 1) << "K=" << k;
    doc.setLevel(-3);
    EXPECT_EQ(doc.level(), 0) << "K=" << k;
  }
}

// --- base origin ----------------------------------------------------------------------------------

TEST(BaseOrigin, ASwitchStartsAnEmptyBase) {
  // Every field set here differs from what a fresh file base holds. The checks after the switch
  // can therefore show that each one was reset: no marks, no extras, Direct mode, extras not
  // attached, level 0.
  BaseDocument doc;
  MarkNumbers(doc, {3, 4, 5, 6, 7, 8});
  doc.toggleExtra(2);
  doc.setExtraMode(ExtraNumberMode::Sequential);
  doc.setAttachExtras(true);
  doc.setLevel(1);
  doc.setBaseOrigin(BaseOrigin::FromFile);
  EXPECT_EQ(doc.base().markedCount(), 0);
  EXPECT_TRUE(doc.base().extraList().empty());
  EXPECT_EQ(doc.base().extraMode, ExtraNumberMode::Direct);
  EXPECT_FALSE(doc.base().attachExtras);
  EXPECT_EQ(doc.level(), 0);
  EXPECT_TRUE(doc.base().betFileName.empty());

  // The imported bets only exist while the origin is FromFile. Switching back to scratch drops
  // them and the bet file path, leaving an initial count of 0.
  NullProgress quiet;
  doc.importBets(AppData("three_bets.txt"), false, quiet);
  ASSERT_EQ(doc.imported().count(), 3);
  doc.setBaseOrigin(BaseOrigin::FromScratch);
  EXPECT_TRUE(doc.imported().empty());
  EXPECT_EQ(doc.initialCount(), 0);
  EXPECT_TRUE(doc.base().betFilePath.empty());
}

// --- import ------------------------------------------------------------------------------------------

struct ImportCase {
  const char* name;
  // Name of a file in the app test data folder; it does not need to exist.
  const char* file;
  int32_t count;
  // Whether the base must remember the file's name and path, which happens only when its bets were
  // taken.
  bool keepsTheName;
};

void PrintTo(const ImportCase& c, std::ostream* os) {
  *os << c.name;
}

class Import : public ::testing::TestWithParam<ImportCase> {};

TEST_P(Import, NamesOnlyAFileItTook) {
  const ImportCase& c = GetParam();
  BaseDocument doc;
  doc.setBaseOrigin(BaseOrigin::FromFile);
  NullProgress quiet;
  doc.importBets(AppData(c.file), false, quiet);
  EXPECT_EQ(doc.initialCount(), c.count);
  EXPECT_EQ(doc.imported().count(), c.count);
  EXPECT_EQ(doc.base().betFileName == c.file, c.keepsTheName);
  EXPECT_EQ(doc.base().betFilePath.empty(), !c.keepsTheName);
  // The document becomes unsaved even when the file is refused or missing, which yields zero bets.
  EXPECT_FALSE(doc.isSaved());
}

// The three cases cover a file taken in full, a file whose content is refused, and a path that
// does not exist.
INSTANTIATE_TEST_SUITE_P(Files, Import,
                         ::testing::Values(ImportCase{"ThreeBets", "three_bets.txt", 3, true},
                                           ImportCase{"Refused", "out_of_range.txt", 0, false},
                                           ImportCase{"Missing", "no_such_file.txt", 0, false}),
                         [](const ::testing::TestParamInfo<ImportCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Import, MarksTheNumbersTheBetsUse) {
  BaseDocument doc;
  doc.setBaseOrigin(BaseOrigin::FromFile);
  NullProgress quiet;
  doc.importBets(AppData("three_bets.txt"), false, quiet);
  // The marked numbers become the sorted union of the numbers used by the three bets, not a set
  // chosen by hand.
  const std::vector<uint8_t> expected{1, 2, 3, 4, 5, 6, 7, 8, 10, 12};
  EXPECT_EQ(doc.base().numberList(), expected);
  // The imported bets count as conditioned straight away, while the reduced count stays 0 because
  // no run has taken place.
  EXPECT_EQ(doc.conditionedCount(), 3);
  EXPECT_EQ(doc.reducedCount(), 0);
}

// --- base files ----------------------------------------------------------------------------------------

TEST(BaseFile, SavedAndOpenedAgainGivesTheSameSetUp) {
  QTemporaryDir dir;
  BaseDocument doc;
  MarkNumbers(doc, {2, 9, 17, 33, 41, 48, 49});
  doc.setLevel(1);
  doc.toggleExtra(4);
  ReductionOptions options = doc.reductionOptions();
  options.Porcentaje = 85;
  doc.setReductionOptions(options);
  // The upper-case extension is given on purpose: the base keeps the name with a lower-case .xml,
  // and the written file is read through saved.path rather than the path passed in.
  const BaseFileSaveResult saved = doc.saveBase(dir.filePath(QStringLiteral("mine.XML")));
  ASSERT_TRUE(saved.saved);
  // the file names the game type and the level as the lists show them
  QFile written(saved.path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray xml = written.readAll();
  EXPECT_TRUE(xml.contains("descripcion=\"08: Primitiva con Reintegro\"")) << xml.constData();
  // The level text is K minus the level, followed by the level written against n: with K = 6 and
  // level 1 this gives "5 (n-1)".
  EXPECT_TRUE(xml.contains("descripcion=\"5 (n-1)\"")) << xml.constData();
  EXPECT_TRUE(doc.isSaved());
  EXPECT_EQ(doc.base().baseFileName, "mine.xml");

  BaseDocument other;
  // The second document is made unsaved first, so the isSaved() check after opening shows that the
  // open itself marks it as saved.
  other.toggleNumber(1);
  ASSERT_TRUE(other.openBase(saved.path).opened);
  EXPECT_TRUE(other.isSaved());
  EXPECT_EQ(other.base().numberList(), doc.base().numberList());
  EXPECT_EQ(other.base().extraList(), doc.base().extraList());
  EXPECT_EQ(other.level(), 1);
  EXPECT_EQ(other.reductionOptions().Porcentaje, 85);
  EXPECT_EQ(other.initialCount(), 7);  // C(7,6)
}

TEST(BaseFile, AFileThatDoesNotOpenChangesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The XML is cut off before its elements close, so parsing fails.
  file.write("<BASE><Combinacion>");
  file.close();
  BaseDocument doc;
  MarkNumbers(doc, {1, 2, 3, 4, 5, 6});
  Announcements heard(doc);
  const BaseFileOpenResult result = doc.openBase(path);
  EXPECT_FALSE(result.opened);
  // A failed open must leave everything as it was: no emission, still unsaved, and the six marks
  // kept.
  EXPECT_EQ(heard.count, 0);
  EXPECT_FALSE(doc.isSaved());
  EXPECT_EQ(doc.base().markedCount(), 6);
}

// --- what the windows, reports and the tool show ---------------------------------------------------

struct ShownCase {
  const char* name;
  std::function<void(BaseDocument&)> setUp;
  std::string gameTypeText;
  std::string levelText;
  // With -1 the third condition in the loop below is false, so no extra may be shown for that
  // type.
  int firstExtra;  // -1: the game type has no extras
  int lastExtra;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.name;
}

class Shown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Shown, GameTypeLevelAndExtrasComeFromTheBase) {
  const ShownCase& c = GetParam();
  BaseDocument doc;
  c.setUp(doc);
  EXPECT_EQ(doc.gameTypeText(), c.gameTypeText);
  EXPECT_EQ(doc.levelText(), c.levelText);
  const BaseDocumentTexts texts = doc.texts();
  EXPECT_EQ(texts.gameTypeText, c.gameTypeText);
  EXPECT_EQ(texts.levelText, c.levelText);
  // There is one flag for each extra from 0 to kMaxExtra. The loop requires exactly the range from
  // firstExtra to lastExtra to be set.
  const std::array<bool, kMaxExtra + 1> shown = doc.extrasShown();
  for (int d = 0; d <= kMaxExtra; ++d)
    EXPECT_EQ(shown[static_cast<size_t>(d)], d >= c.firstExtra && d <= c.lastExtra && c.firstExtra >= 0)
        << "extra " << d;
}

// The label number is the index plus one: index 0 gives "01", 1 gives "02" and 3 gives "04". A
// fresh document shows the "08" type.
INSTANTIATE_TEST_SUITE_P(
    Bases, Shown,
    ::testing::Values(
        ShownCase{"Primitiva", [](BaseDocument&) {}, "08: Primitiva con Reintegro", "6 (n)", 0, 9},
        ShownCase{"StarsAtLevelNMinus1",
                  [](BaseDocument& d) {
                    // At level 1 this type's default K of 5 gives "4 (n-1)", following the same
                    // K-minus-level rule.
                    d.applyGameType(1);
                    d.setLevel(1);
                  },
                  "02: 5/50 + 2/12", "4 (n-1)", 1, 12},
        ShownCase{"NoExtras", [](BaseDocument& d) { d.applyGameType(3); }, "04: 6/49", "6 (n)", -1, -1},
        ShownCase{"FreeGameSevenNumbers",
                  [](BaseDocument& d) {
                    // K = 7 at level 2 gives 7 - 2 = 5, shown as "5 (n-2)".
                    d.applyGameType(0);
                    d.setK(7);
                    d.setLevel(2);
                  },
                  "01: Juego Libre/Free Game", "5 (n-2)", 0, 19},
        ShownCase{"CustomTypeWithThreeExtras",
                  [](BaseDocument& d) {
                    // The catalogue has to be set before applyGameType, because index 8 then picks
                    // its one custom entry. The expected texts show five numbers per bet and
                    // extras 0 to 2.
                    GameCatalogue catalogue;
                    catalogue.setCustomEntries({CatalogueEntry{"Mia", 40, 5, 3}});
                    d.setCatalogue(catalogue);
                    d.applyGameType(8);
                  },
                  CustomListText(1, "Mia"), "5 (n)", 0, 2}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

struct CommandCase {
  const char* name;
  std::function<void(BaseDocument&)> setUp;
  bool compute;
  bool mark;
  bool reductionOptions;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class Commands : public ::testing::TestWithParam<CommandCase> {};

// mayRun is a pure query here; each case only builds a state and reads the three answers.
TEST_P(Commands, MayRunFollowsTheBaseAndTheBusyFlag) {
  const CommandCase& c = GetParam();
  BaseDocument doc;
  c.setUp(doc);
  using Command = BaseDocument::Command;
  EXPECT_EQ(doc.mayRun(Command::Compute), c.compute);
  EXPECT_EQ(doc.mayRun(Command::Mark), c.mark);
  EXPECT_EQ(doc.mayRun(Command::ReductionOptions), c.reductionOptions);
}

// A file base refuses marking, generating to disk refuses the reduction options, and busy refuses
// all three commands. Leaving busy gives everything back.
INSTANTIATE_TEST_SUITE_P(
    States, Commands,
    ::testing::Values(CommandCase{"FromScratch", [](BaseDocument&) {}, true, true, true},
                      CommandCase{"FromAFile", [](BaseDocument& d) { d.setBaseOrigin(BaseOrigin::FromFile); },
                                  true, false, true},
                      CommandCase{"GenerateToDisk", [](BaseDocument& d) { d.setGenerateToDisk(true); }, true,
                                  true, false},
                      CommandCase{"Busy", [](BaseDocument& d) { d.setBusy(true); }, false, false, false},
                      CommandCase{"ComputationPrepared",
                                  [](BaseDocument& d) {
                                    // A successful prepareCompute leaves the document busy, so all
                                    // three commands are refused. The job is dropped without being
                                    // run, and the check uses only the flags.
                                    MarkNumbers(d, {1, 2, 3, 4, 5, 6, 7});
                                    std::vector<Message> messages;
                                    ASSERT_NE(d.prepareCompute(messages), nullptr);
                                  },
                                  false, false, false},
                      CommandCase{"BackFromBusy",
                                  [](BaseDocument& d) {
                                    // Setting busy and then clearing it must give the same answers
                                    // as a fresh document.
                                    d.setBusy(true);
                                    d.setBusy(false);
                                  },
                                  true, true, true}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// --- computation -----------------------------------------------------------------------------------------

TEST(Compute, ARunIsRefusedBeforeAnythingChangesWhenTooFewNumbersAreMarked) {
  BaseDocument doc;
  MarkNumbers(doc, {1, 2, 3, 4, 5});
  // The marks have already made the document unsaved. The checks below show that the refusal
  // changes nothing further: it does not set busy and does not fill the conditioned count.
  ASSERT_TRUE(doc.isSaved() == false);
  std::vector<Message> messages;
  EXPECT_EQ(doc.prepareCompute(messages), nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].defaultText(), "AVISO : DEBE SELECCIONAR MINIMO 6 NUMEROS");
  EXPECT_FALSE(doc.isBusy());
  EXPECT_EQ(doc.conditionedCount(), 0);  // C(5,6)
}

TEST(Compute, TheDocumentIsBusyFromThePreparationToTheResult) {
  BaseDocument doc;
  MarkNumbers(doc, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  ReductionOptions options = doc.reductionOptions();
  options.ActivarCiclos = 0;  // one pass; with cycles a reduction runs until it is stopped
  // Level 1 instead of n makes the run reduce; the check at the end shows the job records the
  // level it used.
  options.Tipo = 1;
  doc.setReductionOptions(options);
  std::vector<Message> messages;
  std::shared_ptr<ComputeJob> job = doc.prepareCompute(messages);
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(doc.isBusy());
  // A second call while the first job is still outstanding is refused, which keeps one run at a
  // time.
  EXPECT_EQ(doc.prepareCompute(messages), nullptr) << "one run at a time";
  // Preparing fills nothing in; the counts appear only once applyComputeResult takes the job.
  EXPECT_EQ(doc.conditionedCount(), 0);
  NullProgress quiet;
  RandomSource random;
  RunComputeJob(*job, random, quiet);
  doc.applyComputeResult(*job);
  EXPECT_FALSE(doc.isBusy());
  EXPECT_EQ(doc.initialCount(), 84);  // C(9,6)
  EXPECT_EQ(doc.conditionedCount(), 84);
  EXPECT_GT(doc.reducedCount(), 0);
  // With nine numbers at level 1, the reduction must keep some of the C(9,6) = 84 bets, but not
  // all of them.
  EXPECT_LT(doc.reducedCount(), 84);
  EXPECT_EQ(doc.reduced().count(), doc.reducedCount());
  EXPECT_EQ(job->result.effectiveOptions.level, 1);
}

// What "Calcular" fixed stays as it was when the base changes afterwards: the bets' extras
// are those of the run, and every change that touches what a backtest counts makes the run
// stale; one that does not (the guarantee level of the next run) leaves it current.
TEST(Compute, TheRunKeepsItsExtrasAndAChangeMakesItStale) {
  // Each change is applied to its own document, fresh from the same run. It names what it does,
  // how it changes the base, and whether the run must turn stale.
  struct Change {
    const char* what;
    std::function<void(BaseDocument&)> make;
    bool stale;
  };
  const std::vector<Change> changes{
      {"another reintegro", [](BaseDocument& d) { d.toggleExtra(5); }, true},
      {"sequential extras", [](BaseDocument& d) { d.setExtraMode(ExtraNumberMode::Sequential); }, true},
      {"switch off", [](BaseDocument& d) { d.setAttachExtras(false); }, true},
      {"a number more", [](BaseDocument& d) { d.toggleNumber(20); }, true},
      {"the level", [](BaseDocument& d) { d.setLevel(1); }, false},
  };
  // Every round repeats the same set-up: seven numbers, extras attached, and extra 3, so each run
  // plays 3 on every bet.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    BaseDocument doc;  // Primitiva
    MarkNumbers(doc, {1, 2, 3, 4, 5, 6, 7});
    doc.setAttachExtras(true);
    doc.toggleExtra(3);
    std::vector<Message> messages;
    std::shared_ptr<ComputeJob> job = doc.prepareCompute(messages);
    ASSERT_NE(job, nullptr);
    NullProgress quiet;
    RandomSource random;
    RunComputeJob(*job, random, quiet);
    doc.applyComputeResult(*job);
    // The expected extras list holds one 3 for each reduced bet, matching the single extra marked
    // before the run.
    const std::vector<uint8_t> played(static_cast<size_t>(doc.reducedCount()), 3);
    ASSERT_EQ(doc.computedExtras(), played);
    EXPECT_FALSE(doc.computedIsStale());
    // Whether or not the change makes the run stale, the extras and the base recorded for the run
    // must stay as they were when it was computed.
    change.make(doc);
    EXPECT_EQ(doc.computedIsStale(), change.stale);
    EXPECT_EQ(doc.computedExtras(), played);
    EXPECT_EQ(doc.computedBase().extraList(), std::vector<uint8_t>{3});
  }
}

// The base file names the edition that wrote it.
TEST(BaseFile, TheProgramElementGivesTheEditionThatWroteIt) {
  // Each edition gets its own directory and document, so one save cannot affect the check on the
  // other.
  for (const Edition& edition : {Edition::full(), Edition::fixedPrimitiva()}) {
    QTemporaryDir dir;
    BaseDocument doc;
    doc.setEdition(edition);
    MarkNumbers(doc, {1, 2, 3, 4, 5, 6, 7});
    const BaseFileSaveResult saved = doc.saveBase(dir.filePath(QStringLiteral("edicion.xml")));
    ASSERT_TRUE(saved.saved);
    QFile written(saved.path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Built from the edition's own label, so the test holds whatever text each edition carries.
    const QByteArray wanted = "version=\"" + QByteArray::fromStdString(edition.versionLabel) + "\"";
    EXPECT_TRUE(written.readAll().contains(wanted)) << edition.versionLabel;
  }
}

}  // namespace
}  // namespace brontevaskil
