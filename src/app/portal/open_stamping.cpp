/*
 * Checks the inputs before any window exists and shows the refusal, returning false; otherwise it
 * runs the stamping window modally on a default QSettings that lives only as long as that window.
 */
#include "app/portal/open_stamping.h"

#include <QSettings>

#include "app/common/dialogs.h"
#include "app/common/message_box.h"
#include "app/portal/frm_zunvek_conexion_sellado.h"

namespace brontevaskil {

bool OpenStampingWindow(const StampingInputs& inputs, Dialogs& dialogs, Opener& opener, QWidget* parent) {
  const Message refused = CheckStampingInputs(inputs);
  if (!refused.empty()) {
    ShowMessage(dialogs, refused);
    return false;
  }
  QSettings settings;  // the program's organisation and name
  frmZUNVEKConexionSellado window(inputs, dialogs, opener, settings, parent);
  dialogs.runWindow(window);
  return true;
}

}  // namespace brontevaskil
