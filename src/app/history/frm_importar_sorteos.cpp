/*
 * Shows a file of draws split into columns, with a role list above each column, and recounts what
 * the file would import whenever the separator, the header flag or a role changes. The constructor
 * guesses a ColumnMapping with DetectColumns, builds the controls and sets them from that guess.
 * Only then does it connect them, so setting them up runs no handler. A new separator goes through
 * rebuild, which remakes the table and the role lists. Header and role changes go straight to
 * reparse, which checks the mapping, parses the whole text and rewrites the summary and the import
 * button.
 */
#include "app/history/frm_importar_sorteos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "i18n/number_format.h"

namespace brontevaskil {
namespace {

// Lines of the text previewed in the table, below the row of role lists.
constexpr int kPreviewLines = 12;
// At most this many refused lines are listed one by one in the summary; the rest are only counted.
constexpr int kRefusedShown = 8;

// The roles in the order of ColumnRole; an extra's column is titled as the game calls it.
QStringList RoleTexts(const QString& extraTitle) {
  // The list position is cast to and from ColumnRole, so the order here must stay the order of
  // that enum, with "(no usar)" at index 0.
  return {QStringLiteral("(no usar)"), QStringLiteral("Fecha"), QStringLiteral("Número"),
          QStringLiteral("Complementario"), extraTitle};
}

// The order sets the rows of the separator list; each row carries its character as item data,
// which the constructor and the change handler read back.
const std::vector<std::pair<QChar, QString>>& SeparatorTexts() {
  static const std::vector<std::pair<QChar, QString>> texts = {
      {QLatin1Char(';'), QStringLiteral("Punto y coma ;")},
      {QLatin1Char(','), QStringLiteral("Coma ,")},
      {QLatin1Char('\t'), QStringLiteral("Tabulador")},
      {QLatin1Char(' '), QStringLiteral("Espacios")}};
  return texts;
}

}  // namespace

frmImportarSorteos::frmImportarSorteos(const QString& text, const DrawShape& shape, const QString& extraTitle,
                                       const QString& extraName, QWidget* parent)
    : QDialog(parent),
      text_(text),
      shape_(shape),
      extraTitle_(extraTitle),
      extraName_(extraName),
      mapping_(DetectColumns(text, shape)) {
  setObjectName(QStringLiteral("frmImportarSorteos"));
  setWindowTitle(QStringLiteral("Importar sorteos"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Separador:"), this));
  cboSeparador_ = new QComboBox(this);
  cboSeparador_->setObjectName(QStringLiteral("cboSeparador"));
  for (const auto& [sep, label] : SeparatorTexts()) cboSeparador_->addItem(label, QVariant(sep));
  top->addWidget(cboSeparador_);
  chkCabecera_ = new QCheckBox(QStringLiteral("La primera línea es una cabecera"), this);
  chkCabecera_->setObjectName(QStringLiteral("chkCabecera"));
  top->addWidget(chkCabecera_);
  top->addStretch();
  layout->addLayout(top);
  tblVista_ = new QTableWidget(this);
  tblVista_->setObjectName(QStringLiteral("tblVista"));
  tblVista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblVista_->setMinimumSize(640, 300);
  layout->addWidget(tblVista_);
  lblResumen_ = new QLabel(this);
  lblResumen_->setObjectName(QStringLiteral("lblResumen"));
  lblResumen_->setWordWrap(true);
  layout->addWidget(lblResumen_);
  auto* buttons = new QDialogButtonBox(this);
  cmdImportar_ = buttons->addButton(QStringLiteral("&Importar"), QDialogButtonBox::AcceptRole);
  cmdImportar_->setObjectName(QStringLiteral("cmdImportar"));
  auto* cancel = buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancelar"));
  connect(cmdImportar_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Selects the row whose character matches the detected separator; if none matches, the list
  // keeps its first row. This runs before the connections below, so this setCurrentIndex does not
  // call setSeparator.
  for (int i = 0; i < cboSeparador_->count(); ++i)
    if (cboSeparador_->itemData(i).value<QChar>() == mapping_.separator) cboSeparador_->setCurrentIndex(i);
  chkCabecera_->setChecked(mapping_.header);
  connect(cboSeparador_, &QComboBox::currentIndexChanged, this,
          [this](int i) { setSeparator(cboSeparador_->itemData(i).value<QChar>()); });
  connect(chkCabecera_, &QCheckBox::toggled, this, &frmImportarSorteos::setHeader);
  // The first rebuild fills the table and, through reparse, the summary and the state of
  // "Importar".
  rebuild();
}

void frmImportarSorteos::setSeparator(QChar separator) {
  // With the same separator, for example a direct call with the one shown, the mapping and any
  // role corrections are kept.
  if (separator == mapping_.separator) return;
  // a new split: header and roles are guessed again for it
  mapping_ = DetectColumns(text_, shape_, separator);
  // The blocker keeps setHeader and its reparse from running on a half-updated state; rebuild
  // below reparses once with the new mapping.
  const QSignalBlocker block(chkCabecera_);
  chkCabecera_->setChecked(mapping_.header);
  rebuild();
}

void frmImportarSorteos::setHeader(bool header) {
  mapping_.header = header;
  // Called from the check box, the state already matches. Called directly, it moves the box, whose
  // toggle re-enters setHeader with the same value and only reparses.
  if (chkCabecera_->isChecked() != header) chkCabecera_->setChecked(header);
  reparse();
}

void frmImportarSorteos::setRole(int column, ColumnRole role) {
  // Columns outside the current split are ignored, for example column 5 after a separator change
  // has left four columns.
  if (column < 0 || column >= static_cast<int>(mapping_.roles.size())) return;
  mapping_.roles[column] = role;
  const int index = static_cast<int>(role);
  // This follows the same pattern as setHeader: a direct call moves the list, whose signal
  // re-enters setRole with the same role.
  if (roles_[column]->currentIndex() != index) roles_[column]->setCurrentIndex(index);
  reparse();
}

void frmImportarSorteos::rebuild() {
  // One more than kPreviewLines: when the first line is a header, 12 data lines still show.
  const QStringList lines = FirstLines(text_, kPreviewLines + 1);
  const int columns = static_cast<int>(mapping_.roles.size());
  tblVista_->clear();
  tblVista_->setColumnCount(columns);
  // Row 0 holds the role lists, so text line r goes to row r + 1; 13 lines make 14 rows.
  tblVista_->setRowCount(static_cast<int>(lines.size()) + 1);
  // The old lists belonged to the cleared table; roles_ indexes the new ones by column.
  roles_.clear();
  for (int c = 0; c < columns; ++c) {
    auto* combo = new QComboBox(tblVista_);
    combo->setObjectName(QStringLiteral("cboColumna%1").arg(c + 1));
    combo->addItems(RoleTexts(extraTitle_));
    combo->setCurrentIndex(static_cast<int>(mapping_.roles[c]));
    // c is captured by value, so each list reports its own column.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, c](int i) { setRole(c, ColumnRole(i)); });
    tblVista_->setCellWidget(0, c, combo);
    roles_.push_back(combo);
  }
  for (int r = 0; r < lines.size(); ++r) {
    const QStringList fields = SplitDrawLine(lines[r].trimmed(), mapping_.separator);
    // Fields past the last column are not shown, and short lines leave the rest of their row
    // empty.
    for (int c = 0; c < columns && c < fields.size(); ++c)
      tblVista_->setItem(r + 1, c, new QTableWidgetItem(fields[c]));
  }
  tblVista_->resizeColumnsToContents();
  reparse();
}

void frmImportarSorteos::reparse() {
  // An empty problem text means the mapping can be parsed. Otherwise parsed_ is emptied, so
  // parsed() reports no draws for a mapping that failed the check.
  problem_ = CheckMapping(mapping_, shape_);
  parsed_ = problem_.isEmpty() ? ParseDraws(text_, shape_, mapping_) : ParsedDraws{};
  QString summary;
  if (!problem_.isEmpty()) {
    summary = problem_;
  } else {
    summary = QStringLiteral("Sorteos leídos: %1. Líneas rechazadas: %2.")
                  .arg(FormatCount(parsed_.draws.size()), FormatCount(parsed_.refusedCount));
    // Missing columns are reported instead of the unknown-value counts, not together with them.
    if (const QString missing = MissingColumnsText(mapping_, shape_, extraName_); !missing.isEmpty())
      summary += QLatin1Char('\n') + missing;
    else if (parsed_.unknownComplementary > 0 || parsed_.unknownExtras > 0)
      summary +=
          QStringLiteral("\nSorteos sin complementario: %1; sin %2: %3 (se guardan como desconocidos).")
              .arg(FormatCount(parsed_.unknownComplementary), extraName_, FormatCount(parsed_.unknownExtras));
    // This is bounded by both the list and kRefusedShown: with 11 refused lines, 8 are listed and
    // the next line says "... y 3 más".
    for (size_t i = 0; i < parsed_.refused.size() && i < kRefusedShown; ++i)
      summary += QStringLiteral("\nLínea %1: %2").arg(parsed_.refused[i].line).arg(parsed_.refused[i].reason);
    if (parsed_.refusedCount > kRefusedShown)
      summary += QStringLiteral("\n... y %1 más.").arg(FormatCount(parsed_.refusedCount - kRefusedShown));
  }
  lblResumen_->setText(summary);
  // Import needs a mapping that passed the check and at least one draw read.
  cmdImportar_->setEnabled(problem_.isEmpty() && !parsed_.draws.empty());
}

}  // namespace brontevaskil
