// Windows that must not be closed while they run (the reduction window, the evaluation
// windows, the group filter windows) switch their close box off with one call: the title
// bar loses its close button, and close requests from the user (close box, system menu,
// Alt+F4, Esc) are refused. The program itself ends such a window with CloseByProgram(), or
// with QDialog::accept()/done(), which are always accepted.
#pragma once

class QWidget;

namespace brontevaskil {

void DisableCloseBox(QWidget* window, bool on);
// Whether DisableCloseBox(window, true) is in force.
bool IsCloseBoxDisabled(const QWidget* window);
// Closes `window` as the program: accepted even while its close box is disabled.
bool CloseByProgram(QWidget* window);

}  // namespace brontevaskil
