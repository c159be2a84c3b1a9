// The manual's chapter on the JSON output lists every field the tool prints, and nothing it
// never prints: each command is run on small bases and its keys compared with the chapter.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <set>

#include <QTemporaryDir>

#include "history/draw_text_import.h"
#include "library/system_file.h"
#include "model/game_type.h"
#include "support/cli_run.h"
#include "support/history_fixtures.h"

namespace brontevaskil::testing {
namespace {

QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

// The fields of each "## command" section of the chapter, as written: "rows[].cells[].min",
// "eliminated.<FILTRO>"; the fields shared by every output under the key "".
std::map<QString, std::set<QString>> DocumentedFields() {
  QFile f(QStringLiteral(TEST_DATA_DIR "/../../docs/manual/10b-salida-json.md"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  std::map<QString, std::set<QString>> fields;
  QString section;
  static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\|"));
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("## "))) section = line.mid(3).trimmed();
    const QRegularExpressionMatch m = row.match(line);
    if (m.hasMatch()) fields[section].insert(m.captured(1));
  }
  return fields;
}

// Every field of `value` as the chapter writes it; a name of digits or capitals is a
// variable name, written "<…>" in the chapter.
void Collect(const QJsonValue& value, const QString& path, std::set<QString>& out) {
  if (value.isObject()) {
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
      static const QRegularExpression variable(QStringLiteral("^[0-9A-Z_+]+$"));
      const QString name = variable.match(it.key()).hasMatch() ? QStringLiteral("<>") : it.key();
      const QString field = path.isEmpty() ? name : path + QLatin1Char('.') + name;
      out.insert(field);
      Collect(it.value(), field, out);
    }
  } else if (value.isArray()) {
    for (const QJsonValue& element : value.toArray()) {
      if (!element.isObject() && !element.isArray()) out.insert(path + QStringLiteral("[]"));
      Collect(element, path + QStringLiteral("[]"), out);
    }
  }
}

// The chapter's "<FILTRO>" as "<>", and `[].` kept.
QString Normalised(QString field) {
  static const QRegularExpression variable(QStringLiteral("<[^>]*>"));
  return field.replace(variable, QStringLiteral("<>"));
}

// The commands the tool registers, from its help: a command added later is in this list
// without anyone touching this test.
QStringList RegisteredCommands() {
  QStringList names;
  bool inList = false;
  for (const QString& line : Cli({QStringLiteral("--help")}).out.split(QLatin1Char('\n'))) {
    if (line == QStringLiteral("Órdenes:")) {
      inList = true;
    } else if (inList && line.startsWith(QStringLiteral("  "))) {
      names << line.trimmed().section(QLatin1Char(' '), 0, 0);
    } else if (inList) {
      break;
    }
  }
  return names;
}

bool OffersJson(const QString& command) {
  return Cli({QStringLiteral("help"), command}).out.contains(QStringLiteral("  --json "));
}

