// End-to-end runs of the built brontevaskil-cli on small bases.
#include <gtest/gtest.h>

#include "support/cli_run.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

namespace {

// Builds the path of a test file under the cli folder of TEST_DATA_DIR; the macro is pasted next
// to the literal at compile time, and the name is read as Latin-1.
QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/cli/") + QString::fromLatin1(name);
}

using brontevaskil::testing::Cli;
using brontevaskil::testing::CliRun;

// Reads a file the tool wrote with --out into one vector of numbers per line, skipping blank
// lines; if the file cannot be opened the failure is recorded and an empty list comes back, so
// later size checks fail too.
std::vector<std::vector<int>> ReadBets(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  std::vector<std::vector<int>> bets;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty()) continue;
    std::vector<int> bet;
    for (const QByteArray& field : trimmed.split(' ')) {
      // Every number must be written as exactly two characters, so 1 appears as "01"; the
      // offending line is printed with the failure.
      EXPECT_EQ(field.size(), 2) << trimmed.toStdString();
      bet.push_back(field.toInt());
    }
    bets.push_back(bet);
  }
  return bets;
}

// Writes `xml` as a base file in `dir`.
QString WriteBase(const QTemporaryDir& dir, const char* name, const QByteArray& xml) {
  // The QFile closes when it goes out of scope at the return, so the bytes are on disk before the
  // caller hands the path to the tool.
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(xml);
  return path;
}

// On a failed open the path is printed and an empty array comes back, which makes any later
// comparison fail instead of crashing.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

// Every 6-number bet of 1..10 with two to four even numbers shares five numbers with a bet.
void ExpectTenNumbersCovered(const std::vector<std::vector<int>>& bets) {
  // Bit n-1 of the mask stands for number n, so the 1024 masks are all subsets of 1..10 and the
  // popcount test keeps the C(10,6) = 210 six-number bets; for example 0b0000111111 is the bet
  // 1..6.
  for (int mask = 0; mask < 1024; ++mask) {
    if (__builtin_popcount(mask) != 6) continue;
    int even = 0;
    // Shift binds tighter than &, so this reads bit n-1; the bet 1..6 gets 2, 4 and 6, three
    // evens, and is checked.
    for (int n = 1; n <= 10; ++n) even += (mask >> (n - 1) & 1) && n % 2 == 0;
    // Bets outside two to four evens are the ones the PARESIMPARES filter drops, so they need no
    // cover.
    if (even < 2 || even > 4) continue;
    bool covered = false;
    for (const auto& bet : bets) {
      int shared = 0;
      // Counts the numbers of the reduced bet that are also in the masked bet; five shared numbers
      // is level n-1 cover.
      for (int n : bet) shared += mask >> (n - 1) & 1;
      covered = covered || shared >= 5;
    }
    // The failing mask is printed so the uncovered bet can be read back from its bits.
    EXPECT_TRUE(covered) << mask;
  }
}

TEST(CliCompute, JsonCountsEliminationsAndNotation) {
  const CliRun run = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject o = run.json();
  // C(10,6) = 210 six-number bets over ten numbers.
  EXPECT_EQ(o.value(QStringLiteral("initial")).toInt(), 210);
  // two to four even numbers out of 1..10: every bet except the 5 + 5 with one or five evens
  EXPECT_EQ(o.value(QStringLiteral("conditioned")).toInt(), 200);
  // The reduction must remove some conditioned bets but not all of them, so only a range is
  // checked.
  const int reduced = o.value(QStringLiteral("reduced")).toInt();
  EXPECT_GT(reduced, 0);
  EXPECT_LT(reduced, 200);
  // 200 bets to cover at n-1, 1 + 6·4 of them around each bet
  EXPECT_EQ(o.value(QStringLiteral("lowerBound")).toInt(), 8);
  const QJsonObject eliminated = o.value(QStringLiteral("eliminated")).toObject();
  // Exactly one key: only the filter that the base turns on is reported.
  EXPECT_EQ(eliminated.keys(), QStringList{QStringLiteral("PARESIMPARES")});
  // 210 - 200 = 10 bets removed by that filter.
  EXPECT_EQ(eliminated.value(QStringLiteral("PARESIMPARES")).toInt(), 10);
  const QJsonArray notation = o.value(QStringLiteral("notation")).toArray();
  ASSERT_EQ(notation.size(), 2);
  // The right side fills in V = 10, K = 6, T = 5 and M = 6 from the base.
  EXPECT_EQ(notation[0].toString(), QStringLiteral("C(V,K,T,M L=1)=>C(10,6,5,6 L=1)"));
  // The inverse form substitutes V-K = 4, (V-M)-(K-T) = 4 - 1 = 3 and V-M = 4.
  EXPECT_EQ(notation[1].toString(), QStringLiteral("IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(10,4,3,4 L=1)"));
  // A successful run carries no messages at all.
  EXPECT_TRUE(o.value(QStringLiteral("messages")).toArray().isEmpty());
}

