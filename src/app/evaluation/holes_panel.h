// "Agujeros", a tab of the guarantees window: the draws the current system misses at a
// guarantee level, grouped with examples and as a text report; "Reparar" adds the fewest
// bets that mend it (shown apart, exported alone) and "Quitar sobrantes" finds the bets it
// does not need. Every run goes on a worker and can be stopped.
#pragma once

#include <QWidget>
#include <memory>

#include "app/evaluation/evaluation_inputs.h"
#include "model/bet_table.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace brontevaskil {

class BackgroundRun;
class Dialogs;
class Opener;
struct HolesJob;

class HolesPanel : public QWidget {
  Q_OBJECT

 public:
  // `inputs`, `dialogs` and `opener` must outlive the panel.
  HolesPanel(const EvaluationInputs& inputs, Dialogs& dialogs, Opener& opener, QWidget* parent = nullptr);
  ~HolesPanel() override;

  bool isRunning() const;
  BackgroundRun* backgroundRun() const { return run_; }
  // The bets "Reparar" added (number-coded), and the bets "Quitar sobrantes" kept.
  const BetTable& addedBets() const { return added_; }
  const BetTable& keptBets() const { return kept_; }

  // Commands, as the buttons run them.
  void findHoles();      // "Buscar agujeros"
  void repair();         // "Reparar"
  void removeSurplus();  // "Quitar sobrantes"
  void requestStop();
  void exportAdded();  // the added bets alone
  void exportKept();   // the system without its surplus bets
  void showReport();

 signals:
  void busyChanged(bool busy);

 private:
  enum class Task { Holes, Repair, Surplus };
  void start(Task task);
  void setBusy(bool busy);
  void onRunFinished();
  void exportBets(const BetTable& bets, const QString& proposed);
  int level() const;

  const EvaluationInputs& in_;
  Dialogs& dialogs_;
  Opener& opener_;
  BackgroundRun* run_ = nullptr;
  std::shared_ptr<HolesJob> job_;
  std::string report_;
  BetTable added_{6, BetCoding::Number};
  BetTable kept_{6, BetCoding::Number};

  QLabel* lblSorteosAgujeros_ = nullptr;
  QComboBox* cboNivelAgujeros_ = nullptr;
  QComboBox* cboAciertosAgujeros_ = nullptr;
  QPushButton* cmdBuscarAgujeros_ = nullptr;
  QPushButton* cmdReparar_ = nullptr;
  QPushButton* cmdQuitarSobrantes_ = nullptr;
  QProgressBar* barAgujeros_ = nullptr;
  QPushButton* cmdDetenerAgujeros_ = nullptr;
  QLabel* lblAgujeros_ = nullptr;
  QPlainTextEdit* txtAgujeros_ = nullptr;
  QLabel* lblApuestasNuevas_ = nullptr;
  QPlainTextEdit* txtApuestasNuevas_ = nullptr;
  QPushButton* cmdExportarNuevas_ = nullptr;
  QPushButton* cmdExportarQuedan_ = nullptr;
  QPushButton* cmdInformeAgujeros_ = nullptr;
};

}  // namespace brontevaskil
