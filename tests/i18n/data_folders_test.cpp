// Where the program looks for its own files, and in which order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "i18n/data_folders.h"

namespace brontevaskil {
namespace {

// Points the user's and the system's data roots into a temporary tree for one test.
class DataFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    savedHome_ = qgetenv("XDG_DATA_HOME");
    savedDirs_ = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", path("home").toUtf8());
    qputenv("XDG_DATA_DIRS", (path("sys1") + QLatin1Char(':') + path("sys2")).toUtf8());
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
  QString path(const QString& relative) const { return QDir::cleanPath(tmp_.filePath(relative)); }
  // Creates `relative` (and its folders) with some content.
  void touch(const QString& relative) const {
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }

  QTemporaryDir tmp_;
  QByteArray savedHome_;
  QByteArray savedDirs_;
};

TEST_F(DataFoldersTest, SearchesProgramThenUserThenInstallationThenSystemFolders) {
  const QStringList folders = DataSearchFolders(path("prefix/bin"));
  const QStringList expected = {
      path("prefix/bin"),
      // the application's own folder and the per-user data root, both under XDG_DATA_HOME
      QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
      path("home/brontevaskil"),
      path("prefix/share/brontevaskil"),
      path("sys1/brontevaskil"),
      path("sys2/brontevaskil"),
  };
  EXPECT_EQ(folders, expected);
}

TEST_F(DataFoldersTest, AFolderNamedTwiceIsSearchedOnce) {
  // An installation under the first system root is that root's data folder as well.
  qputenv("XDG_DATA_DIRS", (path("usr/share") + QLatin1Char(':') + path("usr/share/")).toUtf8());
  QStringList folders = DataSearchFolders(path("usr/bin"));
  EXPECT_EQ(folders.count(path("usr/share/brontevaskil")), 1)
      << folders.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(folders.removeDuplicates(), 0);
}

// Which copy of a file wins when several folders hold one.
struct FindCase {
  const char* name;
  std::vector<const char*> present;  // where the file exists
  const char* expected;              // the one found, "" for none
};

class FindInFoldersTest : public DataFoldersTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindInFoldersTest, TakesTheFirstFolderThatHoldsTheFile) {
  const FindCase& c = GetParam();
  for (const char* where : c.present) touch(QString::fromUtf8(where) + QStringLiteral("/ayuda.pdf"));
  const QStringList folders = DataSearchFolders(path("prefix/bin"));
  const QString found = FindInFolders(QStringLiteral("ayuda.pdf"), folders);
  if (*c.expected == '\0')
    EXPECT_TRUE(found.isEmpty()) << found.toStdString();
  else
    EXPECT_EQ(found, path(QString::fromUtf8(c.expected) + QStringLiteral("/ayuda.pdf")));
}

INSTANTIATE_TEST_SUITE_P(
    Order, FindInFoldersTest,
    ::testing::Values(
        FindCase{"nowhere", {}, ""}, FindCase{"only_system", {"sys2/brontevaskil"}, "sys2/brontevaskil"},
        FindCase{"first_system_root_wins", {"sys2/brontevaskil", "sys1/brontevaskil"}, "sys1/brontevaskil"},
        FindCase{"installation_before_system",
                 {"sys1/brontevaskil", "prefix/share/brontevaskil"},
                 "prefix/share/brontevaskil"},
        FindCase{"user_before_installation",
                 {"prefix/share/brontevaskil", "home/brontevaskil"},
                 "home/brontevaskil"},
        FindCase{"beside_program_first",
                 {"home/brontevaskil", "prefix/share/brontevaskil", "prefix/bin"},
                 "prefix/bin"},
        // a folder called ayuda.pdf beside the program is not the manual
        FindCase{"folder_is_not_a_file", {"prefix/bin/ayuda.pdf"}, ""}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST_F(DataFoldersTest, AnEmptyNameOrNoFoldersFindNothing) {
  EXPECT_TRUE(FindInFolders(QString(), {path("prefix/bin")}).isEmpty());
  EXPECT_TRUE(FindInFolders(QStringLiteral("x.pdf"), {}).isEmpty());
}

}  // namespace
}  // namespace brontevaskil
