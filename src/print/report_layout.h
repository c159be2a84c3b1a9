// A report as a document: its title, the header lines, a chart when it has one and the
// report's text in a fixed-width font, continued on as many pages as it needs.
#pragma once

#include <QFont>
#include <functional>
#include <vector>

#include "print/page_frame.h"

namespace brontevaskil {

struct ReportDocument {
  QString title;            // "Garantías y porcentajes"
  QStringList headerLines;  // base, game, date ... (HeaderLines())
  QString text;             // the report's lines, "\n" or "\r\n" ended
  // Draws the chart into a rectangle in points; empty when the report has none.
  std::function<void(QPainter&, const QRectF&)> chart;
  double chartHeight = 260;  // points
};

class ReportLayout final : public SheetLayout {
 public:
  ReportLayout(const ReportDocument& report, const QSizeF& area);

  int pageCount() const override { return static_cast<int>(pages_.size()); }
  void drawPage(QPainter& painter, int page) const override;

 private:
  struct Page {
    bool chart = false;
    int firstLine = 0;
    int lines = 0;
  };
  const ReportDocument& report_;
  PageFrame frame_;
  QStringList lines_;
  double points_ = 9;  // the text's size: smaller for wide reports, so that no line is cut
  double lineHeight_ = 0;
  std::vector<Page> pages_;
};

}  // namespace brontevaskil
