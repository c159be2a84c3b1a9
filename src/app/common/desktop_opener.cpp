#include "app/common/desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace brontevaskil {

bool DesktopOpener::openFile(const QString& path) {
  // Opening is asynchronous on Linux and reports success for a missing file, so the
  // file is checked first.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopOpener::openUrl(const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); }

}  // namespace brontevaskil
