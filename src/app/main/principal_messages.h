// Message texts of the main window: catalogue lookups with their Spanish defaults.
#pragma once

#include <QString>

#include "app/common/dialogs.h"
#include "i18n/message_catalog.h"

namespace brontevaskil {

inline QString Msg(const char* id, const char* defaultText) {
  return LookupMessage(QString::fromLatin1(id), QString::fromUtf8(defaultText));
}

}  // namespace brontevaskil
