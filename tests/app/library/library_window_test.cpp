// The window "Biblioteca de sistemas": what it lists, the damaged entry it names, and a system
// loaded onto the marked numbers as the reduced system of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/library/frm_biblioteca_sistemas.h"
#include "app/main/app_test_support.h"
#include "library/system_file.h"

namespace brontevaskil::testing {
namespace {

// Every six of eight numbers without {a, b}, for the pairs given: with every pair it holds any
// level; the entry written is named for n-1.
SystemEntry EightNumbers(int match, std::optional<int32_t> published) {
  SystemEntry e;
  e.v = 8, e.k = 6, e.draw = 6, e.match = match;
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b) {
      for (int n = 1; n <= 8; ++n)
        if (n != a && n != b) e.bets.push_back(static_cast<uint8_t>(n));
      ++e.count;
    }
  e.published = published;
  e.name = SystemEntryName(8, 6, 6, match);
  e.command = QStringLiteral("prueba");
  return e;
}

struct Library {
  Library() {
    for (const SystemEntry& e : {EightNumbers(5, 4), EightNumbers(4, std::nullopt)})
      EXPECT_TRUE(WriteSystemFile(dir.filePath(e.name + QStringLiteral(".txt")), e, nullptr));
    QFile damaged(dir.filePath(QStringLiteral("k6-v9-n1.txt")));
    EXPECT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(SystemFileText(EightNumbers(5, 4)).left(200));
  }
  QTemporaryDir dir;
};

const std::vector<int> kMarked = {4, 9, 16, 23, 30, 37, 42, 48};

TEST(FrmBibliotecaSistemas, ListsTheEntriesAndNamesTheDamagedOne) {
  Library library;
  BaseDocument doc;
  FakeDialogs dialogs;
  frmBibliotecaSistemas window(SystemLibrary::load(library.dir.path()), doc, dialogs);
  auto* table = window.findChild<QTableWidget*>(QStringLiteral("tblSistemas"));
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("k6-v8-n1"));
  EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("5 (n-1)"));
  EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("28"));
  EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("4"));
  EXPECT_EQ(table->item(0, 6)->text(), QStringLiteral("+24"));
  EXPECT_EQ(table->item(1, 5)->text(), QStringLiteral("-"));
  const QString refused = window.findChild<QLabel*>(QStringLiteral("lblRechazados"))->text();
  EXPECT_TRUE(refused.contains(QStringLiteral("k6-v9-n1"))) << refused.toStdString();
}

TEST(FrmBibliotecaSistemas, LoadsTheSystemOntoTheMarkedNumbersInOrder) {
  Library library;
  MainWindowFixture f;
  f.window->document().setSystemLibraryFolder(library.dir.path());
  f.window->document().setMarkedNumbers(kMarked);
  f.dialogs.onWindow = [&](QDialog& w) {
    auto* table = w.findChild<QTableWidget*>(QStringLiteral("tblSistemas"));
    table->selectRow(1);  // n-2
    w.findChild<QPushButton*>(QStringLiteral("cmdCargar"))->click();
  };
  f.find<QAction>(QStringLiteral("menuBibliotecaSistemas"))->trigger();
  ASSERT_EQ(f.dialogs.windowsRun, QStringList{QStringLiteral("frmBibliotecaSistemas")});
  const BaseDocument& doc = f.window->document();
  ASSERT_EQ(doc.reducedCount(), 28);
  EXPECT_EQ(doc.level(), 2);
  // bet 1 leaves out system numbers 1 and 2, bet 28 leaves out 7 and 8
  const std::vector<int> first = {16, 23, 30, 37, 42, 48}, last = {4, 9, 16, 23, 30, 37};
  for (int p = 1; p <= 6; ++p) {
    EXPECT_EQ(doc.reduced().at(1, p), first[static_cast<size_t>(p - 1)]);
    EXPECT_EQ(doc.reduced().at(28, p), last[static_cast<size_t>(p - 1)]);
  }
  EXPECT_TRUE(f.dialogs.shown.empty());
  // the main window shows the new count at once
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QStringLiteral("28"));
}

TEST(FrmBibliotecaSistemas, RefusesASystemForOtherNumbersAndSaysSo) {
  Library library;
  BaseDocument doc;
  doc.setMarkedNumbers({1, 2, 3, 4, 5, 6, 7});
  FakeDialogs dialogs;
  frmBibliotecaSistemas window(SystemLibrary::load(library.dir.path()), doc, dialogs);
  EXPECT_FALSE(window.loadSelected());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("marque 8")))
      << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(doc.reducedCount(), 0);
}

}  // namespace
}  // namespace brontevaskil::testing
