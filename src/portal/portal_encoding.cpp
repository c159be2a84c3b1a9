/*
 * Turns a number-coded bet table into the substitution-coded text a portal receives, draws the ten
 * check digits that name the alphabet, and builds and byte-encodes the form body. The caller uses
 * the alphabet index drawn by DrawPortalCheck to pick the alphabet passed to EncodePortalBets.
 * BuildPortalBody then joins the check text, the bet count and the coded bets. PortalBodyBytes
 * turns that body into one byte per character.
 */
#include "portal/portal_encoding.h"

#include "portal/portal_settings.h"

namespace brontevaskil {

namespace {

// The coded text is gathered in pieces of a little over this many characters, so that a
// large system is not built by appending to one ever-growing text.
constexpr qsizetype kPieceLength = 4000;
// Progress is reported only on multiples of this step; with 450 bets the callback gets 200 and
// 400.
constexpr int32_t kProgressStep = 200;

// Truncates scale * draw() toward zero before adding the offset.
int DrawDigit(RandomSource& random, int scale, int offset) {
  return static_cast<int>(scale * random.draw()) + offset;
}

}  // namespace

// Each digit becomes the character '0' + digit, in the order leading, alphabet, trailing; leading
// 3,1,4,1,5, alphabet 7 and trailing 2,6,5,3 give "3141572653".
QString PortalCheck::text() const {
  QString out;
  out.reserve(10);
  for (int d : leading) out += QChar(u'0' + d);
  out += QChar(u'0' + alphabet);
  for (int d : trailing) out += QChar(u'0' + d);
  return out;
}

PortalCheck DrawPortalCheck(RandomSource& random) {
  // Seeding here means each check is drawn from a freshly clock-seeded source.
  random.seedFromClock();
  PortalCheck check;
  for (int& d : check.leading) d = DrawDigit(random, 9, 1);
  for (int& d : check.trailing) d = DrawDigit(random, 9, 1);
  check.alphabet = DrawDigit(random, 10, 0);
  return check;
}

QString EncodePortalBets(const BetTable& bets, const std::vector<uint8_t>* extras, const QString& alphabet,
                         const EncodeProgress& progress) {
  const int32_t count = bets.count();
  const int width = bets.width();
  const bool withExtras = extras != nullptr;
  const QChar* letters = alphabet.constData();
  QString result;
  // Exact size when every bet is coded: width letters, an optional extra and one separator per
  // bet; 1000 bets of width 6 with extras reserve 8000 characters.
  result.reserve(static_cast<qsizetype>(count) * (width + (withExtras ? 2 : 1)));
  // One bet's code is at most width + 2 characters; the piece has room for one more bet.
  std::vector<QChar> piece(static_cast<size_t>(kPieceLength + width + 2));
  qsizetype used = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const uint8_t* bet = bets.bet(i);
    // Number n takes the character at index n - 1, so number 1 uses the first letter; numbers
    // outside the alphabet's length must be refused by the caller beforehand.
    for (int j = 0; j < width; ++j) piece[used++] = letters[bet[j] - 1];
    if (withExtras) {
      const uint8_t r = (*extras)[static_cast<size_t>(i - 1)];
      // Extras 1..9 use indexes 0..8 and extra 0 uses index 9, the tenth character.
      piece[used++] = letters[r == 0 ? 9 : r - 1];
    }
    piece[used++] = QChar(kPortalBetSeparator);
    // Flushing after each whole bet keeps used at most kPieceLength + width + 2, the size of
    // piece.
    if (used > kPieceLength) {
      result.append(piece.data(), used);
      used = 0;
    }
    if (progress && i % kProgressStep == 0) progress(i);
  }
  result.append(piece.data(), used);
  // With no bets there is nothing to chop and the result stays empty.
  if (!result.isEmpty()) result.chop(1);  // the last separator
  return result;
}

QString BuildPortalBody(const QString& game, const PortalCheck& check, int32_t count,
                        const QString& encoded) {
  return QStringLiteral("juego=") + game + QStringLiteral("&origen=") + kPortalOrigin +
         QStringLiteral("&check=") + check.text() + QStringLiteral("&check2=") + QString::number(count) +
         QStringLiteral("&version=") + kPortalVersion + QStringLiteral("&apuestas=") + encoded;
}

QByteArray PortalBodyBytes(const QString& body, bool* ok) {
  // Sized in characters because each character becomes exactly one byte.
  QByteArray bytes(body.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < body.size(); ++i) {
    const char16_t u = body.at(i).unicode();
    // A character above U+00FF has no single byte, so the whole body is refused rather than sent
    // altered.
    if (u > 0xFF) {
      if (ok) *ok = false;
      return {};
    }
    bytes[i] = static_cast<char>(u);
  }
  if (ok) *ok = true;
  return bytes;
}

}  // namespace brontevaskil
