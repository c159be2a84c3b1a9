// The panels of the main window: toolbar, base, numbers, combination, extras and bets.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/common/click_image.h"
#include "app/common/number_grid.h"
#include "app/common/toolbar_image.h"
#include "app/common/widget_helpers.h"
#include "app/main/frm_principal.h"

namespace brontevaskil {

namespace {

// Builds a 24-pixel clickable image from one of the style's standard icons. The object name lets
// the widget be found by name, in the same way as the other named controls here.
ClickImage* Image(QWidget* parent, QStyle::StandardPixmap pixmap, const QString& name,
                  const QString& toolTip) {
  auto* image = new ClickImage(parent->style()->standardIcon(pixmap), 24, toolTip, parent);
  image->setObjectName(name);
  return image;
}

// Creates a titled group box with an object name; an empty title leaves a plain frame.
QGroupBox* Panel(const QString& name, const QString& title, QWidget* parent) {
  auto* panel = new QGroupBox(title, parent);
  panel->setObjectName(name);
  return panel;
}

}  // namespace

// Builds the toolbar frame with one image per command, in a fixed order that the click connections
// below rely on.
QWidget* frmPrincipal::buildToolbar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("picToolbar"));
  bar->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(6, 2, 6, 2);
  struct Entry {
    const char* name;
    QStyle::StandardPixmap pixmap;
    const char* caption;
  };
  const Entry entries[] = {
      {"imgCalcular", QStyle::SP_MediaPlay, "Calcular"},
      {"imgGarantias", QStyle::SP_DialogApplyButton, "Garantías"},
      {"imgEscrutadorSimple", QStyle::SP_FileDialogListView, "Escrutador Simple"},
      {"imgAnalisis", QStyle::SP_FileDialogInfoView, "Análisis"},
      {"imgSellado", QStyle::SP_DriveNetIcon, "Sellar"},
      {"imgAyuda", QStyle::SP_DialogHelpButton, "Ayuda"},
  };
  // The loop is bounded by toolbar_.size() and reads entries[i], so toolbar_ must not hold more
  // elements than the six entries.
  for (size_t i = 0; i < toolbar_.size(); ++i) {
    const QString caption = QString::fromUtf8(entries[i].caption);
    // The caption is passed twice, as the text and as the tooltip argument, and the position i
    // goes in as the image's index.
    toolbar_[i] =
        new ToolbarImage(QString::fromLatin1(entries[i].name), style()->standardIcon(entries[i].pixmap),
                         caption, caption, static_cast<int>(i), bar);
    layout->addWidget(toolbar_[i]);
  }
  layout->addStretch(1);
  connect(toolbar_[0], &ToolbarImage::clicked, this, &frmPrincipal::computeSystem);
  // The numbers passed to openEvaluation select the window there: 0 guarantees, 1 simple scrutiny,
  // 2 analysis, 3 stamping. These four lines must stay in step with that switch.
  connect(toolbar_[1], &ToolbarImage::clicked, this, [this] { openEvaluation(0); });
  connect(toolbar_[2], &ToolbarImage::clicked, this, [this] { openEvaluation(1); });
  connect(toolbar_[3], &ToolbarImage::clicked, this, [this] { openEvaluation(2); });
  connect(toolbar_[4], &ToolbarImage::clicked, this, [this] { openEvaluation(3); });
  connect(toolbar_[5], &ToolbarImage::clicked, this, &frmPrincipal::openManual);
  return bar;
}

