/*
 * Shared helpers for the history commands: a date formatter, an error printer with Spanish text,
 * and an opener that picks the history file and reports waits and notices on standard error.
 */
#include "cli/history_access.h"

#include <cstdio>

#include "cli/cli_args.h"
#include "cli/cli_output.h"
#include "files/file_error_text.h"
#include "history/draw_history.h"

namespace brontevaskil::cli {

// Splits a packed YYYYMMDD integer, so 12345678 prints as 1234-56-78.
std::string IsoDate(int32_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

void PrintHistoryError(const QString& path, QString error) {
  error = SpanishFileError(error);
  // The path is added only when the translated error does not already name it.
  if (!error.contains(path)) error = QStringLiteral("No se puede abrir el histórico %1: %2").arg(path, error);
  PrintErr("ERROR: " + error.toStdString() + "\n");
}

bool OpenHistory(const Arguments& a, DrawHistory& history) {
  const QString path =
      a.has(QStringLiteral("--db")) ? a.value(QStringLiteral("--db")) : DrawHistory::defaultPath();
  // a busy history is waited for, and the wait said, never taken for a broken one
  history.setWaitNotice([](const QString& text) { PrintErr(text.toStdString() + "\n"); });
  QString notice, error;
  if (!history.open(path, &notice, &error)) {
    PrintHistoryError(path, error);
    return false;
  }
  if (!notice.isEmpty()) PrintErr(notice.toStdString() + "\n");
  return true;
}

}  // namespace brontevaskil::cli
