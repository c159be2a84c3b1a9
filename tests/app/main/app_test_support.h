// Shared set-up of the window tests: a main window of either edition with scripted dialogs
// and opener, and helpers to find its named controls.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "app/main/frm_principal.h"
#include "support/fake_dialogs.h"
#include "support/fake_opener.h"

namespace brontevaskil::testing {

struct MainWindowFixture {
  FakeDialogs dialogs;
  FakeOpener opener;
  std::unique_ptr<frmPrincipal> window;

  explicit MainWindowFixture(bool fixed = false) {
    AppEdition edition{fixed ? QStringLiteral("7.0Z Mini") : QStringLiteral("7.0Z"), fixed};
    window = std::make_unique<frmPrincipal>(edition, dialogs, opener);
  }

  template <typename T = QWidget>
  T* find(const QString& name) const {
    return window->findChild<T*>(name);
  }
  QString text(const QString& lineEdit) const { return find<QLineEdit>(lineEdit)->text(); }
  QString comboText(const QString& combo) const { return find<QComboBox>(combo)->currentText(); }
};

}  // namespace brontevaskil::testing

#include "i18n/number_format.h"
namespace brontevaskil::testing {
inline QString FormatCountForTest(int64_t count) {
  return FormatCount(count);
}
}  // namespace brontevaskil::testing

#include "app/common/background_run.h"
namespace brontevaskil::testing {
inline QString AppData(const QString& name) {
  return QStringLiteral(TEST_DATA_DIR "/app/") + name;
}
// Imports a bet file of tests/data/app through the window's command, and waits for it.
inline void ImportFile(MainWindowFixture& f, const QString& name) {
  f.dialogs.fileNames.push_back(AppData(name));
  f.window->importBets();
  f.window->backgroundRun()->waitForFinished();
}
// Runs "Calcular" and waits until the run has ended.
inline void Compute(MainWindowFixture& f) {
  f.window->computeSystem();
  f.window->backgroundRun()->waitForFinished();
}
}  // namespace brontevaskil::testing
