// Installs the build into a temporary prefix, as `cmake --install` does for a user, and checks
// what a desktop finds there: the files in their usual places, valid menu entries and
// metainfo, and programs that, started from the prefix, find their manual and data files.
// The Debian package of the same files is checked last.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

// Outcome of one child process; exitCode stays -1 when the process timed out or did not end
// normally, so a crash never reads as success.
struct Result {
  int exitCode = -1;
  QString out;
  QString err;
};

// gtest runs SetUpTestSuite once per test suite, so each suite built on this fixture (this one,
// InstalledFile and InstalledEdition) installs into a fresh temporary prefix, and the tests within
// a suite share that tree.
class InstalledTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // tmp_ is static so that it outlives each test; it holds the prefix, the session's home and
    // the packages, and all of them go when TearDownTestSuite resets it.
    tmp_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(tmp_->isValid());
    const Result r = RunProgram(
        QStringLiteral(CMAKE_COMMAND_PATH),
        {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), prefix()});
    // A failed install stops the suite's setup and shows cmake's error output.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  }
  static void TearDownTestSuite() { tmp_.reset(); }

  static QString prefix() { return tmp_->filePath(QStringLiteral("prefix")); }
  static QString installed(const QString& relative) { return prefix() + QLatin1Char('/') + relative; }

  // A user's session that knows nothing of this machine's other copies: its own home and no
  // system data folders; never a real display.
  static QProcessEnvironment Session() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The home folder is shared by every session of the suite, so files a test leaves in it are
    // seen by later tests.
    const QString home = tmp_->filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    // Names a folder that is never created, so no system data folder is searched and no copy
    // installed elsewhere on this machine can be found in place of the prefix's.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), tmp_->filePath(QStringLiteral("no-system-data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
  }

  // Runs a program to its end with the given environment, waiting up to three minutes (180000 ms);
  // a program still running by then is killed and reported in err, with exitCode left at -1.
  static Result RunProgram(const QString& program, const QStringList& args,
                           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Result r;
    if (!p.waitForFinished(180000)) {
      p.kill();
      p.waitForFinished();
      r.err = QStringLiteral("did not finish: ") + program;
      return r;
    }
    // An abnormal end gives -1 rather than whatever exitCode holds after a crash.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
  }

  // "key: value" lines of `brontevaskil-cli files` run from the prefix.
  static QString FilesLine(const QString& key) {
    const Result r =
        RunProgram(installed(QStringLiteral("bin/brontevaskil-cli")), {QStringLiteral("files")}, Session());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first line that starts with "key: " counts, and its value is the rest after the
    // two-character separator; a key that is not printed gives an empty string.
    for (const QString& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(key + QStringLiteral(": "))) return line.mid(key.size() + 2);
    return {};
  }

  // True when the tool is found on PATH; the tests that need an outside validator skip rather than
  // fail without it.
  static bool HasTool(const char* tool) {
    return !QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty();
  }

  static std::unique_ptr<QTemporaryDir> tmp_;
};

std::unique_ptr<QTemporaryDir> InstalledTree::tmp_;

// Lets free functions outside the fixture call its protected RunProgram through a local subclass,
// with the system's own environment.
Result InstalledTreeRun(const QString& program, const QStringList& args) {
  struct Runner : InstalledTree {
    static Result Run(const QString& p, const QStringList& a) { return RunProgram(p, a); }
  };
  return Runner::Run(program, args);
}

// The desktop ids of the two editions; each one names its .desktop and .metainfo.xml files.
const char* const kIds[] = {"example.brontevaskil.brontevaskil", "example.brontevaskil.brontevaskil_mini"};

class InstalledFile : public InstalledTree, public ::testing::WithParamInterface<const char*> {};

