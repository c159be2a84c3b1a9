/*
 * Routes each evaluation report through WriteTextReport. The full file name is cut down to the
 * suffix that the writer expects, and a NoOpener takes the caller's place when a report must be
 * written without being opened. OpenHitsLevelReports only opens level files that were already
 * written, from the highest level down, and it stops at the first one that is missing or fails to
 * open.
 */
#include "files/evaluation_reports.h"

#include <QFileInfo>
#include <string>

#include "files/text_report.h"

namespace brontevaskil {

namespace {

constexpr const char* kPrefix = "BRONTEVASKIL";

// The report writer names files "BRONTEVASKIL" + suffix.
std::string SuffixOf(const std::string& fileName) {
  const std::string prefix = kPrefix;
  // A name without the prefix is passed on whole; for example "BRONTEVASKIL_ANALISIS.txt" gives
  // "_ANALISIS.txt".
  return fileName.compare(0, prefix.size(), prefix) == 0 ? fileName.substr(prefix.size()) : fileName;
}

// Accepts the open request without starting anything: for reports written only.
class NoOpener final : public Opener {
 public:
  bool openFile(const QString&) override { return true; }
  bool openUrl(const QUrl&) override { return true; }
};

std::optional<Message> Write(const QString& folder, const std::string& fileName, const std::string& text,
                             Opener& opener) {
  return WriteTextReport(folder, SuffixOf(fileName), text, opener, ReportErrorText::Catalogue);
}

}  // namespace

std::optional<Message> WriteGuaranteeReport(const QString& folder, const GuaranteeView& view, Opener& opener,
                                            bool open) {
  NoOpener silent;
  // The cast gives both arms of the conditional the same Opener& type, so the caller's opener is
  // used by reference rather than copied.
  return Write(folder, GuaranteeReportFileName(view.topVisibleRow), GuaranteeReportText(view),
               open ? opener : static_cast<Opener&>(silent));
}

std::optional<Message> OpenHitsLevelReports(const QString& folder, Opener& opener) {
  for (int level = kHitsLevels; level >= 1; --level) {
    const QString path = TextReportPath(folder, SuffixOf(GuaranteeReportFileName(level)));
    // The existence check comes first, so a level file that was never written is reported without
    // asking the opener to open it.
    if (!QFileInfo::exists(path) || !opener.openFile(path)) {
      Message m = Message::catalog(MessageIcon::Error, kReportErrorId, kReportErrorDefault);
      m.append(" (no se pudo abrir " + path.toStdString() + ")");
      return m;
    }
  }
  return std::nullopt;
}

std::optional<Message> WriteHitsLevelReport(const QString& folder, const HitsLevelRun& run) {
  NoOpener silent;
  return Write(folder, run.reportFileName, run.reportText, silent);
}

std::optional<Message> WritePrizeListing(const QString& folder, const ScrutinyInput& input, int threshold,
                                         Opener& opener) {
  return Write(folder, kPrizeListingFileName, PrizeListingText(input, threshold), opener);
}

std::optional<Message> WriteAnalysisReport(const QString& folder, const AnalysisReportInput& input,
                                           Opener& opener) {
  return Write(folder, kAnalysisFileName, AnalysisReportText(input), opener);
}

}  // namespace brontevaskil
