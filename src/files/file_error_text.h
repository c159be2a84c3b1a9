// Why a file could not be read or written, as the user reads it: the system's texts for the
// common failures (missing file, no permission, full disk, a folder) in Spanish, whatever
// language the system speaks; other texts as the system gives them.
#pragma once

#include <QFileDevice>
#include <QString>

namespace brontevaskil {

QString FileErrorText(const QFileDevice& file);
// The same for a text the system or Qt gave.
QString SpanishFileError(const QString& systemText);

}  // namespace brontevaskil
