/*
 * Builds the program's main window and routes its commands to a BaseDocument and a RunController,
 * both children of the window. The constructor makes the menus and the panels and links the wait
 * panel and the run signals to their handlers. It also connects the document's changed signal to
 * redraw, and ends with startUp, which sets the edition, the lists and a fresh base in a fixed
 * order. An event filter on several widgets handles hover borders, the wait panel's position and a
 * few clicks. Closing goes through exitProgram or the close box; both refuse while the document is
 * busy and ask about an unsaved base.
 */
#include "app/main/frm_principal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/common/app_settings.h"
#include "app/common/click_image.h"
#include "app/common/message_box.h"
#include "app/common/number_grid.h"
#include "app/common/progress_panel.h"
#include "app/common/toolbar_image.h"
#include "app/main/principal_messages.h"
#include "app/main/run_controller.h"
#include "app/portal/frm_configurar_portal.h"
#include "app/reduction/frm_ventana_proceso.h"
#include "history/draw_history.h"

namespace brontevaskil {

frmPrincipal::frmPrincipal(const AppEdition& edition, Dialogs& dialogs, Opener& opener, QWidget* parent)
    : QMainWindow(parent),
      edition_(edition),
      dialogs_(dialogs),
      opener_(opener),
      doc_(new BaseDocument(this)),
      runs_(new RunController(this)) {
  setObjectName(QStringLiteral("frmPrincipal"));
  applyLook();
  buildMenus();

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("picFondo"));
  central->setMouseTracking(true);
  // Mouse tracking lets the filter see moves on the background with no button held, which it uses
  // to clear highlights; resizes of the background recenter the wait panel.
  central->installEventFilter(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(8, 4, 8, 8);
  outer->addWidget(buildToolbar());
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(buildBasePanel());
  left->addWidget(buildNumbersPanel(), 1);
  auto* right = new QVBoxLayout;
  right->addWidget(buildCombinationPanel());
  right->addWidget(buildExtrasPanel());
  right->addWidget(buildBetsPanel());
  right->addStretch(1);
  columns->addLayout(left, 0);
  columns->addLayout(right, 1);
  outer->addLayout(columns, 1);
  setCentralWidget(central);
  // Made now and given its height, so that the first message does not resize the window.
  statusBar()->setSizeGripEnabled(false);
  // One line of text plus 10 pixels of room.
  statusBar()->setMinimumHeight(statusBar()->fontMetrics().height() + 10);

  // The wait panel floats over the window while a run goes on.
  picVentanaEspera_ = new ProgressPanel(central);
  // The panel is a child of the background, so its position is relative to it; it stays hidden
  // until a run shows it.
  picVentanaEspera_->setAutoFillBackground(true);
  picVentanaEspera_->setFixedSize(460, 80);
  picVentanaEspera_->hide();
  // The panel's stop button ends the run through stopRun.
  connect(picVentanaEspera_, &ProgressPanel::stopRequested, this, &frmPrincipal::stopRun);
  connect(runs_, &RunController::statusChanged, this, &frmPrincipal::onRunStatus);
  connect(runs_, &RunController::importCountChanged, this, &frmPrincipal::onImportProgress);
  connect(runs_, &RunController::failed, this,
          [this](const QString& description) { ShowCommandFailure(dialogs_, description); });
  connect(runs_, &RunController::finished, this, &frmPrincipal::onRunFinished);
  connect(doc_, &BaseDocument::changed, this, &frmPrincipal::redraw);

  // startUp runs last, once every control it fills exists.
  startUp();
}

frmPrincipal::~frmPrincipal() {
  // The worker must not outlive the tables it writes: children go in the order they came.
  runs_->stop();
  runs_->waitForFinished();
}

BackgroundRun* frmPrincipal::backgroundRun() const {
  return runs_->backgroundRun();
}

void frmPrincipal::startUp() {
  // 1. caption
  setWindowTitle(QStringLiteral("BRONTEVASKIL ") + edition_.versionLabel);

  // 2. the edition: lists shown or hidden, game list, V and random-amount lists
  const bool fixed = edition_.fixed;
  // The fixed edition hides the game, K and T lists with their labels, and shows the fixed game
  // label and its background instead.
  cboTipoJuego_->setVisible(!fixed);
  cboK_->setVisible(!fixed);
  cboT_->setVisible(!fixed);
  // The labels are found by object name inside the combination panel; a missing one is skipped.
  for (const char* name : {"lblLetraK", "lblNotaK", "lblLetraT", "lblNotaT"})
    if (QWidget* w = picCombinacion_->findChild<QWidget*>(QLatin1String(name))) w->setVisible(!fixed);
  lblTipoJuegoFIJO_->setVisible(fixed);
  picFondoPrimitiva_->setVisible(fixed);
  txtTipologiaCombinacion_->setVisible(!fixed);
  txtInversaCombinacion_->setVisible(!fixed);
  // The game list and catalogue_ go to the document before any game type is applied.
  games_ = LoadGameList(fixed, catalogue_);
  doc_->setEdition(fixed ? Edition::fixedPrimitiva(edition_.versionLabel.toStdString())
                         : Edition::full(edition_.versionLabel.toStdString()));
  doc_->setCatalogue(catalogue_);
  for (const GameListEntry& game : games_) cboTipoJuego_->addItem(game.listText);
  // No game is selected yet; applyGameType below picks one.
  cboTipoJuego_->setCurrentIndex(-1);
  // The fixed edition stops the highest-number list at 49 and the full one at kMaxNumber; the last
  // row, the highest, is then selected.
  highestForV_ = fixed ? 49 : kMaxNumber;
  fillHighestNumberList();
  cboV_->setCurrentIndex(cboV_->count() - 1);
  // 3. six numbers for random marking
  fillRandomAmountList(highestForV_, 6);

  // 4. from here the handlers run in full
  changeHandling_ = true;

  // 5.
  cboTipoReintegros_->setCurrentIndex(0);

  // 6.-7. K and its guarantee levels
  {
    // The list is blocked while it fills, so adding the first item does not run the K handler;
    // setK then sets K once.
    QSignalBlocker block(cboK_);
    for (int k = kMinK; k <= kMaxK; ++k) cboK_->addItem(QString::number(k));
  }
  doc_->setK(6);

  // 8. game type "08: Primitiva con Reintegro"
  rememberedGameType_ = kPrimitiva;
  // rememberedGameType_ is set just before this call, so a refusal inside applyGameType has a type
  // to go back to.
  applyGameType(kPrimitiva);

  // 9.-11. a new base: winning draw, filters and reduction options at their defaults, saved
  doc_->startAfresh();
  // The fresh base comes after the game type, so it starts from that type; then the whole window
  // is drawn from the document.
  redraw(BaseDocument::Everything);

  // 12. the language box stays hidden: the program speaks Spanish
  cboIdioma_->setCurrentIndex(0);
}

void frmPrincipal::buildMenus() {
  // Each action gets an object name so it can be found by name; the helper returns it for
  // connecting or keeping.
  auto action = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  menuArchivo_ = menuBar()->addMenu(QStringLiteral("&Archivo"));
  menuArchivo_->setObjectName(QStringLiteral("menuArchivo"));
  connect(action(menuArchivo_, "menuNuevaBaseXML", QStringLiteral("Nueva Base en XML")), &QAction::triggered,
          this, &frmPrincipal::newBase);
  connect(action(menuArchivo_, "menuAbrirBaseXML", QStringLiteral("Abrir Base en XML")), &QAction::triggered,
          this, &frmPrincipal::openBase);
  connect(action(menuArchivo_, "menuGuardarBaseXML", QStringLiteral("Guardar Base en XML")),
          &QAction::triggered, this, &frmPrincipal::saveBase);
  menuArchivo_->addSeparator();
  menuExportarApuestas_ =
      action(menuArchivo_, "menuExportarApuestas", QStringLiteral("Exportar apuestas en ASCII ..."));
  // Export starts disabled.
  menuExportarApuestas_->setEnabled(false);
  connect(menuExportarApuestas_, &QAction::triggered, this, &frmPrincipal::exportBets);
  menuImprimirApuestas_ =
      action(menuArchivo_, "menuImprimirApuestas", QStringLiteral("Imprimir apuestas ..."));
  connect(menuImprimirApuestas_, &QAction::triggered, this, &frmPrincipal::printBets);
  menuArchivo_->addSeparator();
  connect(action(menuArchivo_, "menuSalir", QStringLiteral("Salir")), &QAction::triggered, this,
          &frmPrincipal::exitProgram);

  menuDesarrollos_ = menuBar()->addMenu(QStringLiteral("&Desarrollos"));
  menuDesarrollos_->setObjectName(QStringLiteral("menuDesarrollos"));
  connect(action(menuDesarrollos_, "menuCalcular", QStringLiteral("Calcular Combinación")),
          &QAction::triggered, this, &frmPrincipal::computeSystem);
  menuAnalisis_ = action(menuDesarrollos_, "menuAnalisis", QStringLiteral("Análisis"));
  // The analysis, guarantees and scrutineer entries open the same evaluation window, each with its
  // own index.
  connect(menuAnalisis_, &QAction::triggered, this, [this] { openEvaluation(2); });
  menuGarantias_ = action(menuDesarrollos_, "menuGarantias", QStringLiteral("Garantías y Premios"));
  connect(menuGarantias_, &QAction::triggered, this, [this] { openEvaluation(0); });
  connect(action(menuDesarrollos_, "menuComprobarSorteos", QStringLiteral("Comprobar en sorteos pasados")),
          &QAction::triggered, this, &frmPrincipal::openBacktest);
  connect(action(menuDesarrollos_, "menuCompararSistemas", QStringLiteral("Comparar sistemas ...")),
          &QAction::triggered, this, &frmPrincipal::openComparison);
  connect(action(menuDesarrollos_, "menuBibliotecaSistemas", QStringLiteral("Biblioteca de sistemas")),
          &QAction::triggered, this, &frmPrincipal::openSystemLibrary);

  menuUtilidades_ = menuBar()->addMenu(QStringLiteral("&Utilidades"));
  menuUtilidades_->setObjectName(QStringLiteral("menuUtilidades"));
  menuEscrutador_ = action(menuUtilidades_, "menuEscrutador", QStringLiteral("Escrutador Simple"));
  connect(menuEscrutador_, &QAction::triggered, this, [this] { openEvaluation(1); });
  connect(action(menuUtilidades_, "menuResumenFiltros", QStringLiteral("Ver Resumen de Filtros")),
          &QAction::triggered, this, &frmPrincipal::showFilterSummary);
  connect(
      action(menuUtilidades_, "menuInformeEliminadas", QStringLiteral("Ver Informe de Apuestas Eliminadas")),
      &QAction::triggered, this, &frmPrincipal::showEliminatedReport);
  connect(action(menuUtilidades_, "menuHistorico", QStringLiteral("Histórico de sorteos")),
          &QAction::triggered, this, &frmPrincipal::openHistory);
  menuUtilidades_->addSeparator();
  connect(action(menuUtilidades_, "menuConfigurarPortal", QStringLiteral("Configurar portal de sellado ...")),
          &QAction::triggered, this, [this] {
            // The settings object and the portal window live only for the modal run.
            QSettings settings;
            frmConfigurarPortal window(settings, dialogs_, this);
            dialogs_.runWindow(window);
          });

  menuAyuda_ = menuBar()->addMenu(QStringLiteral("A&yuda"));
  menuAyuda_->setObjectName(QStringLiteral("menuAyuda"));
  connect(action(menuAyuda_, "menuManual", QStringLiteral("Manual del programa")), &QAction::triggered, this,
          &frmPrincipal::openManual);
  // The links are read once here, and their text becomes part of the menu entries.
  const MakerLinks links = LoadMakerLinks();
  connect(action(menuAyuda_, "menuWeb", QStringLiteral("Web: ") + links.webAddress), &QAction::triggered,
          this, &frmPrincipal::openWebSite);
  connect(action(menuAyuda_, "menuTwitter", QStringLiteral("Twitter: ") + links.twitterAccount),
          &QAction::triggered, this, &frmPrincipal::openTwitter);
  menuAyuda_->addSeparator();
  connect(action(menuAyuda_, "menuAcercade", QStringLiteral("Acerca de ...")), &QAction::triggered, this,
          &frmPrincipal::showAbout);
}

void frmPrincipal::exitProgram() {
  // While the document is busy the command does nothing and shows no message.
  if (doc_->isBusy()) return;
  if (!doc_->isSaved() &&
      !dialogs_.askYesNo(Msg("FPRINCIPAL0007",
                             "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?"),
                         MessageIcon::Question, false))
    return;
  // Marks the close as already confirmed, so closeEvent accepts it without asking again.
  closingByProgram_ = true;
  close();
}

void frmPrincipal::closeEvent(QCloseEvent* event) {
  if (closingByProgram_) {
    event->accept();
    return;
  }
  // The close box: refused while a run goes on, asked about an unsaved base otherwise.
  if (doc_->isBusy()) {
    event->ignore();
    return;
  }
  if (!doc_->isSaved() &&
      !dialogs_.askYesNo(Msg("FPRINCIPAL0007",
                             "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?"),
                         MessageIcon::Question, false)) {
    event->ignore();
    return;
  }
  event->accept();
}

bool frmPrincipal::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A press or key on the game list is seen before the list acts on it, so the index read is still
  // the type in force.
  if (watched == cboTipoJuego_ && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)) {
    // Opening the list remembers the game type, so that a refused change can go back to it.
    rememberedGameType_ = cboTipoJuego_->currentIndex();
  } else if (watched == cmdAlazar_ && type == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Alt + right click, or Ctrl + right click where the window manager keeps Alt for itself
    const Qt::KeyboardModifiers held = mouse->modifiers();
    // The modifiers must be exactly Alt or exactly Ctrl, so Alt+Shift does not count; returning
    // true keeps the click from the button.
    if (mouse->button() == Qt::RightButton && (held == Qt::AltModifier || held == Qt::ControlModifier)) {
      showAuthor();
      return true;
    }
  } else if (watched == lblCalcular_) {
    if (type == QEvent::Enter) {
      BordeCalcular_->setGeometry(lblCalcular_->rect());
      // The border takes the label's size and shows only when the label is enabled.
      BordeCalcular_->setVisible(lblCalcular_->isEnabled());
    } else if (type == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      computeSystem();
      // The press is consumed, so the label does nothing else with it.
      return true;
    }
  } else if ((watched == picApuestas_ || watched == picOpcionesGuardar_) &&
             (type == QEvent::MouseMove || type == QEvent::Enter)) {
    // Moving onto these panels hides the border of "Calcular".
    BordeCalcular_->hide();
  } else if (watched == centralWidget() && (type == QEvent::MouseMove || type == QEvent::Enter)) {
    hideHighlights();
  } else if (watched == centralWidget() && type == QEvent::Resize) {
    // Keeps the panel centered: a background of 1000 by 600 puts its corner at (270, 260).
    picVentanaEspera_->move((centralWidget()->width() - picVentanaEspera_->width()) / 2,
                            (centralWidget()->height() - picVentanaEspera_->height()) / 2);
  }
  // Every event still reaches the base filter unless a branch above returned true.
  return QMainWindow::eventFilter(watched, event);
}

void frmPrincipal::hideHighlights() {
  // Clears every toolbar highlight and the border around "Calcular".
  for (ToolbarImage* image : toolbar_) image->setHighlighted(false);
  BordeCalcular_->hide();
}

void frmPrincipal::showMessage(const QString& text, MessageIcon icon) {
  // The message is shown through dialogs_.
  dialogs_.showMessage(text, icon);
}

}  // namespace brontevaskil
