/*
 * Tests the base file: a set-up is written with BuildBaseDocument or SaveBaseFile, then read back
 * with OpenBaseFile (from disk) or ReadBaseDocument (from bytes), and each test checks the fields,
 * warnings and errors that result. FullEdition supplies the game-type callbacks the reader needs.
 * PopulatedSetup fills every stored field. Document renders a set-up with the fixed kTexts, so two
 * set-ups can be compared as whole documents. Errors and warnings are checked as text lines that
 * each begin with a section label such as "NUMEROS : ", and the messages carry ids such as
 * FPRINCIPAL0011.
 */
#include "files/base_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "files/base_file_reader.h"
#include "files/base_file_values.h"
#include "files/xml_guard.h"

namespace brontevaskil {
namespace {

// Joins the fixture folder with the file name. TEST_DATA_DIR must expand to a string literal,
// because it is pasted next to "/files/" at compile time.
QString Fixture(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/files/") + QString::fromLatin1(name);
}

// Every Document call uses these texts. Any difference between two rendered documents therefore
// comes from the set-ups alone. The layout test finds the first text in Base_Tipo and the second
// in the Tipo element of Reduccion.
const BaseDocumentTexts kTexts{"08: Primitiva con Reintegro", "5 (n-1)",
                               QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};

// Applies a game type the way the game list does for the built-ins that matter here.
BaseFileOpenOptions FullEdition() {
  // Options with fixedEdition left at its default; the fixed-edition test turns it on in a copy.
  BaseFileOpenOptions o;
  // Accepts indices 0 to 7 and refuses the rest by returning false. Index 4 gives V 39 and K 7,
  // and every other accepted index gives V 49 and K 6. The draw is reset to the new K so the
  // winning numbers are read against the right count; for example, apply(4) leaves a draw sized
  // for 7 numbers.
  o.gameTypes.apply = [](int16_t index, BaseCombination& base, WinningDraw& draw) {
    if (index < 0 || index > 7) return false;
    base.gameType = index;
    base.highestNumber = index == 4 ? 39 : 49;
    base.k = index == 4 ? 7 : 6;
    draw.reset(base.k);
    return true;
  };
  // Returns the inclusive range of extra numbers: 0 to 9 for type 7, 0 to 19 for type 0, and
  // nothing for other types. For a type with nothing, the reader warns about Base_Estrellas and
  // drops it, as the ExtrasOfAGameWithout case shows with type 3.
  o.gameTypes.extras = [](const BaseCombination& base) -> std::optional<std::pair<int, int>> {
    if (base.gameType == 7 || base.gameType == 0) return std::make_pair(0, base.gameType == 7 ? 9 : 19);
    return std::nullopt;
  };
  return o;
}

// A set-up with something in every field the file stores.
BaseSetup PopulatedSetup() {
  BaseSetup s;
  BaseCombination& b = s.base;
  b.gameType = 7;
  b.highestNumber = 49;
  b.k = 6;
  // Seven marked numbers with K 6: a base can mark more numbers than K. The layout test expects
  // them written in ascending order as "1,7,13,22,34,41,49".
  for (int n : {1, 7, 13, 22, 34, 41, 49}) b.marked[n] = true;
  b.markedExtras[3] = b.markedExtras[8] = true;
  b.extraMode = ExtraNumberMode::Sequential;
  b.attachExtras = true;
  // Holds &, double quotes, < and >, so the round trip checks that attribute escaping gives the
  // path back unchanged in the imported-file warning.
  b.betFilePath = "/datos/mis apuestas & \"otras\" <viejas>.txt";
  s.draw.reset(6);
  const uint8_t drawn[] = {41, 3, 17, 22, 9, 30};  // kept in the order entered
  std::copy(std::begin(drawn), std::end(drawn), s.draw.numbers.begin());
  s.draw.complementary = 12;

  FilterSettings& f = s.filters;
  // Enables the filters with an even index and disables the rest. The enabled set is then neither
  // all nor none, so comparing it after a round trip shows that each flag is kept.
  for (FilterId id : kAllFilters) SetEnabled(f, id, FilterIndex(id) % 2 == 0);
  f.altosBajos.Bajos.flags[2] = f.altosBajos.Bajos.flags[3] = 1;
  f.altosBajos.Altos.flags[0] = 1;
  // One flag per decade, on the diagonal: decade d gets flag d.
  for (int d = 0; d < 5; ++d) f.decenas.decade(d).flags[d] = 1;
  // Values 3 and 10 show up as the third and tenth of the ten written values,
  // "0,0,1,0,0,0,0,0,0,1".
  f.decenas.FigurasDecenas.set(3, true);
  f.decenas.FigurasDecenas.set(10, true);
  // Interval i runs from i+1 to 20+i. The last one, 6 to 25, gives the maximum of 25 that the
  // layout test looks for.
  for (int i = 0; i < 6; ++i)
    f.distancias.intervals[i] = {static_cast<int16_t>(i + 1), static_cast<int16_t>(20 + i)};
  f.distancias.DistanciasOrdenadas = 1;
  f.grupos[0].members[5] = f.grupos[0].members[90] = 1;
  f.grupos[0].aciertos.flags[1] = 1;
  // Index 209 is written as numero 210: group numbers in the file are one more than the array
  // index.
  f.grupos[209].members[3] = 1;
  f.grupos[209].aciertos.flags[0] = f.grupos[209].aciertos.flags[12] = 1;
  // Row 1 holds 2 and 3, which the layout test finds as a subgroup with numeros "2,3". Row 3's
  // condition flag 2 appears as bloque 4 with valores 2.
  RelatedBlock& block = f.gruposRelacionados[59];
  block.rows[0].members[1] = block.rows[1].members[2] = block.rows[1].members[3] = 1;
  block.rows[0].condition.flags[1] = block.rows[3].condition.flags[2] = 1;
  f.ParesActivos.flags[3] = 1;
  f.seguidos.NumerosSeguidos.flags[1] = f.seguidos.NumerosSeguidos.flags[12] = 1;
  f.seguidos.FigurasSeguidos.set(11, true);
  // Interval i sums from 100+i to 200+i. The sixth is written as intervalo 6 with suma "105-205".
  for (int i = 0; i < 6; ++i) f.sumas[i] = {static_cast<int16_t>(100 + i), static_cast<int16_t>(200 + i)};
  f.terminaciones.TerminadosEn[0].flags[1] = f.terminaciones.TerminadosEn[9].flags[2] = 1;
  f.terminaciones.SumaTerminacionesMinima = 5;
  f.terminaciones.SumaTerminacionesMaxima = 40;
  f.terminaciones.FigurasTerminaciones.set(1, true);
  // Position index 5 is written as Bola id 6, with the value 49.
  f.posiciones[0].numbers[1] = f.posiciones[5].numbers[49] = 1;
  f.HomologosAcertados.flags[1] = f.HomologosAcertados.flags[6] = 1;
  BetGroup& group = f.gruposDeApuestas[4];
  group.nombreFicheroGRUPOSdeAPUESTAS = "grupo 5 ñ.txt";
  // Written as numeroApuestasTotalesGRUPOSdeAPUESTAS valor 0 and read back as 0. Round-trip
  // comparisons therefore zero it in the saved copy first.
  group.betCount = 12;  // loaded bets are never stored
  group.aciertosMinimoGRUPOSdeAPUESTAS = 2;
  group.aciertosMaximoGRUPOSdeAPUESTAS = 100000;

  ReductionOptions& o = s.options;
  o.Tipo = 1;
  o.Porcentaje = 85;
  o.ActivarNumeroApuestas = 1;
  // Lies inside the 0 to 99999999 range that the parameterised reduction test accepts.
  o.NuApuestas = 1234567;
  o.ApuestasExactas = 1;
  o.ActivarCiclos = 0;
  o.Aleatorio = 1;
  o.GuardarAuto = 1;
  o.Optimizar = 1;
  // Written together with Optimizar valor 1 as segundos 45.
  o.SegundosOptimizar = 45;
  return s;
}

// Renders a whole set-up. Tests compare these bytes instead of each field, so equal documents mean
// equal stored state.
QByteArray Document(const BaseSetup& s) {
  return BuildBaseDocument(s, kTexts);
}

// The document begins directly with the <XML> root and carries no XML declaration.
TEST(BaseFile, DocumentStartsWithItsRootElement) {
  const QByteArray bytes = Document(PopulatedSetup());
  EXPECT_TRUE(bytes.startsWith("<XML>")) << bytes.left(40).constData();
  EXPECT_FALSE(bytes.contains("<?xml"));
}

TEST(BaseFile, RoundTripRestoresEverythingStored) {
  QTemporaryDir dir;
  BaseSetup saved = PopulatedSetup();
  // Cleared first, so that the assertion after the save shows that saving sets it.
  saved.base.SavedFlag = false;
  const auto save = SaveBaseFile(saved, kTexts, dir.filePath(QStringLiteral("sistema")));
  ASSERT_TRUE(save.saved);
  // A chosen name without an extension gets ".xml" added. The set-up keeps only the file name, not
  // the folder.
  EXPECT_EQ(save.path, dir.filePath(QStringLiteral("sistema.xml")));
  EXPECT_EQ(saved.base.baseFileName, "sistema.xml");
  EXPECT_TRUE(saved.base.SavedFlag);

  BaseSetup opened;
  opened.base.SavedFlag = false;
  // Group 100 is not set in the saved set-up.
  opened.filters.grupos[100].members[1] = 1;  // stale settings are cleared by the reading
  const auto r = OpenBaseFile(save.path, opened, FullEdition());
  ASSERT_TRUE(r.opened);
  EXPECT_TRUE(r.errors.empty()) << r.errors.text();
  EXPECT_TRUE(opened.base.SavedFlag);
  EXPECT_EQ(opened.base.baseFileName, "sistema.xml");
  EXPECT_EQ(opened.base.marked, saved.base.marked);
  EXPECT_EQ(opened.base.markedExtras, saved.base.markedExtras);
  EXPECT_EQ(opened.base.extraMode, ExtraNumberMode::Sequential);
  EXPECT_TRUE(opened.base.attachExtras);
  EXPECT_EQ(opened.draw.numbers, saved.draw.numbers);
  EXPECT_EQ(opened.draw.complementary, 12);
  EXPECT_EQ(opened.options, saved.options);
  // Expected to match the stored reduction Tipo of 1.
  EXPECT_EQ(opened.base.guaranteeLevel, 1);
  EXPECT_EQ(opened.filters.enabled, saved.filters.enabled);
  EXPECT_EQ(opened.filters.gruposDeApuestas[4].nombreFicheroGRUPOSdeAPUESTAS, "grupo 5 ñ.txt");
  // The saved count of 12 is not restored.
  EXPECT_EQ(opened.filters.gruposDeApuestas[4].betCount, 0);
  // one imported-file warning, with the path read back unchanged despite & < > and quotes
  ASSERT_EQ(r.messages.size(), 1u);
  // Lines in the message are joined with \r\n. The path shows the original characters, not their
  // escaped forms.
  EXPECT_EQ(
      r.messages[0].defaultText(),
      "AVISO : La Base fue importada desde el fichero en ASCII: /datos/mis apuestas & \"otras\" "
      "<viejas>.txt\r\n"
      "Debe importarlo de nuevo con la opción 'Desde fichero' si quiere que su Combinación parta de dicho "
      "fichero.");
  // every other stored value: the document built from the reopened set-up is the same
  saved.filters.gruposDeApuestas[4].betCount = 0;
  saved.base.betFilePath.clear();  // only warned about, never taken back
  // Compared as std::string so a mismatch prints as readable text.
  EXPECT_EQ(QString::fromUtf8(Document(opened)).toStdString(),
            QString::fromUtf8(Document(saved)).toStdString());
}

TEST(BaseFile, DocumentLayout) {
  const QString xml = QString::fromUtf8(Document(PopulatedSetup()));
  for (const char* piece :
       {"<Base_Tipo descripcion=\"08: Primitiva con Reintegro\" tipoIndex=\"7\" V=\"49\" K=\"6\"/>",
        "<Base_Numeros numeros=\"1,7,13,22,34,41,49\"/>",
        "<Base_Estrellas estrellas=\"3,8\" tipo=\"1\" tipoDescripcion=\"Secuenciales\"/>",
        "<CombinacionGanadora valor=\"41,3,17,22,9,30\"/>",
        "<Programa nombre=\"BRONTEVASKIL\" version=\"7.0Z Mini\"/>",
        "<Filtro nombre=\"ALTOSBAJOS\" activado=\"1\">",
        "<Bajos valores=\"2,3\"/>",
        "<FigurasDecenas valores=\"0,0,1,0,0,0,0,0,0,1\"/>",
        "<Distancia16Maxima valor=\"25\"/>",
        "<grupo numero=\"210\">",
        "<subgrupo numero=\"356\" numeros=\"2,3\"/>",
        "<aciertos bloque=\"4\" valores=\"2\"/>",
        "<intervalo numero=\"6\" suma=\"105-205\"/>",
        "<SumaTerminaciones suma=\"5-40\"/>",
        "<Bola id=\"6\" valores=\"49\"/>",
        "<HomologosAcertados valores=\"1,6\"/>",
        "<numeroApuestasTotalesGRUPOSdeAPUESTAS valor=\"0\"/>",
        "<Tipo descripcion=\"5 (n-1)\" valor=\"1\"/>",
        "<GuardarAuto valor=\"1\"/>",
        "<Optimizar valor=\"1\" segundos=\"45\"/>"}) {
    // Each piece must appear verbatim, so attribute order, quoting and self-closing form are part
    // of what is checked.
    EXPECT_TRUE(xml.contains(QString::fromUtf8(piece))) << piece;
  }
  // a group with numbers but no accepted hits is not kept
  BaseSetup s;
  // Group 4 has a number but no hit flag, so no <grupo> element appears at all.
  s.filters.grupos[4].members[9] = 1;
  EXPECT_FALSE(QString::fromUtf8(Document(s)).contains(QStringLiteral("<grupo")));
}

// Only the last path component is changed. ".XML" is lowered and ".txt" is replaced, while
// "/d/base.backup" becomes "/d/base.backup.xml". Dots in folder names, including a
// backslash-separated path, are left alone, and "a.b.xml" is kept as is.
TEST(BaseFile, SavePathRuleTouchesOnlyTheFileName) {
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"/d/base.XML", "/d/base.xml"},
               {"/d/base.txt", "/d/base.xml"},
               {"/d/base", "/d/base.xml"},
               {"/d/v1.2/base", "/d/v1.2/base.xml"},
               {"/d/ab.c/de", "/d/ab.c/de.xml"},
               {"/d/base.backup", "/d/base.backup.xml"},
               {"C:\\d.x\\base", "C:\\d.x\\base.xml"},
               {"/d/a.b.xml", "/d/a.b.xml"}};
  for (const auto& c : cases)
    EXPECT_EQ(BaseFileSavePath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written));
}

