// How a window shows the modal windows it opens. The program runs them with exec(); window
// tests pass a runner that works the opened window by script and closes it, so that a
// chain of windows (filter list, filter window, count picker) is tested without a real
// modal loop.
#pragma once

#include <QDialog>

#include <functional>

namespace brontevaskil {

// Shows `dialog` modally and returns its result code.
using ModalRunner = std::function<int(QDialog& dialog)>;

// Runs `dialog` with `runner`, or with exec() when there is none.
inline int RunModal(const ModalRunner& runner, QDialog& dialog) {
  return runner ? runner(dialog) : dialog.exec();
}

}  // namespace brontevaskil
