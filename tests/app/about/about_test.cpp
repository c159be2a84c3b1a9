// The About box with its star field, the author box, the help commands and the web links.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/about/frm_acerca_de.h"
#include "app/about/frm_autor.h"
#include "app/about/star_field.h"
#include "app/common/app_settings.h"
#include "app/common/click_image.h"
#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

TEST(StarField, AllStarsStartLeftOfTheWindow) {
  RandomSource random;
  random.seed(7);
  StarField field;
  field.scatter(400, 200, random);
  for (const Star& s : field.stars()) {
    EXPECT_LE(s.x, 0.0f);
    EXPECT_GE(s.y, 0.0f);
    EXPECT_LT(s.y, 200.0f);
    EXPECT_GE(s.size, 0.0f);
    EXPECT_LT(s.size, 3.0f);
  }
}

TEST(StarField, LargerStarsMoveFasterAndLeavingStarsComeBackLeft) {
  RandomSource random;
  random.seed(3);
  StarField field;
  auto& stars = field.stars();
  stars[0] = Star{100.0f, 50.0f, 2.5f};
  stars[1] = Star{100.0f, 60.0f, 0.5f};
  stars[2] = Star{399.9f, 70.0f, 1.0f};   // leaves on the right
  stars[3] = Star{-100.0f, 80.0f, 1.0f};  // far left catches up by 10
  field.step(400, 200, random);
  EXPECT_FLOAT_EQ(stars[0].x, 100.5f);
  EXPECT_FLOAT_EQ(stars[1].x, 100.1f);
  EXPECT_LE(stars[2].x, 0.0f);
  EXPECT_GE(stars[2].y, 0.0f);
  EXPECT_LT(stars[2].y, 200.0f);
  EXPECT_FLOAT_EQ(stars[3].x, -89.8f);
}

TEST(AboutBox, ShowsTheProgramAndAnimatesOnATimer) {
  FakeOpener opener;
  MakerLinks links{QStringLiteral("www.example.test"), QStringLiteral("@maker")};
  frmAcercaDe about(QStringLiteral("7.0Z Mini"), links, opener);
  EXPECT_EQ(about.windowTitle(), QStringLiteral("Acerca de ..."));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblPrograma"))->text(),
            QStringLiteral("BRONTEVASKIL 7.0Z Mini"));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblFecha"))->text(), QStringLiteral("(31/10/2018)"));
  auto* link = about.findChild<QLabel*>(QStringLiteral("lblLinkTolviran"));
  EXPECT_EQ(link->toolTip(), QStringLiteral("Ir a www.example.test"));
  about.show();
  EXPECT_TRUE(about.frameTimer()->isActive());
  const float before = about.starField().stars()[0].x;
  about.advance();
  EXPECT_GT(about.starField().stars()[0].x, before);
  about.close();
  EXPECT_FALSE(about.frameTimer()->isActive());
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(link, &click);
  ASSERT_EQ(opener.openedUrls.size(), 1);
  EXPECT_EQ(opener.openedUrls[0].host(), QStringLiteral("www.example.test"));
}

TEST(AuthorBox, BackImageClosesIt) {
  frmAutor author;
  EXPECT_EQ(author.windowTitle(), QStringLiteral("AUTOR"));
  EXPECT_FALSE(author.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  author.show();
  EXPECT_EQ(author.backImage()->toolTip(), QStringLiteral("Vuelve al Menú anterior"));
  emit author.backImage()->clicked();
  EXPECT_FALSE(author.isVisible());
}

// The hidden author box: Alt + right click on "Al azar", or Ctrl + right click where the
// window manager takes Alt + right click for itself; a plain right click opens nothing.
TEST(AuthorBox, OpensWithAltOrCtrlAndARightClick) {
  MainWindowFixture f;
  QWidget* alazar = f.window->findChild<QWidget*>(QStringLiteral("cmdAlazar"));
  ASSERT_NE(alazar, nullptr);
  for (const Qt::KeyboardModifier held : {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier}) {
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                      Qt::RightButton, held);
    QApplication::sendEvent(alazar, &click);
  }
  EXPECT_EQ(f.dialogs.windowsRun, (QStringList{QStringLiteral("frmAutor"), QStringLiteral("frmAutor")}));
}