// Runs that, together, make each command print every field it has. Every command whose help
// offers --json needs its runs here (and its section in the chapter).
class CliJsonDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const DrawShape shape = DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
    QFile draws(dir_.filePath(QStringLiteral("draws.csv")));
    ASSERT_TRUE(draws.open(QIODevice::WriteOnly));
    const std::vector<PastDraw> history = testing_support::GenerateHistory(shape, 60, 5);
    draws.write((DrawsCsvText(history, shape) + QStringLiteral("01/01/2001;1;1;2;3;4;5;6;0\n")).toUtf8());
    draws.close();
    // the first draw again with other numbers: a conflict with the stored one
    PastDraw other = history.front();
    other.numbers = other.numbers[0] == 1 ? std::array<uint8_t, kMaxK>{2, 3, 4, 5, 6, 7}
                                          : std::array<uint8_t, kMaxK>{1, 2, 3, 4, 5, 6};
    QFile conflict(dir_.filePath(QStringLiteral("conflict.csv")));
    ASSERT_TRUE(conflict.open(QIODevice::WriteOnly));
    conflict.write(DrawsCsvText({other}, shape).toUtf8());
    conflict.close();
    // a library of one entry (one bet of seven numbers holds n-1) and a damaged one
    SystemEntry e;
    e.v = 7, e.k = 6, e.draw = 6, e.match = 5, e.count = 1, e.bets = {1, 2, 3, 4, 5, 6};
    e.name = SystemEntryName(7, 6, 6, 5);
    ASSERT_TRUE(WriteSystemFile(library_.filePath(e.name + QStringLiteral(".txt")), e, nullptr));
    QFile damaged(library_.filePath(QStringLiteral("k6-v8-n1.txt")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(SystemFileText(e).left(40));
    damaged.close();
    // the pieces of six numbers: one bet holds every triple, and meets every four in three
    for (auto [draw, name] : {std::pair{3, "k6-triples-v6"}, std::pair{4, "k6-fours-v6"}}) {
      SystemEntry piece = e;
      piece.v = 6, piece.draw = draw, piece.match = 3;
      ASSERT_TRUE(
          WriteSystemFile(library_.filePath(QLatin1String(name) + QStringLiteral(".txt")), piece, nullptr));
    }
  }

  QString db() const { return dir_.filePath(QStringLiteral("h.sqlite")); }

  std::map<QString, std::vector<QStringList>> Runs() const {
    const QString tenNumbers = Data("cli/ten_numbers.xml");
    const QString seven = Data("evaluation/cli_seven_numbers.xml");
    const QString fiveBets = Data("evaluation/cli_five_bets.txt");
    const QString dbOption = QStringLiteral("--db=") + db();
    const QString game = QStringLiteral("--game=8");
    // a system on twelve numbers and one of its repairs, for the checks and the comparison
    const QString twelve = Data("cli/twelve_numbers.xml");
    const QString thirtyBets = Data("cli/twelve_thirty_bets.txt");
    const QString twelveBets = Data("cli/twelve_twelve_bets.txt");
    const QString library = library_.path();
    return {
        {QStringLiteral("compute"),
         {{QStringLiteral("compute"), tenNumbers, QStringLiteral("--optimise"), QStringLiteral("1"),
           QStringLiteral("--moves"), QStringLiteral("200")},
          {QStringLiteral("compute"), Data("cli/every_bet_removed.xml")}}},
        {QStringLiteral("guarantees"), {{QStringLiteral("guarantees"), tenNumbers}}},
        {QStringLiteral("scrutiny"),
         {{QStringLiteral("scrutiny"), seven, QStringLiteral("--bets"), fiveBets}}},
        {QStringLiteral("analysis"),
         {{QStringLiteral("analysis"), seven, QStringLiteral("--bets"), fiveBets}}},
        {QStringLiteral("odds"), {{QStringLiteral("odds"), seven, QStringLiteral("--bets"), fiveBets}}},
        {QStringLiteral("files"), {{QStringLiteral("files")}}},
        // import first: the other runs read the draws it keeps
        {QStringLiteral("history"),
         {{QStringLiteral("history"), QStringLiteral("import"), dir_.filePath(QStringLiteral("draws.csv")),
           game, dbOption},
          {QStringLiteral("history"), QStringLiteral("import"), dir_.filePath(QStringLiteral("conflict.csv")),
           game, dbOption},
          {QStringLiteral("history"), QStringLiteral("list"), game, dbOption}}},
        {QStringLiteral("backtest"), {{QStringLiteral("backtest"), tenNumbers, dbOption}}},
        {QStringLiteral("backtest-filters"), {{QStringLiteral("backtest-filters"), tenNumbers, dbOption}}},
        {QStringLiteral("holes"), {{QStringLiteral("holes"), twelve, QStringLiteral("--bets"), thirtyBets}}},
        {QStringLiteral("repair"),
         {{QStringLiteral("repair"), twelve, QStringLiteral("--bets"), thirtyBets, QStringLiteral("--out"),
           dir_.filePath(QStringLiteral("new.txt"))}}},
        {QStringLiteral("redundant"),
         {{QStringLiteral("redundant"), twelve, QStringLiteral("--bets"), thirtyBets}}},
        {QStringLiteral("compare"),
         {{QStringLiteral("compare"), twelve, QStringLiteral("--bets"), thirtyBets, QStringLiteral("--bets"),
           twelveBets, dbOption}}},
        {QStringLiteral("systems"), {{QStringLiteral("systems"), QStringLiteral("--library"), library}}},
        {QStringLiteral("systems show"),
         {{QStringLiteral("systems"), QStringLiteral("show"), QStringLiteral("7"), QStringLiteral("6"),
           QStringLiteral("n-1"), QStringLiteral("--library"), library}}},
        {QStringLiteral("systems find"),
         {{QStringLiteral("systems"), QStringLiteral("find"), QStringLiteral("9"), QStringLiteral("6"),
           QStringLiteral("n-1"), QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--moves"),
           QStringLiteral("100"), QStringLiteral("--out"),
           library_.filePath(QStringLiteral("k6-v9-n1.txt"))}}},
        {QStringLiteral("systems piece"),
         {{QStringLiteral("systems"), QStringLiteral("piece"), QStringLiteral("fours"), QStringLiteral("8"),
           QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--moves"), QStringLiteral("100"),
           QStringLiteral("--out"), library_.filePath(QStringLiteral("k6-fours-v8.txt"))}}},
        {QStringLiteral("systems compose"),
         {{QStringLiteral("systems"), QStringLiteral("compose"), QStringLiteral("6"), QStringLiteral("6"),
           QStringLiteral("--library"), library, QStringLiteral("--out"),
           library_.filePath(QStringLiteral("k6-v12-n3.txt"))}}},
    };
  }

  QTemporaryDir dir_;
  QTemporaryDir library_;
};

