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

#include "library/system_file.h"
#include "support/cli_run.h"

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
      static const QRegularExpression variable(QStringLiteral("^[0-9A-Z_]+$"));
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

TEST(CliJsonDocument, EveryFieldPrintedIsDocumentedAndEveryDocumentedFieldIsPrinted) {
  const std::map<QString, std::set<QString>> documented = DocumentedFields();
  ASSERT_TRUE(documented.count(QString()) > 0);
  const QString tenNumbers = Data("cli/ten_numbers.xml");
  const QString seven = Data("evaluation/cli_seven_numbers.xml");
  const QString fiveBets = Data("evaluation/cli_five_bets.txt");
  // a system on twelve numbers, one of its repairs, and two past draws for the comparison
  const QString twelve = Data("cli/twelve_numbers.xml");
  const QString thirtyBets = Data("cli/twelve_thirty_bets.txt");
  const QString twelveBets = Data("cli/twelve_twelve_bets.txt");
  QTemporaryDir dir;
  const QString db = dir.filePath(QStringLiteral("h.sqlite"));
  {
    QFile csv(dir.filePath(QStringLiteral("r.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("04/01/2024;3;11;19;27;35;43;7;3\n11/01/2024;5;7;15;23;31;47;2;9\n");
    csv.close();
    ASSERT_EQ(Cli({QStringLiteral("history"), QStringLiteral("import"), csv.fileName(),
                   QStringLiteral("--game"), QStringLiteral("8"), QStringLiteral("--db"), db})
                  .exitCode,
              0);
  }
  // a library of one entry (one bet of seven numbers holds n-1) and a damaged one
  QTemporaryDir library;
  SystemEntry e;
  e.v = 7, e.k = 6, e.draw = 6, e.match = 5, e.count = 1, e.bets = {1, 2, 3, 4, 5, 6};
  e.name = SystemEntryName(7, 6, 6, 5);
  ASSERT_TRUE(WriteSystemFile(library.filePath(e.name + QStringLiteral(".txt")), e, nullptr));
  QFile damaged(library.filePath(QStringLiteral("k6-v8-n1.txt")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(SystemFileText(e).left(40));
  damaged.close();
  const QString found = library.filePath(QStringLiteral("k6-v9-n1.txt"));
  // the pieces of six numbers: one bet holds every triple, and meets every four in three
  for (auto [draw, name] : {std::pair{3, "k6-triples-v6"}, std::pair{4, "k6-fours-v6"}}) {
    SystemEntry piece = e;
    piece.v = 6, piece.draw = draw, piece.match = 3;
    ASSERT_TRUE(
        WriteSystemFile(library.filePath(QLatin1String(name) + QStringLiteral(".txt")), piece, nullptr));
  }
  const std::map<QString, std::vector<QStringList>> runs = {
      {QStringLiteral("compute"),
       {{QStringLiteral("compute"), tenNumbers, QStringLiteral("--optimise"), QStringLiteral("1"),
         QStringLiteral("--moves"), QStringLiteral("200")},
        {QStringLiteral("compute"), Data("cli/every_bet_removed.xml")}}},
      {QStringLiteral("guarantees"), {{QStringLiteral("guarantees"), tenNumbers}}},
      {QStringLiteral("scrutiny"), {{QStringLiteral("scrutiny"), seven, QStringLiteral("--bets"), fiveBets}}},
      {QStringLiteral("analysis"), {{QStringLiteral("analysis"), seven, QStringLiteral("--bets"), fiveBets}}},
      {QStringLiteral("files"), {{QStringLiteral("files")}}},
      {QStringLiteral("holes"), {{QStringLiteral("holes"), twelve, QStringLiteral("--bets"), thirtyBets}}},
      {QStringLiteral("repair"),
       {{QStringLiteral("repair"), twelve, QStringLiteral("--bets"), thirtyBets, QStringLiteral("--out"),
         dir.filePath(QStringLiteral("new.txt"))}}},
      {QStringLiteral("redundant"),
       {{QStringLiteral("redundant"), twelve, QStringLiteral("--bets"), thirtyBets}}},
      {QStringLiteral("compare"),
       {{QStringLiteral("compare"), twelve, QStringLiteral("--bets"), thirtyBets, QStringLiteral("--bets"),
         twelveBets, QStringLiteral("--db"), db}}},
      {QStringLiteral("systems"), {{QStringLiteral("systems"), QStringLiteral("--library"), library.path()}}},
      {QStringLiteral("systems show"),
       {{QStringLiteral("systems"), QStringLiteral("show"), QStringLiteral("7"), QStringLiteral("6"),
         QStringLiteral("n-1"), QStringLiteral("--library"), library.path()}}},
      {QStringLiteral("systems find"),
       {{QStringLiteral("systems"), QStringLiteral("find"), QStringLiteral("9"), QStringLiteral("6"),
         QStringLiteral("n-1"), QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--moves"),
         QStringLiteral("100"), QStringLiteral("--out"), found}}},
      {QStringLiteral("systems piece"),
       {{QStringLiteral("systems"), QStringLiteral("piece"), QStringLiteral("fours"), QStringLiteral("8"),
         QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--moves"), QStringLiteral("100"),
         QStringLiteral("--out"), library.filePath(QStringLiteral("k6-fours-v8.txt"))}}},
      {QStringLiteral("systems compose"),
       {{QStringLiteral("systems"), QStringLiteral("compose"), QStringLiteral("6"), QStringLiteral("6"),
         QStringLiteral("--library"), library.path(), QStringLiteral("--out"),
         library.filePath(QStringLiteral("k6-v12-n3.txt"))}}},
  };
  std::set<QString> shared;
  for (const QString& f : documented.at(QString())) shared.insert(f);
  for (const auto& [command, argumentLists] : runs) {
    ASSERT_TRUE(documented.count(command)) << command.toStdString();
    std::set<QString> expected = shared;
    for (const QString& f : documented.at(command)) expected.insert(Normalised(f));
    std::set<QString> printed;
    for (QStringList args : argumentLists) {
      args << QStringLiteral("--json");
      const CliRun run = Cli(args);
      const QJsonDocument json = QJsonDocument::fromJson(run.out.toUtf8());
      ASSERT_TRUE(json.isObject()) << command.toStdString() << ": " << run.out.toStdString()
                                   << run.err.toStdString();
      EXPECT_EQ(json.object().value(QStringLiteral("version")).toInt(), 1);
      EXPECT_EQ(json.object().value(QStringLiteral("command")).toString(), command);
      Collect(json.object(), QString(), printed);
    }
    for (const QString& f : printed)
      EXPECT_TRUE(expected.count(f)) << command.toStdString() << " prints " << f.toStdString();
    for (const QString& f : expected)
      EXPECT_TRUE(printed.count(f)) << command.toStdString() << " documents " << f.toStdString();
  }
}

}  // namespace
}  // namespace brontevaskil::testing
