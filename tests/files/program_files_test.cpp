// The per-user data folder: made when the program writes there, never when it only says where
// it is (brontevaskil-cli files).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files/program_files.h"

namespace brontevaskil {
namespace {

TEST(UserDataFolder, IsMadeOnlyWhenAskedFor) {
  QTemporaryDir home;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  const QString shown = UserDataFolder(false);
  EXPECT_TRUE(shown.startsWith(home.path())) << shown.toStdString();
  EXPECT_FALSE(QFileInfo::exists(shown));
  EXPECT_TRUE(QDir(home.path()).isEmpty());
  EXPECT_EQ(UserDataFolder(), shown);
  EXPECT_TRUE(QFileInfo(shown).isDir());
  qputenv("XDG_DATA_HOME", saved);
}

}  // namespace
}  // namespace brontevaskil
