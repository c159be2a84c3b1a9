// The main window's "Sellar" (imgSellado): refuses a system the portal cannot take, with
// its message, or opens the stamping window modally on the program's settings.
#pragma once

#include <QWidget>

#include "portal/stamping_inputs.h"

namespace brontevaskil {

class Dialogs;
class Opener;

// Returns false, after showing why, when CheckStampingInputs refuses `inputs`; otherwise
// shows frmZUNVEKConexionSellado until the user leaves it and returns true. Call it after
// CheckExtraNumbers has attached the extras.
bool OpenStampingWindow(const StampingInputs& inputs, Dialogs& dialogs, Opener& opener, QWidget* parent);

}  // namespace brontevaskil
