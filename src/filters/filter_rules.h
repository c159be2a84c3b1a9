// The twelve filter rules. Each examines the unmarked bets of the context, marks those that
// fail it and returns how many it marked (0 when it was stopped).
#pragma once

#include <cstdint>

#include "filters/filter_settings.h"
#include "filters/rule_scan.h"

namespace brontevaskil {

int32_t RuleAltosBajos(RuleContext& ctx, const FilterSettings& s);
int32_t RuleDecenas(RuleContext& ctx, const FilterSettings& s);
int32_t RuleDistancias(RuleContext& ctx, const FilterSettings& s);
int32_t RuleGrupos(RuleContext& ctx, const FilterSettings& s);
int32_t RuleGruposRelacionados(RuleContext& ctx, const FilterSettings& s);
int32_t RuleParesImpares(RuleContext& ctx, const FilterSettings& s);
int32_t RuleSeguidos(RuleContext& ctx, const FilterSettings& s);
int32_t RuleSumas(RuleContext& ctx, const FilterSettings& s);
int32_t RuleTerminaciones(RuleContext& ctx, const FilterSettings& s);
int32_t RulePosiciones(RuleContext& ctx, const FilterSettings& s);
int32_t RuleHomologos(RuleContext& ctx, const FilterSettings& s);
int32_t RuleGruposDeApuestas(RuleContext& ctx, const FilterSettings& s);

}  // namespace brontevaskil
