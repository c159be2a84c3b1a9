// The real message boxes are built but never shown here: what matters is how they read text.
#include "app/common/qt_dialogs.h"

#include <gtest/gtest.h>

namespace brontevaskil {
namespace {

TEST(QtDialogs, BoxesShowMarkupAsPlainText) {
  // A portal's refusal text, for instance, must not become a link or an image.
  const QString text = QStringLiteral("ERROR: <a href=\"https://x.example\">pulse</a><img src=\"y.png\">");
  const auto box = NewMessageBox(text, MessageIcon::Error, QStringLiteral("SELLADO"), QMessageBox::Ok);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(), text);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("SELLADO"));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
}

}  // namespace
}  // namespace brontevaskil