// The folder does not exist, so the write fails. The result carries message FPRINCIPAL0012, and
// SavedFlag and baseFileName keep their earlier values.
TEST(BaseFile, SaveFailureChangesNothing) {
  BaseSetup s = PopulatedSetup();
  s.base.SavedFlag = false;
  s.base.baseFileName = "antes.xml";
  const auto r = SaveBaseFile(s, kTexts, QStringLiteral("/nonexistent/folder/base"));
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(r.message.defaultText(), "ERROR AL GUARDAR EL FICHERO");
  EXPECT_EQ(r.message.parts[0].id, "FPRINCIPAL0012");
  EXPECT_FALSE(s.base.SavedFlag);
  EXPECT_EQ(s.base.baseFileName, "antes.xml");
}

// A file that is not well-formed changes nothing at all; the message says where the parser
// stopped (a file that cannot be read has no such place).
TEST(BaseFile, MalformedFilesKeepTheSetUp) {
  // Two fixtures are parsed but rejected, and one does not exist. Only the parsed ones get a "
  // (línea " position in the message.
  for (const char* name : {"truncated.xml", "latin1_declared_utf8.xml", "missing.xml"}) {
    const bool parsed = std::string_view(name) != "missing.xml";
    BaseSetup s = PopulatedSetup();
    s.base.SavedFlag = false;
    s.base.baseFileName = "mio.xml";
    // A snapshot of the whole set-up, compared after the failed open to show that nothing changed.
    const QByteArray before = Document(s);
    const auto r = OpenBaseFile(Fixture(name), s, FullEdition());
    EXPECT_FALSE(r.opened) << name;
    ASSERT_EQ(r.messages.size(), 1u) << name;
    const std::string text = r.messages[0].defaultText();
    EXPECT_TRUE(text.starts_with("ERROR AL ABRIR EL FICHERO")) << text;
    EXPECT_EQ(text.find(" (línea ") != std::string::npos, parsed) << text;
    EXPECT_EQ(r.messages[0].parts[0].id, "FPRINCIPAL0011");
    EXPECT_FALSE(s.base.SavedFlag) << name;
    EXPECT_EQ(s.base.baseFileName, "mio.xml");
    EXPECT_EQ(Document(s), before) << name;
  }
}

