/*
 * Thin wrappers over Dialogs. A Message is rendered through the catalogue and shown with its own
 * icon, while ShowCommandFailure shows its text as given after the "ERROR: " prefix.
 */
#include "app/common/message_box.h"

#include "i18n/message_catalog.h"

namespace brontevaskil {

void ShowMessage(Dialogs& dialogs, const Message& message, const QString& title) {
  if (message.empty()) return;
  dialogs.showMessage(RenderMessage(message), message.icon, title);
}

bool AskMessage(Dialogs& dialogs, const Message& message, bool defaultYes, const QString& title) {
  // Unlike ShowMessage, an empty message is still asked.
  return dialogs.askYesNo(RenderMessage(message), message.icon, defaultYes, title);
}

void ShowCommandFailure(Dialogs& dialogs, const QString& description) {
  dialogs.showMessage(QStringLiteral("ERROR: ") + description, MessageIcon::Error);
}

}  // namespace brontevaskil
