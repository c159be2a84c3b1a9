// DisableCloseBox: the user's close requests and Esc are refused, the program's own close passes.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

#include "app/common/disable_close_box.h"

namespace brontevaskil {
namespace {

// A close request as the close box or the system menu makes it.
bool UserCloses(QWidget* window) {
  QCloseEvent event;
  QApplication::sendEvent(window, &event);
  return event.isAccepted();
}

TEST(DisableCloseBox, RemovesTheCloseButtonAndRefusesTheUserRequest) {
  QDialog window;
  window.show();
  DisableCloseBox(&window, true);
  EXPECT_TRUE(IsCloseBoxDisabled(&window));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(window.isVisible());

  EXPECT_FALSE(UserCloses(&window));
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());

  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window, &esc);
  EXPECT_TRUE(window.isVisible());

  // the program itself may close it
  EXPECT_TRUE(CloseByProgram(&window));
  EXPECT_FALSE(window.isVisible());
}

TEST(DisableCloseBox, OffRestoresTheStandardBehaviour) {
  QDialog window;
  window.show();
  DisableCloseBox(&window, true);
  DisableCloseBox(&window, false);
  EXPECT_FALSE(IsCloseBoxDisabled(&window));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(UserCloses(&window));
}

}  // namespace
}  // namespace brontevaskil
