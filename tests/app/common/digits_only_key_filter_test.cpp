/*
 * Tests the filter that keeps a line edit to digits and editing keys: real keystrokes sent through
 * QTest, text inserted by code, and the static passes rule on key and text pairs. A refused
 * keystroke calls the callback given at install, here counting beeps.
 */
#include "app/common/digits_only_key_filter.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace brontevaskil {
namespace {

class DigitsOnlyBox : public ::testing::Test {
 protected:
  void SetUp() override {
    edit.setText(QStringLiteral("12"));
    DigitsOnlyKeyFilter::install(&edit, [this] { ++beeps; });
    // Cursor at the end of "12", so a typed 7 gives "127".
    edit.setCursorPosition(2);
  }
  QLineEdit edit;
  int beeps = 0;
};

TEST_F(DigitsOnlyBox, LetterIsDroppedWithABeep) {
  QTest::keyClick(&edit, Qt::Key_A);
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  EXPECT_EQ(beeps, 1);
  QTest::keyClick(&edit, Qt::Key_Space);
  QTest::keyClick(&edit, Qt::Key_Minus);
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  // Each refused key beeps once: A, space and minus make three.
  EXPECT_EQ(beeps, 3);
}

TEST_F(DigitsOnlyBox, DigitsBackspaceAndEscPass) {
  QTest::keyClick(&edit, Qt::Key_7);
  EXPECT_EQ(edit.text(), QStringLiteral("127"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("1"));
  QTest::keyClick(&edit, Qt::Key_Escape);
  EXPECT_EQ(beeps, 0);
}

TEST_F(DigitsOnlyBox, InsertedTextWithNonDigitsIsRefused) {
  // A mixed insertion is refused whole rather than cut down to its digit.
  edit.insert(QStringLiteral("3a"));
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  edit.insert(QStringLiteral("345"));
  EXPECT_EQ(edit.text(), QStringLiteral("12345"));
}

struct KeyCase {
  int key;
  const char16_t* text;
  bool passes;
};

TEST(DigitsOnlyKeyFilter, WhichKeystrokesPass) {
  // Keys without text, such as Left, and the control characters of backspace, escape, delete and
  // return pass; punctuation, space, letters and a non-digit symbol are refused.
  const KeyCase cases[] = {
      {Qt::Key_0, u"0", true},         {Qt::Key_9, u"9", true},      {Qt::Key_Backspace, u"\b", true},
      {Qt::Key_Escape, u"\x1b", true}, {Qt::Key_Left, u"", true},    {Qt::Key_Delete, u"\x7f", true},
      {Qt::Key_Return, u"\r", true},   {Qt::Key_A, u"a", false},     {Qt::Key_Period, u".", false},
      {Qt::Key_Comma, u",", false},    {Qt::Key_Space, u" ", false}, {Qt::Key_unknown, u"\u00bd", false},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(DigitsOnlyKeyFilter::passes(c.key, QString::fromUtf16(c.text)), c.passes) << c.key;
}

}  // namespace
}  // namespace brontevaskil
