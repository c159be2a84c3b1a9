/*
 * Checks WriteTextReport, which writes the given bytes to a file named from the BRONTEVASKIL
 * prefix plus a suffix inside a folder, then asks an Opener to show that file. RecordingOpener
 * keeps each path it is asked to open and returns a chosen result. This lets the tests check the
 * bytes written, the path opened, and the message returned when the folder cannot be written or
 * opening fails.
 */
#include "files/text_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace brontevaskil {
namespace {

class RecordingOpener : public Opener {
 public:
  explicit RecordingOpener(bool succeed = true) : succeed_(succeed) {}
  bool openFile(const QString& path) override {
    opened.append(path);
    return succeed_;
  }
  bool openUrl(const QUrl&) override { return false; }
  QStringList opened;

 private:
  bool succeed_;
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

TEST(TextReport, WritesUtf8BytesAsGivenReplacingTheOldFileAndOpensIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("BRONTEVASKIL_INFORME.txt"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is longer than the new text, so an exact byte match below shows it was replaced
    // rather than written over in place.
    old.write(QByteArray(5000, 'x'));
  }
  RecordingOpener opener;
  // Non-ASCII UTF-8 and CRLF endings check that the bytes reach the file with no newline or
  // encoding conversion.
  const std::string text = "Nº de Apuestas     : 1.234\r\nHomólogos\r\n\r\n";
  const auto error = WriteTextReport(dir.path(), "_INFORME.txt", text, opener);
  EXPECT_FALSE(error.has_value());
  EXPECT_EQ(ReadAll(path), QByteArray::fromStdString(text));
  ASSERT_EQ(opener.opened.size(), 1);
  EXPECT_EQ(opener.opened.front(), path);
}

TEST(TextReport, UnwritableFolderGivesTheCatalogueErrorAndOpensNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RecordingOpener opener;
  const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
  const auto error = WriteTextReport(missing, "_RESUMEN.txt", "x\r\n", opener);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->icon, MessageIcon::Error);
  ASSERT_GE(error->parts.size(), 2u);
  EXPECT_EQ(error->parts[0].id, "FPRINCIPAL0003");
  EXPECT_EQ(error->parts[0].text, "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS");
  // rfind at position 0 tests for a prefix: the default text is the catalogue text followed by a
  // detail in parentheses.
  EXPECT_EQ(error->defaultText().rfind("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (", 0), 0u);
  EXPECT_EQ(error->defaultText().back(), ')');
  EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(TextReport, EditorFailureIsReportedWithTheFixedText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RecordingOpener opener(false);
  // With ReportErrorText::Fixed the message carries no catalogue id, only the fixed text.
  const auto error = WriteTextReport(dir.path(), "_RESUMEN.txt", "x\r\n", opener, ReportErrorText::Fixed);
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->parts[0].id.empty());
  EXPECT_EQ(error->parts[0].text, "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS");
  // the file itself was written, and the message says where, to open it by hand
  const QString path = dir.filePath(QStringLiteral("BRONTEVASKIL_RESUMEN.txt"));
  EXPECT_EQ(ReadAll(path), QByteArray("x\r\n"));
  EXPECT_NE(error->defaultText().find(path.toStdString()), std::string::npos) << error->defaultText();
}

}  // namespace
}  // namespace brontevaskil
