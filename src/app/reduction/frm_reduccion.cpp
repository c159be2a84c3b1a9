/*
 * Edits a ReductionOptions held by reference: the constructor copies each option into its widget,
 * and store, wired to Volver, writes every widget back, sets stored_ and accepts. Two radio
 * buttons choose between a fixed number of bets and a percentage. applyMode enables the fields of
 * the chosen mode, and enables the exact-bets box only in bets mode. For a K other than 6, the
 * exact-bets row is hidden and ApuestasExactas is set to 0 when the window opens.
 */
#include "app/reduction/frm_reduccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/digits_only_key_filter.h"
#include "app/common/widget_helpers.h"
#include "app/common/window_texts.h"

namespace brontevaskil {

frmReduccion::frmReduccion(ReductionOptions& options, const QStringList& levels, int k, QWidget* parent)
    : QDialog(parent), options_(options) {
  setObjectName(QStringLiteral("frmReduccion"));
  setWindowTitle(QStringLiteral("Opciones de Reducción"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(BoldLabel(QStringLiteral("lblTipo"), QStringLiteral("Tipo :"), this));
  cboTipoReduccion_ = NamedCombo(QStringLiteral("cboTipoReduccion"), this);
  typeRow->addWidget(cboTipoReduccion_, 1);
  layout->addLayout(typeRow);

  auto* modes = new QGroupBox(this);
  modes->setObjectName(QStringLiteral("picModo"));
  auto* grid = new QGridLayout(modes);
  // This button has no text of its own; the bold lblNApuestas label beside it names the option.
  optTipo_[0] = new QRadioButton(modes);
  optTipo_[0]->setObjectName(QStringLiteral("optTipo_0"));
  auto* betsLabel = BoldLabel(QStringLiteral("lblNApuestas"), QStringLiteral("Nº de Apuestas"), modes);
  txtNColumnas_ = new QLineEdit(QStringLiteral("1"), modes);
  txtNColumnas_->setObjectName(QStringLiteral("txtNColumnas"));
  txtNColumnas_->setMaxLength(8);
  txtNColumnas_->setAlignment(Qt::AlignRight);
  // Starts disabled to match the percentage default; applyMode sets its real state once the
  // options are loaded.
  txtNColumnas_->setEnabled(false);
  auto* betsOption = new QHBoxLayout;
  betsOption->addWidget(optTipo_[0]);
  betsOption->addWidget(betsLabel);
  betsOption->addStretch(1);
  grid->addLayout(betsOption, 0, 0);
  grid->addWidget(txtNColumnas_, 0, 1, 1, 2);

  optTipo_[1] = new QRadioButton(QStringLiteral("Porcentaje"), modes);
  optTipo_[1]->setObjectName(QStringLiteral("optTipo_1"));
  optTipo_[1]->setChecked(true);
  txtPorcentaje_ = new QLineEdit(QStringLiteral("100"), modes);
  txtPorcentaje_->setObjectName(QStringLiteral("txtPorcentaje"));
  txtPorcentaje_->setMaxLength(3);
  txtPorcentaje_->setAlignment(Qt::AlignRight);
  cmdPorcentaje_ = new QPushButton(QStringLiteral("%"), modes);
  cmdPorcentaje_->setObjectName(QStringLiteral("cmdPorcentaje"));
  cmdPorcentaje_->setToolTip(QStringLiteral("Inicializa a 100 el %"));
  cmdPorcentaje_->setFixedWidth(32);
  grid->addWidget(optTipo_[1], 1, 0);
  grid->addWidget(txtPorcentaje_, 1, 1);
  grid->addWidget(cmdPorcentaje_, 1, 2);
  layout->addWidget(modes);
  DigitsOnlyKeyFilter::install(txtNColumnas_);
  DigitsOnlyKeyFilter::install(txtPorcentaje_);

  chkActivarCiclos_ = NamedCheck(QStringLiteral("chkActivarCiclos"), QString(),
                                 QStringLiteral("Activa y desactiva los ciclos en la reducción"), this);
  // Checked only as a default; it is overwritten from ActivarCiclos below.
  chkActivarCiclos_->setChecked(true);
  chkAleatorio_ = NamedCheck(QStringLiteral("chkAleatorio"), QString(),
                             QStringLiteral("Activa y desactiva el modo aleatorio de reducción"), this);
  auto* checks = new QHBoxLayout;
  checks->addWidget(chkActivarCiclos_);
  checks->addWidget(BoldLabel(QStringLiteral("lblCiclos"), QStringLiteral("Ciclos"), this));
  checks->addSpacing(16);
  checks->addWidget(chkAleatorio_);
  checks->addWidget(BoldLabel(QStringLiteral("lblAleatorio"), QStringLiteral("Aleatorio"), this));
  checks->addStretch(1);
  layout->addLayout(checks);

  chkApuestasExactas_ = NamedCheck(QStringLiteral("chkApuestasExactas"), QString(), QString(), this);
  chkApuestasExactas_->setEnabled(false);
  lblApuestasExactas_ = BoldLabel(QStringLiteral("lblApuestasExactas"),
                                  QStringLiteral("Generar Número de Apuestas Exactas"), this);
  auto* exact = new QHBoxLayout;
  exact->addWidget(chkApuestasExactas_);
  exact->addWidget(lblApuestasExactas_);
  exact->addStretch(1);
  layout->addLayout(exact);

  // after the reduction, an optional pass that removes bets and keeps the guarantee
  chkOptimizar_ = NamedCheck(
      QStringLiteral("chkOptimizar"), QString(),
      QStringLiteral("Después de reducir, busca un sistema con menos apuestas y la misma garantía"), this);
  txtSegundosOptimizar_ = new QLineEdit(this);
  txtSegundosOptimizar_->setObjectName(QStringLiteral("txtSegundosOptimizar"));
  txtSegundosOptimizar_->setMaxLength(4);
  // Wide enough for five digits plus padding, though at most four can be entered.
  txtSegundosOptimizar_->setFixedWidth(
      txtSegundosOptimizar_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  txtSegundosOptimizar_->setToolTip(QStringLiteral("Segundos como máximo que dura la optimización"));
  DigitsOnlyKeyFilter::install(txtSegundosOptimizar_);
  auto* optimise = new QHBoxLayout;
  optimise->addWidget(chkOptimizar_);
  optimise->addWidget(
      BoldLabel(QStringLiteral("lblOptimizar"), QStringLiteral("Optimizar el número de apuestas"), this));
  optimise->addSpacing(8);
  optimise->addWidget(txtSegundosOptimizar_);
  optimise->addWidget(BoldLabel(QStringLiteral("lblSegundosOptimizar"), QStringLiteral("segundos"), this));
  optimise->addStretch(1);
  layout->addLayout(optimise);

  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  cmdVolver_->setDefault(true);
  layout->addWidget(cmdVolver_, 0, Qt::AlignRight);

  // Opening: the window shows the options as they are.
  cboTipoReduccion_->addItems(levels);
  // An out-of-range Tipo is clamped to the list: 7 with four levels selects index 3, and a
  // negative value selects 0. With an empty list, index 0 selects nothing, and store then writes
  // 0.
  cboTipoReduccion_->setCurrentIndex(
      std::clamp<int>(options_.Tipo, 0, std::max(0, cboTipoReduccion_->count() - 1)));
  txtPorcentaje_->setText(QString::number(options_.Porcentaje));
  txtNColumnas_->setText(QString::number(options_.NuApuestas));
  // Exact bets are offered only when K is 6; for any other K the option is cleared in options_
  // here, at opening rather than in store.
  if (k != 6) {
    lblApuestasExactas_->hide();
    chkApuestasExactas_->hide();
    options_.ApuestasExactas = 0;
  }
  chkApuestasExactas_->setChecked(options_.ApuestasExactas == 1);
  chkActivarCiclos_->setChecked(options_.ActivarCiclos == 1);
  chkAleatorio_->setChecked(options_.Aleatorio == 1);
  chkOptimizar_->setChecked(options_.Optimizar == 1);
  txtSegundosOptimizar_->setText(QString::number(options_.SegundosOptimizar));
  // ActivarNumeroApuestas 1 picks the bets mode (index 0); any other value picks the percentage
  // mode.
  const int mode = options_.ActivarNumeroApuestas == 1 ? 0 : 1;
  optTipo_[mode]->setChecked(true);
  // Called directly because toggled is connected only below.
  applyMode(mode);

  ApplyWindowTexts(this, QStringLiteral("FREDUCCION"));

  // A switch emits toggled on both buttons; only the one turning on applies its mode.
  connect(optTipo_[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on) applyMode(0);
  });
  connect(optTipo_[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) applyMode(1);
  });
  // Resets only the box; the value reaches options_ when store runs.
  connect(cmdPorcentaje_, &QPushButton::clicked, this,
          [this] { txtPorcentaje_->setText(QStringLiteral("100")); });
  connect(cmdVolver_, &QPushButton::clicked, this, &frmReduccion::store);
}

// Index 0 is the bets mode; leaving it unchecks exact bets, so store writes 0 for them in
// percentage mode.
void frmReduccion::applyMode(int index) {
  const bool bets = index == 0;
  txtNColumnas_->setEnabled(bets);
  txtPorcentaje_->setEnabled(!bets);
  cmdPorcentaje_->setEnabled(!bets);
  chkApuestasExactas_->setEnabled(bets);
  if (!bets) chkApuestasExactas_->setChecked(false);
}

void frmReduccion::store() {
  // An empty combo gives index -1, which is stored as 0.
  options_.Tipo = static_cast<int16_t>(std::max(0, cboTipoReduccion_->currentIndex()));
  // The boxes accept digits only; their width keeps the values inside the fields.
  const QString percent = txtPorcentaje_->text().trimmed();
  // An empty percent means 100 and an empty bet count means 1; the fields of the disabled mode are
  // stored as well.
  options_.Porcentaje = percent.isEmpty() ? int16_t{100} : static_cast<int16_t>(percent.toInt());
  const QString bets = txtNColumnas_->text().trimmed();
  options_.NuApuestas = bets.isEmpty() ? 1 : bets.toInt();
  options_.ActivarCiclos = chkActivarCiclos_->isChecked() ? 1 : 0;
  options_.ApuestasExactas = chkApuestasExactas_->isChecked() ? 1 : 0;
  options_.Aleatorio = chkAleatorio_->isChecked() ? 1 : 0;
  options_.Optimizar = chkOptimizar_->isChecked() ? 1 : 0;
  // Not trimmed, unlike the other boxes; empty means 30, and 0 or any text toInt cannot read
  // becomes 1.
  const QString seconds = txtSegundosOptimizar_->text();
  options_.SegundosOptimizar = seconds.isEmpty() ? 30 : std::max(1, seconds.toInt());
  options_.ActivarNumeroApuestas = optTipo_[0]->isChecked() ? 1 : 0;
  stored_ = true;
  accept();
}

}  // namespace brontevaskil
