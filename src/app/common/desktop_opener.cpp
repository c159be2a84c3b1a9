#include "app/common/desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace brontevaskil {

std::optional<QString> QueryXdgDefaultHandler(const QString& mimeType) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(tool, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    return std::nullopt;
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

bool DesktopOpener::hasHandlerFor(const QString& path) const {
  if (!query_) return true;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
  // A text report is plain text whatever its name says; a subtype falls back to its parents.
  QStringList types{type.name()};
  types << type.parentMimeTypes();
  for (const QString& name : types) {
    const std::optional<QString> handler = query_(name);
    if (!handler) return true;  // the desktop cannot say: try to open
    if (!handler->isEmpty()) return true;
  }
  return false;
}

bool DesktopOpener::openFile(const QString& path) {
  // Opening is asynchronous on Linux and reports success for a missing file, so the
  // file is checked first.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  if (!hasHandlerFor(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopOpener::openUrl(const QUrl& url) {
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace brontevaskil