TEST(BaseFile, DeclaredEncodingIsHonoured) {
  BaseSetup s;
  // The file declares Latin-1, so Ñ in the imported path must decode to the same character in
  // UTF-8.
  const auto r = OpenBaseFile(Fixture("latin1_declared.xml"), s, FullEdition());
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.importedFrom, "C:\\apuestas\\SEÑAL.txt");
}

TEST(BaseFile, HostileValuesAreSkippedAndReportedPerSection) {
  BaseSetup s;
  // Set before reading. The expected list {1, 2} shows that the file's numbers replace what was
  // marked.
  s.base.marked[30] = true;
  const auto r = OpenBaseFile(Fixture("hostile_values.xml"), s, FullEdition());
  ASSERT_TRUE(r.opened);
  const std::string& list = r.errors.text();
  for (const char* label : {"NUMEROS : ", "COMBINACION GANADORA : ", "COMPLEMENTARIO : ",
                            "GRUPOS DE NUMEROS : ", "GRUPOSRELACIONADOS : ", "TERMINACIONES : ",
                            "POSICIONES : ", "GRUPOSDEAPUESTAS : ", "DISTANCIAS : ", "REDUCCION : "}) {
    EXPECT_NE(list.find(label), std::string::npos) << label << "\n" << list;
  }
  EXPECT_EQ(r.messages.at(0).parts[0].id, "FPRINCIPAL0016");
  // The single message is a fixed header, a blank line, and then the same error list.
  EXPECT_EQ(r.messages[0].defaultText(), "ERRORES detectados al abrir la BASE:\r\n\r\n" + list);
  // game type, V and K out of range: kept as they were
  EXPECT_EQ(s.base.gameType, 7);
  EXPECT_EQ(s.base.highestNumber, 49);
  EXPECT_EQ(s.base.k, 6);
  // 60 is above V 49 and is dropped.
  EXPECT_EQ(s.base.numberList(), (std::vector<uint8_t>{1, 2}));  // 60 > 49 dropped, the rest faulty
  EXPECT_EQ(s.base.extraList(), (std::vector<uint8_t>{1}));
  EXPECT_EQ(s.base.extraMode, ExtraNumberMode::Direct);
  EXPECT_FALSE(s.base.attachExtras);
  // Index 5 is the sixth, and last, of K 6 numbers. Index 6 stays 0 because winning numbers beyond
  // K are not taken.
  EXPECT_EQ(s.draw.numbers[5], 6);  // the first K winning numbers only
  EXPECT_EQ(s.draw.numbers[6], 0);
  EXPECT_EQ(s.draw.complementary, 0);
  const FilterSettings& f = s.filters;
  EXPECT_EQ(f.grupos[2].members[1], 1);
  EXPECT_EQ(f.grupos[2].members[2], 1);
  EXPECT_EQ(f.grupos[2].aciertos.flags[1], 1);
  for (int g : {0, 1, 209}) EXPECT_FALSE(f.grupos[g].hasNumbers()) << g;
  const RelatedBlock& block = f.gruposRelacionados[1];
  EXPECT_EQ(block.rows[5].members[6], 1);
  EXPECT_EQ(block.rows[5].members[7], 0);
  EXPECT_EQ(block.rows[1].condition.flags[1], 1);
  EXPECT_FALSE(f.gruposRelacionados[59].rows[0].hasNumbers());
  EXPECT_FALSE(IsEnabled(f, FilterId::TERMINACIONES));
  EXPECT_EQ(f.terminaciones.TerminadosEn[3].flags[2], 1);
  // Minimum 2 and maximum 53 are the values left when the file's values are refused.
  EXPECT_EQ(f.terminaciones.SumaTerminacionesMinima, 2);  // 300 does not fit: default kept
  EXPECT_EQ(f.terminaciones.SumaTerminacionesMaxima, 53);
  EXPECT_TRUE(f.terminaciones.FigurasTerminaciones.has(1));
  EXPECT_FALSE(f.terminaciones.FigurasTerminaciones.has(10));  // the values beyond ten are skipped
  EXPECT_EQ(f.posiciones[0].numbers[1], 1);
  EXPECT_EQ(f.gruposDeApuestas[0].nombreFicheroGRUPOSdeAPUESTAS, "g1.txt");
  EXPECT_EQ(f.gruposDeApuestas[0].betCount, 0);  // the stored count is not trusted
  EXPECT_EQ(f.gruposDeApuestas[0].aciertosMinimoGRUPOSdeAPUESTAS, 0);
  EXPECT_EQ(f.gruposDeApuestas[0].aciertosMaximoGRUPOSdeAPUESTAS, 4);
  EXPECT_EQ(f.distancias.intervals[0].minimum, 0);
  EXPECT_EQ(f.distancias.intervals[0].maximum, 9);
  // Tipo falls back to 0. Porcentaje 999 and Aleatorio 1 show that the other reduction values are
  // still read.
  EXPECT_EQ(s.options.Tipo, 0);  // level 5 is not offered for K = 6
  EXPECT_EQ(s.options.Porcentaje, 999);
  EXPECT_EQ(s.options.NuApuestas, 1);
  EXPECT_EQ(s.options.Aleatorio, 1);
  EXPECT_TRUE(s.base.SavedFlag);
}

