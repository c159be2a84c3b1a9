/*
 * Keeps each game type's prize table in QSettings. LoadPrizeTable starts from the game's default
 * table and overwrites the price and each category only with stored values that ReadAmount
 * accepts. SavePrizeTable writes back the same keys.
 */
#include "files/prize_settings.h"

#include <QString>

#include <cmath>

namespace brontevaskil {
namespace {

QString GroupKey(int gameListIndex, const QString& key) {
  // For example, index 3 and category "5+C" give "premios/juego3/5+C".
  return QStringLiteral("premios/juego%1/%2").arg(gameListIndex).arg(key);
}

// A stored amount only when it is a finite number of euros no one could object to.
bool ReadAmount(const QSettings& settings, const QString& key, double& amount) {
  bool ok = false;
  const double value = settings.value(key).toDouble(&ok);
  if (!ok || !std::isfinite(value) || value < 0 || value > 1e12) return false;
  amount = value;
  return true;
}

}  // namespace

PrizeTable LoadPrizeTable(const QSettings& settings, int gameListIndex, const PrizeShape& shape) {
  PrizeTable table = DefaultPrizeTable(gameListIndex, shape);
  ReadAmount(settings, GroupKey(gameListIndex, QStringLiteral("precio")), table.betPrice);
  // Only the default table's categories are looked up; stored keys with other names are ignored.
  for (PrizeCategory& category : table.categories)
    ReadAmount(settings, GroupKey(gameListIndex, QString::fromStdString(category.name)), category.amount);
  return table;
}

void SavePrizeTable(QSettings& settings, int gameListIndex, const PrizeTable& table) {
  settings.setValue(GroupKey(gameListIndex, QStringLiteral("precio")), table.betPrice);
  for (const PrizeCategory& category : table.categories)
    settings.setValue(GroupKey(gameListIndex, QString::fromStdString(category.name)), category.amount);
}

}  // namespace brontevaskil