TEST(CliCompute, OutFileCoversTheConditionedSystemAndImportsBack) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("reducidas.txt"));
  const CliRun run = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--json"),
                          QStringLiteral("--out"), out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const auto bets = ReadBets(out);
  // One line per reduced bet, so the file length must match the reported count.
  ASSERT_EQ(static_cast<int>(bets.size()), run.json().value(QStringLiteral("reduced")).toInt());
  for (const auto& bet : bets) {
    ASSERT_EQ(bet.size(), 6u);
    // Numbers rise strictly within each bet, which also rules out a repeated number.
    for (size_t i = 1; i < bet.size(); ++i) EXPECT_LT(bet[i - 1], bet[i]);
  }
  // level n-1: every conditioned bet shares five numbers with a reduced one
  ExpectTenNumbersCovered(bets);

  // Feeding the written bets back through --import replaces the initial system, so initial becomes
  // the number of imported bets rather than 210.
  const CliRun again = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--import"),
                            out, QStringLiteral("--json")});
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_EQ(again.json().value(QStringLiteral("initial")).toInt(), static_cast<int>(bets.size()));
  EXPECT_EQ(again.json().value(QStringLiteral("notation")).toArray()[0].toString(),
            QStringLiteral("C(V,K,T,M L=1)=>Combinación Importada"));
}

// Two runs with the same seed and move count must write identical covers, and every cover must
// still be complete.
TEST(CliCompute, OptimiseWritesASmallerCoverTheSameForTheSameSeedAndMoves) {
  QTemporaryDir dir;
  std::vector<std::vector<int>> first;
  for (const char* name : {"a.txt", "b.txt"}) {
    const QString out = dir.filePath(QString::fromLatin1(name));
    const CliRun run = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--json"),
                            QStringLiteral("--optimise"), QStringLiteral("60"), QStringLiteral("--moves"),
                            QStringLiteral("3000"), QStringLiteral("--seed"), QStringLiteral("5"),
                            QStringLiteral("--out"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject o = run.json();
    // The default of -1 makes a missing "optimised" key fail the check below instead of reading as
    // 0.
    const int optimised = o.value(QStringLiteral("optimised")).toInt(-1);
    EXPECT_GT(optimised, 0);
    // Optimising never starts from more than the plain reduction, so it cannot end above it.
    EXPECT_LE(optimised, o.value(QStringLiteral("reduced")).toInt());
    const auto bets = ReadBets(out);
    ASSERT_EQ(static_cast<int>(bets.size()), optimised);
    ExpectTenNumbersCovered(bets);
    // The first run's bets are kept, and the second run must match them exactly, order included.
    if (first.empty())
      first = bets;
    else
      EXPECT_EQ(bets, first);
  }
  // Without --json the optimised count appears as a line of the text summary.
  const CliRun text = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--optimise"),
                           QStringLiteral("1")});
  ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
  EXPECT_TRUE(text.out.contains(QStringLiteral("Apuestas Optimizadas: "))) << text.out.toStdString();
}