// The optimising pass's option is the newest child of Reduccion: files without it read as
// before, with the pass off and the default budget; a bad budget is reported and skipped.
TEST(BaseFile, OptimiseOptionIsOptionalAndChecked) {
  const QString full = QString::fromUtf8(Document(PopulatedSetup()));
  const QString element = QStringLiteral("<Optimizar valor=\"1\" segundos=\"45\"/>");
  ASSERT_TRUE(full.contains(element));
  const struct {
    const char* replacement;
    int16_t optimise;
    int32_t seconds;
    bool fault;
  } cases[] = {{"", 0, 30, false},
               {"<Optimizar valor=\"1\" segundos=\"600\"/>", 1, 600, false},
               {"<OPTIMIZAR valor=\"0\" segundos=\"5\"/>", 0, 5, false},
               {"<Optimizar valor=\"1\" segundos=\"0\"/>", 1, 30, true},
               {"<Optimizar valor=\"1\" segundos=\"dos\"/>", 1, 30, true},
               {"<Optimizar valor=\"7\" segundos=\"90000\"/>", 0, 30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replacement);
    // Each case swaps the Optimizar element in a full document for another element, or removes it
    // when the replacement is empty.
    QString xml = full;
    xml.replace(element, QString::fromUtf8(c.replacement));
    BaseSetup s;
    // Non-default values set beforehand. Cases that expect 0 and 30 show that reading resets them.
    s.options.Optimizar = 1;  // stale options are reset by the reading
    s.options.SegundosOptimizar = 99;
    // Reads bytes directly. The path is given only for naming.
    const auto r = ReadBaseDocument(xml.toUtf8(), QStringLiteral("/b/base.xml"), s, FullEdition());
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(s.options.Optimizar, c.optimise);
    EXPECT_EQ(s.options.SegundosOptimizar, c.seconds);
    EXPECT_EQ(s.options.Porcentaje, 85);  // the rest of the section is read as usual
    EXPECT_EQ(r.errors.text().find("REDUCCION : ") != std::string::npos, c.fault) << r.errors.text();
  }
}