// Builds the BASE panel: the two origin options, the XML file row, the ASCII import row, and the
// row for loading extras and choosing the language.
QWidget* frmPrincipal::buildBasePanel() {
  picBase_ = Panel(QStringLiteral("picBase"), QStringLiteral("BASE"), this);
  auto* grid = new QGridLayout(picBase_);
  optBase_[0] = new QRadioButton(QStringLiteral("Desde cero ..."), picBase_);
  optBase_[0]->setObjectName(QStringLiteral("optBase_0"));
  optBase_[1] = new QRadioButton(QStringLiteral("Desde fichero"), picBase_);
  optBase_[1]->setObjectName(QStringLiteral("optBase_1"));
  // Starts on "Desde cero", so a fresh window has the origin that needs no file.
  optBase_[0]->setChecked(true);
  // Both origin options get a bold font, which applyLook's style sheet also asks for.
  for (QRadioButton* option : optBase_) {
    QFont f = option->font();
    f.setBold(true);
    option->setFont(f);
  }
  auto* origins = new QHBoxLayout;
  origins->addWidget(optBase_[0]);
  origins->addWidget(optBase_[1]);
  origins->addStretch(1);
  // Each row is a nested layout spanning all three grid columns, so the rows line up at the
  // panel's full width.
  grid->addLayout(origins, 0, 0, 1, 3);

  // Starts with the same "Sin guardar.xml" name that saveBase offers when the box is empty.
  txtFicheroBASE_ =
      ReadOnlyBox(QStringLiteral("txtFicheroBASE"), QStringLiteral("Sin guardar.xml"), picBase_);
  cmdAbrirBASE_ = Image(picBase_, QStyle::SP_DialogOpenButton, QStringLiteral("cmdAbrirBASE"),
                        QStringLiteral("Abrir una BASE y filtros en XML"));
  cmdGuardarBASE_ = Image(picBase_, QStyle::SP_DialogSaveButton, QStringLiteral("cmdGuardarBASE"),
                          QStringLiteral("Guardar una BASE y filtros en XML"));
  imgINICombinacion_ = Image(picBase_, QStyle::SP_FileIcon, QStringLiteral("imgINICombinacion"),
                             QStringLiteral("Inicializa toda la combinación y los filtros"));
  cmdVerResumenFiltros_ = Image(
      picBase_, QStyle::SP_FileDialogContentsView, QStringLiteral("cmdVerResumenFiltros"),
      QStringLiteral("Muestra en el Bloc de Notas un resumen de la combinación BASE y sus filtros activos"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(BoldLabel(QStringLiteral("lblTitFicheroBASE"), QStringLiteral("XML :"), picBase_));
  fileRow->addWidget(txtFicheroBASE_, 1);
  fileRow->addWidget(cmdAbrirBASE_);
  fileRow->addWidget(cmdGuardarBASE_);
  fileRow->addWidget(imgINICombinacion_);
  fileRow->addWidget(cmdVerResumenFiltros_);
  grid->addLayout(fileRow, 1, 0, 1, 3);

  lblTitFichero_ = BoldLabel(QStringLiteral("lblTitFichero"), QStringLiteral("Fichero :"), picBase_);
  txtFicheroASCII_ = ReadOnlyBox(QStringLiteral("txtFicheroASCII"), QString(), picBase_);
  cmdDesdeFichero_ = Image(picBase_, QStyle::SP_DirOpenIcon, QStringLiteral("cmdDesdeFichero"),
                           QStringLiteral("Abrir una combinación en ASCII"));
  auto* asciiRow = new QHBoxLayout;
  asciiRow->addWidget(lblTitFichero_);
  asciiRow->addWidget(txtFicheroASCII_, 1);
  asciiRow->addWidget(cmdDesdeFichero_);
  grid->addLayout(asciiRow, 2, 0, 1, 3);

  lblTitCargarReintegros_ =
      BoldLabel(QStringLiteral("lblTitCargarReintegros"), QStringLiteral("Cargar Reintegros :"), picBase_);
  chkCargarReintegros_ = NamedCheck(QStringLiteral("chkCargarReintegros"), QString(),
                                    QStringLiteral("Carga una combinación con REINTEGROS"), picBase_);
  lblIdioma_ = BoldLabel(QStringLiteral("lblIdioma"), QStringLiteral("Idioma :"), picBase_);
  cboIdioma_ = NamedCombo(QStringLiteral("cboIdioma"), picBase_);
  cboIdioma_->addItems({QStringLiteral("Spanish"), QStringLiteral("English"), QStringLiteral("Custom")});
  auto* extraRow = new QHBoxLayout;
  extraRow->addWidget(lblTitCargarReintegros_);
  extraRow->addWidget(chkCargarReintegros_);
  extraRow->addStretch(1);
  extraRow->addWidget(lblIdioma_);
  extraRow->addWidget(cboIdioma_);
  grid->addLayout(extraRow, 3, 0, 1, 3);
  // The import row, the extras-loading controls and the language list start hidden; nothing in
  // this function shows them again.
  for (QWidget* w :
       std::initializer_list<QWidget*>{lblTitFichero_, txtFicheroASCII_, cmdDesdeFichero_,
                                       lblTitCargarReintegros_, chkCargarReintegros_, lblIdioma_, cboIdioma_})
    w->hide();

  // Changing the option fires toggled on both buttons, one off and one on. Reacting only to the
  // one turning on gives a single call to onBaseOriginChanged per change, with 0 for scratch and 1
  // for file.
  connect(optBase_[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on) onBaseOriginChanged(0);
  });
  connect(optBase_[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) onBaseOriginChanged(1);
  });
  connect(cmdAbrirBASE_, &ClickImage::clicked, this, &frmPrincipal::openBase);
  connect(cmdGuardarBASE_, &ClickImage::clicked, this, &frmPrincipal::saveBase);
  connect(imgINICombinacion_, &ClickImage::clicked, this, &frmPrincipal::newBase);
  connect(cmdVerResumenFiltros_, &ClickImage::clicked, this, &frmPrincipal::showFilterSummary);
  connect(cmdDesdeFichero_, &ClickImage::clicked, this, &frmPrincipal::importBets);
  // The checkbox writes straight to the document, which later reads it when an import begins.
  connect(chkCargarReintegros_, &QCheckBox::toggled, this,
          [this](bool on) { doc_->setLoadExtrasFromFile(on); });
  return picBase_;
}

