// "FILTROS": the filter list. Switches the twelve filters on and off, opens each filter's
// window, shows how many bets each enabled filter eliminated in the last calculation, and
// writes the eliminated-bets report.
//
// Use from the main window:
//   FilterWindowInputs inputs = MakeFilterWindowInputs(base, eliminationCounts, initialOfLastRun,
//                                                      conditionedShown, reducedShown);
//   FilterWindowServices services{dialogs, opener};
//   frmFiltros list(filterSettings, inputs, services, this);
//   list.exec();
//   then clear SavedFlag and show "(" + EnabledCount(filterSettings) + ")".
// Closing the list, whatever way, copies its twelve boxes into the enabled flags.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "app/filters/filter_window.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace brontevaskil {

class ClickImage;

class frmFiltros : public QDialog {
  Q_OBJECT

 public:
  frmFiltros(FilterSettings& settings, const FilterWindowInputs& inputs, FilterWindowServices& services,
             QWidget* parent = nullptr);

  QCheckBox* box(FilterId id) const { return chkFiltros_[static_cast<size_t>(FilterIndex(id))]; }
  QPushButton* button(FilterId id) const { return buttons_[static_cast<size_t>(FilterIndex(id))]; }
  QLabel* countLabel(FilterId id) const { return lblNumeroELiminadas_[static_cast<size_t>(FilterIndex(id))]; }

  // The filter's button: opens its window modally over the list.
  void openFilter(FilterId id);
  // Writes the eliminated-bets report as the boxes are ticked now, and opens it.
  void showEliminatedReport();

  void done(int result) override;

 private:
  void storeBoxes();

  FilterSettings& settings_;
  const FilterWindowInputs& inputs_;
  FilterWindowServices& services_;
  std::array<QLabel*, kFilterCount> lbl1_{};
  std::array<QPushButton*, kFilterCount> buttons_{};
  std::array<QCheckBox*, kFilterCount> chkFiltros_{};
  std::array<QLabel*, kFilterCount> lblNumeroELiminadas_{};
  ClickImage* imgINIFiltros_;
  ClickImage* cmdVerInformeEliminadas_;
  QPushButton* cmdVolver_;
};

// The window of filter `id`, or null for a filter whose window does not exist.
std::unique_ptr<FilterWindow> CreateFilterWindow(FilterId id, FilterSettings& settings,
                                                 const FilterWindowInputs& inputs,
                                                 FilterWindowServices& services, QWidget* parent);

}  // namespace brontevaskil
