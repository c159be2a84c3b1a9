/*
 * Builds the XML text of a base file from the set-up and saves it. BuildBaseDocument first
 * assembles a tree of Node elements in memory through Writer, with one function per section:
 * combination, winning draw, filters and reduction. Serialise then walks that tree depth-first
 * into a QXmlStreamWriter. Attributes come out in the order they were set, so apart from the date
 * and time the same set-up yields the same bytes. SaveBaseFile derives the .xml path and writes
 * through QSaveFile. Only after a successful commit does it record the file name, path and
 * SavedFlag in the set-up.
 */
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>
#include <memory>
#include <vector>

#include "files/base_file.h"

namespace brontevaskil {

namespace {

QString Num(int64_t v) {
  return QString::number(v);
}
QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// Ascending list of the indexes lo..hi whose flag is set.
template <typename Flags>
QString FlagList(const Flags& flags, int lo, int hi) {
  // Indexes past the container's size are never visited, so hi may exceed it. For example, flags
  // set at 3 and 7 with lo 1 give "3,7", and no flags set give "".
  QStringList out;
  for (int i = lo; i <= hi && i < static_cast<int>(flags.size()); ++i)
    if (flags[i]) out.append(Num(i));
  return out.join(QLatin1Char(','));
}

// Writes every one of the N flags by position, set or not, e.g. N = 3 with only figure 1 set gives
// "0,1,0". This is the flag-list shape the reader's ReadFlags takes back, index by index.
template <int N>
QString FigureFlags(const FigureSet<N>& set) {
  QStringList out;
  for (int f = 0; f < N; ++f) out.append(set.flags[f] ? QStringLiteral("1") : QStringLiteral("0"));
  return out.join(QLatin1Char(','));
}

// One element of the document being built: attributes keep the order they are set in, so
// the file always reads the same for the same set-up.
struct Node {
  QString name;
  std::vector<std::pair<QString, QString>> attributes;
  // Each parent owns its children, so the whole tree is freed when the root Node goes out of
  // scope.
  std::vector<std::unique_ptr<Node>> children;

