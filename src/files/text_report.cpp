/*
 * Writes a text report and then opens it. WriteTextReport builds the path, creates the default
 * report folder if needed, writes through QSaveFile and commits, then asks the Opener to show the
 * file. Each failure returns an error Message; ReportError chooses the catalogue or the fixed text
 * and appends the Spanish reason in parentheses.
 */
#include "files/text_report.h"
#include "files/file_error_text.h"

#include <QDir>
#include <QSaveFile>

#include "files/program_files.h"

namespace brontevaskil {

namespace {

Message ReportError(ReportErrorText errorText, const QString& reason) {
  Message m = errorText == ReportErrorText::Catalogue
                  ? Message::catalog(MessageIcon::Error, kReportErrorId, kReportErrorDefault)
                  : Message::fixed(MessageIcon::Error, kReportErrorDefault);
  // For example, a write refused for permissions ends in " (permiso denegado)".
  m.append(" (" + reason.toStdString() + ")");
  return m;
}

}  // namespace

QString TextReportPath(const QString& folder, const std::string& suffix) {
  return QDir(folder).filePath(QStringLiteral("BRONTEVASKIL") + QString::fromStdString(suffix));
}

std::optional<Message> WriteTextReport(const QString& folder, const std::string& suffix,
                                       const std::string& text, Opener& opener, ReportErrorText errorText) {
  const QString path = TextReportPath(folder, suffix);
  // The program's own report folder is made on first use; a folder the caller names must exist.
  if (folder == ReportFolder() && !EnsureFolder(folder))
    return ReportError(errorText, QStringLiteral("no se puede crear la carpeta ") + folder);
  // Written beside and renamed over the old report, so a failed write never leaves half a file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return ReportError(errorText, FileErrorText(file));
  const qint64 size = static_cast<qint64>(text.size());
  // The reason is read before cancelWriting discards the temporary file; the earlier report stays
  // in place.
  if (file.write(text.data(), size) != size) {
    const QString reason = FileErrorText(file);
    file.cancelWriting();
    return ReportError(errorText, reason);
  }
  if (!file.commit()) return ReportError(errorText, FileErrorText(file));
  // The report is already committed here, so the message gives its path for the user to open it by
  // hand.
  if (!opener.openFile(path)) {
    return ReportError(errorText,
                       QStringLiteral("el informe está guardado en ") + path +
                           QStringLiteral(", pero no hay ningún programa para abrirlo; ábralo a mano"));
  }
  return std::nullopt;
}

std::optional<Message> WriteTextReport(const std::string& suffix, const std::string& text, Opener& opener,
                                       ReportErrorText errorText) {
  return WriteTextReport(ReportFolder(), suffix, text, opener, errorText);
}

}  // namespace brontevaskil
