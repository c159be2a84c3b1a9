// Replaces the captions and tooltips of a window with the texts of its section in the
// language file. Controls are found by objectName; element i of a control array is named
// "<array>_<i>" (see i18n/window_texts.h).
#pragma once

#include <QString>
#include <QWidget>

#include "i18n/message_catalog.h"

namespace brontevaskil {

// Returns false (and changes nothing) when there is no language file; true otherwise, also
// for a window without a section. Entries that are missing or empty leave a text unchanged.
bool ApplyWindowTexts(QWidget* window, const QString& section);
bool ApplyWindowTexts(QWidget* window, const QString& section, const MessageCatalog& catalog);

}  // namespace brontevaskil
