// Turns the bytes of a text file written on Windows into text: UTF-8 (or UTF-16 with a byte
// order mark) when the bytes are valid as such, otherwise the Windows ANSI code page of
// Spanish, Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>

namespace brontevaskil {

QString DecodeWindows1252(const QByteArray& bytes);
QString DecodeLegacyText(const QByteArray& bytes);

}  // namespace brontevaskil
