/*
 * Edits one game's prize table. The constructor builds one amount box for the bet price and one
 * per category, in the order PrizeCategoryNames gives for the shape, then loads the stored table
 * into them. show copies any table into the boxes. restoreExamples shows the default table without
 * storing it. save reads the boxes back into table_, writes it to the settings and accepts.
 * amounts_ and PrizeCategoryNames(shape_) must keep the same order, because show and save pair
 * them by index.
 */
#include "app/common/frm_premios.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "files/prize_settings.h"
#include "i18n/number_format.h"

namespace brontevaskil {
namespace {

// An amount in euros written as every count of the program: a dot every three digits from
// 1.000 up and a decimal comma ("2.000.000,00 €"), whatever the system locale groups.
class AmountSpinBox final : public QDoubleSpinBox {
 public:
  using QDoubleSpinBox::QDoubleSpinBox;
  // Formats with the program's own FormatDecimal and the box's decimals, so the grouping never
  // follows the system locale.
  QString textFromValue(double value) const override { return FormatDecimal(value, decimals()); }
  double valueFromText(const QString& text) const override {
    QString plain = text;
    plain.remove(suffix()).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return plain.trimmed().toDouble();
  }
  // Cleans the text the same way as valueFromText. Empty, unparsable or out-of-range text is
  // Intermediate, never Invalid, so no keystroke is refused while typing. A dot is always read as
  // grouping, so "1.5" becomes "15".
  QValidator::State validate(QString& text, int&) const override {
    QString plain = text;
    plain.remove(suffix()).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    plain = plain.trimmed();
    if (plain.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  }
};

// Every amount, the price included, takes 0 to 1e9 with two decimals and the euro suffix. The
// objectName lets the boxes be found by name.
QDoubleSpinBox* AmountBox(const QString& name, QWidget* parent) {
  auto* box = new AmountSpinBox(parent);
  box->setObjectName(name);
  box->setRange(0, 1e9);
  box->setDecimals(2);
  box->setGroupSeparatorShown(true);
  box->setSuffix(QStringLiteral(" €"));
  return box;
}

// The name "R" reads "Reintegro"; any other name X reads "De X".
QString CategoryLabel(const std::string& name) {
  return name == "R" ? QStringLiteral("Reintegro") : QStringLiteral("De ") + QString::fromStdString(name);
}

}  // namespace

frmPremios::frmPremios(QSettings& settings, int gameListIndex, const QString& gameText,
                       const PrizeShape& shape, QWidget* parent)
    : QDialog(parent), settings_(settings), game_(gameListIndex), shape_(shape) {
  setObjectName(QStringLiteral("frmPremios"));
  setWindowTitle(QStringLiteral("Tabla de premios"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Tipo de juego: ") + gameText, this));
  auto* note = new QLabel(
      QStringLiteral("Importes por apuesta premiada. En las categorías de reparto son premios "
                     "medios: los valores de ejemplo no son datos oficiales (reparten el 45 % de lo "
                     "jugado, así que con ellos nada devuelve más de lo que cuesta); ponga los suyos."),
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* form = new QFormLayout;
  txtPrecio_ = AmountBox(QStringLiteral("txtPrecio"), this);
  form->addRow(QStringLiteral("Precio de la apuesta"), txtPrecio_);
  // Each category gets one box, pushed to amounts_ in the same order that show and save walk
  // later.
  for (const std::string& name : PrizeCategoryNames(shape)) {
    auto* box = AmountBox(QStringLiteral("txtPremio_") + QString::fromStdString(name), this);
    amounts_.push_back(box);
    form->addRow(CategoryLabel(name), box);
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  auto* cmdGuardar = buttons->addButton(QStringLiteral("&Guardar"), QDialogButtonBox::AcceptRole);
  cmdGuardar->setObjectName(QStringLiteral("cmdGuardar"));
  auto* cmdEjemplo = buttons->addButton(QStringLiteral("Valores de &ejemplo"), QDialogButtonBox::ResetRole);
  cmdEjemplo->setObjectName(QStringLiteral("cmdEjemplo"));
  auto* cmdCancelar = buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  connect(cmdGuardar, &QPushButton::clicked, this, &frmPremios::save);
  connect(cmdEjemplo, &QPushButton::clicked, this, &frmPremios::restoreExamples);
  connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  // save starts from this loaded table, so any field it holds that no box covers is written back
  // unchanged.
  table_ = LoadPrizeTable(settings_, game_, shape_);
  show(table_);
}

void frmPremios::show(const PrizeTable& table) {
  txtPrecio_->setValue(table.betPrice);
  const std::vector<std::string> names = PrizeCategoryNames(shape_);
  // Pairs the i-th name with the i-th box. This relies on the constructor having built exactly one
  // box per name for the same shape_.
  for (size_t i = 0; i < names.size(); ++i) amounts_[i]->setValue(table.amountOf(names[i]));
}

// Only the boxes change. table_ and the settings stay as they were until save, so Cancelar
// discards the examples.
void frmPremios::restoreExamples() {
  show(DefaultPrizeTable(game_, shape_));
}

void frmPremios::save() {
  // table_ is updated in place and then stored. Accepting returns QDialog::Accepted to the caller,
  // and table() then holds the saved values.
  table_.betPrice = txtPrecio_->value();
  const std::vector<std::string> names = PrizeCategoryNames(shape_);
  for (size_t i = 0; i < names.size(); ++i) table_.setAmount(names[i], amounts_[i]->value());
  SavePrizeTable(settings_, game_, table_);
  accept();
}

}  // namespace brontevaskil
