/*
 * Builds the modal filter list, with one row per filter: its number, a button that opens the
 * filter's own window, an on/off box, and a label with the count of eliminated bets. The boxes
 * mirror the enabled flags in the shared FilterSettings. The constructor loads them, and a filter
 * window can tick or untick its row through its switchedOn/switchedOff signals. storeBoxes writes
 * all of them back before the report is written and whenever the dialog closes through done.
 * Settings, inputs and services are held by reference, so they must outlive the dialog.
 */
#include "app/filters/frm_filtros.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/common/click_image.h"
#include "app/common/message_box.h"
#include "app/common/window_texts.h"
#include "files/text_report.h"
#include "filters/filter_reports.h"
#include "i18n/number_format.h"

namespace brontevaskil {

namespace {

// Object names of the filter buttons, indexed by FilterIndex, so this order must follow the filter
// indices; the array holds exactly kFilterCount names.
constexpr const char* kButtonNames[kFilterCount] = {
    "cmdFILTROBajosyAltos",        "cmdFILTRODecenas",      "cmdFILTRODistancias", "cmdFILTROGruposdeNumeros",
    "cmdFILTROGruposRelacionados", "cmdFILTROParesImpares", "cmdFILTROSeguidos",   "cmdFILTROSumas",
    "cmdFILTROTerminaciones",      "cmdFILTROPosiciones",   "cmdFILTROHomologos",  "cmdFILTROGruposApuestas"};

// Builds the QString from the view's pointer and explicit length, since a string_view need not end
// in a null character.
QString Caption(FilterId id) {
  const std::string_view caption = FilterCaption(id);
  return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

}  // namespace

frmFiltros::frmFiltros(FilterSettings& settings, const FilterWindowInputs& inputs,
                       FilterWindowServices& services, QWidget* parent)
    : QDialog(parent), settings_(settings), inputs_(inputs), services_(services) {
  setObjectName(QStringLiteral("frmFiltros"));
  setWindowTitle(QStringLiteral("FILTROS"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* title = FilterLabel(QStringLiteral("FILTROS DE CONDICIONES"), this, QStringLiteral("lblTitulo"));
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setColumnMinimumWidth(4, 24);  // between the two columns of filters
  for (FilterId id : kAllFilters) {
    const int i = FilterIndex(id);
    const size_t at = static_cast<size_t>(i);
    const QString index = QString::number(i);
    // Filters 0 to 5 fill the left block, starting at column 0, and the rest fill the right block,
    // starting at column 5. Filter index 7, for example, goes to row 7 % 6 = 1 at column 5.
    const int row = i % 6;
    const int column = i < 6 ? 0 : 5;
    // The visible number is one-based, while the object-name suffix keeps the zero-based index.
    lbl1_[at] = FilterLabel(QString::number(i + 1), this, QStringLiteral("lbl1_") + index);
    lbl1_[at]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons_[at] = new QPushButton(Caption(id), this);
    buttons_[at]->setObjectName(QLatin1String(kButtonNames[i]));
    // With autoDefault off, a focused filter button does not become the dialog's default, so Enter
    // does not open a filter window.
    buttons_[at]->setAutoDefault(false);
    // Every button is sized to the text GRUPOS RELACIONADOS plus 24 pixels, so all buttons share
    // one width whatever their caption.
    buttons_[at]->setMinimumWidth(
        buttons_[at]->fontMetrics().horizontalAdvance(QStringLiteral("GRUPOS RELACIONADOS")) + 24);
    chkFiltros_[at] = new QCheckBox(this);
    chkFiltros_[at]->setObjectName(QStringLiteral("chkFiltros_") + index);
    chkFiltros_[at]->setToolTip(QStringLiteral("Activa o desactiva este filtro"));
    // The count starts as "-" and is replaced below only for filters that are on when the list
    // opens.
    lblNumeroELiminadas_[at] =
        FilterLabel(QStringLiteral("-"), this, QStringLiteral("lblNumeroELiminadas_") + index);
    lblNumeroELiminadas_[at]->setToolTip(QStringLiteral("Número de apuestas eliminadas por el filtro"));
    lblNumeroELiminadas_[at]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves room for a wide sample count, so the column does not change width when counts are
    // set.
    lblNumeroELiminadas_[at]->setMinimumWidth(
        lblNumeroELiminadas_[at]->fontMetrics().horizontalAdvance(QStringLiteral("13.983.816")) + 6);
    grid->addWidget(lbl1_[at], row, column);
    grid->addWidget(buttons_[at], row, column + 1);
    grid->addWidget(chkFiltros_[at], row, column + 2);
    grid->addWidget(lblNumeroELiminadas_[at], row, column + 3);
    // The id is captured by value, so each button opens its own filter.
    connect(buttons_[at], &QPushButton::clicked, this, [this, id] { openFilter(id); });
  }
  layout->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  imgINIFiltros_ = new ClickImage(style()->standardIcon(QStyle::SP_DialogResetButton), 24,
                                  QStringLiteral("Desactiva todos los filtros sin eliminarlos"), this);
  imgINIFiltros_->setObjectName(QStringLiteral("imgINIFiltros"));
  cmdVerInformeEliminadas_ = new ClickImage(
      style()->standardIcon(QStyle::SP_FileDialogContentsView), 24,
      QStringLiteral("Ver informe de apuestas eliminadas por cada filtro en el Bloc de Notas"), this);
  cmdVerInformeEliminadas_->setObjectName(QStringLiteral("cmdVerInformeEliminadas"));
  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  cmdVolver_->setAutoDefault(false);
  bottom->addWidget(imgINIFiltros_);
  bottom->addWidget(cmdVerInformeEliminadas_);
  bottom->addStretch(1);
  bottom->addWidget(cmdVolver_);
  layout->addLayout(bottom);

  // Only the boxes change here; the settings receive the change later, through storeBoxes, on
  // closing or when the report is written.
  connect(imgINIFiltros_, &ClickImage::clicked, this, [this] {
    for (QCheckBox* box : chkFiltros_) box->setChecked(false);
  });
  connect(cmdVerInformeEliminadas_, &ClickImage::clicked, this, &frmFiltros::showEliminatedReport);
  // Volver accepts the dialog, which ends in done, where the boxes are stored.
  connect(cmdVolver_, &QPushButton::clicked, this, &QDialog::accept);

  // Opening: the six-number filters cannot be used with another K.
  for (FilterId id : kAllFilters) {
    // Disables the filter in the settings before IsEnabled is read just below, so its box opens
    // unticked and cannot be ticked, and its window cannot be opened.
    if (inputs_.k != 6 && RequiresSixNumbers(id)) {
      SetEnabled(settings_, id, false);
      box(id)->setEnabled(false);
      button(id)->setEnabled(false);
    }
    const bool on = IsEnabled(settings_, id);
    box(id)->setChecked(on);
    // A box ticked later keeps its "-" label; counts appear only for filters enabled at opening.
    if (on) countLabel(id)->setText(FormatCount(inputs_.counts[id]));
  }
  // Runs after every widget has been created and named.
  ApplyWindowTexts(this, QStringLiteral("FFILTROS"));
}

void frmFiltros::openFilter(FilterId id) {
  // The group windows always open on their first page.
  if (id == FilterId::GRUPOS) settings_.currentGruposBlock = 1;
  if (id == FilterId::GRUPOSRELACIONADOS) settings_.currentGruposRelacionadosBlock = 1;
  if (id == FilterId::GRUPOSDEAPUESTAS) settings_.currentGruposDeApuestasBlock = 1;
  // A null window means the filter has none, and the click does nothing.
  std::unique_ptr<FilterWindow> window = CreateFilterWindow(id, settings_, inputs_, services_, this);
  if (!window) return;
  // The window's signals tick or untick the box of the filter they name, so the box that
  // storeBoxes later writes back reflects what the window did.
  connect(window.get(), &FilterWindow::switchedOn, this, [this](FilterId on) { box(on)->setChecked(true); });
  connect(window.get(), &FilterWindow::switchedOff, this,
          [this](FilterId off) { box(off)->setChecked(false); });
  // The window is owned by the unique_ptr and is destroyed when openFilter returns.
  RunModal(services_.runner, *window);
}

void frmFiltros::storeBoxes() {
  // Overwrites every filter's enabled flag with its box's current state, including boxes that are
  // disabled.
  for (FilterId id : kAllFilters) SetEnabled(settings_, id, box(id)->isChecked());
}

void frmFiltros::showEliminatedReport() {
  // Stores the boxes first, so the report reflects ticks changed since the list opened.
  storeBoxes();
  const EliminatedBetsInput input{settings_,
                                  inputs_.counts,
                                  inputs_.initialCount,
                                  inputs_.conditionedCount,
                                  inputs_.reducedCount,
                                  kThousandsSeparator};
  const std::string text = WriteEliminatedBetsReport(input);
  // With no report folder set, the overload without a folder is used; otherwise the report goes
  // into inputs_.reportFolder. Only a returned message is shown.
  const std::optional<Message> error =
      inputs_.reportFolder.isEmpty()
          ? WriteTextReport(kEliminatedBetsReportSuffix, text, services_.opener, ReportErrorText::Fixed)
          : WriteTextReport(inputs_.reportFolder, kEliminatedBetsReportSuffix, text, services_.opener,
                            ReportErrorText::Fixed);
  if (error) ShowMessage(services_.dialogs, *error);
}

// QDialog routes accept, reject, Escape and the window's close button through done, so every way
// of closing stores the boxes before the base class closes the dialog.
void frmFiltros::done(int result) {
  storeBoxes();
  QDialog::done(result);
}

}  // namespace brontevaskil
