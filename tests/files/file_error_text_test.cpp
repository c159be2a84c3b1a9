/*
 * Checks that error texts from the C library and from Qt's file, XML and SQL classes become the
 * Spanish the user reads. The first test feeds known texts straight to SpanishFileError. The
 * second causes real failures, so the table is matched against the exact wording this Qt build
 * produces.
 */
#include "files/file_error_text.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace brontevaskil {
namespace {

// The texts as the system, Qt and SQLite give them, and the Spanish the user reads.
TEST(FileErrorText, KnownTextsBecomeSpanish) {
  // The errno texts come from strerror at run time, so these cases follow the platform's own
  // wording and locale encoding.
  const struct {
    QString given;
    const char* spanish;
  } cases[] = {
      {QString::fromLocal8Bit(std::strerror(ENOENT)), "no existe el fichero o la carpeta"},
      {QString::fromLocal8Bit(std::strerror(EACCES)), "permiso denegado"},
      {QString::fromLocal8Bit(std::strerror(ENOSPC)), "no queda espacio en el disco"},
      {QStringLiteral("file to open is a directory"), "es una carpeta, no un fichero"},
      {QStringLiteral("Filename refers to a directory"), "es una carpeta, no un fichero"},
      {QStringLiteral("Existing file /datos/prot.txt is not writable"),
       "no se puede escribir en el fichero /datos/prot.txt"},
      {QStringLiteral("Premature end of document."),
       "el fichero se acaba antes de terminar el documento XML"},
      {QStringLiteral("Expected '>', but got '['."), "se esperaba «>» y hay «[»"},
      {QStringLiteral("unable to open database file"), "no se puede abrir el fichero de la base de datos"},
      {QStringLiteral("Driver not loaded"),
       "falta el controlador SQLite de Qt (en Debian, el paquete libqt6sql6-sqlite)"},
      // a phrase inside a longer text is put into Spanish where it stands
      {QStringLiteral("No se puede abrir /h/x.db: unable to open database file"),
       "No se puede abrir /h/x.db: no se puede abrir el fichero de la base de datos"},
      {QString(), "el sistema no dio el motivo"},
      {QStringLiteral("Unknown error"), "el sistema no dio el motivo"},
      // what the table does not know stays as it was
      {QStringLiteral("algo raro"), "algo raro"},
  };
  // Streaming the given text into the failure report names the case that went wrong.
  for (const auto& c : cases)
    EXPECT_EQ(SpanishFileError(c.given).toStdString(), c.spanish) << c.given.toStdString();
}

// The table matches what this Qt really says: each failure, made for real, reads in Spanish.
TEST(FileErrorText, RealFailuresReadInSpanish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The name sits inside a fresh temporary folder, so the file cannot exist yet.
  QFile missing(dir.filePath(QStringLiteral("no-existe.txt")));
  EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
  EXPECT_EQ(FileErrorText(missing).toStdString(), "no existe el fichero o la carpeta");

  // Opening the folder itself as a plain file fails, and Qt reports that the name is a directory.
  QFile folder(dir.path());
  EXPECT_FALSE(folder.open(QIODevice::ReadOnly));
  EXPECT_EQ(FileErrorText(folder).toStdString(), "es una carpeta, no un fichero");

  // QSaveFile also fails on a folder and may word this differently from QFile, but both must read
  // the same in Spanish.
  QSaveFile saveOnFolder(dir.path());
  EXPECT_FALSE(saveOnFolder.open(QIODevice::WriteOnly));
  EXPECT_EQ(FileErrorText(saveOnFolder).toStdString(), "es una carpeta, no un fichero");

  // The inputs are empty input, an unclosed tag, a wrong closing tag, text after the root, and
  // control bytes. QDomDocument's reason for each must be changed by the table, which shows the
  // table knows Qt's wording.
  for (const QByteArray& xml : {QByteArray(), QByteArray("<a>"), QByteArray("<a></b>"), QByteArray("<a/>x"),
                                QByteArray("\x01\x02\x03", 3)}) {
    QDomDocument doc;
    QString reason;
    EXPECT_FALSE(doc.setContent(xml, &reason));
    const QString spanish = SpanishFileError(reason);
    EXPECT_NE(spanish, reason) << "not in the table: " << reason.toStdString();
  }

  // This part runs only when the SQLite driver is present, so a build without the driver skips it
  // quietly.
  if (QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("error-text"));
    // SQLite cannot create a database inside a folder that does not exist, so open fails.
    db.setDatabaseName(dir.filePath(QStringLiteral("no-hay-carpeta/h.sqlite")));
    EXPECT_FALSE(db.open());
    // Only the phrase is checked, because the driver may add its own text around it.
    EXPECT_TRUE(SpanishFileError(db.lastError().text()).contains(QStringLiteral("no se puede abrir")))
        << db.lastError().text().toStdString();
    // The handle is emptied first, because removing a connection that a QSqlDatabase still holds
    // makes Qt warn that the connection is in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("error-text"));
  }
}

}  // namespace
}  // namespace brontevaskil
