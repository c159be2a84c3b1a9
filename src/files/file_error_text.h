// Why a file could not be read or written, as the user reads it: the texts the system, Qt's
// file and XML classes and SQLite give for the common failures (missing file, no permission,
// full disk, a folder, a file cut short, a file that is no database) in Spanish, whatever
// language the system speaks; other texts as they were given.
#pragma once

#include <QFileDevice>
#include <QString>

namespace brontevaskil {

QString FileErrorText(const QFileDevice& file);
// `text` with every known system, Qt or SQLite phrase in it put into Spanish; a text that is
// one such phrase becomes its Spanish text alone.
QString SpanishFileError(const QString& text);

}  // namespace brontevaskil
