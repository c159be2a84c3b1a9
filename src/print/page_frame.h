// What the layouts share: a page measured in points (1/72 inch) whatever the device, the
// fonts sized in points on any device, and the frame of every page (the header at the top,
// "Página N de M" at the foot) around the body the layout fills.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPaintDevice;
class QPainter;
class QPagedPaintDevice;

namespace brontevaskil {

class ProgressReporter;

// A4 upright with margins of 10 mm: the page of the PDF files the program writes.
QPageLayout PdfPageLayout();
// The printable area of `layout` in points.
QSizeF PrintableArea(const QPageLayout& layout);

// A font of `points` points on a painter set up by BeginPoints(); without a device, the font
// as PointMetrics() measures it.
QFont PointFont(double points, bool monospace, bool bold = false, const QPaintDevice* device = nullptr);
// Metrics of a font made by PointFont() without a device, in points.
QFontMetricsF PointMetrics(const QFont& font);

// Scales the painter so that one unit is one point, the origin at the printable area's corner.
void BeginPoints(QPainter& painter, const QPaintDevice& device);

// The header lines at the top of the page and the page number at its foot, in points.
class PageFrame {
 public:
  PageFrame(const QSizeF& area, QStringList headerLines, QString title = {});
  // The part of the page left to the body.
  QRectF body() const { return body_; }
  void draw(QPainter& painter, int page, int pages) const;

 private:
  QSizeF area_;
  QStringList lines_;
  QString title_;
  QRectF body_;
};

// A document drawn page by page, in points.
class SheetLayout {
 public:
  virtual ~SheetLayout() = default;
  virtual int pageCount() const = 0;
  // Page `page` (0-based), the painter already in points (BeginPoints).
  virtual void drawPage(QPainter& painter, int page) const = 0;
};

enum class RenderOutcome { Done, Stopped, Failed };

// Paints every page of `layout` on `device` (a PDF writer or a printer), one page after the
// other; `progress` hears of each page and may stop between two.
RenderOutcome RenderSheet(QPagedPaintDevice& device, const SheetLayout& layout,
                          ProgressReporter* progress = nullptr);

}  // namespace brontevaskil
