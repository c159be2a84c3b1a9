/*
 * Provides what every layout shares: a page measured in points, fonts sized in points, and a frame
 * around the body. PointFont and PointMetrics make and measure fonts on a 72 dpi scale.
 * BeginPoints scales a painter to that scale. PageFrame reserves the header and foot and draws
 * them. RenderSheet drives a SheetLayout page by page, calling BeginPoints before each drawPage,
 * so layouts can draw in points on a PDF writer or a printer alike.
 */
#include "print/page_frame.h"

#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "model/progress_reporter.h"
#include "print/print_header.h"

namespace brontevaskil {

namespace {

constexpr double kHeaderPoints = 8.5;
constexpr double kTitlePoints = 12;
constexpr double kGap = 6;

// The height of one line of the proportional font, in points.
double LineHeight(double points, bool bold = false) {
  return PointMetrics(PointFont(points, false, bold)).height();
}

}  // namespace

QPageLayout PdfPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

QSizeF PrintableArea(const QPageLayout& layout) {
  return layout.paintRectPoints().size();
}

QFont PointFont(double points, bool monospace, bool bold, const QPaintDevice* device) {
  QFont font(monospace ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
  font.setStyleHint(monospace ? QFont::Monospace : QFont::SansSerif);
  font.setBold(bold);
  // The device turns points into its own pixels and BeginPoints() scales those back up by
  // the same factor: size the font so that the two meet at `points`.
  const int dpi = device == nullptr ? 72 : device->logicalDpiY();
  // For example, 10 points at 600 dpi give a size of 1.2. On the device that is 10 pixels, and
  // BeginPoints' scale of 600/72 turns them back into 10 points. Without a device the size equals
  // the points.
  font.setPointSizeF(points * 72.0 / dpi);
  return font;
}

QFontMetricsF PointMetrics(const QFont& font) {
  // Measured on a device of 72 dpi, where a pixel is a point.
  static const QImage points = [] {
    QImage image(1, 1, QImage::Format_Mono);
    // 2835 dots per metre times 0.0254 metres per inch is about 72 dpi.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return QFontMetricsF(font, &points);
}

void BeginPoints(QPainter& painter, const QPaintDevice& device) {
  // Resetting first keeps the scale from compounding, since RenderSheet calls this before every
  // page.
  painter.resetTransform();
  painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
}

PageFrame::PageFrame(const QSizeF& area, QStringList headerLines, QString title)
    : area_(area), lines_(std::move(headerLines)), title_(std::move(title)) {
  double top = 0;
  if (!title_.isEmpty()) top += LineHeight(kTitlePoints, true);
  // The body starts one gap below the header block, and the foot keeps one line and a gap for the
  // page number. The max with 0 stops a small area from giving a negative height.
  top += lines_.size() * LineHeight(kHeaderPoints) + kGap;
  const double foot = LineHeight(kHeaderPoints) + kGap;
  body_ = QRectF(0, top + kGap, area_.width(), std::max(0.0, area_.height() - top - kGap - foot));
}

void PageFrame::draw(QPainter& painter, int page, int pages) const {
  const QPaintDevice* device = painter.device();
  // The painter's state is restored at the end, so the frame leaves its pen and font as they were.
  painter.save();
  painter.setPen(Qt::black);
  double y = 0;
  if (!title_.isEmpty()) {
    painter.setFont(PointFont(kTitlePoints, false, true, device));
    const double h = LineHeight(kTitlePoints, true);
    painter.drawText(QRectF(0, y, area_.width(), h), Qt::AlignLeft | Qt::AlignVCenter, title_);
    y += h;
  }
  painter.setFont(PointFont(kHeaderPoints, false, false, device));
  const double h = LineHeight(kHeaderPoints);
  for (const QString& line : lines_) {
    painter.drawText(QRectF(0, y, area_.width(), h), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += h;
  }
  // The rule sits half a gap under the last header line, inside the space reserved above the body.
  y += kGap / 2;
  painter.setPen(QPen(Qt::darkGray, 0.6));
  painter.drawLine(QPointF(0, y), QPointF(area_.width(), y));
  painter.setPen(Qt::black);
  // The page is 0-based, so it is shown plus one: page 0 of 12 reads "Página 1 de 12".
  painter.drawText(QRectF(0, area_.height() - h, area_.width(), h), Qt::AlignRight | Qt::AlignVCenter,
                   PageNumberText(page + 1, pages));
  painter.restore();
}

RenderOutcome RenderSheet(QPagedPaintDevice& device, const SheetLayout& layout, ProgressReporter* progress) {
  QPainter painter;
  if (!painter.begin(&device)) return RenderOutcome::Failed;
  const int pages = layout.pageCount();
  for (int page = 0; page < pages; ++page) {
    // begin() already opens the first page, so a new page is added only between pages.
    if (page > 0) device.newPage();
    BeginPoints(painter, device);
    layout.drawPage(painter, page);
    if (progress != nullptr) {
      // For example, page index 2 of 8 reports (3 × 100) / 8 = 37.
      progress->setProgress(static_cast<int>(100LL * (page + 1) / pages));
      // The stop is checked only after a whole page is drawn. The painter is ended before
      // returning, so the device is closed.
      if (progress->checkpoint()) {
        painter.end();
        return RenderOutcome::Stopped;
      }
    }
  }
  // A failure to end the painter counts as a failed render even though every page was drawn.
  return painter.end() ? RenderOutcome::Done : RenderOutcome::Failed;
}

}  // namespace brontevaskil
