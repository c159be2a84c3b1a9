/*
 * Turns a PrintHeader into the two header lines printed at the top of each page, and formats the
 * page number and today's date.
 */
#include "print/print_header.h"

#include <QDate>
#include <QFileInfo>

#include "i18n/number_format.h"

namespace brontevaskil {

QStringList HeaderLines(const PrintHeader& header) {
  // Only the file name is kept, without its folder.
  const QString name = header.baseFileName.isEmpty() ? QStringLiteral("Sin guardar.xml")
                                                     : QFileInfo(header.baseFileName).fileName();
  QString second = QStringLiteral("Apuestas: %1").arg(FormatCount(header.bets));
  if (!header.guarantee.isEmpty()) second += QStringLiteral("    Garantía: %1").arg(header.guarantee);
  // The cost is the price times the bets, for example 0.5 × 120 = 60, with two decimals. It is
  // left out when the price is not positive.
  if (header.betPrice > 0)
    second += QStringLiteral("    Coste: %1 €").arg(FormatDecimal(header.betPrice * header.bets, 2));
  return {QStringLiteral("Base: %1    Juego: %2    Fecha: %3").arg(name, header.gameType, header.date),
          second};
}

QString PageNumberText(int page, int pages) {
  return QStringLiteral("Página %1 de %2").arg(page).arg(pages);
}

QString TodayText() {
  return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace brontevaskil