// Each listed path must be a regular, non-empty file, and every one under bin/ must also be
// executable.
TEST_P(InstalledFile, IsInItsPlace) {
  const QFileInfo file(installed(QString::fromUtf8(GetParam())));
  ASSERT_TRUE(file.isFile()) << GetParam();
  EXPECT_GT(file.size(), 0);
  if (QString::fromUtf8(GetParam()).startsWith(QStringLiteral("bin/"))) {
    EXPECT_TRUE(file.isExecutable());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layout, InstalledFile,
    ::testing::Values("bin/brontevaskil", "bin/brontevaskil-mini", "bin/brontevaskil-cli",
                      "share/brontevaskil/ayudaBRONTEVASKIL.pdf",
                      "share/applications/example.brontevaskil.brontevaskil.desktop",
                      "share/applications/example.brontevaskil.brontevaskil_mini.desktop",
                      "share/metainfo/example.brontevaskil.brontevaskil.metainfo.xml",
                      "share/metainfo/example.brontevaskil.brontevaskil_mini.metainfo.xml",
                      "share/icons/hicolor/scalable/apps/brontevaskil.svg",
                      "share/icons/hicolor/48x48/apps/brontevaskil.png",
                      "share/icons/hicolor/256x256/apps/brontevaskil.png", "share/man/man1/brontevaskil.1.gz",
                      "share/man/man1/brontevaskil-mini.1.gz", "share/man/man1/brontevaskil-cli.1.gz",
                      "share/doc/brontevaskil/copyright", "share/doc/brontevaskil/changelog.gz",
                      "share/doc/brontevaskil/CHANGELOG.md"));

// bin must hold exactly three files, all named brontevaskil..., and no manual may sit beside them,
// since a copy there would be found before the installed one.
TEST_F(InstalledTree, NothingOfTheBuildOrTheTestsIsInstalled) {
  QStringList unexpected;
  QDir bin(installed(QStringLiteral("bin")));
  for (const QString& name : bin.entryList(QDir::Files))
    if (!name.startsWith(QStringLiteral("brontevaskil"))) unexpected << name;
  EXPECT_EQ(bin.entryList(QDir::Files).size(), 3)
      << bin.entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("bin/ayudaBRONTEVASKIL.pdf"))));
}

// The cli's files command reports which manual the program finds; run from the prefix in a fresh
// session, it must be the one installed under share.
TEST_F(InstalledTree, TheProgramFromThePrefixFindsItsManual) {
  EXPECT_EQ(FilesLine(QStringLiteral("manual")),
            installed(QStringLiteral("share/brontevaskil/ayudaBRONTEVASKIL.pdf")));
}

// Reports and the automatic save go to the user's documents, never under the prefix: as root
// after installing the package that would be /usr/bin, where they outlive the program.
TEST_F(InstalledTree, ReportsGoToTheUsersDocumentsNotThePrefix) {
  const QString reports = FilesLine(QStringLiteral("informes"));
  // The home path is followed by '/' so that a sibling folder whose name merely begins like home
  // does not pass.
  EXPECT_TRUE(reports.startsWith(tmp_->filePath(QStringLiteral("home")) + QLatin1Char('/')))
      << reports.toStdString();
  EXPECT_TRUE(reports.endsWith(QStringLiteral("/BRONTEVASKIL"))) << reports.toStdString();
  EXPECT_FALSE(reports.startsWith(prefix())) << reports.toStdString();
}

// A copy placed in bin wins over the installed manual; it is removed afterwards because later
// tests in the suite use the same tree.
TEST_F(InstalledTree, AFileBesideTheProgramComesBeforeTheInstalledOne) {
  const QString beside = installed(QStringLiteral("bin/ayudaBRONTEVASKIL.pdf"));
  ASSERT_TRUE(QFile::copy(installed(QStringLiteral("share/brontevaskil/ayudaBRONTEVASKIL.pdf")), beside));
  EXPECT_EQ(FilesLine(QStringLiteral("manual")), beside);
  QFile::remove(beside);
}

// The user's data folder under the session's XDG_DATA_HOME wins over the installation; it is
// removed again so that later tests find the installed manual.
TEST_F(InstalledTree, TheUsersDataFolderComesBeforeTheInstallation) {
  const QString user = tmp_->filePath(QStringLiteral("home/.local/share/brontevaskil"));
  QDir().mkpath(user);
  ASSERT_TRUE(QFile::copy(installed(QStringLiteral("share/brontevaskil/ayudaBRONTEVASKIL.pdf")),
                          user + QStringLiteral("/ayudaBRONTEVASKIL.pdf")));
  EXPECT_EQ(FilesLine(QStringLiteral("manual")), user + QStringLiteral("/ayudaBRONTEVASKIL.pdf"));
  QDir(user).removeRecursively();
}

// Puts a Spanish.lng with one error text into the installed data folder, checks that the cli
// reports it as the language file, then asks it to compute from a database that does not exist.
// Exit code 1 and the replaced text on stderr show that the file was read. The file is removed
// before the checks, so a failing check does not leave it behind for other tests.
TEST_F(InstalledTree, ALanguageFileInTheDataFolderChangesTheMessages) {
  const QString language = installed(QStringLiteral("share/brontevaskil/Spanish.lng"));
  QFile file(language);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[ERRORES]\r\nFPRINCIPAL0011=NO SE PUEDE ABRIR ESA BASE\r\n");
  file.close();
  EXPECT_EQ(FilesLine(QStringLiteral("idioma")), language);
  const Result r =
      RunProgram(installed(QStringLiteral("bin/brontevaskil-cli")),
                 {QStringLiteral("compute"), tmp_->filePath(QStringLiteral("no-hay-base.xml"))}, Session());
  QFile::remove(language);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("NO SE PUEDE ABRIR ESA BASE"))) << r.err.toStdString();
}