TEST(BaseFile, ElementNamesInAnyCaseAttributeNamesExact) {
  BaseSetup s;
  // The fixture mixes element case and uses an upper-case "ID" attribute on one Bola. That Bola is
  // the only error reported.
  const auto r = OpenBaseFile(Fixture("related_rows.xml"), s, FullEdition());
  ASSERT_TRUE(r.opened);
  const RelatedBlock& block = s.filters.gruposRelacionados[1];
  // subgroups numbered 7 and 9 come back in rows 1 and 2
  EXPECT_EQ(block.rows[0].members[1], 1);
  // Rows are filled in file order, skipping the numbered gaps, so subgroup 9 lands in row 1 and
  // row 2 stays empty.
  EXPECT_EQ(block.rows[1].members[10], 1);
  EXPECT_FALSE(block.rows[2].hasNumbers());
  EXPECT_EQ(block.rows[1].condition.flags[0], 1);
  EXPECT_TRUE(IsEnabled(s.filters, FilterId::GRUPOSRELACIONADOS));
  EXPECT_EQ(s.filters.posiciones[1].numbers[5], 1);
  EXPECT_FALSE(s.filters.posiciones[2].inUse());  // "ID" is not "id"
  EXPECT_EQ(r.errors.text(), "POSICIONES : Falta el atributo 'id' en Bola\r\n");
}

TEST(BaseFile, FromFileBaseKeepsItsCombination) {
  BaseSetup saved = PopulatedSetup();
  QTemporaryDir dir;
  const auto save = SaveBaseFile(saved, kTexts, dir.filePath(QStringLiteral("b.xml")));
  ASSERT_TRUE(save.saved);
  BaseSetup s;
  // With a base that comes from a file, reading leaves the marked numbers alone but still takes
  // the options and filters.
  s.base.origin = BaseOrigin::FromFile;
  s.base.marked[20] = true;
  const auto r = OpenBaseFile(save.path, s, FullEdition());
  ASSERT_TRUE(r.opened);
  // The reduced count is cleared even though the combination itself is not read.
  EXPECT_TRUE(r.reducedCountCleared);
  EXPECT_FALSE(r.combinationRead);
  EXPECT_EQ(s.base.numberList(), (std::vector<uint8_t>{20}));
  EXPECT_TRUE(r.messages.empty());  // no imported-file warning
  EXPECT_EQ(s.options, saved.options);
  EXPECT_EQ(s.filters.enabled, saved.filters.enabled);
}

