// The main window's command for the library of systems.
#include "app/common/dialogs.h"
#include "app/library/frm_biblioteca_sistemas.h"
#include "app/main/frm_principal.h"
#include "library/system_library.h"

namespace brontevaskil {

void frmPrincipal::openSystemLibrary() {
  if (doc_->isBusy()) return;
  frmBibliotecaSistemas window(SystemLibrary::load(doc_->systemLibraryFolder()), *doc_, dialogs_, this);
  dialogs_.runWindow(window);
}

}  // namespace brontevaskil