// Parameterized by desktop id; the helpers find that edition's desktop and metainfo files and read
// keys from the desktop file's [Desktop Entry] group.
class InstalledEdition : public InstalledTree, public ::testing::WithParamInterface<const char*> {
 protected:
  QString desktopFile() const {
    return installed(QStringLiteral("share/applications/%1.desktop").arg(QString::fromUtf8(GetParam())));
  }
  QString metainfoFile() const {
    return installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(QString::fromUtf8(GetParam())));
  }
  QString entry(const QString& key) const {
    // QSettings reads the .desktop file as INI, so "Desktop Entry/Exec" is the Exec key of that
    // group.
    QSettings desktop(desktopFile(), QSettings::IniFormat);
    return desktop.value(QStringLiteral("Desktop Entry/") + key).toString();
  }
};

TEST_P(InstalledEdition, MenuEntryIsValidAndStartsAnInstalledProgramWithItsIcon) {
  if (!HasTool("desktop-file-validate"))
    GTEST_SKIP() << "desktop-file-validate is not installed (scripts/setup)";
  const Result r = RunProgram(QStringLiteral("desktop-file-validate"), {desktopFile()});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.trimmed().isEmpty()) << r.out.toStdString();  // no warnings either
  const QString exec = entry(QStringLiteral("Exec"));
  // Exec is joined to bin/ as a file name, so the entry must name the program alone, with no
  // folder or arguments.
  EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/") + exec)).isExecutable()) << exec.toStdString();
  EXPECT_EQ(entry(QStringLiteral("Icon")), QStringLiteral("brontevaskil"));
}

