/*
 * Keeps the icon as one list of shapes that two renderers consume. PaintProgramIcon paints them
 * with QPainter onto a transparent image scaled from the design square, and ProgramIconSvg writes
 * the same list as SVG elements, so the PNG and SVG versions never differ in layout. Shapes are
 * drawn in list order, each one over the ones before it.
 */
#include "manual/program_icon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace brontevaskil::manual {

namespace {

// A betting slip with a 3 x 3 grid of numbers, four of them marked in the program's marked
// colour, and a drawn ball over its corner.
struct Shape {
  bool circle;  // ellipse inside the box; otherwise a rounded rectangle
  // The bounding box's top-left corner, width and height, in design units of the kIconDesignSize
  // square. `radius` only applies to rectangles.
  double x, y, w, h, radius;
  QColor fill;
  QColor stroke;  // invalid: no outline
  double strokeWidth;
};

std::vector<Shape> Shapes() {
  const QColor slate(0x1f, 0x3d, 0x5c);
  const QColor paper(0xf6, 0xf3, 0xea);
  const QColor marked(0x40, 0x40, 0x40);
  const QColor line(0x8a, 0x96, 0xa3);
  std::vector<Shape> shapes;
  shapes.push_back({false, 12, 12, 232, 232, 44, slate, QColor(), 0});
  shapes.push_back({false, 36, 60, 170, 164, 16, paper, QColor(), 0});
  // The grid's cell centres sit at 72 + 49·col and 100 + 44·row, each with a 34-unit circle. For
  // example, row 1, column 2 is centred at (170, 144) with its box at (153, 127). Marked cells get
  // a stroke width of 0, so they are drawn without an outline.
  const bool isMarked[3][3] = {{true, false, false}, {false, true, true}, {false, true, false}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const double cx = 72 + col * 49;
      const double cy = 100 + row * 44;
      const bool on = isMarked[row][col];
      shapes.push_back(
          {true, cx - 17, cy - 17, 34, 34, 0, on ? marked : QColor(Qt::white), line, on ? 0.0 : 3.0});
    }
  shapes.push_back({true, 158, 22, 76, 76, 0, QColor(0xe8, 0xb9, 0x23), QColor(Qt::white), 7});
  shapes.push_back({true, 180, 44, 32, 32, 0, QColor(Qt::white), QColor(), 0});
  return shapes;
}

QString SvgColour(const QColor& c) {
  return c.name(QColor::HexRgb);
}

}  // namespace

QImage PaintProgramIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the design square onto the image. For example, a size of 64 gives a factor of 0.25.
  p.scale(size / double(kIconDesignSize), size / double(kIconDesignSize));
  for (const Shape& s : Shapes()) {
    p.setBrush(s.fill);
    // A pen is used only when the colour is valid and the width is positive, the same test the SVG
    // writer applies.
    p.setPen(s.stroke.isValid() && s.strokeWidth > 0 ? QPen(s.stroke, s.strokeWidth) : QPen(Qt::NoPen));
    const QRectF box(s.x, s.y, s.w, s.h);
    if (s.circle)
      p.drawEllipse(box);
    else
      p.drawRoundedRect(box, s.radius, s.radius);
  }
  return image;
}

QString ProgramIconSvg() {
  QString svg =
      QStringLiteral(
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
          .arg(kIconDesignSize);
  for (const Shape& s : Shapes()) {
    QString outline;
    if (s.stroke.isValid() && s.strokeWidth > 0)
      outline =
          QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(SvgColour(s.stroke)).arg(s.strokeWidth);
    // An SVG ellipse is given by its centre and radii, derived from the box. For example, the box
    // at 158, 22 with size 76 gives cx 196, cy 60 and radii of 38.
    if (s.circle)
      svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"%6/>\n")
                 .arg(s.x + s.w / 2)
                 .arg(s.y + s.h / 2)
                 .arg(s.w / 2)
                 .arg(s.h / 2)
                 .arg(SvgColour(s.fill), outline);
    else
      svg +=
          QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"%7/>\n")
              .arg(s.x)
              .arg(s.y)
              .arg(s.w)
              .arg(s.h)
              .arg(s.radius)
              .arg(SvgColour(s.fill), outline);
  }
  svg += QStringLiteral("</svg>\n");
  return svg;
}

}  // namespace brontevaskil::manual
