#include "files/prize_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace brontevaskil {

namespace {

constexpr qint64 kLongestPrizeFile = 64 * 1024;

Message Refused(const QString& path, const std::string& why) {
  return Message::fixed(MessageIcon::Error, "ERROR: " + path.toStdString() + ": " + why);
}

}  // namespace

Message ReadPrizeFile(const QString& path, PrizeTable& table) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Refused(path, file.errorString().toStdString());
  if (file.size() > kLongestPrizeFile) return Refused(path, "el fichero de premios es demasiado grande");
  const QString text = QString::fromUtf8(file.readAll());
  int lineNumber = 0;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    ++lineNumber;
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
    bool ok = false;
    const double amount = fields.size() == 2 ? fields[1].toDouble(&ok) : 0;
    const std::string where = "línea " + std::to_string(lineNumber);
    if (!ok || !std::isfinite(amount) || amount < 0 || amount > 1e12)
      return Refused(path, where + ": se espera un nombre y una cantidad");
    const std::string name = fields[0].toStdString();
    if (name == "precio") {
      table.betPrice = amount;
      continue;
    }
    bool known = false;
    for (PrizeCategory& c : table.categories)
      if (c.name == name) {
        c.amount = amount;
        known = true;
      }
    if (!known) return Refused(path, where + ": categoría desconocida '" + name + "'");
  }
  return {};
}

}  // namespace brontevaskil
