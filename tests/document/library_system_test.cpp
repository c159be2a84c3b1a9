// A system of the library on the open base: its numbers become the marked numbers in order,
// it is refused when it does not fit, and a damaged entry is named by the computation that
// would have started from it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "document/base_document.h"
#include "library/system_file.h"

namespace brontevaskil {
namespace {

// Builds an 8-number library entry of 6-number bets. The bets are read as count × k = 3 × 6 = 18
// values in rows of six: {1..6}, {1,2,3,6,7,8} and {3..8}. Each value is a position among the v
// numbers.
SystemEntry EightAtN1() {
  SystemEntry e;
  e.v = 8;
  e.k = 6;
  e.draw = 6;
  e.match = 5;
  e.bets = {1, 2, 3, 4, 5, 6, 1, 2, 3, 6, 7, 8, 3, 4, 5, 6, 7, 8};
  e.count = 3;
  e.name = SystemEntryName(8, 6, 6, 5);
  return e;
}

// There is one marked number for each of the system's eight numbers, so system number i becomes
// kMarked[i-1]: 6 becomes 33 and 8 becomes 49.
const std::vector<int> kMarked = {3, 7, 12, 20, 25, 33, 41, 49};

TEST(LibrarySystemOnTheBase, TheIthNumberOfTheSystemBecomesTheIthMarkedNumber) {
  BaseDocument doc;
  doc.setMarkedNumbers(kMarked);
  int announced = 0;
  QObject::connect(&doc, &BaseDocument::changed, &doc, [&](BaseDocument::Changes) { ++announced; });
  // A successful load returns an empty optional and emits the document's changed signal exactly
  // once.
  ASSERT_FALSE(doc.loadLibrarySystem(EightAtN1()));
  EXPECT_EQ(announced, 1);
  ASSERT_EQ(doc.reducedCount(), 3);
  // Each row is the entry's row with every number replaced. For example, bet 2 {1,2,3,6,7,8}
  // becomes {3,7,12,33,41,49}.
  const std::vector<std::vector<int>> expected = {
      {3, 7, 12, 20, 25, 33}, {3, 7, 12, 33, 41, 49}, {12, 20, 25, 33, 41, 49}};
  // reduced().at is indexed from 1 in both the bet and the position.
  for (int32_t b = 1; b <= 3; ++b)
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(doc.reduced().at(b, p), expected[b - 1][p - 1]) << b << "," << p;
  EXPECT_EQ(doc.reduced().coding(), BetCoding::Number);
  EXPECT_EQ(doc.level(), 1);
  // 28 is C(8,6), the number of 6-number bets that can be made from the 8 marked numbers.
  EXPECT_EQ(doc.initialCount(), 28);
  EXPECT_FALSE(doc.isSaved());
}

// setUp changes the document before the load, change alters the entry, and name labels the
// instantiated test.
struct RefusalCase {
  const char* name;
  std::function<void(BaseDocument&)> setUp;
  std::function<void(SystemEntry&)> change;
};

class LibrarySystemRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LibrarySystemRefused, LeavesTheBaseAsItWas) {
  BaseDocument doc;
  doc.setMarkedNumbers(kMarked);
  GetParam().setUp(doc);
  SystemEntry e = EightAtN1();
  GetParam().change(e);
  // Level and reduced count are taken just before the load, so the test can show that a refusal
  // leaves both untouched and still returns at least one message part.
  const int level = doc.level();
  const int32_t reduced = doc.reducedCount();
  const std::optional<Message> refused = doc.loadLibrarySystem(e);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->parts.empty());
  EXPECT_EQ(doc.reducedCount(), reduced);
  EXPECT_EQ(doc.level(), level);
}

// Each case breaks one condition of the load: seven marked numbers against v = 8, a k other than
// 6, a changed draw and match, a busy document, or a base loaded from a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibrarySystemRefused,
    ::testing::Values(
        RefusalCase{"SevenMarked", [](BaseDocument& d) { d.toggleNumber(49); }, [](SystemEntry&) {}},
        RefusalCase{"OtherK", [](BaseDocument& d) { d.setK(5); }, [](SystemEntry&) {}},
        RefusalCase{"APiece", [](BaseDocument&) {}, [](SystemEntry& e) { e.draw = 3, e.match = 3; }},
        RefusalCase{"Busy", [](BaseDocument& d) { d.setBusy(true); }, [](SystemEntry&) {}},
        RefusalCase{"BaseFromAFile", [](BaseDocument& d) { d.setBaseOrigin(BaseOrigin::FromFile); },
                    [](SystemEntry&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibrarySystemInARun, ADamagedEntryIsNamedAndTheRunGoesOn) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  SystemEntry e = EightAtN1();
  QByteArray text = SystemFileText(e);
  // Cutting the last row to five numbers damages the third bet. The file is then saved in the
  // library folder as the entry's name plus ".txt".
  text.replace("\n3 4 5 6 7 8\n", "\n3 4 5 6 7\n");
  QFile f(folder.filePath(e.name + QStringLiteral(".txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  f.close();

  BaseDocument doc;
  doc.setSystemLibraryFolder(folder.path());
  doc.setMarkedNumbers(kMarked);
  ReductionOptions options = doc.reductionOptions();
  options.Tipo = 1;
  options.ActivarCiclos = 0;  // one reduction pass: cycles go on until a stop
  options.Optimizar = 1;
  options.SegundosOptimizar = 5;
  doc.setReductionOptions(options);
  std::vector<Message> messages;
  // prepareCompute reads the library folder, the marked numbers and the options set above; job
  // fields can still be changed before the run.
  std::shared_ptr<ComputeJob> job = doc.prepareCompute(messages);
  ASSERT_NE(job, nullptr);
  job->optimiseMoves = 100;
  NullProgress quiet;
  RandomSource random;
  RunComputeJob(*job, random, quiet);
  // The run still ends Done with some bets, so the damaged entry does not stop it; one message
  // part must name the entry.
  EXPECT_EQ(job->result.ending, ComputeEnding::Done);
  EXPECT_GT(job->result.reducedCount, 0);
  bool named = false;
  for (const Message& m : job->result.messages)
    for (const MessagePart& part : m.parts) named = named || part.text.find("k6-v8-n1") != std::string::npos;
  EXPECT_TRUE(named);
  doc.applyComputeResult(*job);
}

}  // namespace
}  // namespace brontevaskil
