// Shared set-up of the filter window tests: settings at their defaults, a 6/49 board with
// every number marked, scripted dialogs and opener, and a runner that works each modal
// window by script instead of a real modal loop.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>
#include <vector>

#include "app/common/frm_aciertos.h"
#include "app/common/markable_label.h"
#include "app/filters/filter_window.h"
#include "support/fake_dialogs.h"
#include "support/fake_opener.h"

namespace brontevaskil::testing {

// Runs the windows a window opens: the action scripted for the window's objectName (if any),
// then "&Volver" unless the action closed the window already. Records what was opened.
struct ScriptedRunner {
  std::map<QString, std::vector<std::function<void(QDialog&)>>> actions;  // taken in order per window
  QStringList opened;

  void on(const QString& window, std::function<void(QDialog&)> action) {
    actions[window].push_back(std::move(action));
  }

  int operator()(QDialog& dialog) {
    opened << dialog.objectName();
    auto it = actions.find(dialog.objectName());
    if (it != actions.end() && !it->second.empty()) {
      auto action = it->second.front();
      it->second.erase(it->second.begin());
      action(dialog);
    }
    if (auto* volver =
            dialog.findChild<QPushButton*>(QStringLiteral("cmdVolver"), Qt::FindDirectChildrenOnly);
        volver && dialog.result() != QDialog::Accepted)
      volver->click();
    return dialog.result();
  }
};

// Clicks the count labels `counts` of a count picker.
inline std::function<void(QDialog&)> PickCounts(std::vector<int> counts) {
  return [counts](QDialog& dialog) {
    auto& picker = dynamic_cast<frmAciertos&>(dialog);
    for (int c : counts) QTest::mouseClick(picker.label(c), Qt::LeftButton);
  };
}

struct FilterWindowFixture {
  FilterSettings settings;
  FilterWindowInputs inputs;
  FakeDialogs dialogs;
  FakeOpener opener;
  ScriptedRunner script;
  FilterWindowServices services{dialogs, opener, std::ref(script)};

  explicit FilterWindowFixture(int k = 6, int highest = 49) {
    ResetFilterSettings(settings);
    inputs.k = k;
    inputs.highestNumber = highest;
    for (int n = 1; n <= highest; ++n) inputs.marked[static_cast<size_t>(n)] = true;
  }

  QStringList messages() const { return dialogs.texts(); }
};

template <typename T = QWidget>
T* Find(const QWidget& window, const QString& name) {
  T* widget = window.findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

// Types `text` into a numeric box, replacing what it held.
inline void Retype(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(box, text);
}

}  // namespace brontevaskil::testing
