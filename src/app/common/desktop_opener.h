// Opens files and addresses with the desktop's default applications.
#pragma once

#include "files/opener.h"

namespace brontevaskil {

class DesktopOpener final : public Opener {
 public:
  bool openFile(const QString& path) override;
  bool openUrl(const QUrl& url) override;
};

}  // namespace brontevaskil
