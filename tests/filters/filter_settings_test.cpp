#include "filters/filter_settings.h"

#include <gtest/gtest.h>

namespace brontevaskil {
namespace {

TEST(FilterSettings, DefaultsAreTheResetState) {
  FilterSettings s;
  EXPECT_EQ(EnabledCount(s), 0);
  EXPECT_EQ(s.terminaciones.SumaTerminacionesMinima, 2);
  EXPECT_EQ(s.terminaciones.SumaTerminacionesMaxima, 53);
  EXPECT_EQ(s.gruposDeApuestas[0].bets.size(), static_cast<size_t>(kMaxGroupBets));
}

TEST(FilterSettings, ResetClearsEverythingButStoredGroupBets) {
  FilterSettings s;
  for (FilterId id : kAllFilters) SetEnabled(s, id, true);
  s.altosBajos.Bajos.flags[3] = 1;
  s.decenas.FigurasDecenas.set(2, true);
  s.distancias.intervals[0] = {1, 5};
  s.distancias.DistanciasOrdenadas = 1;
  s.grupos[209].members[90] = 1;
  s.grupos[209].aciertos.flags[1] = 1;
  s.gruposRelacionados[59].rows[5].members[7] = 1;
  s.sumas[5] = {21, 100};
  s.terminaciones.SumaTerminacionesMinima = 9;
  s.terminaciones.TerminadosEn[9].flags[2] = 1;
  s.posiciones[5].numbers[49] = 1;
  s.HomologosAcertados.flags[2] = 1;
  BetGroup& g = s.gruposDeApuestas[4];
  g.nombreFicheroGRUPOSdeAPUESTAS = "g.txt";
  g.betCount = 3;
  g.aciertosMinimoGRUPOSdeAPUESTAS = 1;
  g.aciertosMaximoGRUPOSdeAPUESTAS = 2;
  g.bets[0].numbers = {1, 2, 3, 4, 5, 6};
  g.bets[0].minimumHits = 3;
  s.currentGruposBlock = 7;

  ASSERT_EQ(EnabledCount(s), 12);
  ResetFilterSettings(s);

  EXPECT_EQ(EnabledCount(s), 0);
  for (FilterId id : kAllFilters) EXPECT_FALSE(IsEnabled(s, id));
  EXPECT_FALSE(s.altosBajos.Bajos.inUse(12));
  EXPECT_FALSE(s.decenas.FigurasDecenas.inUse());
  EXPECT_FALSE(s.distancias.intervals[0].inUse());
  EXPECT_EQ(s.distancias.DistanciasOrdenadas, 0);
  EXPECT_FALSE(s.grupos[209].hasNumbers());
  EXPECT_FALSE(s.gruposRelacionados[59].rows[5].hasNumbers());
  EXPECT_FALSE(s.sumas[5].inUse());
  EXPECT_EQ(s.terminaciones.SumaTerminacionesMinima, 2);
  EXPECT_EQ(s.terminaciones.SumaTerminacionesMaxima, 53);
  EXPECT_FALSE(s.terminaciones.TerminadosEn[9].inUse(12));
  EXPECT_FALSE(s.posiciones[5].inUse());
  EXPECT_FALSE(s.HomologosAcertados.inUse(12));
  EXPECT_TRUE(g.nombreFicheroGRUPOSdeAPUESTAS.empty());
  EXPECT_EQ(g.betCount, 0);
  EXPECT_EQ(g.aciertosMinimoGRUPOSdeAPUESTAS, 0);
  EXPECT_EQ(g.aciertosMaximoGRUPOSdeAPUESTAS, 0);
  EXPECT_EQ(g.bets[0].numbers[5], 6);  // stored bets stay
  EXPECT_EQ(g.bets[0].minimumHits, 3);
  EXPECT_EQ(s.currentGruposBlock, 1);
}

TEST(FilterSettings, CountSetInUseOnlyUpToK) {
  CountSet set;
  set.flags[7] = 1;
  EXPECT_FALSE(set.inUse(6));
  EXPECT_TRUE(set.inUse(7));
  EXPECT_TRUE(set.accepts(7));
  EXPECT_FALSE(set.accepts(6));
  EXPECT_FALSE(set.accepts(-1));
  EXPECT_FALSE(set.accepts(13));
}

TEST(FilterSettings, NamesCaptionsAndOrder) {
  struct Row {
    FilterId id;
    const char* name;
    const char* caption;
    bool sixOnly;
  };
  const Row rows[] = {
      {FilterId::ALTOSBAJOS, "ALTOSBAJOS", "BAJOS Y ALTOS", false},
      {FilterId::DECENAS, "DECENAS", "DECENAS", false},
      {FilterId::DISTANCIAS, "DISTANCIAS", "DISTANCIAS", true},
      {FilterId::GRUPOS, "GRUPOS", "GRUPOS DE NUMEROS", false},
      {FilterId::GRUPOSRELACIONADOS, "GRUPOSRELACIONADOS", "GRUPOS RELACIONADOS", false},
      {FilterId::PARESIMPARES, "PARESIMPARES", "PARES E IMPARES", false},
      {FilterId::SEGUIDOS, "SEGUIDOS", "SEGUIDOS", false},
      {FilterId::SUMAS, "SUMAS", "SUMAS", false},
      {FilterId::TERMINACIONES, "TERMINACIONES", "TERMINACIONES", false},
      {FilterId::POSICIONES, "POSICIONES", "POSICIONES", true},
      {FilterId::HOMOLOGOS, "HOMOLOGOS", "HOMOLOGOS", true},
      {FilterId::GRUPOSDEAPUESTAS, "GRUPOSDEAPUESTAS", "GRUPOS DE APUESTAS", true},
  };
  for (int i = 0; i < kFilterCount; ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(kAllFilters[i], r.id);
    EXPECT_EQ(FilterIndex(r.id), i);
    EXPECT_EQ(FilterName(r.id), r.name);
    EXPECT_EQ(FilterCaption(r.id), r.caption);
    EXPECT_EQ(RequiresSixNumbers(r.id), r.sixOnly);
    EXPECT_EQ(FilterFromName(r.name), r.id);
  }
  EXPECT_EQ(FilterFromName("gruposDeApuestas"), FilterId::GRUPOSDEAPUESTAS);
  EXPECT_FALSE(FilterFromName("GRUPO").has_value());
  EXPECT_FALSE(FilterFromName("").has_value());
}

TEST(FilterSettings, FigureSetIsOneBased) {
  FigureSet<11> f;
  f.set(11, true);
  f.set(0, true);   // ignored
  f.set(12, true);  // ignored
  EXPECT_TRUE(f.has(11));
  EXPECT_FALSE(f.has(1));
  EXPECT_FALSE(f.has(12));
  EXPECT_EQ(f.flags[10], 1);
  EXPECT_TRUE(f.inUse());
}

}  // namespace
}  // namespace brontevaskil
