// brontevaskil-cli files: the places the program searches, starting with its own folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "support/cli_run.h"

namespace brontevaskil::testing {
namespace {

// The run passes no arguments after the command, so it must succeed (exit 0); the standard error
// text is shown only when it does not.
TEST(FilesCommand, ListsTheFilesAndSearchesTheProgramsFolderFirst) {
  const CliRun run = Cli({QStringLiteral("files")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Collects, in output order, the rest of each line after the 10-character "busca en: " prefix;
  // that order is the search order.
  QStringList searched;
  for (const QString& line : lines)
    if (line.startsWith(QStringLiteral("busca en: "))) searched << line.mid(10);
  ASSERT_FALSE(searched.isEmpty()) << run.out.toStdString();
  // The first folder searched must be the one holding the executable, normalised with cleanPath on
  // both sides so that "." segments or trailing slashes cannot spoil the comparison.
  EXPECT_EQ(searched.first(), QDir::cleanPath(QFileInfo(QStringLiteral(CLI_PATH)).absolutePath()));
  // removeDuplicates returns how many entries it dropped, so 0 means no folder is listed twice.
  EXPECT_EQ(searched.removeDuplicates(), 0);
  // Each key need only begin some line; what follows the key is not checked.
  for (const char* key : {"manual: ", "idioma: ", "catalogo: ", "informes: "}) {
    bool found = false;
    for (const QString& line : lines) found = found || line.startsWith(QString::fromUtf8(key));
    EXPECT_TRUE(found) << key;
  }
}

TEST(FilesCommand, TakesNoArguments) {
  const CliRun run = Cli({QStringLiteral("files"), QStringLiteral("extra")});
  // 2 is the usage-error exit, and the message must carry this command's own usage line.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("Uso: brontevaskil-cli files"))) << run.err.toStdString();
}

}  // namespace
}  // namespace brontevaskil::testing
