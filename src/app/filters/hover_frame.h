// A grey frame around an image button while the pointer is over it.
#pragma once

#include <QWidget>

namespace brontevaskil {

// Gives `widget` the hover frame; the frame goes when the pointer leaves it.
void AddHoverFrame(QWidget* widget);
// Whether the frame is shown now.
bool HasHoverFrame(const QWidget* widget);

}  // namespace brontevaskil
