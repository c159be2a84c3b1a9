// The tool's help, and the documents that repeat it: every command answers --help, every
// option the help lists is one the parser takes, and the README and the manual show the same
// options with the same placeholders.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/cli_run.h"

namespace brontevaskil::testing {
namespace {

QString SourceFile(const char* relative) {
  QFile f(QStringLiteral(TEST_DATA_DIR "/../../") + QString::fromLatin1(relative));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
  return QString::fromUtf8(f.readAll());
}

// The command names listed under "Órdenes:" in the tool's help.
QStringList CommandNames(const QString& help) {
  QStringList names;
  bool inList = false;
  for (const QString& line : help.split(QLatin1Char('\n'))) {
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

// "--name PLACEHOLDER" (or "--name") of every option line of a command's help, "--help" aside.
QStringList OptionsOf(const QString& help) {
  QStringList options;
  static const QRegularExpression line(QStringLiteral("^  (--[a-z-]+(?: \\S+)?)  +\\S"));
  for (const QString& text : help.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = line.match(text);
    if (m.hasMatch()) options << m.captured(1);
  }
  return options;
}

QString ProgramHelp() {
  const CliRun run = Cli({QStringLiteral("--help")});
  EXPECT_EQ(run.exitCode, 0);
  return run.out;
}

TEST(CliHelp, EveryWayOfAskingGivesTheHelpOnStandardOutput) {
  const QString help = ProgramHelp();
  EXPECT_TRUE(help.startsWith(QStringLiteral("Uso: brontevaskil-cli ORDEN"))) << help.toStdString();
  for (const char* ask : {"-h", "help"}) {
    const CliRun run = Cli({QString::fromLatin1(ask)});
    EXPECT_EQ(run.exitCode, 0) << ask;
    EXPECT_EQ(run.out, help) << ask;
    EXPECT_TRUE(run.err.isEmpty()) << ask;
  }
  const QStringList names = CommandNames(help);
  for (const char* name : {"compute", "guarantees", "scrutiny", "analysis", "files", "bench"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

TEST(CliHelp, VersionNamesTheProgramAndItsLabel) {
  const CliRun run = Cli({QStringLiteral("--version")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, QStringLiteral("brontevaskil-cli (BRONTEVASKIL) 7.0Z\n"));
}

// For every command: "help COMMAND", "COMMAND --help" and "COMMAND -h" print the same help,
// which the program's help also holds, and every option it lists is one the parser takes
// (a switch or an option without its value is never "unknown").
TEST(CliHelp, EveryCommandsHelpListsOptionsTheParserTakes) {
  const QString programHelp = ProgramHelp();
  const QStringList names = CommandNames(programHelp);
  ASSERT_GE(names.size(), 6);
  for (const QString& name : names) {
    const CliRun help = Cli({QStringLiteral("help"), name});
    ASSERT_EQ(help.exitCode, 0) << name.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso: brontevaskil-cli ") + name))
        << help.out.toStdString();
    EXPECT_TRUE(programHelp.contains(help.out)) << name.toStdString();
    for (const char* ask : {"--help", "-h"}) {
      const CliRun again = Cli({name, QStringLiteral("base.xml"), QString::fromLatin1(ask)});
      EXPECT_EQ(again.exitCode, 0) << name.toStdString() << ask;
      EXPECT_EQ(again.out, help.out) << name.toStdString() << ask;
    }
    for (const QString& option : OptionsOf(help.out)) {
      const CliRun parsed = Cli({name, option.section(QLatin1Char(' '), 0, 0)});
      EXPECT_NE(parsed.exitCode, -1) << option.toStdString();
      EXPECT_FALSE(parsed.err.contains(QStringLiteral("Opción desconocida"))) << option.toStdString();
    }
  }
}

// Every command's help says what it does and names its values in Spanish, as the manual
// pages do (they are made from it).
TEST(CliHelp, EveryCommandHasASummaryAndSpanishPlaceholders) {
  static const QRegularExpression english(QStringLiteral("\\b(FILE|DATE|PATH)\\b"));
  for (const QString& name : CommandNames(ProgramHelp())) {
    const QString help = Cli({QStringLiteral("help"), name}).out;
    const QString summary = help.section(QStringLiteral("\n\n"), 1, 1);
    EXPECT_FALSE(summary.trimmed().isEmpty() || summary.startsWith(QStringLiteral("Opciones:")))
        << name.toStdString() << ":\n"
        << help.toStdString();
    EXPECT_FALSE(english.match(help).hasMatch()) << name.toStdString() << ":\n" << help.toStdString();
  }
}

struct OptionForm {
  const char* name;
  QStringList args;
  QStringList same;  // a run whose output these must match, or none
  int exitCode;
  const char* message;  // on standard error, or ""
  QByteArray input;     // standard input
};

QString TestFile(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

QByteArray Bytes(const char* name) {
  QFile f(TestFile(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// The GNU forms: --option=value as --option value, "--" ending the options, "-" for standard
// input, and the usage errors they can make.
TEST(CliOptionForms, GnuFormsGiveTheSameRunsAndClearUsageErrors) {
  const QString base = TestFile("cli/ten_numbers.xml");
  const QString seven = TestFile("evaluation/cli_seven_numbers.xml");
  const QString bets = TestFile("evaluation/cli_five_bets.txt");
  const QString c = QStringLiteral("compute");
  const QString a = QStringLiteral("analysis");
  const std::vector<OptionForm> forms = {
      {"EqualsValue",
       {c, base, QStringLiteral("--cycles=2")},
       {c, base, QStringLiteral("--cycles"), QStringLiteral("2")},
       0,
       "",
       {}},
      {"EqualsFile",
       {a, seven, QStringLiteral("--bets=") + bets},
       {a, seven, QStringLiteral("--bets"), bets},
       0,
       "",
       {}},
      {"DashDashBeforeTheFile", {c, QStringLiteral("--"), base}, {c, base}, 0, "", {}},
      {"DashDashEndsTheOptions",
       {c, base, QStringLiteral("--"), QStringLiteral("--json")},
       {},
       2,
       "Sobra el argumento: --json",
       {}},
      {"DashIsStandardInput",
       {a, seven, QStringLiteral("--bets"), QStringLiteral("-")},
       {a, seven, QStringLiteral("--bets"), bets},
       0,
       "",
       Bytes("evaluation/cli_five_bets.txt")},
      {"TwoBaseFiles", {c, base, seven}, {}, 2, "Sobra el argumento: ", {}},
      {"NoBaseFile", {a}, {}, 2, "Falta el fichero BASE", {}},
      {"SwitchWithAValue",
       {c, base, QStringLiteral("--json=1")},
       {},
       2,
       "La opción --json no lleva valor",
       {}},
      {"UnknownWithAValue",
       {c, base, QStringLiteral("--cyclos=2")},
       {},
       2,
       "Opción desconocida: --cyclos",
       {}},
      {"MissingValue", {c, base, QStringLiteral("--cycles")}, {}, 2, "Falta el valor de --cycles", {}},
      {"HelpAfterDashDashIsAFile", {c, QStringLiteral("--"), QStringLiteral("--help")}, {}, 1, "--help", {}},
  };
  for (const OptionForm& form : forms) {
    SCOPED_TRACE(form.name);
    const CliRun run = Cli(form.args, 60000, form.input);
    EXPECT_EQ(run.exitCode, form.exitCode) << run.err.toStdString();
    if (*form.message) {
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(form.message))) << run.err.toStdString();
    }
    if (form.exitCode == 2) {
      EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    if (!form.same.isEmpty()) {
      const CliRun same = Cli(form.same);
      EXPECT_EQ(run.out, same.out);
      EXPECT_FALSE(run.out.isEmpty());
    }
  }
}

// history import - reads the draws from standard input, as from a file.
TEST(CliOptionForms, HistoryImportReadsStandardInput) {
  QTemporaryDir dir;
  const QByteArray draws =
      "Fecha;N1;N2;N3;N4;N5;N6;C;R\n03/01/2000;1;2;3;4;5;6;7;0\n05/01/2000;8;9;10;11;12;13;14;1\n";
  const CliRun run = Cli(
      {QStringLiteral("history"), QStringLiteral("import"), QStringLiteral("-"), QStringLiteral("--game=8"),
       QStringLiteral("--db=") + dir.filePath(QStringLiteral("h.db")), QStringLiteral("--json")},
      60000, draws);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.json().value(QStringLiteral("added")).toInt(), 2) << run.out.toStdString();
}

// An option no command takes: usage error with that command's usage, not the program's help.
TEST(CliHelp, UnknownOptionGivesTheUsageOfItsCommand) {
  for (const char* name : {"compute", "guarantees", "files"}) {
    const CliRun run = Cli({QString::fromLatin1(name), QStringLiteral("--no-existe")});
    EXPECT_EQ(run.exitCode, 2) << name;
    EXPECT_TRUE(run.out.isEmpty()) << name;
    EXPECT_TRUE(run.err.contains(QStringLiteral("Opción desconocida: --no-existe"))) << name;
    EXPECT_TRUE(run.err.contains(QStringLiteral("Uso: brontevaskil-cli ") + QString::fromLatin1(name)))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Órdenes:"))) << name;
  }
  const CliRun unknown = Cli({QStringLiteral("help"), QStringLiteral("calcular")});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.err.contains(QStringLiteral("Orden desconocida: calcular")));
}

// The README's synopsis and the manual's chapter show every option of every command, with the
// placeholder the help uses.
TEST(CliHelp, ReadmeAndManualShowEveryOption) {
  const QString readme = SourceFile("README.md");
  const QString tool =
      readme.section(QStringLiteral("## Command-line tool"), 1).section(QStringLiteral("\n## "), 0, 0);
  ASSERT_FALSE(tool.isEmpty());
  const QString manual = SourceFile("docs/manual/10-linea-ordenes.md");
  for (const QString& name : CommandNames(ProgramHelp())) {
    const QString help = Cli({QStringLiteral("help"), name}).out;
    EXPECT_TRUE(tool.contains(QStringLiteral("brontevaskil-cli ") + name)) << name.toStdString();
    EXPECT_TRUE(manual.contains(QStringLiteral("brontevaskil-cli ") + name)) << name.toStdString();
    for (const QString& option : OptionsOf(help)) {
      EXPECT_TRUE(tool.contains(option)) << "README: " << name.toStdString() << " " << option.toStdString();
      EXPECT_TRUE(manual.contains(option)) << "manual: " << name.toStdString() << " " << option.toStdString();
    }
  }
  EXPECT_TRUE(tool.contains(QStringLiteral("--version")));
  EXPECT_TRUE(tool.contains(QStringLiteral("--help")));
}

}  // namespace
}  // namespace brontevaskil::testing
