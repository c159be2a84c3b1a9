// The one writer of the program's text reports: "BRONTEVASKIL" + suffix in the report
// folder, replaced on every request, then opened in the user's text editor.
//
// The text is written exactly as given (the report builders put the CR LF line ends), encoded
// as UTF-8: the reports hold Spanish accents, and UTF-8 is what the text editors of today's
// desktops show correctly without asking.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "files/opener.h"
#include "model/message.h"

namespace brontevaskil {

// Where the failure text comes from: the main window looks FPRINCIPAL0003 up in the message
// catalogue, other windows show the fixed Spanish text.
enum class ReportErrorText { Catalogue, Fixed };

inline constexpr const char* kReportErrorId = "FPRINCIPAL0003";
inline constexpr const char* kReportErrorDefault = "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS";

// The report file "BRONTEVASKIL" + suffix in `folder`.
QString TextReportPath(const QString& folder, const std::string& suffix);

// Writes `text` to TextReportPath(folder, suffix), replacing any earlier file, and opens it
// with `opener`. Returns nothing on success, otherwise the error message to show:
// "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (" + reason + ")", error icon.
std::optional<Message> WriteTextReport(const QString& folder, const std::string& suffix,
                                       const std::string& text, Opener& opener,
                                       ReportErrorText errorText = ReportErrorText::Catalogue);

// The same in the program's report folder (ReportFolder()).
std::optional<Message> WriteTextReport(const std::string& suffix, const std::string& text, Opener& opener,
                                       ReportErrorText errorText = ReportErrorText::Catalogue);

}  // namespace brontevaskil
