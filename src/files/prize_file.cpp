/*
 * Reads and writes the prize table's small text file. ReadPrizeFile refuses folders, files it
 * cannot open and files over 1 MB. It then parses each line into a copy of the table and copies it
 * back only when every line passed, so a bad line leaves the caller's table as it was.
 * PrizeFileText writes "precio" and then each category as "name=amount".
 */
#include "files/prize_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "files/file_error_text.h"

namespace brontevaskil {

bool ReadPrizeFile(const QString& path, const PrizeShape& shape, PrizeTable& table, QString& error) {
  QFile file(path);
  const bool folder = QFileInfo(path).isDir();
  // 1 << 20 bytes is 1 MB; the size is only checked after open succeeded.
  if (folder || !file.open(QIODevice::ReadOnly) || file.size() > (1 << 20)) {
    // A folder is reported through the Qt phrase table. An open file here can only have failed the
    // size check.
    const QString why = folder          ? SpanishFileError(QStringLiteral("file to open is a directory"))
                        : file.isOpen() ? QStringLiteral("ocupa más de 1 MB")
                                        : FileErrorText(file);
    error = QStringLiteral("ERROR: No se puede leer el fichero de premios %1: %2").arg(path, why);
    return false;
  }
  const std::vector<std::string> names = PrizeCategoryNames(shape);
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  PrizeTable read = table;
  for (int i = 0; i < lines.size(); ++i) {
    // Everything from the first '#' on is dropped before the line is read.
    const QString line = lines[i].section(QLatin1Char('#'), 0, 0).trimmed();
    if (line.isEmpty()) continue;
    // "name=amount" or "name amount"
    const qsizetype cut = line.contains(QLatin1Char('='))
                              ? line.indexOf(QLatin1Char('='))
                              : line.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString name = line.left(cut).trimmed();
    bool ok = false;
    const double amount =
        cut < 0 ? 0 : line.mid(cut + 1).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    const bool known = name == QStringLiteral("precio") ||
                       std::find(names.begin(), names.end(), name.toStdString()) != names.end();
    // The limits match those for amounts read from the settings: negative, non-finite or above
    // 1e12 is refused.
    if (cut < 0 || !known || !ok || !std::isfinite(amount) || amount < 0 || amount > 1e12) {
      error = QStringLiteral("%1, línea %2: se espera precio=importe o una categoría del juego (%3)")
                  .arg(path)
                  .arg(i + 1)
                  .arg(QString::fromStdString([&] {
                    // The game's category names joined by single spaces, for the error message.
                    std::string all;
                    for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
                    return all;
                  }()));
      return false;
    }
    if (name == QStringLiteral("precio"))
      read.betPrice = amount;
    else
      read.setAmount(name.toStdString(), amount);
  }
  table = read;
  return true;
}

QString PrizeFileText(const PrizeTable& table) {
  QString text = QStringLiteral("precio=%1\n").arg(table.betPrice);
  for (const PrizeCategory& c : table.categories)
    text += QStringLiteral("%1=%2\n").arg(QString::fromStdString(c.name)).arg(c.amount, 0, 'f', 2);
  return text;
}

}  // namespace brontevaskil
