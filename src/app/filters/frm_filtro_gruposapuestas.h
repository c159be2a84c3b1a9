// "GRUPOS DE APUESTAS": five groups of reference bets, one a page. Loads a group from a text
// file, opens and saves it as an XML group file, clears it, sets the hit range of a run of
// its bets, and the minimum and maximum matches. Only "&Volver" closes it; closing warns
// about a named group whose bets were never loaded and switches the filter off then.
#pragma once

#include "app/filters/filter_window.h"

class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

namespace brontevaskil {

class BetListModel;
class ClickImage;
class DigitBox;

class frmFiltroGRUPOSApuestas : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroGRUPOSApuestas(FilterSettings& settings, const FilterWindowInputs& inputs,
                          FilterWindowServices& services, QWidget* parent = nullptr);

  // Moves to group `group` (1..5), storing what the boxes show into the current group first.
  void showPage(int group);
  void loadText();
  void clearGroup();
  void openXml();
  void saveXml();
  void setHits();
  QListView* betList() const { return lstColumnas_; }

 protected:
  bool storeOnClosing() override;

 private:
  int current() const { return settings_.currentGruposDeApuestasBlock; }
  BetGroup& group() { return settings_.gruposDeApuestas[static_cast<size_t>(current() - 1)]; }
  // Blank boxes become "0"; the file text, minimum and maximum go into the current group.
  void storeBoxes();
  void showGroup();
  void refreshCaption();
  void showResult(const std::optional<Message>& message);

  QLabel* lblNumeroGrupo_;
  QLineEdit* txtFichero_;
  ClickImage* cmdCargarColumnas_;
  ClickImage* cmdBorrarColumnas_;
  ClickImage* cmdAbrirColumnasXML_;
  ClickImage* cmdGuardarColumnasXML_;
  QListView* lstColumnas_;
  BetListModel* bets_;
  DigitBox* txtAciertosMINIMO_;
  DigitBox* txtAciertosMAXIMO_;
  QStringListModel* betNumbers_;  // "1" .. count, shared by the two bet lists
  QComboBox* cboI1_;
  QComboBox* cboI2_;
  QComboBox* cboAciertosMIN_;
  QComboBox* cboAciertosMAX_;
  QPushButton* cmdModificar_;
  QPushButton* cmdMENOSBloque_;
  QPushButton* cmdMASBloque_;
};

}  // namespace brontevaskil
