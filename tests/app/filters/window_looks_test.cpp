// Every filter window laid out as the user sees it, at the default font and at a larger one:
// no caption, button or box is cut off. With BRONTEVASKIL_SHOTS set to a folder, each window is
// also saved there as a PNG to be looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "app/common/frm_aciertos.h"
#include "app/filters/frm_filtros.h"
#include "filter_window_support.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;

// Names the visible controls whose text does not fit the room they were given, that cover a
// neighbour, or that stick out of their parent.
QStringList ClippedControls(QWidget& window) {
  QStringList clipped;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    QSize need = w->minimumSizeHint();
    // A push button's hint holds the style's minimum button width; only its text must fit.
    if (auto* push = qobject_cast<QPushButton*>(w))
      need.setWidth(push->fontMetrics().horizontalAdvance(push->text().remove(QLatin1Char('&'))) + 8);
    auto* label = qobject_cast<QLabel*>(w);
    if (label && !label->pixmap().isNull()) continue;  // images keep their own size
    const bool text = label || qobject_cast<QAbstractButton*>(w);
    if (text && (w->width() < need.width() || w->height() < need.height()))
      clipped << QStringLiteral("%1 (%2x%3 < %4x%5)")
                     .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName())
                     .arg(w->width())
                     .arg(w->height())
                     .arg(need.width())
                     .arg(need.height());
    // No two visible neighbours cover each other.
    for (QWidget* sibling : w->parentWidget()
                                ? w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)
                                : QList<QWidget*>{})
      if (sibling < w && sibling->isVisibleTo(&window) && !sibling->isWindow() &&
          sibling->geometry().intersects(w->geometry()))
        clipped << QStringLiteral("%1 over %2").arg(w->objectName(), sibling->objectName());
    // The whole control lies inside its parent (a scrolled area's content is larger by design).
    QWidget* parent = w->parentWidget();
    if (parent && parent->objectName() != QLatin1String("qt_scrollarea_viewport") &&
        !parent->rect().contains(w->geometry()))
      clipped << QStringLiteral("%1 outside its parent").arg(w->objectName());
  }
  return clipped;
}

void Look(QWidget& window, const QString& name) {
  window.show();
  // The size the window asks for (the test screen may be smaller than a desktop's).
  window.resize(window.sizeHint().expandedTo(window.minimumSizeHint()));
  QApplication::processEvents();
  // Grabbing lays the window out at its current size, as painting on a screen would.
  const QPixmap picture = window.grab();
  EXPECT_TRUE(ClippedControls(window).isEmpty())
      << name.toStdString() << ": " << ClippedControls(window).join(QStringLiteral(", ")).toStdString();
  const QString folder = qEnvironmentVariable("BRONTEVASKIL_SHOTS");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
  }
  window.hide();
}

class WindowLooks : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    saved_ = QApplication::font();
    QFont larger = saved_;
    larger.setPointSizeF(saved_.pointSizeF() + GetParam());
    QApplication::setFont(larger);
  }
  void TearDown() override { QApplication::setFont(saved_); }
  QString suffix() const { return GetParam() == 0 ? QString() : QStringLiteral("-large"); }

 private:
  QFont saved_;
};

TEST_P(WindowLooks, NothingIsCutOff) {
  FilterWindowFixture f;
  f.inputs.marked.fill(false);
  for (int n : {1, 2, 3, 5, 8, 13, 21, 34}) f.inputs.marked[static_cast<size_t>(n)] = true;
  f.settings.posiciones[0].numbers[2] = f.settings.posiciones[0].numbers[21] = 1;
  f.settings.altosBajos.Bajos.flags[2] = f.settings.altosBajos.Bajos.flags[3] = 1;
  f.settings.decenas.FigurasDecenas.set(6, true);
  SetEnabled(f.settings, FilterId::SUMAS, true);
  f.inputs.counts[FilterId::SUMAS] = 13983816;
  {
    frmFiltros list(f.settings, f.inputs, f.services);
    Look(list, QStringLiteral("frmFiltros") + suffix());
  }
  for (FilterId id : kAllFilters) {
    auto window = CreateFilterWindow(id, f.settings, f.inputs, f.services, nullptr);
    if (!window) continue;
    Look(*window, window->objectName() + suffix());
  }
  // Filled pages: numbers and counts chosen, a long bet list.
  for (int n : {1, 5, 13, 21}) f.settings.grupos[1].members[static_cast<size_t>(n)] = 1;
  f.settings.grupos[1].aciertos.flags[1] = f.settings.grupos[1].aciertos.flags[2] = 1;
  RelatedBlock& block = f.settings.gruposRelacionados[0];
  for (int n : {2, 3, 8}) block.rows[0].members[static_cast<size_t>(n)] = 1;
  block.rows[1].members[34] = 1;
  block.rows[0].condition.flags[1] = block.rows[1].condition.flags[0] = 1;
  BetGroup& bets = f.settings.gruposDeApuestas[0];
  bets.nombreFicheroGRUPOSdeAPUESTAS = "doce mil apuestas.txt";
  bets.betCount = kMaxGroupBets;
  bets.aciertosMaximoGRUPOSdeAPUESTAS = kMaxGroupBets;
  for (int i = 0; i < kMaxGroupBets; ++i)
    for (int p = 0; p < 6; ++p)
      bets.bets[static_cast<size_t>(i)].numbers[static_cast<size_t>(p)] =
          static_cast<uint8_t>((i + 8 * p) % 49 + 1);
  for (FilterId id : {FilterId::GRUPOS, FilterId::GRUPOSRELACIONADOS, FilterId::GRUPOSDEAPUESTAS}) {
    auto window = CreateFilterWindow(id, f.settings, f.inputs, f.services, nullptr);
    Look(*window, window->objectName() + QStringLiteral("-filled") + suffix());
  }

  frmAciertos picker;
  picker.MinimoAcierto = 1;
  picker.working.flags[2] = 1;
  picker.showWorkingSet();
  Look(picker, QStringLiteral("frmAciertos") + suffix());
}

INSTANTIATE_TEST_SUITE_P(FilterWindows, WindowLooks, ::testing::Values(0, 5));

}  // namespace
}  // namespace brontevaskil