TEST(CliCompute, PlainTextCounts) {
  const CliRun run = Cli({QStringLiteral("compute"), Data("five_per_bet.xml")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The whole stdout is compared: three lines ending in \n, with all three counts equal, so
  // nothing was conditioned or reduced away for this base.
  EXPECT_EQ(run.out,
            QStringLiteral("Apuestas Iniciales: 56\nApuestas Condicionadas: 56\nApuestas Reducidas: 56\n"));
}

TEST(CliCompute, OnlyFiltersThatRanAreListed) {
  const CliRun run = Cli({QStringLiteral("compute"), Data("five_per_bet.xml"), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0);
  // This base runs only the ALTOSBAJOS filter, so that is the only key.
  EXPECT_EQ(run.json().value(QStringLiteral("eliminated")).toObject().keys(),
            QStringList{QStringLiteral("ALTOSBAJOS")});
}

// One bad run: a label printed on failure, the arguments, the expected exit code, and text that
// stderr must contain.
struct FailingCase {
  const char* name;
  QStringList args;
  int exitCode;
  const char* stderrHas;
};

TEST(CliCompute, ErrorsAndUsage) {
  // In this table exit code 2 marks command-line misuse and 1 marks a base, file or computation
  // that fails.
  const FailingCase cases[] = {
      {"NoBetLeft",
       {QStringLiteral("compute"), Data("every_bet_removed.xml")},
       1,
       "ERROR: Se han generado 0 apuestas después de condicionar, cambie las condiciones"},
      {"NotWellFormed", {QStringLiteral("compute"), Data("truncated.xml")}, 1, "ERROR AL ABRIR EL FICHERO"},
      {"MissingBase", {QStringLiteral("compute"), Data("none.xml")}, 1, "ERROR AL ABRIR EL FICHERO"},
      {"TooFewNumbers",
       {QStringLiteral("compute"), Data("too_few_numbers.xml")},
       1,
       "AVISO : DEBE SELECCIONAR MINIMO 6 NUMEROS"},
      {"ImportRefused",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--import"),
        Data("bets_out_of_range.txt")},
       1,
       "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( Apuestas con números fuera del intervalo 1-49 "
       "(Apuesta "
       "2))"},
      {"NoArguments", {}, 2, "Uso:"},
      {"NoBase", {QStringLiteral("compute")}, 2, "Uso: brontevaskil-cli compute"},
      {"UnknownOption",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--rapido")},
       2,
       "Opción desconocida: --rapido"},
      {"ZeroCycles",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--cycles"), QStringLiteral("0")},
       2,
       "--cycles"},
      {"ExtrasWithoutImport",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--with-extras")},
       2,
       "--with-extras"},
      {"SeedWithoutOptimise",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--seed"), QStringLiteral("3")},
       2,
       "--seed y --moves sólo valen con --optimise"},
      {"MissingBaseNamed", {QStringLiteral("compute"), Data("none.xml")}, 1, "none.xml"},
      {"UnknownCommand", {QStringLiteral("calcular")}, 2, "Orden desconocida: calcular"},
      {"ToDiskWithOut",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--to-disk"),
        QStringLiteral("a.txt"), QStringLiteral("--out"), QStringLiteral("b.txt")},
       2,
       "--to-disk no admite --out"},
      {"ToDiskIntoAMissingFolder",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--to-disk"),
        QStringLiteral("/no/existe/disco.txt")},
       1,
       "ERROR AL GENERAR EL FICHERO"},
      {"BetGroupNumberOutOfRange",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--bet-group"),
        QStringLiteral("6=") + Data("grupo_dos_apuestas.txt")},
       1,
       "Grupo de apuestas no válido"},
      {"BetGroupWithoutNumber",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--bet-group"),
        Data("grupo_dos_apuestas.txt")},
       1,
       "Grupo de apuestas no válido"},
      {"BetGroupFileMissing",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--bet-group"),
        QStringLiteral("1=") + Data("ninguno.txt")},
       1,
       "ninguno.txt: no existe el fichero o la carpeta"},
      {"BetGroupXmlBroken",
       {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--bet-group"),
        QStringLiteral("1=") + Data("truncated.xml")},
       1,
       "ERROR"},
  };
  // Stderr is matched as a substring, decoded from UTF-8 because several messages carry accented
  // letters.
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.stderrHas))) << c.name << ": " << run.err.toStdString();
  }
}

