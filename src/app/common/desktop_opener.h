// Opens files and addresses with the desktop's default applications. On Linux the desktop
// only reports that it started xdg-open, never whether a program took the file, so a file is
// opened only when the desktop names a default application for its type; otherwise the
// caller shows its message with the file's path, and the player opens it by hand.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "files/opener.h"

namespace brontevaskil {

// The desktop's default application for a MIME type ("" when there is none), or nothing
// when the desktop cannot be asked (no xdg-mime), in which case opening is simply tried.
using DefaultHandlerQuery = std::function<std::optional<QString>(const QString& mimeType)>;

// Asks `xdg-mime query default`.
std::optional<QString> QueryXdgDefaultHandler(const QString& mimeType);

class DesktopOpener final : public Opener {
 public:
  explicit DesktopOpener(DefaultHandlerQuery query = QueryXdgDefaultHandler) : query_(std::move(query)) {}
  bool openFile(const QString& path) override;
  bool openUrl(const QUrl& url) override;

  // Whether the desktop has a program for the file's type (true when it cannot say).
  bool hasHandlerFor(const QString& path) const;

 private:
  DefaultHandlerQuery query_;
};

}  // namespace brontevaskil