TEST(BaseFile, FixedEditionKeepsGameTypeAndDropsHigherNumbers) {
  BaseSetup saved;
  // Saved as type 0 with V 90. A fixed edition keeps its own type, 7 with V 49, so 70 and 90 are
  // warned about and dropped.
  saved.base.gameType = 0;
  saved.base.highestNumber = 90;
  saved.base.k = 6;
  for (int n : {2, 45, 70, 90}) saved.base.marked[n] = true;
  QTemporaryDir dir;
  const auto save = SaveBaseFile(saved, kTexts, dir.filePath(QStringLiteral("libre")));
  ASSERT_TRUE(save.saved);
  BaseSetup s;
  BaseFileOpenOptions fixed = FullEdition();
  fixed.fixedEdition = true;
  const auto r = OpenBaseFile(save.path, s, fixed);
  ASSERT_TRUE(r.opened);
  EXPECT_TRUE(r.errors.empty()) << r.errors.text();
  // Two dropped values are listed together with the game's range, as a warning, not an error.
  EXPECT_EQ(r.warnings.text(), "NUMEROS : 70, 90 no entran en el juego (1-49) en Base_Numeros\r\n");
  EXPECT_EQ(s.base.gameType, 7);
  EXPECT_EQ(s.base.highestNumber, 49);
  EXPECT_EQ(s.base.numberList(), (std::vector<uint8_t>{2, 45}));
}

// A second open of the same file over the already-read set-up must give an identical document.
TEST(BaseFile, OpeningTwiceGivesTheSameSetUp) {
  BaseSetup saved = PopulatedSetup();
  QTemporaryDir dir;
  const auto save = SaveBaseFile(saved, kTexts, dir.filePath(QStringLiteral("dos")));
  BaseSetup s;
  OpenBaseFile(save.path, s, FullEdition());
  const QByteArray first = Document(s);
  OpenBaseFile(save.path, s, FullEdition());
  EXPECT_EQ(Document(s), first);
}

// The smallest document the reader accepts: the XML root holding a BASE element around the given
// sections.
QByteArray Wrapped(const QByteArray& sections) {
  return "<XML><BASE>" + sections + "</BASE></XML>";
}

