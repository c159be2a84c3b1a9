// The desktop opener hands a file to the system only when the desktop names a program for
// its type: without one, xdg-open would start, find nothing and say nothing.
#include "app/common/desktop_opener.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace brontevaskil {
namespace {

TEST(DesktopOpener, NoDefaultProgramMeansNotOpened) {
  QTemporaryDir dir;
  const QString report = dir.filePath(QStringLiteral("BRONTEVASKIL_ANALISIS.txt"));
  const QString manual = dir.filePath(QStringLiteral("ayudaBRONTEVASKIL.pdf"));
  for (const QString& path : {report, manual}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(path.endsWith(QStringLiteral(".pdf")) ? "%PDF-1.4\n" : "texto\r\n");
  }
  QStringList asked;
  DesktopOpener none([&](const QString& type) -> std::optional<QString> {
    asked << type;
    return QString();
  });
  EXPECT_FALSE(none.openFile(report));
  EXPECT_FALSE(none.openFile(manual));
  EXPECT_TRUE(asked.contains(QStringLiteral("text/plain")));
  EXPECT_TRUE(asked.contains(QStringLiteral("application/pdf")));
  EXPECT_FALSE(none.openFile(dir.filePath(QStringLiteral("missing.txt"))));

  // a program for the parent type (plain text) is enough; a desktop that cannot say is tried
  const DesktopOpener parent([](const QString& type) -> std::optional<QString> {
    return type == QStringLiteral("text/plain") ? QStringLiteral("editor.desktop") : QString();
  });
  EXPECT_FALSE(parent.hasHandlerFor(manual));
  EXPECT_TRUE(parent.hasHandlerFor(report));
  const DesktopOpener unknown([](const QString&) -> std::optional<QString> { return std::nullopt; });
  EXPECT_TRUE(unknown.hasHandlerFor(manual));
}

}  // namespace
}  // namespace brontevaskil