  void set(const QString& attribute, const QString& value) { attributes.emplace_back(attribute, value); }
};

// Holds no state. Each add appends the new element as the parent's last child, so document order
// is call order. The returned pointer stays valid as more children are added because the
// unique_ptr keeps the Node in place when the vector grows.
class Writer {
 public:
  Node* add(Node* parent, const char* name) {
    parent->children.push_back(std::make_unique<Node>());
    Node* e = parent->children.back().get();
    e->name = QString::fromLatin1(name);
    return e;
  }
  Node* add(Node* parent, const char* name, const char* attribute, const QString& value) {
    Node* e = add(parent, name);
    e->set(QString::fromLatin1(attribute), value);
    return e;
  }
};

// Depth-first recursion: an element's attributes are written before any child, and children follow
// in the order they were added.
void Serialise(QXmlStreamWriter& out, const Node& node) {
  out.writeStartElement(node.name);
  for (const auto& [attribute, value] : node.attributes) out.writeAttribute(attribute, value);
  for (const auto& child : node.children) Serialise(out, *child);
  out.writeEndElement();
}

void WriteCombination(Writer& w, Node* base, const BaseSetup& s, const BaseDocumentTexts& texts) {
  const BaseCombination& b = s.base;
  Node* comb = w.add(base, "Combinacion");
  Node* tipo = w.add(comb, "Base_Tipo", "descripcion", Text(texts.gameTypeText));
  tipo->set(QStringLiteral("tipoIndex"), Num(b.gameType));
  tipo->set(QStringLiteral("V"), Num(b.highestNumber));
  tipo->set(QStringLiteral("K"), Num(b.k));
  // Only numbers 1..kMaxNumber are listed, so index 0 of the marks is never written.
  w.add(comb, "Base_Numeros", "numeros", FlagList(b.marked, 1, kMaxNumber));
  Node* extras = w.add(comb, "Base_Estrellas", "estrellas", FlagList(b.markedExtras, 0, kMaxExtra));
  const int mode = static_cast<int>(b.extraMode);
  extras->set(QStringLiteral("tipo"), Num(mode));
  // Only modes 0..2 have a description. Any other value still writes its number in tipo but an
  // empty tipoDescripcion.
  extras->set(QStringLiteral("tipoDescripcion"),
              mode >= 0 && mode <= 2 ? QString::fromUtf8(kExtraModeTexts[mode]) : QString());
  w.add(comb, "GuardarEstrellas", "valor", Num(b.attachExtras ? 1 : 0));
}

void WriteDraw(Writer& w, Node* base, const BaseSetup& s) {
  QStringList numbers;
  // Clamping keeps the loop within numbers even when the draw's k is out of range; a k of zero or
  // below writes an empty list.
  const int k = std::clamp<int>(s.draw.k, 0, kMaxK);
  for (int i = 0; i < k; ++i) numbers.append(Num(s.draw.numbers[i]));
  w.add(base, "CombinacionGanadora", "valor", numbers.join(QLatin1Char(',')));
  w.add(base, "Complementario", "valor", Num(s.draw.complementary));
}

// A lo of 1 leaves count 0 out of the list, as NumerosSeguidos uses.
QString CountList(const CountSet& set, int lo = 0) {
  return FlagList(set.flags, lo, kCountSetSize - 1);
}

Node* StartFilter(Writer& w, Node* filtros, const FilterSettings& f, FilterId id) {
  Node* e =
      w.add(filtros, "Filtro", "nombre", QString::fromUtf8(FilterName(id).data(), FilterName(id).size()));
  e->set(QStringLiteral("activado"), Num(IsEnabled(f, id) ? 1 : 0));
  return e;
}

void WriteFilters(Writer& w, Node* base, const FilterSettings& f) {
  Node* filtros = w.add(base, "Filtros");

  Node* e = StartFilter(w, filtros, f, FilterId::ALTOSBAJOS);
  w.add(e, "Bajos", "valores", CountList(f.altosBajos.Bajos));
  w.add(e, "Altos", "valores", CountList(f.altosBajos.Altos));

  e = StartFilter(w, filtros, f, FilterId::DECENAS);
  const char* decades[] = {"Decena0109", "Decena1019", "Decena2029", "Decena3039", "Decena4049"};
  for (int d = 0; d < 5; ++d) w.add(e, decades[d], "valores", CountList(f.decenas.decade(d)));
  w.add(e, "FigurasDecenas", "valores", FigureFlags(f.decenas.FigurasDecenas));

  e = StartFilter(w, filtros, f, FilterId::DISTANCIAS);
  for (size_t i = 0; i < kDistanceIntervalNames.size(); ++i) {
    const std::string stem = "Distancia" + std::string(kDistanceIntervalNames[i]);
    w.add(e, (stem + "Minima").c_str(), "valor", Num(f.distancias.intervals[i].minimum));
    w.add(e, (stem + "Maxima").c_str(), "valor", Num(f.distancias.intervals[i].maximum));
  }
  w.add(e, "DistanciasOrdenadas", "valor", Num(f.distancias.DistanciasOrdenadas));

  e = StartFilter(w, filtros, f, FilterId::GRUPOS);
  for (int g = 1; g <= kGroupCount; ++g) {
    const NumberGroup& group = f.grupos[g - 1];
    const QString hits = CountList(group.aciertos);
    if (hits.isEmpty()) continue;  // a group without accepted hits is not kept
    Node* ge = w.add(e, "grupo", "numero", Num(g));
    w.add(ge, "numeros", "valores", FlagList(group.members, 1, kMaxNumber));
    w.add(ge, "aciertos", "valores", hits);
  }

  e = StartFilter(w, filtros, f, FilterId::GRUPOSRELACIONADOS);
  for (int b = 1; b <= kRelatedBlockCount; ++b) {
    const RelatedBlock& block = f.gruposRelacionados[b - 1];
    bool any = false;
    // A block is written only when at least one of its rows has numbers. Within it, a row without
    // numbers gets no subgrupo, yet its condition is still written whenever its hit list is not
    // empty.
    for (const Subgroup& row : block.rows) any = any || row.hasNumbers();
    if (!any) continue;
    Node* ge = w.add(e, "grupo", "numero", Num(b));
    Node* subs = w.add(ge, "subgrupos");
    for (int r = 1; r <= kRowsPerBlock; ++r) {
      const Subgroup& row = block.rows[r - 1];
      if (!row.hasNumbers()) continue;
      // The subgrupo number is global across blocks, from GlobalSubgroupNumber, while the
      // condition's bloque attribute below is the row r within its own block.
      Node* se = w.add(subs, "subgrupo", "numero", Num(GlobalSubgroupNumber(b, r)));
      se->set(QStringLiteral("numeros"), FlagList(row.members, 1, kMaxNumber));
    }
    Node* conds = w.add(ge, "condiciones");
    for (int r = 1; r <= kRowsPerBlock; ++r) {
      const QString hits = CountList(block.rows[r - 1].condition);
      if (hits.isEmpty()) continue;
      Node* ce = w.add(conds, "aciertos", "bloque", Num(r));
      ce->set(QStringLiteral("valores"), hits);
    }
  }

  e = StartFilter(w, filtros, f, FilterId::PARESIMPARES);
  w.add(e, "ParesActivos", "valores", CountList(f.ParesActivos));

  e = StartFilter(w, filtros, f, FilterId::SEGUIDOS);
  w.add(e, "NumerosSeguidos", "valores", CountList(f.seguidos.NumerosSeguidos, 1));
  w.add(e, "FigurasSeguidos", "valores", FigureFlags(f.seguidos.FigurasSeguidos));

  e = StartFilter(w, filtros, f, FilterId::SUMAS);
  Node* intervals = w.add(e, "intervalos");
  for (int i = 1; i <= kSumIntervalCount; ++i) {
    Node* ie = w.add(intervals, "intervalo", "numero", Num(i));
    // Each interval is written as "min-max", the shape the reader's ReadRange splits at '-'.
    ie->set(QStringLiteral("suma"),
            Num(f.sumas[i - 1].minimum) + QLatin1Char('-') + Num(f.sumas[i - 1].maximum));
  }

  e = StartFilter(w, filtros, f, FilterId::TERMINACIONES);
  for (int d = 0; d <= 9; ++d) {
    Node* te = w.add(e, "TerminadosEn", "id", Num(d));
    te->set(QStringLiteral("valores"), CountList(f.terminaciones.TerminadosEn[d]));
  }
  w.add(e, "SumaTerminaciones", "suma",
        Num(f.terminaciones.SumaTerminacionesMinima) + QLatin1Char('-') +
            Num(f.terminaciones.SumaTerminacionesMaxima));
  w.add(e, "FigurasTerminaciones", "valores", FigureFlags(f.terminaciones.FigurasTerminaciones));

  e = StartFilter(w, filtros, f, FilterId::POSICIONES);
  for (int p = 1; p <= kPositionCount; ++p) {
    Node* be = w.add(e, "Bola", "id", Num(p));
    // Each ball position lists the numbers flagged in 1..kPositionHighest.
    be->set(QStringLiteral("valores"), FlagList(f.posiciones[p - 1].numbers, 1, kPositionHighest));
  }

  e = StartFilter(w, filtros, f, FilterId::HOMOLOGOS);
  // Only hit counts 1 to 6 are stored.
  w.add(e, "HomologosAcertados", "valores", FlagList(f.HomologosAcertados.flags, 1, 6));

  e = StartFilter(w, filtros, f, FilterId::GRUPOSDEAPUESTAS);
  for (int g = 1; g <= kBetGroupCount; ++g) {
    const BetGroup& group = f.gruposDeApuestas[g - 1];
    // Groups not in use are skipped, so the group numbers in the file can have gaps.
    if (!group.inUse()) continue;
    Node* ge = w.add(e, "grupo", "numero", Num(g));
    w.add(ge, "nombreFicheroGRUPOSdeAPUESTAS", "valor", Text(group.nombreFicheroGRUPOSdeAPUESTAS));
    // the bets themselves are never stored, so neither is their count
    w.add(ge, "numeroApuestasTotalesGRUPOSdeAPUESTAS", "valor", QStringLiteral("0"));
    w.add(ge, "aciertosMinimoGRUPOSdeAPUESTAS", "valor", Num(group.aciertosMinimoGRUPOSdeAPUESTAS));
    w.add(ge, "aciertosMaximoGRUPOSdeAPUESTAS", "valor", Num(group.aciertosMaximoGRUPOSdeAPUESTAS));
  }
}

void WriteReduction(Writer& w, Node* base, const ReductionOptions& o, const BaseDocumentTexts& texts) {
  Node* red = w.add(base, "Reduccion");
  Node* tipo = w.add(red, "Tipo", "descripcion", Text(texts.levelText));
  tipo->set(QStringLiteral("valor"), Num(o.Tipo));
  w.add(red, "Porcentaje", "valor", Num(o.Porcentaje));
  w.add(red, "ActivarNumeroApuestas", "valor", Num(o.ActivarNumeroApuestas));
  w.add(red, "NuApuestas", "valor", Num(o.NuApuestas));
  w.add(red, "ApuestasExactas", "valor", Num(o.ApuestasExactas));
  w.add(red, "ActivarCiclos", "valor", Num(o.ActivarCiclos));
  w.add(red, "Aleatorio", "valor", Num(o.Aleatorio));
  w.add(red, "GuardarAuto", "valor", Num(o.GuardarAuto));
  Node* optimise = w.add(red, "Optimizar", "valor", Num(o.Optimizar));
  optimise->set(QStringLiteral("segundos"), Num(o.SegundosOptimizar));
}

}  // namespace

// The root XML element holds a single BASE element. The fecha text uses the system locale's short
// date format, so its form depends on the machine that saves.
QByteArray BuildBaseDocument(const BaseSetup& setup, const BaseDocumentTexts& texts) {
  Node root;
  root.name = QStringLiteral("XML");
  Writer w;
  Node* base = w.add(&root, "BASE");
  const QLocale locale = QLocale::system();
  Node* when = w.add(base, "DatosGeneracionFicheroXML", "fecha",
                     locale.toString(texts.when.date(), QLocale::ShortFormat));
  when->set(QStringLiteral("hora"), texts.when.time().toString(QStringLiteral("HH:mm:ss")));
  Node* program = w.add(base, "Programa", "nombre", QStringLiteral("BRONTEVASKIL"));
  program->set(QStringLiteral("version"), QString::fromStdString(texts.versionLabel));
  WriteCombination(w, base, setup, texts);
  WriteDraw(w, base, setup);
  w.add(base, "BaseASCII", "valor", Text(setup.base.betFilePath));
  WriteFilters(w, base, setup.filters);
  WriteReduction(w, base, setup.options, texts);

  QByteArray bytes;
  QXmlStreamWriter out(&bytes);
  out.setAutoFormatting(true);
  out.setAutoFormattingIndent(2);
  // no XML declaration, as the bet-group files: the text is UTF-8, which readers assume
  Serialise(out, root);
  out.writeEndDocument();
  // auto-formatting starts with a line break where the declaration would have been
  while (!bytes.isEmpty() && (bytes.front() == '\n' || bytes.front() == '\r')) bytes.remove(0, 1);
  return bytes;
}

// Keeps the text after the last '/' or '\\', whichever comes later. With neither present,
// lastIndexOf gives -1 and the whole path is returned, e.g. "C:\\a\\b.xml" gives "b.xml" and
// "b.xml" stays "b.xml".
QString ShortFileName(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

QString BaseFileSavePath(const QString& chosen) {
  const QString name = ShortFileName(chosen);
  const QString folder = chosen.left(chosen.size() - name.size());
  QString stem = name;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only a dot within the last six characters counts as an extension to replace. So "plan.base"
  // (dot at 4, size 9) becomes "plan.xml", while "v1.2 sorteos" (dot at 2, size 12) keeps its dot
  // and becomes "v1.2 sorteos.xml". A name without a dot simply gains ".xml".
  if (dot >= 0 && dot >= name.size() - 6) stem = name.left(dot);
  return folder + stem + QStringLiteral(".xml");
}

BaseFileSaveResult SaveBaseFile(BaseSetup& setup, const BaseDocumentTexts& texts, const QString& chosen) {
  BaseFileSaveResult result;
  // The result starts as the save error, so every early return reports FPRINCIPAL0012. It is
  // cleared only once the commit has succeeded.
  result.message = Message::catalog(MessageIcon::Error, "FPRINCIPAL0012", "ERROR AL GUARDAR EL FICHERO");
  if (chosen.trimmed().isEmpty()) return result;
  const QString path = BaseFileSavePath(chosen);
  const QByteArray bytes = BuildBaseDocument(setup, texts);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return result;
  // A short write or a failed commit returns without replacing the existing file, since QSaveFile
  // only moves its temporary file onto the target on commit.
  if (file.write(bytes) != bytes.size() || !file.commit()) return result;
  result.saved = true;
  result.path = path;
  result.message = Message{};
  // The set-up takes the new name, path and SavedFlag only here, so a failed save leaves it as it
  // was.
  setup.base.baseFileName = ShortFileName(path).toStdString();
  setup.base.baseFilePath = path.toStdString();
  setup.base.SavedFlag = true;
  return result;
}

}  // namespace brontevaskil
