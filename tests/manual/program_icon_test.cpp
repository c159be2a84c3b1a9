// The program's icon: the PNGs and the SVG come from the same shapes.
#include <gtest/gtest.h>

#include <QColor>
#include <QXmlStreamReader>

#include "manual/program_icon.h"

namespace brontevaskil::manual {
namespace {

class IconSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(IconSizeTest, HasRoundCornersAndTheMarkedNumbers) {
  const int size = GetParam();
  const QImage icon = PaintProgramIcon(size);
  ASSERT_EQ(icon.size(), QSize(size, size));
  // The rounded corner stays see-through; the slip's middle is painted.
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
  // The centre of the middle number of the grid is marked in the program's marked colour.
  const auto at = [&](double x, double y) {
    return QColor(icon.pixel(int(x * size / 256), int(y * size / 256)));
  };
  EXPECT_EQ(at(121, 144).name(), QStringLiteral("#404040"));
  // The number to its left is not marked: white.
  EXPECT_EQ(at(72, 144).name(), QStringLiteral("#ffffff"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconSizeTest, ::testing::Values(32, 48, 256));

TEST(ProgramIconSvg, IsWellFormedAndDrawsTheSameShapes) {
  const QString svg = ProgramIconSvg();
  QXmlStreamReader xml(svg);
  int shapes = 0;
  QString root;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (root.isEmpty()) {
      root = xml.name().toString();
      EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")).toString(), QStringLiteral("0 0 256 256"));
    } else {
      ++shapes;
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(root, QStringLiteral("svg"));
  EXPECT_EQ(shapes, 13);  // background, slip, nine numbers, the ball and its centre
  EXPECT_EQ(svg.count(QStringLiteral("fill=\"#404040\"")), 4);  // the four marked numbers
}

}  // namespace
}  // namespace brontevaskil::manual