// Points the user's and the system's data folders at an empty temporary tree, so that a copy
// of the program installed on this machine does not take part.
class HelpManualTest : public ::testing::TestWithParam<std::tuple<const char*, bool>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    savedHome_ = qgetenv("XDG_DATA_HOME");
    savedDirs_ = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", tmp_.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_DIRS", tmp_.filePath(QStringLiteral("system")).toUtf8());
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", savedHome_);
    Restore("XDG_DATA_DIRS", savedDirs_);
  }
  static void Restore(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  QTemporaryDir tmp_;
  QByteArray savedHome_, savedDirs_;
};

TEST_P(HelpManualTest, OpensTheManualFromTheDataFoldersOrShowsTheError) {
  const auto [where, viewerStarts] = GetParam();
  QString manual;
  if (*where != '\0') {
    const QString folder = tmp_.filePath(QString::fromUtf8(where));
    ASSERT_TRUE(QDir().mkpath(folder));
    manual = folder + QStringLiteral("/ayudaBRONTEVASKIL.pdf");
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
  }
  MainWindowFixture f;
  f.opener.fileResult = viewerStarts;
  f.window->openManual();
  if (!manual.isEmpty()) {
    ASSERT_EQ(f.opener.openedFiles.size(), 1);
    EXPECT_EQ(QFileInfo(f.opener.openedFiles[0]).canonicalFilePath(), QFileInfo(manual).canonicalFilePath());
  } else {
    EXPECT_TRUE(f.opener.openedFiles.isEmpty());
  }
  if (!manual.isEmpty() && viewerStarts) {
    EXPECT_TRUE(f.dialogs.shown.empty());
  } else {
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    const QString expected =
        QStringLiteral("ERROR: FICHERO DE AYUDA(ayudaBRONTEVASKIL.pdf) NO ENCONTRADO O ERRONEO");
    // without a viewer the message gives the manual's full path, to open it by hand
    const QString text = f.dialogs.shown[0].text;
    if (manual.isEmpty()) {
      EXPECT_EQ(text, expected);
      EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
    } else {
      // the file is fine: the message says what is missing, a viewer, never that the file is
      const QString prefix = QStringLiteral(
          "No hay ningún programa que abra ficheros PDF, así que no se ha podido abrir el manual.\n\nEl "
          "manual está en:\n");
      ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
      EXPECT_EQ(QFileInfo(text.mid(prefix.size())).canonicalFilePath(),
                QFileInfo(manual).canonicalFilePath());
      EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, HelpManualTest,
                         ::testing::Values(std::make_tuple("", true),                     // nowhere
                                           std::make_tuple("home/brontevaskil", true),    // the user's folder
                                           std::make_tuple("system/brontevaskil", true),  // a system folder
                                           std::make_tuple("system/brontevaskil", false))  // no PDF viewer
);

TEST(HelpCommands, WebLinksComeFromTheSettings) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  QSettings().setValue(QLatin1String(kSettingWebAddress), QStringLiteral("www.maker.test"));
  QSettings().setValue(QLatin1String(kSettingTwitterAccount), QStringLiteral("@makertest"));
  MainWindowFixture f;
  f.window->openWebSite();
  f.window->openTwitter();
  ASSERT_EQ(f.opener.openedUrls.size(), 2);
  EXPECT_EQ(f.opener.openedUrls[0].host(), QStringLiteral("www.maker.test"));
  EXPECT_TRUE(f.opener.openedUrls[1].toString().endsWith(QStringLiteral("/makertest")));
  auto* web = f.window->findChild<QAction*>(QStringLiteral("menuWeb"));
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->text(), QStringLiteral("Web: www.maker.test"));
  // A browser that cannot be started shows nothing.
  f.opener.urlResult = false;
  f.window->openWebSite();
  EXPECT_TRUE(f.dialogs.shown.empty());
  QSettings().clear();
}

}  // namespace
}  // namespace brontevaskil::testing
