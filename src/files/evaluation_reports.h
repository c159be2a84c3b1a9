// Writing the evaluation reports (guarantees, prize listing, analysis) through the one text
// report writer: build the text, write it into the report folder, open it in the editor.
// Each returns nothing on success, otherwise the FPRINCIPAL0003 message to show.
#pragma once

#include <QString>
#include <optional>

#include "evaluation/analysis.h"
#include "evaluation/guarantee_texts.h"
#include "evaluation/hits_levels.h"
#include "evaluation/scrutiny.h"
#include "files/opener.h"
#include "model/message.h"

namespace brontevaskil {

// "BRONTEVASKIL_GARANTIAS_si<top visible row>.txt" for the grid as shown; opened unless
// `open` is false (the hits levels of "Todas" are written without opening).
std::optional<Message> WriteGuaranteeReport(const QString& folder, const GuaranteeView& view, Opener& opener,
                                            bool open = true);
// After "Todas": opens the level files si6, si5, ..., si1, each in its own editor window.
std::optional<Message> OpenHitsLevelReports(const QString& folder, Opener& opener);
// Writes one completed level of CalculateAllHitsLevels without opening it.
std::optional<Message> WriteHitsLevelReport(const QString& folder, const HitsLevelRun& run);

// "BRONTEVASKIL_LISTADOPREMIOS.txt": bets with more hits than `threshold` (-1 = all).
std::optional<Message> WritePrizeListing(const QString& folder, const ScrutinyInput& input, int threshold,
                                         Opener& opener);

// "BRONTEVASKIL_ANALISIS.txt".
std::optional<Message> WriteAnalysisReport(const QString& folder, const AnalysisReportInput& input,
                                           Opener& opener);

}  // namespace brontevaskil
