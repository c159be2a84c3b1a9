// What every filter window shares: the settings it edits, the one struct of values it only
// reads, the services it shows things through, the "&Volver" button, and switching its
// filter on. Every way of closing (Volver, close box, Esc) runs the same closing checks; a
// failed check keeps the window open and stores nothing.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "app/common/dialogs.h"
#include "app/common/modal_runner.h"
#include "files/opener.h"
#include "filters/apply_filters.h"
#include "filters/filter_settings.h"
#include "model/base_combination.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brontevaskil {

class CountSetBox;

// What the filter windows read but never change.
struct FilterWindowInputs {
  int k = 6;                                   // numbers per bet
  int highestNumber = 49;                      // the game's pool size
  std::array<bool, kMembershipSize> marked{};  // marked[n]: number n is marked on the main board
  EliminationCounts counts;                    // of the last calculation
  // The sizes of the system for the eliminated-bets report: the initial count of the last
  // calculation (0 before the first) and the conditioned and reduced counts on the main window.
  int32_t initialCount = 0;
  int32_t conditionedCount = 0;
  int32_t reducedCount = 0;
  QString reportFolder;  // where reports are written; empty = the program's report folder
};

// The inputs for the base on the main board and the counts of the last calculation.
FilterWindowInputs MakeFilterWindowInputs(const BaseCombination& base, const EliminationCounts& counts,
                                          int32_t initialCount, int32_t conditionedCount,
                                          int32_t reducedCount);

// How the windows show boxes, open files and addresses, and run the windows they open.
struct FilterWindowServices {
  Dialogs& dialogs;
  Opener& opener;
  ModalRunner runner = {};  // empty: exec()
};

class FilterWindow : public QDialog {
  Q_OBJECT

 public:
  FilterWindow(FilterId id, const QString& objectName, FilterSettings& settings,
               const FilterWindowInputs& inputs, FilterWindowServices& services, QWidget* parent);

  FilterId filter() const { return id_; }
  // "&Volver": runs the closing checks, stores, and closes. False when a check keeps the
  // window open.
  bool volver();

 signals:
  // The window switched its filter on or off: the filter list ticks or unticks its box.
  void switchedOn(FilterId id);
  void switchedOff(FilterId id);

 protected:
  // Checks and stores what the window writes on closing. Shows the message and returns false
  // when the window must stay open; nothing is stored then.
  virtual bool storeOnClosing() { return true; }
  // Sets the filter's enabled flag and tells the filter list.
  void switchOn();
  void switchOff();
  void showError(const QString& text);
  // The area above the "&Volver" row.
  QVBoxLayout* body() const { return body_; }
  // A count-list box with its "M" button bound to `set`; editing it switches the filter on.
  CountSetBox* countBox(const QString& boxName, const QString& buttonName, CountSet* set, int from, int to,
                        QWidget* parent, const QString& buttonText = QStringLiteral("M"));
  // Rows of a caption and a count-list box, the sets counted from 0 to K.
  struct CountRow {
    QString caption;
    QString captionName;  // objectName of the caption label (may be empty)
    QString boxName;
    QString buttonName;
    CountSet* set;
  };
  QWidget* countRows(const std::vector<CountRow>& rows, int from, int to);
  int k() const { return inputs_.k; }

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

  FilterSettings& settings_;
  const FilterWindowInputs& inputs_;
  FilterWindowServices& services_;
  QPushButton* cmdVolver_;

 private:
  FilterId id_;
  QVBoxLayout* body_;
  bool closed_ = false;
};

// The system's fixed-width font at the size of `widget`'s font (examples, bet lists).
QFont FixedWidthFont(const QWidget* widget);

// A bold label with an optional objectName.
QLabel* FilterLabel(const QString& text, QWidget* parent, const QString& name = QString());

}  // namespace brontevaskil
