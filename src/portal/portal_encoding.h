// The request a portal receives: the bets coded through one of the substitution alphabets,
// the check digits that tell the portal which alphabet was used, and the form body that
// carries them.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/bet_table.h"
#include "model/random_source.h"

namespace brontevaskil {

inline const QString kPortalOrigin = QStringLiteral("softtolviran");
inline const QString kPortalVersion = QStringLiteral("1.5");

// The ten check digits: five random digits 1-9, the alphabet index 0-9, four random digits 1-9.
struct PortalCheck {
  std::array<int, 5> leading{1, 1, 1, 1, 1};
  int alphabet = 0;
  std::array<int, 4> trailing{1, 1, 1, 1};

  QString text() const;
};

// Seeds `random` from the clock and draws the five leading digits, the four trailing ones and
// then the alphabet index, in that order.
PortalCheck DrawPortalCheck(RandomSource& random);

// Called every 200 bets with the number of bets coded so far.
using EncodeProgress = std::function<void(int32_t coded)>;

// Codes every bet of the number-coded `bets` (six numbers 1..80 each) as six characters of
// `alphabet`, the character at position n for number n; with `extras` (one per bet, 0..9)
// a seventh character follows, at position r for extra r and at position 10 for 0. Codes are
// joined by the middle dot. The caller checks the bets first (CheckStampingInputs).
QString EncodePortalBets(const BetTable& bets, const std::vector<uint8_t>* extras, const QString& alphabet,
                         const EncodeProgress& progress = {});

// "juego=...&origen=softtolviran&check=...&check2=<count>&version=1.5&apuestas=<encoded>",
// values as they are, in the portal's own format.
QString BuildPortalBody(const QString& game, const PortalCheck& check, int32_t count, const QString& encoded);

// The body's bytes: one byte per character (ISO 8859-1, the same bytes as Windows-1252 for
// every character an alphabet may hold), so that its length in characters is its length in
// bytes. Empty when a character has no single byte.
QByteArray PortalBodyBytes(const QString& body, bool* ok = nullptr);

}  // namespace brontevaskil