// Values the game does not have are dropped, as the grid drops them, and one warning names
// each of them with the game's range; so does a filter whose name the program does not know.
// A value that is no number stays an error.
TEST(BaseFile, ValuesOutsideTheGameAreWarnedOneByOne) {
  const struct {
    const char* name;
    QByteArray sections;
    std::vector<uint8_t> kept;
    std::string warnings;
    bool error;
  } cases[] = {
      {"AboveAndZero",
       "<Combinacion><Base_Numeros numeros=\"1,50,0,7,-3\"/></Combinacion>",
       {1, 7},
       "NUMEROS : 50, 0, -3 no entran en el juego (1-49) en Base_Numeros\r\n",
       false},
      {"AgainstTheFilesGame",
       "<Combinacion><Base_Tipo tipoIndex=\"4\" V=\"39\" K=\"7\"/><Base_Numeros "
       "numeros=\"39,40\"/></Combinacion>",
       {39},
       "NUMEROS : 40 no entra en el juego (1-39) en Base_Numeros\r\n",
       false},
      {"ManyAreCounted",
       "<Combinacion><Base_Numeros numeros=\"51,52,53,54,55,56,57,58,59,60,2\"/></Combinacion>",
       {2},
       "NUMEROS : 51, 52, 53, 54, 55, 56, 57, 58 y 2 más no entran en el juego (1-49) en Base_Numeros\r\n",
       false},
      {"ExtrasOfAGameWithout",
       "<Combinacion><Base_Tipo tipoIndex=\"3\" V=\"49\" K=\"6\"/><Base_Numeros numeros=\"5\"/>"
       "<Base_Estrellas estrellas=\"2\" tipo=\"0\"/></Combinacion>",
       {5},
       "NUMEROS : El tipo de juego no tiene número extra; no se tiene en cuenta Base_Estrellas\r\n",
       false},
      {"UnknownFilters",
       "<Combinacion><Base_Numeros numeros=\"3\"/></Combinacion><Filtros>"
       "<Filtro nombre=\"SUMAS\" activado=\"1\"/><Filtro nombre=\"CUADRADOS\" activado=\"1\"/>"
       "<Filtro nombre=\"Primos\" activado=\"0\"/></Filtros>",
       {3},
       "FILTROS : Filtro desconocido 'CUADRADOS'; Filtro desconocido 'Primos'\r\n",
       false},
      {"NotANumberIsAnError", "<Combinacion><Base_Numeros numeros=\"4,x\"/></Combinacion>", {4}, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseSetup s;  // Primitiva: V 49, K 6
    const auto r = ReadBaseDocument(Wrapped(c.sections), QStringLiteral("/b/base.xml"), s, FullEdition());
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(s.base.numberList(), c.kept);
    EXPECT_EQ(r.warnings.text(), c.warnings);
    EXPECT_EQ(!r.errors.empty(), c.error) << r.errors.text();
    // The warnings text must also reach the user through a message with the Warning icon.
    const bool warned = std::any_of(r.messages.begin(), r.messages.end(), [&](const Message& m) {
      return m.icon == MessageIcon::Warning && m.defaultText().find(c.warnings) != std::string::npos;
    });
    EXPECT_EQ(warned, !c.warnings.empty());
  }
}

// Hand-edited files may put the combination after the sections judged against it, or the
// numbers before the game type: they read as if written in the program's order.
TEST(BaseFile, CombinationIsReadFirstWhereverItStands) {
  BaseSetup s;  // Primitiva: V 49, K 6
  // The winning draw and Reduccion come before Combinacion, and Base_Numeros comes before
  // Base_Tipo. All are judged after the file's game type sets K 7, so the seven winning numbers
  // and the 39 are all accepted without errors.
  const auto r = ReadBaseDocument(Wrapped("<CombinacionGanadora valor=\"1,2,3,4,5,6,39\"/>"
                                          "<Reduccion><Tipo valor=\"4\"/></Reduccion>"
                                          "<Combinacion><Base_Numeros numeros=\"3,39\"/>"
                                          "<Base_Tipo tipoIndex=\"4\" V=\"39\" K=\"7\"/></Combinacion>"),
                                  QStringLiteral("orden.xml"), s, FullEdition());
  ASSERT_TRUE(r.opened);
  EXPECT_TRUE(r.errors.empty()) << r.errors.text();
  EXPECT_EQ(s.base.k, 7);
  EXPECT_EQ(s.draw.numbers, (std::array<uint8_t, kMaxK>{1, 2, 3, 4, 5, 6, 39}));
  EXPECT_EQ(s.base.numberList(), (std::vector<uint8_t>{3, 39}));

  // numbers above the old V count when the file's game type allows them
  BaseSetup small;
  // Starts the set-up on type 4 (V 39). The file's type 7 raises V to 49 before the numbers are
  // checked, so 45 is kept.
  FullEdition().gameTypes.apply(4, small.base, small.draw);  // 7/39
  ReadBaseDocument(Wrapped("<Combinacion><Base_Numeros numeros=\"2,45\"/>"
                           "<Base_Tipo tipoIndex=\"7\" V=\"49\" K=\"6\"/></Combinacion>"),
                   QStringLiteral("orden.xml"), small, FullEdition());
  EXPECT_EQ(small.base.numberList(), (std::vector<uint8_t>{2, 45}));
}

// A subgroup that gives no number takes no row: the filled rows stay 1..n, as the window
// keeps them and the file is written, so the set-up reads back the same after a save.
TEST(BaseFile, RelatedSubgroupsWithoutNumbersTakeNoRow) {
  BaseSetup s;
  // Subgroup 7 misspells its attribute as "numerOs", which is reported because attribute names
  // must match exactly. Subgroup 8 is empty. Only subgroup 9 gives numbers, so 10 and 11 fill row
  // 0.
  const auto r = ReadBaseDocument(
      Wrapped("<Filtros><Filtro nombre=\"GRUPOSRELACIONADOS\" activado=\"1\"><grupo numero=\"2\"><subgrupos>"
              "<subgrupo numero=\"7\" numerOs=\"1,2\"/><subgrupo numero=\"8\" numeros=\"\"/>"
              "<subgrupo numero=\"9\" numeros=\"10,11\"/></subgrupos></grupo></Filtro></Filtros>"),
      QStringLiteral("r.xml"), s, FullEdition());
  ASSERT_TRUE(r.opened);
  EXPECT_NE(r.errors.text().find("GRUPOSRELACIONADOS : "), std::string::npos) << r.errors.text();
  const RelatedBlock& block = s.filters.gruposRelacionados[1];
  EXPECT_TRUE(block.rows[0].members[10] && block.rows[0].members[11]);
  for (int row = 1; row < kRowsPerBlock; ++row) EXPECT_FALSE(block.rows[row].hasNumbers()) << row;
}

// Values the reduction window can never store are refused, not taken and normalised later.
struct ReductionValueCase {
  const char* element;
  const char* value;
  bool taken;
};

class ReductionValues : public ::testing::TestWithParam<ReductionValueCase> {};

TEST_P(ReductionValues, OnlyWhatTheWindowCanStore) {
  const ReductionValueCase& c = GetParam();
  BaseSetup s;
  const QByteArray xml = "<Reduccion><" + QByteArray(c.element) + " valor=\"" + c.value + "\"/></Reduccion>";
  const auto r = ReadBaseDocument(Wrapped(xml), QStringLiteral("r.xml"), s, FullEdition());
  ASSERT_TRUE(r.opened);
  // Picks the field that the element names. A refused value leaves its default: 1 for NuApuestas
  // and 100 for Porcentaje.
  const int64_t read = std::string(c.element) == "NuApuestas" ? s.options.NuApuestas : s.options.Porcentaje;
  const int64_t fallback = std::string(c.element) == "NuApuestas" ? 1 : 100;
  EXPECT_EQ(read, c.taken ? std::stoll(c.value) : fallback);
  EXPECT_EQ(r.errors.empty(), c.taken) << r.errors.text();
  if (!c.taken) {
    // A refused value gives an error line that starts with the REDUCCION label.
    EXPECT_EQ(r.errors.text().rfind("REDUCCION : ", 0), 0u) << r.errors.text();
  }
}

// The boundary cases accept NuApuestas from 0 to 99999999 and Porcentaje from 0 to 999, and refuse
// the values just outside.
INSTANTIATE_TEST_SUITE_P(Hostile, ReductionValues,
                         ::testing::Values(ReductionValueCase{"NuApuestas", "-2147483648", false},
                                           ReductionValueCase{"NuApuestas", "-1", false},
                                           ReductionValueCase{"NuApuestas", "0", true},
                                           ReductionValueCase{"NuApuestas", "99999999", true},
                                           ReductionValueCase{"NuApuestas", "100000000", false},
                                           ReductionValueCase{"Porcentaje", "-5", false},
                                           ReductionValueCase{"Porcentaje", "0", true},
                                           ReductionValueCase{"Porcentaje", "999", true},
                                           ReductionValueCase{"Porcentaje", "1000", false}));

// A text attribute longer than any path is reported in a short line and never echoed.
TEST(BaseFile, OverlongPathsAreReportedNotEchoed) {
  // A value exactly kBaseFileLimits.valueLength bytes long, used both for BaseASCII and for a bet
  // group's file name.
  const QByteArray huge(kBaseFileLimits.valueLength, 'a');
  BaseSetup s;
  const auto r = ReadBaseDocument(Wrapped("<BaseASCII valor=\"" + huge +
                                          "\"/><Filtros><Filtro nombre=\"GRUPOSDEAPUESTAS\" activado=\"1\">"
                                          "<grupo numero=\"1\"><nombreFicheroGRUPOSdeAPUESTAS valor=\"" +
                                          huge + "\"/></grupo></Filtro></Filtros>"),
                                  QStringLiteral("largo.xml"), s, FullEdition());
  ASSERT_TRUE(r.opened);
  EXPECT_TRUE(r.importedFrom.empty());
  EXPECT_TRUE(s.filters.gruposDeApuestas[0].nombreFicheroGRUPOSdeAPUESTAS.empty());
  EXPECT_NE(r.errors.text().find("BASE ASCII : "), std::string::npos) << r.errors.text();
  EXPECT_NE(r.errors.text().find("GRUPOSDEAPUESTAS : "), std::string::npos) << r.errors.text();
  // Each message stays short, so neither long value is repeated back in it.
  for (const Message& m : r.messages) EXPECT_LT(m.defaultText().size(), 1000u);
}

// Files that cannot be taken say why; a document nested deeper than any base file is refused
// before it is built (it used to take minutes and then overflow the stack).
TEST(BaseFile, UnopenableFilesSayWhy) {
  QTemporaryDir dir;
  const QString deep = dir.filePath(QStringLiteral("hondo.xml"));
  {
    QFile f(deep);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three plus four bytes per level gives 700000 bytes. This is under the 1 MB cap, so only the
    // depth check can refuse it.
    constexpr int kDepth = 100000;  // under the size cap: refused for its depth
    f.write(QByteArray("<a>").repeated(kDepth) + QByteArray("</a>").repeated(kDepth));
  }
  const QString big = dir.filePath(QStringLiteral("grande.xml"));
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte past kLargestBaseFile, so the size check refuses the file before it is parsed.
    ASSERT_TRUE(f.resize(kLargestBaseFile + 1));  // sparse: costs no disk
  }
  const struct {
    QString path;
    const char* reason;
  } cases[] = {{deep, "anida más de 64 niveles"},
               {big, "ocupa más de 1 MB"},
               {dir.path(), "es una carpeta"},  // the system's reasons, in Spanish
               {dir.filePath(QStringLiteral("no existe.xml")), "no existe el fichero"}};
  for (const auto& c : cases) {
    BaseSetup s = PopulatedSetup();
    const QByteArray before = Document(s);
    const auto r = OpenBaseFile(c.path, s, FullEdition());
    EXPECT_FALSE(r.opened) << c.path.toStdString();
    ASSERT_EQ(r.messages.size(), 1u);
    const std::string text = r.messages[0].defaultText();
    EXPECT_EQ(r.messages[0].parts[0].id, "FPRINCIPAL0011");
    // the file's path as given, then why
    const std::string named = "ERROR AL ABRIR EL FICHERO " + c.path.toStdString() + " (";
    EXPECT_EQ(text.rfind(named, 0), 0u) << text;
    // Something must follow the opening parenthesis.
    EXPECT_GT(text.size(), named.size() + 1) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_EQ(Document(s), before);
  }
}

