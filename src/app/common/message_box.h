// Showing the messages that jobs hand back: the text is rendered through the message
// catalogue just before the box appears, with the message's own icon.
#pragma once

#include <QString>

#include "app/common/dialogs.h"
#include "model/message.h"

namespace brontevaskil {

// Shows `message` with an OK button; nothing for an empty message.
void ShowMessage(Dialogs& dialogs, const Message& message, const QString& title = kProgramTitle);
// Asks `message` as a Yes/No question; true for Yes.
bool AskMessage(Dialogs& dialogs, const Message& message, bool defaultYes,
                const QString& title = kProgramTitle);
// The catch-all of a command: "ERROR: " + the system's description, with the error icon.
void ShowCommandFailure(Dialogs& dialogs, const QString& description);

}  // namespace brontevaskil
