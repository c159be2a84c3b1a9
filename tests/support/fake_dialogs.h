// A scripted stand-in for the message boxes and file dialogs, for window tests.
// Queue the answers a test expects to give, run the window, then read what was shown.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "app/common/dialogs.h"

namespace brontevaskil::testing {

class FakeDialogs : public Dialogs {
 public:
  enum class Kind { Message, Question, OpenFile, SaveFile };

  // One box or dialog that the code under test showed, in order.
  struct Shown {
    Kind kind = Kind::Message;
    QString text;  // message text, or the caption of a file dialog
    MessageIcon icon = MessageIcon::None;
    QString title;
    bool defaultYes = false;  // questions only
    bool answer = false;      // questions only: what the fake answered
    QString directory;        // file dialogs only
    QStringList filters;      // file dialogs only
    int filterIndexIn = -1;   // file dialogs only: the filter selected first (-1 when none given)
    QString fileName;         // file dialogs only: what the fake returned
  };

  // Answers to Yes/No questions, taken in order. When the queue is empty the default button
  // is taken, and the question is counted in unscriptedQuestions so that a test can notice.
  std::deque<bool> answers;
  // File names returned by open and save dialogs, in order; empty string = cancelled.
  // When the queue is empty the dialog is cancelled.
  std::deque<QString> fileNames;
  // Filter index the user "chooses" in the next file dialogs; -1 keeps the one given.
  std::deque<int> chosenFilterIndexes;

  std::vector<Shown> shown;
  int unscriptedQuestions = 0;

  // The modal windows the code under test ran, by objectName, in order. Each is handed to
  // `onWindow` (when set) while it is shown, then closed as if the user pressed Esc.
  QStringList windowsRun;
  std::function<void(QDialog&)> onWindow;

  int runWindow(QDialog& window) override {
    windowsRun << window.objectName();
    if (onWindow) {
      window.show();
      onWindow(window);
    }
    return QDialog::Rejected;
  }

  void showMessage(const QString& text, MessageIcon icon, const QString& title = kProgramTitle) override {
    Shown s;
    s.kind = Kind::Message;
    s.text = text;
    s.icon = icon;
    s.title = title;
    shown.push_back(s);
  }

  bool askYesNo(const QString& text, MessageIcon icon, bool defaultYes,
                const QString& title = kProgramTitle) override {
    Shown s;
    s.kind = Kind::Question;
    s.text = text;
    s.icon = icon;
    s.title = title;
    s.defaultYes = defaultYes;
    if (answers.empty()) {
      ++unscriptedQuestions;
      s.answer = defaultYes;
    } else {
      s.answer = answers.front();
      answers.pop_front();
    }
    shown.push_back(s);
    return s.answer;
  }

  QString openFileName(const QString& caption, const QString& directory, const QStringList& filters,
                       int* filterIndex) override {
    return fileDialog(Kind::OpenFile, caption, directory, filters, filterIndex);
  }

  QString saveFileName(const QString& caption, const QString& directory, const QStringList& filters,
                       int* filterIndex) override {
    return fileDialog(Kind::SaveFile, caption, directory, filters, filterIndex);
  }

  // Conveniences for assertions.
  const Shown* last() const { return shown.empty() ? nullptr : &shown.back(); }
  QStringList texts() const {
    QStringList out;
    for (const auto& s : shown) out << s.text;
    return out;
  }
  int count(Kind kind) const {
    int n = 0;
    for (const auto& s : shown) n += s.kind == kind ? 1 : 0;
    return n;
  }
  void clear() {
    shown.clear();
    unscriptedQuestions = 0;
  }

 private:
  QString fileDialog(Kind kind, const QString& caption, const QString& directory, const QStringList& filters,
                     int* filterIndex) {
    Shown s;
    s.kind = kind;
    s.text = caption;
    s.directory = directory;
    s.filters = filters;
    s.filterIndexIn = filterIndex ? *filterIndex : -1;
    if (!fileNames.empty()) {
      s.fileName = fileNames.front();
      fileNames.pop_front();
    }
    if (!chosenFilterIndexes.empty()) {
      if (filterIndex && chosenFilterIndexes.front() >= 0) *filterIndex = chosenFilterIndexes.front();
      chosenFilterIndexes.pop_front();
    }
    shown.push_back(s);
    return s.fileName;
  }
};

}  // namespace brontevaskil::testing
