/*
 * Decodes the bytes of a file in up to three attempts. UTF-16 is tried only when a byte order mark
 * is present, then UTF-8, and last a byte-by-byte Windows-1252 table that cannot fail. Every input
 * therefore yields text.
 */
#include "i18n/text_decoding.h"

#include <QStringDecoder>

namespace brontevaskil {

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code points.
constexpr char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> prefix) {
  if (bytes.size() < static_cast<qsizetype>(prefix.size())) return false;
  qsizetype i = 0;
  for (unsigned char c : prefix)
    if (static_cast<unsigned char>(bytes[i++]) != c) return false;
  return true;
}

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
  // Each byte becomes exactly one UTF-16 unit, so the text has the same length as the bytes and
  // can be filled in place.
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Bytes below 0x80, and from 0xA0 up, are equal to their Latin-1 code points. Only 0x80..0x9F
    // need the table.
    out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHighControls[b - 0x80]) : QChar(b);
  }
  return text;
}

QString DecodeLegacyText(const QByteArray& bytes) {
  // Both byte orders go to the same decoder. If it reports an error, the bytes are tried as UTF-8
  // next.
  if (StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF})) {
    QStringDecoder utf16(QStringDecoder::Utf16);
    QString text = utf16.decode(bytes);
    if (!utf16.hasError()) return text;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  // Bytes that are not valid UTF-8, such as a single accented-letter byte written in Windows-1252,
  // fall through to the byte table.
  if (!utf8.hasError()) return text;
  return DecodeWindows1252(bytes);
}

}  // namespace brontevaskil
