// A stand-in for opening files and addresses: records what would have been opened and
// answers with a configurable result, so that no test starts a real editor or browser.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "files/opener.h"

namespace brontevaskil::testing {

class FakeOpener : public Opener {
 public:
  QStringList openedFiles;
  QList<QUrl> openedUrls;
  // What openFile/openUrl report (false = the system found no application).
  bool fileResult = true;
  bool urlResult = true;

  bool openFile(const QString& path) override {
    openedFiles << path;
    return fileResult;
  }
  bool openUrl(const QUrl& url) override {
    openedUrls << url;
    return urlResult;
  }
  int total() const { return static_cast<int>(openedFiles.size() + openedUrls.size()); }
};

}  // namespace brontevaskil::testing
