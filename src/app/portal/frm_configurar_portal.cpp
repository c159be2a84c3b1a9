/*
 * A modal dialog that edits the stored portal settings: the registry site, the receptor code and
 * the alphabets. The constructor fills the fields from LoadPortalSettings, but it never shows the
 * stored alphabets. It shows only whether they pass CheckAlphabets. On Guardar, save() reloads the
 * stored settings and validates the typed site and any pasted alphabets. It then writes them with
 * SavePortalConfiguration. The dialog closes only when save() returns true.
 * PortalConfigurationPlace gives the hint naming the menu path and the settings file.
 */
#include "app/portal/frm_configurar_portal.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/common/dialogs.h"
#include "portal/portal_settings.h"

namespace brontevaskil {

QString PortalConfigurationPlace(const QSettings& settings) {
  return QStringLiteral(
             "El portal se configura en Utilidades > Configurar portal de sellado (se guarda en %1).")
      .arg(settings.fileName());
}

frmConfigurarPortal::frmConfigurarPortal(QSettings& settings, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmConfigurarPortal"));
  setWindowTitle(QStringLiteral("Configurar portal de sellado"));
  setModal(true);
  const PortalSettings stored = LoadPortalSettings(settings_);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  txtRegistro_ = new QLineEdit(stored.registrySite, this);
  txtRegistro_->setObjectName(QStringLiteral("txtRegistro"));
  txtRegistro_->setPlaceholderText(QStringLiteral("https://..."));
  txtRegistro_->setToolTip(QStringLiteral("Dirección del sitio que publica el registro de agencias"));
  form->addRow(QStringLiteral("Sitio del registro:"), txtRegistro_);
  txtReceptor_ = new QLineEdit(stored.receptorCode, this);
  txtReceptor_->setObjectName(QStringLiteral("txtReceptor"));
  txtReceptor_->setMaxLength(40);
  form->addRow(QStringLiteral("Código del receptor:"), txtReceptor_);
  layout->addLayout(form);

  lblAlfabetosGuardados_ = new QLabel(this);
  lblAlfabetosGuardados_->setObjectName(QStringLiteral("lblAlfabetosGuardados"));
  lblAlfabetosGuardados_->setWordWrap(true);
  // CheckAlphabets returns an empty reason when the stored alphabets are acceptable. In that case
  // the label says they are kept hidden and can be replaced.
  lblAlfabetosGuardados_->setText(
      CheckAlphabets(stored.alphabets).isEmpty()
          ? QStringLiteral("Hay 10 alfabetos guardados (no se muestran). Pegue aquí otros 10, uno por línea, "
                           "para cambiarlos, o deje el cuadro vacío para conservarlos.")
          : QStringLiteral(
                "No hay alfabetos válidos guardados. Pegue los 10 alfabetos de 80 caracteres que le "
                "dio su agencia, uno por línea."));
  layout->addWidget(lblAlfabetosGuardados_);
  txtAlfabetos_ = new QPlainTextEdit(this);
  txtAlfabetos_->setObjectName(QStringLiteral("txtAlfabetos"));
  txtAlfabetos_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtAlfabetos_->setMinimumSize(520, 120);
  layout->addWidget(txtAlfabetos_, 1);

  auto* place = new QLabel(QStringLiteral("Se guarda en %1").arg(settings_.fileName()), this);
  place->setObjectName(QStringLiteral("lblDondeSeGuarda"));
  place->setWordWrap(true);
  place->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(place);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("&Guardar"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdGuardar"));
  QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancelar"));
  layout->addWidget(buttons);
  // Accept is not wired to the button directly: a failed check shows its error and leaves the
  // dialog open with what was typed.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmConfigurarPortal::save() {
  // The stored settings are read again so that the address check uses the stored allowLocalHttp.
  // The typed site is applied to a copy, so the other fields stay unchanged.
  const PortalSettings stored = LoadPortalSettings(settings_);
  const QString site = txtRegistro_->text().trimmed();
  // An empty site skips the check entirely and is passed unchanged to SavePortalConfiguration.
  if (!site.isEmpty()) {
    PortalSettings typed = stored;
    typed.registrySite = site;
    const QString why = CheckPortalAddress(typed.registryUrl(), stored.allowLocalHttp);
    // An invalid URL with no reason from CheckPortalAddress gets the generic text. Otherwise the
    // message carries the checker's own reason.
    if (!typed.registryUrl().isValid() || !why.isEmpty()) {
      dialogs_.showMessage(QStringLiteral("ERROR: La dirección del registro no sirve (%1)")
                               .arg(why.isEmpty() ? QStringLiteral("no es una dirección válida") : why),
                           MessageIcon::Error);
      return false;
    }
  }
  QStringList alphabets;
  // Blanks may belong to an alphabet: only empty lines and pasted CR are dropped.
  for (QString line : txtAlfabetos_->toPlainText().split(QLatin1Char('\n'))) {
    // Pasting "abc\r\ndef\r\n" splits into "abc\r", "def\r" and "". These become "abc" and "def",
    // and the empty last line is dropped.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!line.isEmpty()) alphabets << line;
  }
  // With no lines nothing is checked and nullptr is passed instead of a list. This is the case the
  // label offers as keeping the stored alphabets.
  if (!alphabets.isEmpty()) {
    const QString why = CheckAlphabets(alphabets);
    if (!why.isEmpty()) {
      dialogs_.showMessage(QStringLiteral("ERROR: Los alfabetos no sirven (%1)").arg(why),
                           MessageIcon::Error);
      return false;
    }
  }
  // The site is passed trimmed, but the receptor code is passed as typed.
  SavePortalConfiguration(settings_, site, txtReceptor_->text(), alphabets.isEmpty() ? nullptr : &alphabets);
  return true;
}

}  // namespace brontevaskil
