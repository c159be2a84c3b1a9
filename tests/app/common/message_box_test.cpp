/*
 * Tests the helpers that show catalog messages through the dialogs interface: the text comes from
 * the language file at the moment of showing, or from the text in the call when none is loaded,
 * and icon, title and default button pass through. FakeDialogs records each call instead of
 * showing a box.
 */
#include "app/common/message_box.h"

#include <gtest/gtest.h>

#include "i18n/message_catalog.h"
#include "support/fake_dialogs.h"

namespace brontevaskil {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  // The catalog is global, so each test starts with no language file and ends with the default
  // location restored for later tests.
  void SetUp() override { MessageCatalog::global().setLanguageFilePath(QString()); }
  void TearDown() override { MessageCatalog::global().useDefaultLocation(); }
  testing::FakeDialogs dialogs;
};

TEST_F(MessageBoxTest, ShowsTheRenderedTextWithItsIconAndTitle) {
  ShowMessage(dialogs,
              Message::catalog(MessageIcon::Error, "FPRINCIPAL0004", "ERROR: No hay apuestas generadas"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.last()->text, QStringLiteral("ERROR: No hay apuestas generadas"));
  EXPECT_EQ(dialogs.last()->icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.last()->title, QStringLiteral("BRONTEVASKIL"));
  // An empty Message shows nothing: the count stays at one.
  ShowMessage(dialogs, Message{});
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(MessageBoxTest, LanguageFileReplacesTheTextAtTheMomentOfShowing) {
  // The test language file maps FPRINCIPAL0004 to a longer text, which replaces the built-in one.
  MessageCatalog::global().setLanguageFilePath(QStringLiteral(TEST_DATA_DIR "/i18n/Spanish.lng"));
  ShowMessage(dialogs,
              Message::catalog(MessageIcon::Error, "FPRINCIPAL0004", "ERROR: No hay apuestas generadas"));
  EXPECT_EQ(dialogs.last()->text, QStringLiteral("ERROR: No hay apuestas generadas en el sistema"));
}

TEST_F(MessageBoxTest, QuestionsKeepTheirDefaultButton) {
  dialogs.answers = {false};
  const Message question =
      Message::catalog(MessageIcon::Question, "FPRINCIPAL0007",
                       "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?");
  EXPECT_FALSE(AskMessage(dialogs, question, false));
  EXPECT_FALSE(dialogs.last()->defaultYes);
  EXPECT_EQ(dialogs.last()->icon, MessageIcon::Question);
}

TEST_F(MessageBoxTest, CommandFailureShowsTheDescription) {
  ShowCommandFailure(dialogs, QStringLiteral("bad_alloc"));
  EXPECT_EQ(dialogs.last()->text, QStringLiteral("ERROR: bad_alloc"));
  EXPECT_EQ(dialogs.last()->icon, MessageIcon::Error);
}

}  // namespace
}  // namespace brontevaskil