// Builds the numbers panel: the number grid with row and column toggles, the clear and select-all
// images, the count label, and the random-marking controls.
QWidget* frmPrincipal::buildNumbersPanel() {
  picNumeros_ = Panel(QStringLiteral("picNumeros"), QString(), this);
  auto* layout = new QVBoxLayout(picNumeros_);
  NumberGridShape shape;
  // Turning toggles on gives the grid row and column toggle cells, which emit the rowToggleClicked
  // and columnToggleClicked signals connected below.
  shape.toggles = true;
  shape.cellSize = 30;
  numbers_ = new NumberGrid(shape, picNumeros_);
  numbers_->setObjectName(QStringLiteral("grdNumeros"));
  layout->addWidget(numbers_, 0, Qt::AlignHCenter);

  imgININumeros_ = Image(picNumeros_, QStyle::SP_DialogResetButton, QStringLiteral("imgININumeros"),
                         QStringLiteral("Inicializa todos los números"));
  imgALLNumeros_ = Image(picNumeros_, QStyle::SP_DialogYesButton, QStringLiteral("imgALLNumeros"),
                         QStringLiteral("Selecciona todos los números"));
  // Starts at "0"; the minimum width keeps the row from shifting as the count grows to two digits.
  lblTipoCombinacion_ = BoldLabel(QStringLiteral("lblTipoCombinacion"), QStringLiteral("0"), picNumeros_);
  lblTipoCombinacion_->setMinimumWidth(24);
  cboNumeros_ = NamedCombo(QStringLiteral("cboNumeros"), picNumeros_);
  cboNumeros_->setMaxVisibleItems(15);
  cmdAlazar_ = new QPushButton(QStringLiteral("Al azar"), picNumeros_);
  cmdAlazar_->setObjectName(QStringLiteral("cmdAlazar"));
  cmdAlazar_->setToolTip(QStringLiteral("Genera X números al azar"));
  // The button's events reach this window's eventFilter before the button handles them, in
  // addition to its clicked connection.
  cmdAlazar_->installEventFilter(this);
  auto* row = new QHBoxLayout;
  row->addWidget(imgININumeros_);
  row->addWidget(imgALLNumeros_);
  row->addSpacing(8);
  row->addWidget(BoldLabel(QStringLiteral("lblTitNumeros"), QStringLiteral("Números"), picNumeros_));
  row->addWidget(lblTipoCombinacion_);
  row->addStretch(1);
  row->addWidget(cboNumeros_);
  row->addWidget(cmdAlazar_);
  layout->addLayout(row);

  connect(numbers_, &NumberGrid::valueClicked, this, &frmPrincipal::markNumber);
  connect(numbers_, &NumberGrid::rowToggleClicked, this, &frmPrincipal::toggleRow);
  connect(numbers_, &NumberGrid::columnToggleClicked, this, &frmPrincipal::toggleColumn);
  connect(imgININumeros_, &ClickImage::clicked, this, &frmPrincipal::clearMarks);
  connect(imgALLNumeros_, &ClickImage::clicked, this, &frmPrincipal::markAll);
  connect(cmdAlazar_, &QPushButton::clicked, this, &frmPrincipal::markAtRandom);
  return picNumeros_;
}

