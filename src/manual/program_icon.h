// The program's icon, drawn from one list of shapes: painted into PNGs of any size for the
// icon theme and the manual's cover, and written as SVG for the scalable icon.
#pragma once

#include <QImage>
#include <QString>

namespace brontevaskil::manual {

// The icon's design size; the shapes are laid out on this square.
inline constexpr int kIconDesignSize = 256;

QImage PaintProgramIcon(int size);
QString ProgramIconSvg();

}  // namespace brontevaskil::manual
