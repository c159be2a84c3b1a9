// Every system the program ships holds its guarantee: each file of data/systems is read and
// every draw of its numbers counted, independently of the searches that found it.
#include <gtest/gtest.h>

#include <QDir>

#include "library/system_check.h"
#include "library/system_library.h"

namespace brontevaskil::testing {
namespace {

TEST(LibraryEntries, EveryEntryIsSoundAndHoldsItsGuaranteeOverEveryDraw) {
  const QString folder = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../data/systems"));
  const SystemLibrary library = SystemLibrary::load(folder);
  for (const RefusedSystem& r : library.refused())
    ADD_FAILURE() << r.name.toStdString() << ": " << r.reason.toStdString();
  ASSERT_FALSE(library.entries().empty()) << folder.toStdString();
  for (const SystemEntry& e : library.entries()) {
    SCOPED_TRACE(e.name.toStdString());
    EXPECT_EQ(e.name, SystemEntryName(e.v, e.k, e.draw, e.match));
    EXPECT_EQ(CountUncoveredDraws(e.v, e.k, e.draw, e.match, e.bets, e.count), 0);
    if (e.lowerBound) {
      EXPECT_GE(e.count, *e.lowerBound);
    }
    EXPECT_FALSE(e.command.isEmpty());
  }
}

}  // namespace
}  // namespace brontevaskil::testing