// A time limit that ends the reduction before its first cycle gives no reduced bets: the tool
// says so and fails instead of printing a bare 0. Forty numbers take tens of seconds for one
// cycle, so one second never suffices.
TEST(CliCompute, TimeLimitBeforeTheFirstCycleSaysSo) {
  // The forty-number base is made by editing ten_numbers.xml as text, so these replacements rely
  // on the exact attribute spelling in that file; if a pattern does not match, nothing is
  // replaced.
  QByteArray xml = ReadAll(Data("ten_numbers.xml"));
  QByteArray forty = "1";
  // Builds the list "1,2,...,40".
  for (int n = 2; n <= 40; ++n) forty += "," + QByteArray::number(n);
  xml.replace("numeros=\"1,2,3,4,5,6,7,8,9,10\"", "numeros=\"" + forty + "\"");
  // With the even/odd filter off nothing is conditioned away, so the conditioned count is C(40,6)
  // = 3,838,380, printed with dots as thousands separators.
  xml.replace("<Filtro nombre=\"PARESIMPARES\" activado=\"1\">",
              "<Filtro nombre=\"PARESIMPARES\" activado=\"0\">");
  QTemporaryDir dir;
  const QString base = WriteBase(dir, "cuarenta.xml", xml);
  const CliRun run = Cli({QStringLiteral("compute"), base, QStringLiteral("--seconds"), QStringLiteral("1")});
  // Exit code 1, yet the counts are still printed on stdout before the error.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.contains(QStringLiteral("Apuestas Condicionadas: 3.838.380"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("Apuestas Reducidas: 0")));
  EXPECT_TRUE(run.err.contains(QStringLiteral("antes de terminar el primer ciclo"))) << run.err.toStdString();
}

TEST(CliCompute, ErrorMessageIsAlsoInTheJson) {
  // With --json the failure still produces a JSON object on stdout.
  const CliRun run =
      Cli({QStringLiteral("compute"), Data("every_bet_removed.xml"), QStringLiteral("--json")});
  EXPECT_EQ(run.exitCode, 1);
  const QJsonArray messages = run.json().value(QStringLiteral("messages")).toArray();
  ASSERT_EQ(messages.size(), 1);
  // The message is identified by its id, not by its text.
  EXPECT_EQ(messages[0].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("FPRINCIPAL0025"));
  // The conditioned count is still reported, and it is 0.
  EXPECT_EQ(run.json().value(QStringLiteral("conditioned")).toInt(), 0);
}

}  // namespace

