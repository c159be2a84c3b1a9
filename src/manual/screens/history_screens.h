// The manual's pictures of the history and backtest windows, over a history of generated
// draws kept in a temporary folder (never the user's).
#pragma once

#include <QWidget>

#include "manual/screens/screen_catalogue.h"

namespace brontevaskil::screens {

QWidget* ShowHistory(ScreenContext& c);
QWidget* ShowImportPreview(ScreenContext& c);
QWidget* ShowBacktest(ScreenContext& c);
QWidget* ShowHistoryStatistics(ScreenContext& c);

}  // namespace brontevaskil::screens
