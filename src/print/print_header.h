// What every printed page says about the system it shows: the base file, the game type, the
// date, the count of bets, the guarantee and the cost; and the page number at the foot.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace brontevaskil {

struct PrintHeader {
  QString baseFileName;  // the base file's name without its folder ("Sin guardar.xml" when unsaved)
  QString gameType;      // as the game list shows it ("08: Primitiva con Reintegro")
  QString date;          // the day it is printed ("14/12/2026")
  int32_t bets = 0;
  QString guarantee;    // the level as the level list shows it ("5 (n-1)"); empty when not known
  double betPrice = 0;  // euros; 0 when not known
};

// The header's lines, as printed at the top of every page.
QStringList HeaderLines(const PrintHeader& header);
// "Página 3 de 12".
QString PageNumberText(int page, int pages);
// Today's date as the header writes it.
QString TodayText();

}  // namespace brontevaskil
