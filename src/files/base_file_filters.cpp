// Reading the Filtros section of a base file.
#include <algorithm>
#include <limits>

#include "files/base_file_reader.h"
#include "files/base_file_values.h"

namespace brontevaskil {

namespace {

using namespace base_file_detail;

// These are the bounds of the int16_t and int32_t fields the attributes land in. Each value is
// range-checked against them before the narrowing static_cast, so a value outside them is a fault
// instead of a wrapped number.
constexpr int64_t kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int64_t kInt16Max = std::numeric_limits<int16_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// This is the label each filter's faults are listed under in the open-errors text. The switch
// names every FilterId; the empty fallback is reached only by a value outside the enum.
const char* Label(FilterId id) {
  switch (id) {
    case FilterId::ALTOSBAJOS:
      return "BAJOS Y ALTOS";
    case FilterId::DECENAS:
      return "DECENAS";
    case FilterId::DISTANCIAS:
      return "DISTANCIAS";
    case FilterId::GRUPOS:
      return "GRUPOS DE NUMEROS";
    case FilterId::GRUPOSRELACIONADOS:
      return "GRUPOSRELACIONADOS";
    case FilterId::PARESIMPARES:
      return "PARES E IMPARES";
    case FilterId::SEGUIDOS:
      return "SEGUIDOS";
    case FilterId::SUMAS:
      return "SUMAS";
    case FilterId::TERMINACIONES:
      return "TERMINACIONES";
    case FilterId::POSICIONES:
      return "POSICIONES";
    case FilterId::HOMOLOGOS:
      return "HOMOLOGOS";
    case FilterId::GRUPOSDEAPUESTAS:
      return "GRUPOSDEAPUESTAS";
  }
  return "";
}

// A list child of counts 0..12; `lowest` 1 skips a 0 silently (runs and homologous hits).
void ReadCounts(const QDomElement& e, CountSet& set, SectionFault& fault, int lowest = 0, int highest = 12) {
  // ReadList is given the whole 0..highest range. Values below `lowest` still reach the callback
  // but set no flag, so with lowest 1 the list "0,2,3" sets flags 2 and 3 only.
  ReadList(e, "valores", 0, highest, fault, [&](int v) {
    if (v >= lowest) set.flags[v] = 1;
  });
}

template <int N>
void ReadFigures(const QDomElement& e, FigureSet<N>& set, SectionFault& fault) {
  // The list holds N on/off flags. Flag i, counted from 0, sets figure i + 1.
  ReadFlags(e, "valores", N, fault, [&](int i, bool on) { set.set(i + 1, on); });
}

void ReadMembers(const QDomElement& e, const char* attribute, std::array<uint8_t, kMembershipSize>& members,
                 SectionFault& fault) {
  // A number v marks members[v]. Only 1..kMaxNumber is asked for, which keeps every index inside
  // the membership array.
  ReadList(e, attribute, 1, kMaxNumber, fault, [&](int v) { members[v] = 1; });
}

// The element's own number attribute in 1..count, or a fault.
std::optional<int> Index(const QDomElement& e, const char* attribute, int lo, int hi, SectionFault& fault) {
  // The value was already checked against lo..hi, both ints, so narrowing it to int keeps it
  // unchanged.
  const auto v = NumberAttribute(e, attribute, lo, hi, fault);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

void ReadAltosBajos(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  // Both names are tested, and a child matching neither is ignored without a fault.
  if (NameIs(child, "BAJOS")) ReadCounts(child, f.altosBajos.Bajos, fault);
  if (NameIs(child, "ALTOS")) ReadCounts(child, f.altosBajos.Altos, fault);
}

void ReadDecenas(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  const char* decades[] = {"DECENA0109", "DECENA1019", "DECENA2029", "DECENA3039", "DECENA4049"};
  // The decade index d (0..4) follows the order of these names. The child's tag picks the CountSet
  // that receives its list.
  for (int d = 0; d < 5; ++d)
    if (NameIs(child, decades[d])) ReadCounts(child, f.decenas.decade(d), fault);
  if (NameIs(child, "FIGURASDECENAS")) ReadFigures(child, f.decenas.FigurasDecenas, fault);
}

void ReadDistancias(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  const QString name = child.tagName().toUpper();
  // The ordered-distances element returns here, so it never reaches the interval loop below.
  if (name == QLatin1String("DISTANCIASORDENADAS")) {
    if (const auto v = NumberAttribute(child, "valor", kInt16Min, kInt16Max, fault))
      f.distancias.DistanciasOrdenadas = static_cast<int16_t>(*v);
    return;
  }
  // Each interval's tag is "DISTANCIA" plus the first two characters of its name, then MINIMA or
  // MAXIMA. The loop does not stop at a match, so every interval whose stem equals the tag is set.
  for (size_t i = 0; i < kDistanceIntervalNames.size(); ++i) {
    const QString stem =
        QStringLiteral("DISTANCIA") + QString::fromLatin1(kDistanceIntervalNames[i].data(), 2);
    const bool minimum = name == stem + QStringLiteral("MINIMA");
    if (!minimum && name != stem + QStringLiteral("MAXIMA")) continue;
    if (const auto v = NumberAttribute(child, "valor", kInt16Min, kInt16Max, fault)) {
      (minimum ? f.distancias.intervals[i].minimum : f.distancias.intervals[i].maximum) =
          static_cast<int16_t>(*v);
    }
  }
}

void ReadGrupo(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  if (!NameIs(child, "GRUPO")) return;
  // The group number in the file is 1-based. When it is missing or out of range the whole group is
  // skipped, children included.
  const auto g = Index(child, "numero", 1, kGroupCount, fault);
  if (!g) return;
  NumberGroup& group = f.grupos[*g - 1];
  ForEachChildElement(child, [&](const QDomElement& e) {
    if (NameIs(e, "NUMEROS")) ReadMembers(e, "valores", group.members, fault);
    if (NameIs(e, "ACIERTOS")) ReadCounts(e, group.aciertos, fault);
  });
}

void ReadGrupoRelacionado(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  if (!NameIs(child, "GRUPO")) return;
  const auto b = Index(child, "numero", 1, kRelatedBlockCount, fault);
  if (!b) return;
  RelatedBlock& block = f.gruposRelacionados[*b - 1];
  ForEachChildElement(child, [&](const QDomElement& part) {
    if (NameIs(part, "SUBGRUPOS")) {
      // rows are filled in document order, whatever the subgroups' own numbers say; a
      // subgroup that gives no number takes no row, so the filled rows stay 1..n as the
      // group window keeps them (and as the file is written)
      int row = 0;
      ForEachChildElement(part, [&](const QDomElement& sub) {
        std::array<uint8_t, kMembershipSize> members{};
        ReadMembers(sub, "numeros", members, fault);
        // A subgroup that names no number is skipped before it can take a row.
        if (std::find(members.begin(), members.end(), uint8_t{1}) == members.end()) return;
        // The seventh non-empty subgroup faults and is dropped. Rows already filled are kept.
        if (row == kRowsPerBlock) {
          fault.set("Más de 6 subgrupos en el grupo " + std::to_string(*b));
          return;
        }
        block.rows[row++].members = members;
      });
    }
    if (NameIs(part, "CONDICIONES")) {
      ForEachChildElement(part, [&](const QDomElement& cond) {
        if (!NameIs(cond, "ACIERTOS")) return;
        // Conditions are placed by their own bloque number, not by document order. They are
        // independent of how the subgroups were packed into rows.
        if (const auto r = Index(cond, "bloque", 1, kRowsPerBlock, fault))
          ReadCounts(cond, block.rows[*r - 1].condition, fault);
      });
    }
  });
}

void ReadSumas(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  if (!NameIs(child, "INTERVALOS")) return;
  ForEachChildElement(child, [&](const QDomElement& e) {
    if (!NameIs(e, "INTERVALO")) return;
    const auto i = Index(e, "numero", 1, kSumIntervalCount, fault);
    if (!i) return;
    // The interval changes only when the whole suma range reads. A half-valid range leaves both
    // bounds as they were.
    if (const auto range = ReadRange(e, "suma", 0, kInt16Max, fault)) {
      f.sumas[*i - 1].minimum = static_cast<int16_t>(range->first);
      f.sumas[*i - 1].maximum = static_cast<int16_t>(range->second);
    }
  });
}

void ReadTerminaciones(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  TerminacionesSettings& t = f.terminaciones;
  if (NameIs(child, "TERMINADOSEN")) {
    // The id attribute, a final digit 0..9, chooses which digit's count set the list fills.
    if (const auto d = Index(child, "id", 0, 9, fault)) ReadCounts(child, t.TerminadosEn[*d], fault);
  }
  if (NameIs(child, "SUMATERMINACIONES")) {
    // The range is limited to 0..255, so both bounds fit the uint8_t fields.
    if (const auto range = ReadRange(child, "suma", 0, 255, fault)) {
      t.SumaTerminacionesMinima = static_cast<uint8_t>(range->first);
      t.SumaTerminacionesMaxima = static_cast<uint8_t>(range->second);
    }
  }
  if (NameIs(child, "FIGURASTERMINACIONES")) ReadFigures(child, t.FigurasTerminaciones, fault);
}

void ReadPosiciones(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  if (!NameIs(child, "BOLA")) return;
  const auto p = Index(child, "id", 1, kPositionCount, fault);
  if (!p) return;
  auto& numbers = f.posiciones[*p - 1].numbers;
  // Position numbers are stored as flags indexed by the number itself, from 1 to kPositionHighest.
  ReadList(child, "valores", 1, kPositionHighest, fault, [&](int v) { numbers[v] = 1; });
}

void ReadGrupoDeApuestas(const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  if (!NameIs(child, "GRUPO")) return;
  const auto g = Index(child, "numero", 1, kBetGroupCount, fault);
  if (!g) return;
  BetGroup& group = f.gruposDeApuestas[*g - 1];
  ForEachChildElement(child, [&](const QDomElement& e) {
    if (NameIs(e, "NOMBREFICHEROGRUPOSDEAPUESTAS")) {
      if (const auto name = Attribute(e, "valor", fault)) {
        // A name longer than kLongestPath faults and leaves the group's file name unchanged.
        if (name->size() > kLongestPath)
          fault.set("Nombre de más de " + std::to_string(kLongestPath) + " caracteres en " + Name(e));
        else
          group.nombreFicheroGRUPOSdeAPUESTAS = name->toStdString();
      }
    }
    // numeroApuestasTotalesGRUPOSdeAPUESTAS is not taken: the bets are never in the file, so
    // the group stays without bets until its file is loaded again.
    if (NameIs(e, "ACIERTOSMINIMOGRUPOSDEAPUESTAS")) {
      // The full int32 range is accepted; no narrower hit count is enforced here.
      if (const auto v = NumberAttribute(e, "valor", kInt32Min, kInt32Max, fault))
        group.aciertosMinimoGRUPOSdeAPUESTAS = static_cast<int32_t>(*v);
    }
    if (NameIs(e, "ACIERTOSMAXIMOGRUPOSDEAPUESTAS")) {
      if (const auto v = NumberAttribute(e, "valor", kInt32Min, kInt32Max, fault))
        group.aciertosMaximoGRUPOSdeAPUESTAS = static_cast<int32_t>(*v);
    }
  });
}

// Each child of a filter element is routed by the filter's id. Within every reader, a child tag it
// does not know is ignored without a fault.
void ReadFilterChild(FilterId id, const QDomElement& child, FilterSettings& f, SectionFault& fault) {
  switch (id) {
    case FilterId::ALTOSBAJOS:
      return ReadAltosBajos(child, f, fault);
    case FilterId::DECENAS:
      return ReadDecenas(child, f, fault);
    case FilterId::DISTANCIAS:
      return ReadDistancias(child, f, fault);
    case FilterId::GRUPOS:
      return ReadGrupo(child, f, fault);
    case FilterId::GRUPOSRELACIONADOS:
      return ReadGrupoRelacionado(child, f, fault);
    case FilterId::PARESIMPARES:
      if (NameIs(child, "PARESACTIVOS")) ReadCounts(child, f.ParesActivos, fault);
      return;
    case FilterId::SEGUIDOS:
      // Runs start at 1, so a 0 in NUMEROSSEGUIDOS is dropped silently.
      if (NameIs(child, "NUMEROSSEGUIDOS")) ReadCounts(child, f.seguidos.NumerosSeguidos, fault, 1);
      if (NameIs(child, "FIGURASSEGUIDOS")) ReadFigures(child, f.seguidos.FigurasSeguidos, fault);
      return;
    case FilterId::SUMAS:
      return ReadSumas(child, f, fault);
    case FilterId::TERMINACIONES:
      return ReadTerminaciones(child, f, fault);
    case FilterId::POSICIONES:
      return ReadPosiciones(child, f, fault);
    case FilterId::HOMOLOGOS:
      // Homologous hits are read only within 1..6. A 0 is dropped silently.
      if (NameIs(child, "HOMOLOGOSACERTADOS")) ReadCounts(child, f.HomologosAcertados, fault, 1, 6);
      return;
    case FilterId::GRUPOSDEAPUESTAS:
      return ReadGrupoDeApuestas(child, f, fault);
  }
}

}  // namespace

// Only FILTRO children with a nombre attribute are considered; the rest are skipped silently. The
// name is trimmed and upper-cased before lookup, so " sumas " finds SUMAS. Unknown names all
// collect into one warning under FILTROS. Each known filter's faults go to the errors under that
// filter's label.
void ReadFilterSection(const QDomElement& filtros, FilterSettings& settings, OpenErrorList& errors,
                       OpenErrorList& warnings) {
  SectionFault unknown;
  ForEachChildElement(filtros, [&](const QDomElement& filtro) {
    if (!filtro.hasAttribute(QStringLiteral("nombre"))) return;
    const QString name = filtro.attribute(QStringLiteral("nombre")).trimmed();
    const auto id = FilterFromName(name.toUpper().toStdString());
    if (!id) {
      // not one of the twelve keys: a newer program's filter or a typing error
      unknown.set("Filtro desconocido '" + Shortened(name, 40).toStdString() + "'");
      return;
    }
    SectionFault fault;
    // activado must be 0 or 1. Any other value is a fault and leaves the filter's enabled state
    // unchanged.
    if (const auto on = NumberAttribute(filtro, "activado", 0, 1, fault)) SetEnabled(settings, *id, *on == 1);
    ForEachChildElement(filtro,
                        [&](const QDomElement& child) { ReadFilterChild(*id, child, settings, fault); });
    // OpenErrorList::add skips an empty description, so a filter read without faults adds no line.
    errors.add(Label(*id), fault.take());
  });
  warnings.add("FILTROS", unknown.take());
}

}  // namespace brontevaskil
