/*
 * Edits one bet group at a time out of kBetGroupCount, where the group shown is
 * settings_.currentGruposDeApuestasBlock. The window shows the group's file name, its loaded bets
 * through BetListModel, the minimum and maximum match boxes, and combos for setting hit ranges on
 * a span of bets. storeBoxes copies the file name and match boxes back into the shown group. It
 * must run before current() changes and before saving or closing, or the edits would be lost or
 * land on the wrong group. Loading, clearing, opening and saving files are delegated to the
 * bet-group file functions, and the window then redraws through showGroup and refreshCaption.
 * Closing checks every group and may switch the filter off.
 */
#include "app/filters/frm_filtro_gruposapuestas.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/ask_file_name.h"
#include "app/common/click_image.h"
#include "app/common/digit_box.h"
#include "app/common/disable_close_box.h"
#include "app/common/message_box.h"
#include "app/filters/bet_list_model.h"
#include "app/filters/group_pager.h"
#include "app/filters/hover_frame.h"
#include "files/bet_group_file.h"
#include "filters/bet_group.h"

namespace brontevaskil {

namespace {

// Builds an icon from the window style's standard pixmaps at 24 px, with a tooltip and a hover
// frame. It is used for the four file buttons.
ClickImage* ImageButton(QStyle::StandardPixmap picture, const QString& name, const QString& toolTip,
                        QWidget* parent) {
  auto* image = new ClickImage(parent->style()->standardIcon(picture), 24, toolTip, parent);
  image->setObjectName(name);
  AddHoverFrame(image);
  return image;
}

QComboBox* Combo(const QString& name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setMinimumContentsLength(5);
  // Sized for five digits, never by measuring up to 12,000 entries.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return combo;
}

// The group's name as the file box shows it: trimmed.
QString TrimmedName(const BetGroup& group) {
  // Trimmed so the file box shows the same text that storeBoxes writes back.
  return QString::fromStdString(group.nombreFicheroGRUPOSdeAPUESTAS).trimmed();
}

}  // namespace

frmFiltroGRUPOSApuestas::frmFiltroGRUPOSApuestas(FilterSettings& settings, const FilterWindowInputs& inputs,
                                                 FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::GRUPOSDEAPUESTAS, QStringLiteral("frmFiltroGRUPOSApuestas"), settings, inputs,
                   services, parent) {
  auto* head = new QHBoxLayout;
  lblNumeroGrupo_ = FilterLabel(QString(), this, QStringLiteral("lblNumeroGrupo"));
  cmdMENOSBloque_ = PagerButton(QStringLiteral("cmdMENOSBloque"), QStringLiteral("-"), this);
  cmdMASBloque_ = PagerButton(QStringLiteral("cmdMASBloque"), QStringLiteral("+"), this);
  head->addWidget(lblNumeroGrupo_);
  head->addStretch(1);
  head->addWidget(cmdMENOSBloque_);
  head->addWidget(cmdMASBloque_);
  body()->addLayout(head);

  body()->addWidget(FilterLabel(QStringLiteral("FICHERO CARGADO"), this));
  auto* file = new QHBoxLayout;
  txtFichero_ = new QLineEdit(this);
  txtFichero_->setObjectName(QStringLiteral("txtFichero"));
  txtFichero_->setReadOnly(true);
  // Loads a group's bets from a text file.
  cmdCargarColumnas_ = ImageButton(QStyle::SP_DialogOpenButton, QStringLiteral("cmdCargarColumnas"),
                                   QStringLiteral("Carga Apuestas en modo ASCII desde disco"), this);
  // Resets the whole shown group: bets, name and match values.
  cmdBorrarColumnas_ =
      ImageButton(QStyle::SP_DialogResetButton, QStringLiteral("cmdBorrarColumnas"),
                  QStringLiteral("Borra todas las Apuestas cargadas y los valores del grupo"), this);
  file->addWidget(txtFichero_, 1);
  file->addWidget(cmdCargarColumnas_);
  file->addWidget(cmdBorrarColumnas_);
  body()->addLayout(file);

  auto* titles = new QHBoxLayout;
  titles->addWidget(FilterLabel(QStringLiteral("APUESTAS A TRATAR"), this));
  titles->addStretch(1);
  titles->addWidget(FilterLabel(QStringLiteral("ACIERTOS"), this));
  body()->addLayout(titles);
  lstColumnas_ = new QListView(this);
  lstColumnas_->setObjectName(QStringLiteral("lstColumnas"));
  lstColumnas_->setToolTip(QStringLiteral("Formato: 010203040506"));
  lstColumnas_->setFont(FixedWidthFont(this));
  lstColumnas_->setUniformItemSizes(true);  // 12,000 lines scroll without measuring each
  lstColumnas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Wide enough for a sample line with a five-digit position, a bet and a hit range, plus 40 px of
  // extra room.
  lstColumnas_->setMinimumWidth(
      QFontMetrics(lstColumnas_->font()).horizontalAdvance(QStringLiteral("12000. 010203040506    0-6")) +
      40);
  // Tall enough for about six lines.
  lstColumnas_->setMinimumHeight(QFontMetrics(lstColumnas_->font()).lineSpacing() * 6 + 8);
  bets_ = new BetListModel(this);
  lstColumnas_->setModel(bets_);
  body()->addWidget(lstColumnas_, 1);

  auto* matches = new QGridLayout;
  // Five digits, enough for match counts up to the largest bet counts shown.
  txtAciertosMINIMO_ = new DigitBox(QStringLiteral("txtAciertosMINIMO"), 5, this);
  txtAciertosMAXIMO_ = new DigitBox(QStringLiteral("txtAciertosMAXIMO"), 5, this);
  matches->addWidget(FilterLabel(QStringLiteral("ACERTAR POR LO MENOS EN"), this), 0, 0);
  matches->addWidget(txtAciertosMINIMO_, 0, 1);
  matches->addWidget(FilterLabel(QStringLiteral("APUESTAS"), this), 0, 2);
  matches->addWidget(FilterLabel(QStringLiteral("ACERTAR COMO MAXIMO EN"), this), 1, 0);
  matches->addWidget(txtAciertosMAXIMO_, 1, 1);
  matches->addWidget(FilterLabel(QStringLiteral("APUESTAS"), this), 1, 2);
  matches->setColumnStretch(3, 1);
  body()->addLayout(matches);

  auto* hits = new QGridLayout;
  cboI1_ = Combo(QStringLiteral("cboI1"), this);
  cboI2_ = Combo(QStringLiteral("cboI2"), this);
  // One list of bet numbers behind both boxes: up to 12,000 entries, made once per group shown.
  betNumbers_ = new QStringListModel(this);
  // Both combos share one model, so each group's number list is built only once.
  cboI1_->setModel(betNumbers_);
  cboI2_->setModel(betNumbers_);
  cboAciertosMIN_ = Combo(QStringLiteral("cboAciertosMIN"), this);
  cboAciertosMAX_ = Combo(QStringLiteral("cboAciertosMAX"), this);
  for (QComboBox* combo : {cboAciertosMIN_, cboAciertosMAX_})
    for (int h = 0; h <= 6; ++h) combo->addItem(QString::number(h));
  cboAciertosMIN_->setCurrentIndex(0);
  cboAciertosMAX_->setCurrentIndex(6);
  cmdModificar_ = new QPushButton(QStringLiteral("&MODIFICAR"), this);
  cmdModificar_->setObjectName(QStringLiteral("cmdModificar"));
  cmdModificar_->setToolTip(QStringLiteral("Modifica los aciertos de las Apuestas cargadas"));
  // Keeps this button from becoming the dialog's default, so pressing Enter does not run it.
  cmdModificar_->setAutoDefault(false);
  hits->addWidget(FilterLabel(QStringLiteral("NºAPUESTAS"), this), 0, 0, 1, 2, Qt::AlignHCenter);
  hits->addWidget(FilterLabel(QStringLiteral("ACIERTOS"), this), 0, 2, 1, 2, Qt::AlignHCenter);
  hits->addWidget(cboI1_, 1, 0);
  hits->addWidget(cboI2_, 1, 1);
  hits->addWidget(cboAciertosMIN_, 1, 2);
  hits->addWidget(cboAciertosMAX_, 1, 3);
  hits->addWidget(cmdModificar_, 1, 4);
  hits->setColumnStretch(5, 1);
  body()->addLayout(hits);

  auto* xml = new QHBoxLayout;
  auto* note = new QLabel(
      QStringLiteral(
          "NOTA: El fichero BASE sólo guarda los valores generales de este filtro, nunca las Apuestas "
          "cargadas. Cada grupo se puede guardar por separado con los botones de abajo."),
      this);
  note->setObjectName(QStringLiteral("lblNota"));
  note->setWordWrap(true);
  body()->addWidget(note);
  cmdAbrirColumnasXML_ =
      ImageButton(QStyle::SP_DirOpenIcon, QStringLiteral("cmdAbrirColumnasXML"),
                  QStringLiteral("Abre en formato XML las Apuestas y sus aciertos de este grupo"), this);
  cmdGuardarColumnasXML_ =
      ImageButton(QStyle::SP_DialogSaveButton, QStringLiteral("cmdGuardarColumnasXML"),
                  QStringLiteral("Guarda en formato XML las Apuestas y sus aciertos de este grupo"), this);
  xml->addWidget(cmdAbrirColumnasXML_);
  xml->addWidget(cmdGuardarColumnasXML_);
  xml->addStretch(1);
  body()->addLayout(xml);

  connect(cmdMENOSBloque_, &QPushButton::clicked, this, [this] { showPage(current() - 1); });
  connect(cmdMASBloque_, &QPushButton::clicked, this, [this] { showPage(current() + 1); });
  connect(cmdCargarColumnas_, &ClickImage::clicked, this, &frmFiltroGRUPOSApuestas::loadText);
  connect(cmdBorrarColumnas_, &ClickImage::clicked, this, &frmFiltroGRUPOSApuestas::clearGroup);
  connect(cmdAbrirColumnasXML_, &ClickImage::clicked, this, &frmFiltroGRUPOSApuestas::openXml);
  connect(cmdGuardarColumnasXML_, &ClickImage::clicked, this, &frmFiltroGRUPOSApuestas::saveXml);
  connect(cmdModificar_, &QPushButton::clicked, this, &frmFiltroGRUPOSApuestas::setHits);

  // Clamps the stored group number once before anything indexes the groups with current(). For
  // example, a stored 0 becomes 1.
  settings_.currentGruposDeApuestasBlock = std::clamp(current(), 1, kBetGroupCount);
  // The title-bar close box is disabled, leaving Volver and Esc, which both run the closing
  // checks.
  DisableCloseBox(this, true);
  // showGroup can reset an empty, unnamed group, so it runs before the title counts the groups in
  // use.
  showGroup();
  refreshCaption();
}

// A blank match box is first set to "0", so 0 is both what is stored and what is shown.
void frmFiltroGRUPOSApuestas::storeBoxes() {
  for (DigitBox* box : {txtAciertosMINIMO_, txtAciertosMAXIMO_})
    if (box->isBlank()) box->setText(QStringLiteral("0"));
  BetGroup& g = group();
  g.nombreFicheroGRUPOSdeAPUESTAS = txtFichero_->text().trimmed().toStdString();
  g.aciertosMinimoGRUPOSdeAPUESTAS = txtAciertosMINIMO_->value();
  g.aciertosMaximoGRUPOSdeAPUESTAS = txtAciertosMAXIMO_->value();
}

void frmFiltroGRUPOSApuestas::showPage(int page) {
  // Stores the boxes before the group number changes, so the edits go to the group they were typed
  // for.
  storeBoxes();
  // Pulls the requested group into 1..kBetGroupCount.
  settings_.currentGruposDeApuestasBlock = std::clamp(page, 1, kBetGroupCount);
  showGroup();
  refreshCaption();
}

void frmFiltroGRUPOSApuestas::showGroup() {
  BetGroup& g = group();
  lblNumeroGrupo_->setText(QStringLiteral("GRUPO ") + QString::number(current()));
  cmdMENOSBloque_->setEnabled(current() > 1);
  cmdMASBloque_->setEnabled(current() < kBetGroupCount);
  txtFichero_->setText(TrimmedName(g));
  // Clears any tooltip left over from a previous load.
  txtFichero_->setToolTip(QString());
  const bool hasBets = g.betCount > 0;
  // A group without bets and without a name is cleared; one named by a base file keeps its
  // values until its bets are loaded.
  if (!hasBets && txtFichero_->text().isEmpty()) ResetBetGroup(g);
  txtAciertosMINIMO_->setValue(g.aciertosMinimoGRUPOSdeAPUESTAS);
  txtAciertosMAXIMO_->setValue(g.aciertosMaximoGRUPOSdeAPUESTAS);
  bets_->setGroup(&g);
  QStringList numbers;
  if (hasBets) {
    // The number list is capped at kMaxGroupBets entries. For example, 3 bets give "1", "2" and
    // "3".
    const int32_t count = std::min<int32_t>(g.betCount, kMaxGroupBets);
    numbers.reserve(count);
    for (int32_t i = 1; i <= count; ++i) numbers << QString::number(i);
  } else {
    // With no bets, the list holds only "0", and all four combos are disabled below.
    numbers << QStringLiteral("0");
  }
  betNumbers_->setStringList(numbers);
  cboI1_->setCurrentIndex(0);
  // The end combo starts on the last entry, so the default span covers every bet. With 3 bets it
  // runs from 1 to 3.
  cboI2_->setCurrentIndex(static_cast<int>(numbers.size()) - 1);
  for (QComboBox* combo : {cboI1_, cboI2_, cboAciertosMIN_, cboAciertosMAX_}) combo->setEnabled(hasBets);
}

void frmFiltroGRUPOSApuestas::refreshCaption() {
  int used = 0;
  // Counts the in-use groups across every group, not only the one shown.
  for (const BetGroup& g : settings_.gruposDeApuestas) used += g.inUse() ? 1 : 0;
  setWindowTitle(QStringLiteral("GRUPOS DE APUESTAS (%1/%2)").arg(used).arg(kBetGroupCount));
}

void frmFiltroGRUPOSApuestas::showResult(const std::optional<Message>& message) {
  // Shows nothing when there is no message.
  if (message) ShowMessage(services_.dialogs, *message);
}

void frmFiltroGRUPOSApuestas::loadText() {
  const QString path = AskFileName(services_.dialogs, FileDialogKind::Open, QLatin1String(kBetGroupTextTitle),
                                   QString::fromUtf8(kBetGroupTextFilter));
  // An empty path means the file dialog was cancelled, so nothing happens.
  if (path.isEmpty()) return;
  const BetGroupFileResult result = LoadBetGroupText(settings_, current(), path);
  // An unchanged result leaves the window exactly as it was.
  if (!result.changed) return;
  // showGroup sets the file box from the group and clears its tooltip, so the result's text and
  // tooltip are applied after it.
  showGroup();
  txtFichero_->setText(result.fileText);
  txtFichero_->setToolTip(result.toolTip);
  // The filter is switched on only when bets were actually loaded.
  if (group().betCount > 0) switchOn();
  refreshCaption();
  showResult(result.message);
}

void frmFiltroGRUPOSApuestas::clearGroup() {
  ResetBetGroup(group());
  showGroup();
  // Clearing also switches the filter on.
  switchOn();
  refreshCaption();
}

void frmFiltroGRUPOSApuestas::openXml() {
  // When the group already has bets, the user is asked before they are replaced. Any answer other
  // than yes stops here.
  if (group().betCount > 0 && !services_.dialogs.askYesNo(QString::fromUtf8(kReplaceLoadedGroupQuestion),
                                                          MessageIcon::Question, false))
    return;
  const QString path = AskFileName(services_.dialogs, FileDialogKind::Open, QLatin1String(kOpenBetGroupTitle),
                                   QString::fromUtf8(kBetGroupXmlFilter));
  if (path.isEmpty()) return;
  const BetGroupFileResult result = OpenBetGroupFile(settings_, current(), path);
  showGroup();
  // The filter is switched on only when opening the file returned no message. The group is redrawn
  // either way.
  if (!result.message) switchOn();
  refreshCaption();
  showResult(result.message);
}

void frmFiltroGRUPOSApuestas::saveXml() {
  // With no bets, there is nothing to save, so only a message is shown.
  if (!BetGroupHasBets(settings_, current())) {
    showResult(NoBetGroupLoaded());
    return;
  }
  // The file holds what the window shows, also boxes changed since the page was shown.
  storeBoxes();
  const QString chosen =
      AskFileName(services_.dialogs, FileDialogKind::Save, SaveBetGroupTitle(current()),
                  QString::fromUtf8(kBetGroupXmlFilter), SaveBetGroupDefaultName(current()));
  if (chosen.isEmpty()) return;
  showResult(SaveBetGroupFile(settings_, current(), chosen));
  refreshCaption();
}

void frmFiltroGRUPOSApuestas::setHits() {
  // The combos hold bet numbers and hit counts as text. For the single "0" entry of an empty
  // group, this reads 0.
  const int32_t first = cboI1_->currentText().toInt();
  const int32_t last = cboI2_->currentText().toInt();
  const std::optional<Message> refused =
      SetGroupBetHits(settings_, current(), first, last, cboAciertosMIN_->currentText().toInt(),
                      cboAciertosMAX_->currentText().toInt());
  // A refusal shows its message and leaves the bets unchanged.
  if (refused) {
    showResult(refused);
    return;
  }
  // Tells the model that rows first to last changed, so only those rows are redrawn.
  bets_->betsChanged(first, last);
  switchOn();
}

bool frmFiltroGRUPOSApuestas::storeOnClosing() {
  // Stores the shown group's boxes first, so the checks below see what is on screen.
  storeBoxes();
  for (int n = 1; n <= kBetGroupCount; ++n) {
    const BetGroup& g = settings_.gruposDeApuestas[static_cast<size_t>(n - 1)];
    // Equal minimum and maximum values are accepted. The first group with a reversed pair refuses
    // the close.
    if (g.aciertosMaximoGRUPOSdeAPUESTAS < g.aciertosMinimoGRUPOSdeAPUESTAS) {
      showError(QStringLiteral("ERROR GRUPO %1: El número de aciertos mínimo ha de ser menor que el máximo")
                    .arg(n));
      return false;
    }
    // A named group whose bets were never loaded is switched off below, whatever its values.
    const bool unloaded = g.inUse() && g.betCount == 0;
    // For example, a group with 4 bets loaded and a maximum of 5 is refused with "Hay 4 cargadas".
    if (!unloaded && g.aciertosMaximoGRUPOSdeAPUESTAS > g.betCount) {
      showError(QStringLiteral("ERROR GRUPO %1: El número de aciertos máximo es mayor que el número Total de "
                               "Apuestas cargadas (Hay %2 cargadas)")
                    .arg(n)
                    .arg(g.betCount));
      return false;
    }
  }
  // Runs only after every group has passed. Only the first named group without bets gets the
  // warning and switches the filter off, and the close still goes ahead.
  for (int n = 1; n <= kBetGroupCount; ++n) {
    const BetGroup& g = settings_.gruposDeApuestas[static_cast<size_t>(n - 1)];
    if (!g.inUse() || g.betCount > 0) continue;
    services_.dialogs.showMessage(
        QStringLiteral("AVISO GRUPO %1: Las Apuestas NO se han cargado, tiene que cargar "
                       "manualmente el fichero.\r\nEl filtro será desactivado si no lo hace.")
            .arg(n),
        MessageIcon::Warning);
    switchOff();
    break;
  }
  return true;
}

}  // namespace brontevaskil
