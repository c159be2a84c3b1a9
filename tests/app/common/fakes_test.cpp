// The scripted fakes that window tests rely on behave as they promise.
#include <gtest/gtest.h>

#include "support/fake_dialogs.h"
#include "support/fake_opener.h"

namespace brontevaskil::testing {
namespace {

// Scripted answers are used in order whatever the default; once they run out the default button is
// returned and unscriptedQuestions counts it.
TEST(FakeDialogs, AnswersInOrderThenTheDefaultButton) {
  FakeDialogs dialogs;
  dialogs.answers = {true, false};
  EXPECT_TRUE(dialogs.askYesNo(QStringLiteral("¿uno?"), MessageIcon::Question, false));
  EXPECT_FALSE(dialogs.askYesNo(QStringLiteral("¿dos?"), MessageIcon::Question, true));
  EXPECT_EQ(dialogs.unscriptedQuestions, 0);
  EXPECT_TRUE(dialogs.askYesNo(QStringLiteral("¿tres?"), MessageIcon::Question, true));
  EXPECT_EQ(dialogs.unscriptedQuestions, 1);
  dialogs.showMessage(QStringLiteral("hecho"), MessageIcon::Error);
  // shown records questions and messages alike: three questions and one message.
  ASSERT_EQ(dialogs.shown.size(), 4u);
  EXPECT_EQ(dialogs.last()->text, QStringLiteral("hecho"));
  EXPECT_EQ(dialogs.last()->icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.last()->title, QStringLiteral("BRONTEVASKIL"));
  EXPECT_EQ(dialogs.count(FakeDialogs::Kind::Question), 3);
}

// The queued name is used once, so the save dialog finds the queue empty and returns an empty
// name, as a cancel would; filterIndexIn keeps the index handed in, set to 1 by the open dialog's
// queued filter.
TEST(FakeDialogs, FileDialogsReturnQueuedNamesAndFilter) {
  FakeDialogs dialogs;
  dialogs.fileNames = {QStringLiteral("/tmp/a.xml")};
  dialogs.chosenFilterIndexes = {1};
  int index = 0;
  const QStringList filters = {QStringLiteral("Fichero BASE (*.xml *.XML)"), QStringLiteral("Todos (*)")};
  EXPECT_EQ(dialogs.openFileName(QStringLiteral("Abrir"), QString(), filters, &index),
            QStringLiteral("/tmp/a.xml"));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(dialogs.saveFileName(QStringLiteral("Guardar"), QString(), filters, &index).isEmpty());
  EXPECT_EQ(dialogs.last()->kind, FakeDialogs::Kind::SaveFile);
  EXPECT_EQ(dialogs.last()->filterIndexIn, 1);
}

// fileResult scripts openFile's answer while openUrl here answers true; openedFiles lists files
// only, while total counts both calls.
TEST(FakeOpener, RecordsAndAnswers) {
  FakeOpener opener;
  opener.fileResult = false;
  EXPECT_FALSE(opener.openFile(QStringLiteral("/tmp/r.txt")));
  EXPECT_TRUE(opener.openUrl(QUrl(QStringLiteral("http://127.0.0.1/"))));
  EXPECT_EQ(opener.openedFiles, QStringList{QStringLiteral("/tmp/r.txt")});
  EXPECT_EQ(opener.total(), 2);
}

}  // namespace
}  // namespace brontevaskil::testing