// Builds the combination panel: the game-type row, the V, K, T, M and L rows with their notes, the
// generate-to-disk switch and the two read-only typology boxes.
QWidget* frmPrincipal::buildCombinationPanel() {
  picCombinacion_ =
      Panel(QStringLiteral("picCombinacion"), QStringLiteral("PARAMETROS DE LA COMBINACION (C)"), this);
  auto* grid = new QGridLayout(picCombinacion_);
  cboTipoJuego_ = NamedCombo(QStringLiteral("cboTipoJuego"), picCombinacion_);
  cboTipoJuego_->setMinimumWidth(220);
  cboTipoJuego_->installEventFilter(this);  // remembers the index when the list opens
  lblTipoJuegoFIJO_ = BoldLabel(QStringLiteral("lblTipoJuegoFIJO"),
                                QStringLiteral(" Tipo de Juego: PRIMITIVA/BONOLOTO "), picCombinacion_);
  lblTipoJuegoFIJO_->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: #1e4f8a; padding: 3px; }"));
  picFondoPrimitiva_ = new QFrame(picCombinacion_);
  picFondoPrimitiva_->setObjectName(QStringLiteral("picFondoPrimitiva"));
  picFondoPrimitiva_->setFixedSize(60, 26);
  picFondoPrimitiva_->setStyleSheet(QStringLiteral(
      "QFrame { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2a7a2a, stop:1 #1e4f8a);"
      " border-radius: 4px; }"));
  auto* gameRow = new QHBoxLayout;
  gameRow->addWidget(cboTipoJuego_, 1);
  gameRow->addWidget(lblTipoJuegoFIJO_);
  gameRow->addWidget(picFondoPrimitiva_);
  grid->addLayout(gameRow, 0, 0, 1, 3);

  struct Row {
    const char* letter;
    const char* note;
  };
  // The letters and notes are paired by position with the values array below; both must list V, K,
  // T, M, L in the same order for each note to sit beside its control.
  const Row rows[] = {{"V", "(números seleccionables 2-90)"},
                      {"K", "(tipo de juego de loto 2-12)"},
                      {"T", "(tipo de garantía n,n-1,n-2,n-3,n-4)"},
                      {"M", "(números a acertar para garantizar T)"},
                      {"L", "(número de premios)"}};
  cboV_ = NamedCombo(QStringLiteral("cboV"), picCombinacion_);
  cboK_ = NamedCombo(QStringLiteral("cboK"), picCombinacion_);
  cboT_ = NamedCombo(QStringLiteral("cboT"), picCombinacion_);
  // M and L are labels, not lists: the window shows them but the user cannot pick them.
  lblM_ = BoldLabel(QStringLiteral("lblM"), QStringLiteral("6"), picCombinacion_);
  lblL_ = BoldLabel(QStringLiteral("lblL"), QStringLiteral("1"), picCombinacion_);
  QWidget* values[] = {cboV_, cboK_, cboT_, lblM_, lblL_};
  // The letter rows take grid rows 1 to 5 below the game-type row at 0; the disk switch then takes
  // row 6 and the two typology boxes rows 7 and 8.
  for (int r = 0; r < 5; ++r) {
    auto* letter = BoldLabel(QStringLiteral("lblLetra") + QString::fromLatin1(rows[r].letter),
                             QString::fromLatin1(rows[r].letter), picCombinacion_);
    auto* note = NoteLabel(QString::fromUtf8(rows[r].note), picCombinacion_);
    note->setObjectName(QStringLiteral("lblNota") + QString::fromLatin1(rows[r].letter));
    grid->addWidget(letter, r + 1, 0);
    grid->addWidget(values[r], r + 1, 1);
    grid->addWidget(note, r + 1, 2);
  }
  cboT_->setMinimumWidth(80);

  chkGenerarADISCO_ = NamedCheck(QStringLiteral("chkGenerarADISCO"), QString(), QString(), picCombinacion_);
  lblModoGenerarADISCO_ = BoldLabel(QStringLiteral("lblModoGenerarADISCO"),
                                    QStringLiteral("Activar Modo generar a Disco"), picCombinacion_);
  auto* diskRow = new QHBoxLayout;
  diskRow->addWidget(chkGenerarADISCO_);
  diskRow->addWidget(lblModoGenerarADISCO_);
  diskRow->addStretch(1);
  grid->addLayout(diskRow, 6, 0, 1, 3);

  txtTipologiaCombinacion_ =
      ReadOnlyBox(QStringLiteral("txtTipologiaCombinacion"), QString(), picCombinacion_);
  txtInversaCombinacion_ = ReadOnlyBox(QStringLiteral("txtInversaCombinacion"), QString(), picCombinacion_);
  txtInversaCombinacion_->setToolTip(QStringLiteral("Combinación Inversa"));
  grid->addWidget(txtTipologiaCombinacion_, 7, 0, 1, 3);
  grid->addWidget(txtInversaCombinacion_, 8, 0, 1, 3);
  grid->setColumnStretch(2, 1);

  // The lambdas drop the new index, because these handlers take no argument and read the lists
  // themselves.
  connect(cboV_, &QComboBox::currentIndexChanged, this, [this] { onHighestNumberChanged(); });
  connect(cboK_, &QComboBox::currentIndexChanged, this, [this] { onKChanged(); });
  connect(cboT_, &QComboBox::currentIndexChanged, this, &frmPrincipal::onGuaranteeLevelChanged);
  connect(cboTipoJuego_, &QComboBox::currentIndexChanged, this, &frmPrincipal::onGameTypeChanged);
  connect(chkGenerarADISCO_, &QCheckBox::toggled, this, &frmPrincipal::onGenerateToDiskToggled);
  return picCombinacion_;
}