TEST_F(CliJsonDocument, EveryFieldPrintedIsDocumentedAndEveryDocumentedFieldIsPrinted) {
  const std::map<QString, std::set<QString>> documented = DocumentedFields();
  ASSERT_TRUE(documented.count(QString()) > 0);
  const std::map<QString, std::vector<QStringList>> runs = Runs();
  const QStringList commands = RegisteredCommands();
  ASSERT_GE(commands.size(), 9);
  // the history first: backtests read its draws
  QStringList ordered = commands;
  ordered.removeAll(QStringLiteral("history"));
  ordered.prepend(QStringLiteral("history"));
  // sub-commands with fields of their own have their own sections ("systems show")
  QStringList sections = ordered;
  for (const auto& [name, lists] : runs)
    if (!commands.contains(name)) sections << name;
  std::set<QString> shared;
  for (const QString& f : documented.at(QString())) shared.insert(f);
  shared.erase(QStringLiteral("error"));  // only when the command fails
  for (const QString& command : sections) {
    if (commands.contains(command) && !OffersJson(command)) {
      EXPECT_FALSE(documented.count(command)) << command.toStdString() << " has no --json but a section";
      continue;
    }
    ASSERT_TRUE(documented.count(command)) << "the JSON chapter has no section for " << command.toStdString();
    ASSERT_TRUE(runs.count(command)) << "this test has no run of " << command.toStdString() << " --json";
    std::set<QString> expected = shared;
    for (const QString& f : documented.at(command)) expected.insert(Normalised(f));
    std::set<QString> printed;
    for (QStringList args : runs.at(command)) {
      args << QStringLiteral("--json");
      const CliRun run = Cli(args);
      EXPECT_NE(run.exitCode, 2) << command.toStdString() << ": " << run.err.toStdString();
      const QJsonDocument json = QJsonDocument::fromJson(run.out.toUtf8());
      ASSERT_TRUE(json.isObject()) << command.toStdString() << ": " << run.out.toStdString()
                                   << run.err.toStdString();
      // the head first, in this order, whatever the command
      EXPECT_TRUE(run.out.startsWith(QStringLiteral("{\"version\":1,\"command\":\"") + command + "\","))
          << run.out.left(80).toStdString();
      Collect(json.object(), QString(), printed);
      printed.erase(QStringLiteral("error"));  // checked with the failures below
    }
    for (const QString& f : printed)
      EXPECT_TRUE(expected.count(f)) << command.toStdString() << " prints " << f.toStdString();
    for (const QString& f : expected)
      EXPECT_TRUE(printed.count(f)) << command.toStdString() << " documents " << f.toStdString();
  }
  for (const auto& [section, fields] : documented)
    EXPECT_TRUE(section.isEmpty() || sections.contains(section)) << "no command " << section.toStdString();
}

// A command that fails with --json still prints one object, with the head and the error, on
// standard output, and exits 1.
TEST_F(CliJsonDocument, AFailureIsAnObjectWithTheError) {
  const QString missing = dir_.filePath(QStringLiteral("no-hay.xml"));
  for (const QString& command : RegisteredCommands()) {
    if (!OffersJson(command) || command == QStringLiteral("files")) continue;
    QStringList args{command};
    const QString bets = Data("cli/twelve_thirty_bets.txt");
    if (command == QStringLiteral("history"))
      args << QStringLiteral("import") << missing << QStringLiteral("--game=8")
           << (QStringLiteral("--db=") + db());
    else if (command == QStringLiteral("systems"))
      args << QStringLiteral("--library") << missing;
    else if (command == QStringLiteral("holes") || command == QStringLiteral("redundant"))
      args << missing << QStringLiteral("--bets") << bets;
    else if (command == QStringLiteral("repair"))
      args << missing << QStringLiteral("--bets") << bets << QStringLiteral("--out")
           << dir_.filePath(QStringLiteral("new.txt"));
    else if (command == QStringLiteral("compare"))
      args << missing << QStringLiteral("--bets") << bets << QStringLiteral("--bets") << bets;
    else
      args << missing;
    args << QStringLiteral("--json");
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, 1) << command.toStdString();
    const QJsonObject o = run.json();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("{\"version\":1,\"command\":\"") + command + "\","))
        << command.toStdString() << ": " << run.out.toStdString();
    EXPECT_TRUE(o.value(QStringLiteral("error")).toString().contains(missing))
        << command.toStdString() << ": " << run.out.toStdString();
  }
}

}  // namespace
}  // namespace brontevaskil::testing
