// Opening a file or a web address with the system's default application (the text editor
// for reports, the PDF viewer for the manual, the browser for addresses). Windows and report
// writers receive one; tests pass a fake that records what would have been opened.
#pragma once

#include <QString>
#include <QUrl>

namespace brontevaskil {

class Opener {
 public:
  virtual ~Opener() = default;
  // Returns false when the system could not start an application for it.
  virtual bool openFile(const QString& path) = 0;
  virtual bool openUrl(const QUrl& url) = 0;
};

}  // namespace brontevaskil