// Builds the extras panel: the mode list, the switch to attach extras to the bets, and a grid of
// clickable extra numbers.
QWidget* frmPrincipal::buildExtrasPanel() {
  picREINTEGROS_ = Panel(QStringLiteral("picREINTEGROS"), QString(), this);
  auto* layout = new QVBoxLayout(picREINTEGROS_);
  lblTitReintegros_ =
      BoldLabel(QStringLiteral("lblTitReintegros"), QStringLiteral("Reintegros"), picREINTEGROS_);
  cboTipoReintegros_ = NamedCombo(QStringLiteral("cboTipoReintegros"), picREINTEGROS_);
  cboTipoReintegros_->addItems(
      {QStringLiteral("Al directo"), QStringLiteral("Secuenciales"), QStringLiteral("Aleatorios")});
  chkGuardarREINTEGROS_ = NamedCheck(QStringLiteral("chkGuardarREINTEGROS"),
                                     QStringLiteral("Activar generar números"), QString(), picREINTEGROS_);
  auto* row = new QHBoxLayout;
  row->addWidget(lblTitReintegros_);
  row->addWidget(cboTipoReintegros_);
  row->addStretch(1);
  row->addWidget(chkGuardarREINTEGROS_);
  layout->addLayout(row);
  // The grid starts at 0 and has kMaxExtra + 1 cells, so the values run from 0 through kMaxExtra,
  // filled row by row, ten to a line.
  NumberGridShape shape;
  shape.first = 0;
  shape.count = kMaxExtra + 1;
  shape.perLine = 10;
  shape.columnMajor = false;
  shape.labelPrefix = QStringLiteral("lblEstrella");
  shape.cellSize = 28;
  extras_ = new NumberGrid(shape, picREINTEGROS_);
  extras_->setObjectName(QStringLiteral("grdEstrellas"));
  layout->addWidget(extras_, 0, Qt::AlignLeft);
  connect(extras_, &NumberGrid::valueClicked, this, &frmPrincipal::onExtraClicked);
  connect(cboTipoReintegros_, &QComboBox::currentIndexChanged, this,
          [this](int index) { doc_->setExtraMode(static_cast<ExtraNumberMode>(std::clamp(index, 0, 2))); });
  connect(chkGuardarREINTEGROS_, &QCheckBox::toggled, this, [this](bool on) { doc_->setAttachExtras(on); });
  return picREINTEGROS_;
}

