#include "cli/cli_stdin.h"

#include <QBuffer>
#include <QFile>
#include <cstdio>

namespace brontevaskil::cli {

const QByteArray& StandardInput() {
  static const QByteArray content = [] {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return QByteArray();
    return in.readAll();
  }();
  return content;
}

BetImportResult ImportBetFile(const QString& path, const BetImportOptions& options,
                              ProgressReporter& progress) {
  if (!IsStandardInput(path)) return ImportBetsFromText(path, options, progress);
  QByteArray copy = StandardInput();
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return ImportBetsFromDevice(buffer, options, progress);
}

}  // namespace brontevaskil::cli