// Every field the program stores at its fullest: every number group and related row holding
// all 90 numbers and every count, every path as long as a path may be. It must fit the size
// and shape caps with a wide margin and read back as written.
TEST(BaseFile, TheFullestBaseFitsTheCapsAndReadsBack) {
  BaseSetup s = PopulatedSetup();
  FilterSettings& f = s.filters;
  // Uses the longest path the writer allows, for the imported file and for every bet group's file
  // name.
  const std::string longest(base_file_detail::kLongestPath, 'r');
  s.base.betFilePath = longest;
  for (NumberGroup& g : f.grupos) {
    g.members.fill(1);
    g.aciertos.flags.fill(1);
  }
  for (RelatedBlock& block : f.gruposRelacionados)
    for (Subgroup& row : block.rows) {
      row.members.fill(1);
      row.condition.flags.fill(1);
    }
  for (BetGroup& g : f.gruposDeApuestas) {
    g.nombreFicheroGRUPOSdeAPUESTAS = longest;
    g.betCount = 1;
  }
  const QByteArray bytes = Document(s);
  // The fullest document must stay under a third of the size cap.
  EXPECT_LT(bytes.size() * 3, kLargestBaseFile) << bytes.size();
  // An empty result means the depth and value-length limits all hold.
  EXPECT_EQ(XmlShapeFault(bytes, kBaseFileLimits), QString());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lleno.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  BaseSetup read;
  const auto r = OpenBaseFile(path, read, FullEdition());
  // On failure, shows the first message so the cause is visible.
  ASSERT_TRUE(r.opened) << (r.messages.empty() ? "" : r.messages[0].defaultText());
  EXPECT_TRUE(r.errors.empty()) << r.errors.text();
  // as written, less what is only warned about (the bet file) or never stored (the bets)
  s.base.betFilePath.clear();
  for (BetGroup& g : f.gruposDeApuestas) g.betCount = 0;
  EXPECT_EQ(QString::fromUtf8(Document(read)).toStdString(), QString::fromUtf8(Document(s)).toStdString());
}

}  // namespace
}  // namespace brontevaskil