TEST_P(InstalledEdition, MetainfoIsValidAndNamesItsMenuEntry) {
  QFile file(metainfoFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(file.readAll());
  const QString id = QString::fromUtf8(GetParam());
  // The id and launchable lines are checked before the tool check, so the link between metainfo
  // and menu entry is tested even when appstreamcli is absent and the rest is skipped.
  EXPECT_TRUE(xml.contains(QStringLiteral("<id>%1</id>").arg(id)));
  EXPECT_TRUE(
      xml.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id)));
  if (!HasTool("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (scripts/setup)";
  const Result r = RunProgram(
      QStringLiteral("appstreamcli"),
      {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--no-color"), metainfoFile()});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Any line marked W: or E: fails the test, even when validate exits 0.
  EXPECT_FALSE(r.out.contains(QStringLiteral("W: ")) || r.out.contains(QStringLiteral("E: ")))
      << r.out.toStdString();
}

TEST_P(InstalledEdition, ProgramStartsFromThePrefix) {
  // A program that cannot load a library or crashes at start-up ends at once; this one must
  // still be running (waiting for the user) after its start-up.
  QProcess program;
  program.setProcessEnvironment(Session());
  program.start(installed(QStringLiteral("bin/") + entry(QStringLiteral("Exec"))), {});
  // Up to ten seconds to start, then two seconds in which it must not end; the process is killed
  // afterwards in either case.
  ASSERT_TRUE(program.waitForStarted(10000));
  const bool ended = program.waitForFinished(2000);
  EXPECT_FALSE(ended) << "ended with " << program.exitCode() << ": "
                      << program.readAllStandardError().toStdString();
  program.kill();
  program.waitForFinished();
}

// --version and --help need no display: a session without one, whose platform plugin would
// refuse to start, still gets them.
TEST_P(InstalledEdition, AnswersVersionAndHelpWithoutADisplay) {
  QProcessEnvironment env = Session();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const QString program = installed(QStringLiteral("bin/") + entry(QStringLiteral("Exec")));
  // The mini edition is told apart by its Exec name and must print Mini after the version; --help
  // must begin with "Uso: " followed by the program's own name.
  const bool mini = entry(QStringLiteral("Exec")) == QStringLiteral("brontevaskil-mini");
  const Result version = RunProgram(program, {QStringLiteral("--version")}, env);
  EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
  EXPECT_EQ(version.out,
            mini ? QStringLiteral("BRONTEVASKIL 7.0Z Mini\n") : QStringLiteral("BRONTEVASKIL 7.0Z\n"));
  const Result help = RunProgram(program, {QStringLiteral("--help")}, env);
  EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso: ") + entry(QStringLiteral("Exec"))))
      << help.out.toStdString();
}

// The version label is the one the program shows, in the metainfo's release as in the package.
TEST_P(InstalledEdition, MetainfoReleaseIsTheProgramsVersion) {
  // Both editions' metainfo must carry release 7.0Z, the same label that --version prints and that
  // the package's Version field is checked for, and a default screenshot.
  QFile file(metainfoFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(xml.contains(QStringLiteral("<release version=\"7.0Z\""))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<screenshot type=\"default\">")));
}

INSTANTIATE_TEST_SUITE_P(Editions, InstalledEdition, ::testing::ValuesIn(kIds));

// The manual pages are in Spanish, with a synopsis, and the tool's has a subsection for each
// of its commands; none names a fixed installation folder.
TEST_F(InstalledTree, ManualPagesAreSpanishWithASynopsisAndACommandEach) {
  if (!HasTool("gzip")) GTEST_SKIP() << "gzip is not installed";
  for (const char* program : {"brontevaskil", "brontevaskil-mini", "brontevaskil-cli"}) {
    // Each page is decompressed to stdout with gzip -dc and searched as roff source: the Spanish
    // headings must be there, and the English headings and any fixed /usr/share path must not.
    const Result page =
        RunProgram(QStringLiteral("gzip"),
                   {QStringLiteral("-dc"),
                    installed(QStringLiteral("share/man/man1/%1.1.gz").arg(QString::fromUtf8(program)))});
    ASSERT_EQ(page.exitCode, 0) << program;
    for (const char* heading :
         {".SH NOMBRE", ".SH SINOPSIS", ".SH DESCRIPCI", "\"Órdenes de usuario\"", ".SH \"VÉASE TAMBIÉN\""})
      EXPECT_TRUE(page.out.contains(QString::fromUtf8(heading))) << program << ": " << heading;
    // The synopsis must start with the program's name in bold on the line right after its heading.
    EXPECT_TRUE(page.out.contains(QStringLiteral(".SH SINOPSIS\n.B %1\n").arg(QString::fromUtf8(program))))
        << program;
    for (const char* english :
         {".SH NAME", ".SH DESCRIPTION", "User Commands", ".SH \"SEE ALSO\"", "/usr/share"})
      EXPECT_FALSE(page.out.contains(QString::fromUtf8(english))) << program << ": " << english;
  }
  const Result page =
      RunProgram(QStringLiteral("gzip"),
                 {QStringLiteral("-dc"), installed(QStringLiteral("share/man/man1/brontevaskil-cli.1.gz"))});
  const Result help =
      RunProgram(installed(QStringLiteral("bin/brontevaskil-cli")), {QStringLiteral("--help")}, Session());
  // The commands are the lines after "Órdenes:\n" in the cli's --help, up to the first blank line;
  // the first word of each must have a .SS "name:" subsection in the page, so a line "  compute
  // BASE" needs .SS "compute:".
  const QString commands =
      help.out.section(QStringLiteral("Órdenes:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
  int count = 0;
  for (const QString& line : commands.split(QLatin1Char('\n'))) {
    const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0);
    if (name.isEmpty()) continue;
    ++count;
    EXPECT_TRUE(page.out.contains(QStringLiteral(".SS \"%1:\"").arg(name))) << name.toStdString();
  }
  // At least nine commands, so an empty or misread command list cannot pass without checking
  // anything.
  EXPECT_GE(count, 9);
}

// The package made from this build: `cpack -G DEB` into `folder`.
QString MakePackage(const QString& folder, Result& made) {
  // cpack writes into folder; the path is returned only when exactly one .deb is there, an empty
  // string otherwise, and made keeps cpack's output for the failure message.
  made = InstalledTreeRun(QStringLiteral(CPACK_COMMAND_PATH),
                          {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), folder,
                           QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake")});
  const QStringList debs = QDir(folder).entryList({QStringLiteral("*.deb")}, QDir::Files);
  return debs.size() == 1 ? folder + QLatin1Char('/') + debs.first() : QString();
}

// The Depends field's package names.
QStringList Depends(const QString& control) {
  // mid(9) skips the nine characters of "Depends: ", and each comma part keeps its first
  // alternative without a version: "a (>= 1), b | c" gives a and b.
  QStringList names;
  for (const QString& line : control.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QStringLiteral("Depends: "))) continue;
    for (const QString& part : line.mid(9).split(QLatin1Char(',')))
      names << part.section(QLatin1Char('|'), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0);
  }
  return names;
}

// Whether this build was made with Debian's build flags (packaging/build-deb does so).
bool BuiltWithDebianFlags() {
  // Reads the build's CMake cache and looks for the option set to ON; an unreadable cache counts
  // as a build without Debian's flags.
  QFile cache(QStringLiteral(BUILD_DIR "/CMakeCache.txt"));
  return cache.open(QIODevice::ReadOnly) && cache.readAll().contains("BRONTEVASKIL_DEBIAN_FLAGS:BOOL=ON");
}

// Two packages of one commit, made a while apart, are the same bytes: no file in them is dated
// by the time it was made.
TEST_F(InstalledTree, TwoPackagesOfOneCommitAreTheSameBytes) {
  if (!HasTool("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  Result made;
  const QString first = MakePackage(tmp_->filePath(QStringLiteral("deb-1")), made);
  ASSERT_FALSE(first.isEmpty()) << made.out.toStdString() << made.err.toStdString();
  QThread::sleep(2);  // a later second: any time stamp would differ
  const QString second = MakePackage(tmp_->filePath(QStringLiteral("deb-2")), made);
  ASSERT_FALSE(second.isEmpty()) << made.out.toStdString() << made.err.toStdString();
  // The two files are compared byte for byte; the nonzero size keeps two empty files from passing
  // as equal.
  QFile a(first), b(second);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray bytesA = a.readAll(), bytesB = b.readAll();
  EXPECT_GT(bytesA.size(), 0);
  EXPECT_TRUE(bytesA == bytesB) << "the two packages differ";
}

TEST_F(InstalledTree, DebianPackageHoldsTheSameFilesUnderUsr) {
  if (!HasTool("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  Result made;
  const QString deb = MakePackage(tmp_->filePath(QStringLiteral("deb")), made);
  ASSERT_FALSE(deb.isEmpty()) << made.out.toStdString() << made.err.toStdString();
  // dpkg-deb -c lists one archive entry per line with the path at its end; the newline after each
  // expected path stops a longer path that begins the same way from matching.
  const Result contents = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
  for (const char* path :
       {"./usr/bin/brontevaskil", "./usr/bin/brontevaskil-mini", "./usr/bin/brontevaskil-cli",
        "./usr/share/brontevaskil/ayudaBRONTEVASKIL.pdf",
        "./usr/share/applications/example.brontevaskil.brontevaskil.desktop",
        "./usr/share/metainfo/example.brontevaskil.brontevaskil.metainfo.xml",
        "./usr/share/icons/hicolor/scalable/apps/brontevaskil.svg",
        "./usr/share/man/man1/brontevaskil-cli.1.gz", "./usr/share/doc/brontevaskil/copyright",
        "./usr/share/doc/brontevaskil/changelog.gz"})
    EXPECT_TRUE(contents.out.contains(QString::fromUtf8(path) + QLatin1Char('\n'))) << path;
  // dpkg-deb -f prints the package's control fields, from which the Package, Depends and Version
  // lines are checked.
  const Result control = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb});
  EXPECT_TRUE(control.out.contains(QStringLiteral("Package: brontevaskil\n"))) << control.out.toStdString();
  // The libraries the programs link and the plugins they load at run time: the windows'
  // platform plugin and the history's SQLite driver, which libqt6sql6 only recommends.
  const QStringList depends = Depends(control.out);
  for (const char* needed : {"libqt6widgets6", "libqt6sql6", "qt6-qpa-plugins", "libqt6sql6-sqlite"})
    EXPECT_TRUE(depends.contains(QString::fromLatin1(needed))) << needed << ": " << control.out.toStdString();
  EXPECT_TRUE(control.out.contains(QStringLiteral("Version: 7.0Z\n"))) << control.out.toStdString();
  // Debian's own check of the package finds no error
  if (!HasTool("lintian")) GTEST_SKIP() << "lintian is not installed (scripts/setup)";
  const Result lintian =
      RunProgram(QStringLiteral("lintian"), {QStringLiteral("--no-tag-display-limit"), deb});
  // errors never; warnings and the hardening tags neither when built as Debian builds
  const bool hardened = BuiltWithDebianFlags();
  QStringList faults;
  for (const QString& line : lintian.out.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("E: ")) ||
        (hardened && (line.startsWith(QStringLiteral("W: ")) || line.contains(QStringLiteral("hardening-")))))
      faults << line;
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