// Builds the bets panel: the three count boxes, the filter and reduction buttons with their
// labels, the eliminated-bets report image, the large Calcular label and the auto-save row.
QWidget* frmPrincipal::buildBetsPanel() {
  picApuestas_ = Panel(QStringLiteral("picApuestas"), QString(), this);
  // With mouse tracking on, move events reach the installed filter even with no button pressed.
  picApuestas_->setMouseTracking(true);
  picApuestas_->installEventFilter(this);
  auto* grid = new QGridLayout(picApuestas_);
  txtApuestasIniciales_ =
      ReadOnlyBox(QStringLiteral("txtApuestasIniciales"), QStringLiteral("0"), picApuestas_, true);
  txtApuestasCondicionadas_ =
      ReadOnlyBox(QStringLiteral("txtApuestasCondicionadas"), QStringLiteral("0"), picApuestas_, true);
  txtApuestasReducidas_ =
      ReadOnlyBox(QStringLiteral("txtApuestasReducidas"), QStringLiteral("0"), picApuestas_, true);
  const QString captions[] = {QStringLiteral("Apuestas Iniciales :"),
                              QStringLiteral("Apuestas Condicionadas :"),
                              QStringLiteral("Apuestas Reducidas :")};
  QLineEdit* boxes[] = {txtApuestasIniciales_, txtApuestasCondicionadas_, txtApuestasReducidas_};
  // Row r gets its caption in column 0, with the label named lblTitApuestas_0 to _2, and its box
  // spanning columns 1 and 2.
  for (int r = 0; r < 3; ++r) {
    boxes[r]->setMinimumWidth(110);
    grid->addWidget(
        BoldLabel(QStringLiteral("lblTitApuestas_") + QString::number(r), captions[r], picApuestas_), r, 0);
    grid->addWidget(boxes[r], r, 1, 1, 2);
  }

  cmdFiltros_ = new QPushButton(QStringLiteral("Filtros"), picApuestas_);
  cmdFiltros_->setObjectName(QStringLiteral("cmdFiltros"));
  cmdFiltros_->setToolTip(QStringLiteral("Activa o desactiva los filtros de condiciones"));
  lblNumeroFiltrosActivados_ =
      BoldLabel(QStringLiteral("lblNumeroFiltrosActivados"), QStringLiteral("(0)"), picApuestas_);
  cmdVerOpcionesReduccion_ = new QPushButton(QStringLiteral("Opciones"), picApuestas_);
  cmdVerOpcionesReduccion_->setObjectName(QStringLiteral("cmdVerOpcionesReduccion"));
  cmdVerOpcionesReduccion_->setToolTip(QStringLiteral("Ver opciones de reducción"));
  lblTipoReduccion_ = BoldLabel(QStringLiteral("lblTipoReduccion"), QString(), picApuestas_);
  cmdVerInformeEliminadas_ =
      Image(picApuestas_, QStyle::SP_FileDialogDetailedView, QStringLiteral("cmdVerInformeEliminadas"),
            QStringLiteral("Ver informe de apuestas eliminadas por cada filtro en el Bloc de Notas"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdFiltros_);
  buttons->addWidget(lblNumeroFiltrosActivados_);
  buttons->addSpacing(10);
  buttons->addWidget(cmdVerOpcionesReduccion_);
  buttons->addWidget(lblTipoReduccion_);
  buttons->addStretch(1);
  buttons->addWidget(cmdVerInformeEliminadas_);
  grid->addLayout(buttons, 3, 0, 1, 3);

  lblCalcular_ = new QLabel(QStringLiteral("Calcular"), picApuestas_);
  lblCalcular_->setObjectName(QStringLiteral("lblCalcular"));
  lblCalcular_->setAlignment(Qt::AlignCenter);
  lblCalcular_->setCursor(Qt::PointingHandCursor);
  QFont big = lblCalcular_->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 6);
  lblCalcular_->setFont(big);
  lblCalcular_->setMinimumHeight(40);
  lblCalcular_->setStyleSheet(
      QStringLiteral("QLabel { color: #1e4f8a; } QLabel:disabled { color: #909090; }"));
  // A QLabel has no clicked signal, so any reaction to clicks on Calcular must come through this
  // window's eventFilter.
  lblCalcular_->installEventFilter(this);
  // The border is a child of the label and lets mouse events pass through to it, so showing it
  // never takes clicks away from the label; it starts hidden.
  BordeCalcular_ = new QFrame(lblCalcular_);
  BordeCalcular_->setObjectName(QStringLiteral("BordeCalcular"));
  BordeCalcular_->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #1e4f8a; border-radius: 4px; }"));
  BordeCalcular_->setAttribute(Qt::WA_TransparentForMouseEvents);
  BordeCalcular_->hide();
  grid->addWidget(lblCalcular_, 4, 0, 1, 3);

  // Tracked and filtered like the bets panel, so moves over the save row also reach the window's
  // eventFilter.
  picOpcionesGuardar_ = new QFrame(picApuestas_);
  picOpcionesGuardar_->setObjectName(QStringLiteral("picOpcionesGuardar"));
  picOpcionesGuardar_->setMouseTracking(true);
  picOpcionesGuardar_->installEventFilter(this);
  auto* save = new QHBoxLayout(picOpcionesGuardar_);
  save->setContentsMargins(0, 0, 0, 0);
  save->addWidget(BoldLabel(QStringLiteral("lblGuardarAuto"), QStringLiteral("Guardar modo Auto :"),
                            picOpcionesGuardar_));
  chkGuardarAutomaticamente_ = NamedCheck(
      QStringLiteral("chkGuardarAutomaticamente"), QString(),
      QStringLiteral("Guardar automáticamente en ASCII al terminar de calcular"), picOpcionesGuardar_);
  save->addWidget(chkGuardarAutomaticamente_);
  save->addStretch(1);
  // The print button is built by buildPrintButton and placed at the right end of the save row.
  save->addWidget(buildPrintButton(picOpcionesGuardar_));
  grid->addWidget(picOpcionesGuardar_, 5, 0, 1, 3);
  grid->setColumnStretch(2, 1);

  // The auto-save switch writes to the document; finishCompute reads the document's option after
  // each computation to decide whether to save the bets.
  connect(chkGuardarAutomaticamente_, &QCheckBox::toggled, this, [this](bool on) { doc_->setAutoSave(on); });
  connect(cmdFiltros_, &QPushButton::clicked, this, &frmPrincipal::showFilterList);
  connect(cmdVerOpcionesReduccion_, &QPushButton::clicked, this, &frmPrincipal::showReductionOptions);
  connect(cmdVerInformeEliminadas_, &ClickImage::clicked, this, &frmPrincipal::showEliminatedReport);
  return picApuestas_;
}

void frmPrincipal::applyLook() {
  // A classic grey desktop window with bold captions.
  QPalette p = palette();
  // Window and Button are set to the same grey, so buttons blend into the background of the
  // panels.
  p.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
  p.setColor(QPalette::Button, QColor(0xd4, 0xd0, 0xc8));
  setPalette(p);
  // A style sheet set on the window also reaches every child widget, so all group boxes, options,
  // checkboxes and buttons get these rules.
  setStyleSheet(
      QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #909090; border-radius: 4px; "
                     "margin-top: 10px; padding-top: 6px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
                     "QRadioButton, QCheckBox, QPushButton { font-weight: bold; }"));
}

}  // namespace brontevaskil