// At level n nothing is reduced away, so the reduced bets written by --out are the conditioned
// system; the stream must write the very same bytes and report the same counts.
TEST(CliCompute, ToDiskStreamsTheFileOutWritesWhenNothingIsReduced) {
  QTemporaryDir dir;
  QByteArray xml = ReadAll(Data("ten_numbers.xml"));
  // Turns the reduction level from n-1 into n, so the reduced system equals the 200 conditioned
  // bets.
  xml.replace("<Tipo descripcion=\"5 (n-1)\" valor=\"1\"/>", "<Tipo descripcion=\"6 (n)\" valor=\"0\"/>");
  const QString base = WriteBase(dir, "completa.xml", xml);
  const QString out = dir.filePath(QStringLiteral("reducidas.txt"));
  const QString disk = dir.filePath(QStringLiteral("disco.txt"));
  // The same base is run twice, once writing through --out and once streaming with --to-disk, to
  // compare the two outputs.
  const CliRun computed =
      Cli({QStringLiteral("compute"), base, QStringLiteral("--json"), QStringLiteral("--out"), out});
  const CliRun streamed =
      Cli({QStringLiteral("compute"), base, QStringLiteral("--json"), QStringLiteral("--to-disk"), disk});
  ASSERT_EQ(computed.exitCode, 0) << computed.err.toStdString();
  ASSERT_EQ(streamed.exitCode, 0) << streamed.err.toStdString();
  EXPECT_EQ(computed.json().value(QStringLiteral("reduced")).toInt(), 200);
  // The eliminated object is compared as a whole, so both filter names and their counts must
  // agree.
  for (const char* key : {"initial", "conditioned", "eliminated"})
    EXPECT_EQ(streamed.json().value(QLatin1String(key)), computed.json().value(QLatin1String(key))) << key;
  // The streaming run reports no reduced count at all.
  EXPECT_FALSE(streamed.json().contains(QStringLiteral("reduced")));
  const QByteArray written = ReadAll(disk);
  // 200 lines each ending in a newline, byte for byte equal to the --out file.
  EXPECT_EQ(written.count('\n'), 200);
  EXPECT_EQ(written, ReadAll(out));
}

// The bets of 1..10 with two to four even numbers for which exactly one of the two group bets
// has its hits in range: at most two numbers of 1..6, or three or more of 5..10.
int ExpectedWithTwoBetGroup() {
  int count = 0;
  for (int mask = 0; mask < 1024; ++mask) {
    if (__builtin_popcount(mask) != 6) continue;
    // 0b1010101010 sets bits 1, 3, 5, 7 and 9, which stand for the evens 2, 4, 6, 8 and 10.
    const int even = __builtin_popcount(mask & 0b1010101010);
    // Bits 0 to 5 are the numbers 1..6; bits 4 to 9 below are 5..10.
    const int first = __builtin_popcount(mask & 0b0000111111);
    const int second = __builtin_popcount(mask & 0b1111110000);
    // For example {1,2,3,7,8,9} has two evens, three of 1..6 (no match) and three of 5..10
    // (match), so it counts once; {1,2,7,8,9,10} matches both and is left out.
    const int matches = (first <= 2) + (second >= 3);
    count += even >= 2 && even <= 4 && matches == 1;
  }
  return count;
}

TEST(CliCompute, BetGroupsLoadAsTheGroupWindowLoadsThem) {
  struct Case {
    const char* file;
    int conditioned;  // a text file gives every bet the hit range 0..6: nothing goes
  } cases[] = {{"grupo_dos_apuestas.xml", ExpectedWithTwoBetGroup()}, {"grupo_dos_apuestas.txt", 200}};
  // Checks that the XML group really removes bets, so the two cases differ.
  ASSERT_LT(cases[0].conditioned, 200);
  QTemporaryDir dir;
  for (const Case& c : cases) {
    // The "1=" prefix gives the group number before the file; the error cases show that 6= and a
    // missing number are refused.
    const QString group = QStringLiteral("1=") + Data(c.file);
    const CliRun run = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--json"),
                            QStringLiteral("--bet-group"), group});
    ASSERT_EQ(run.exitCode, 0) << c.file << run.err.toStdString();
    EXPECT_EQ(run.json().value(QStringLiteral("conditioned")).toInt(), c.conditioned) << c.file;
    EXPECT_TRUE(run.json()
                    .value(QStringLiteral("eliminated"))
                    .toObject()
                    .contains(QStringLiteral("GRUPOSDEAPUESTAS")));
    // Streaming to disk must condition exactly as the in-memory run does.
    const CliRun streamed = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--json"),
                                 QStringLiteral("--bet-group"), group, QStringLiteral("--to-disk"),
                                 dir.filePath(QStringLiteral("disco.txt"))});
    ASSERT_EQ(streamed.exitCode, 0) << c.file << streamed.err.toStdString();
    EXPECT_EQ(streamed.json().value(QStringLiteral("conditioned")).toInt(), c.conditioned) << c.file;
  }
}
