/*
 * Checks the marked extra numbers against the mode and game type, then assigns one extra to each
 * bet. CheckExtraNumbers refuses with a fixed error message and calls AttachExtraNumbers only on
 * success. AttachExtraNumbers maps bet j to an extra according to the mode.
 */
#include "model/extra_numbers.h"

#include "model/game_type.h"

namespace brontevaskil {

namespace {

ExtraCheckResult Refuse(std::string text) {
  ExtraCheckResult r;
  r.ok = false;
  r.message = Message::fixed(MessageIcon::Error, std::move(text));
  return r;
}

}  // namespace

ExtraCheckResult CheckExtraNumbers(const BaseCombination& base, int32_t count, const std::string& caption,
                                   RandomSource& random) {
  const std::vector<uint8_t> extras = base.extraList();
  const size_t n = extras.size();
  // An empty list is refused before the origin check, so a base from a file also needs at least
  // one extra marked.
  if (n == 0)
    return Refuse("ERROR: Si marca la casilla \"Activar generar números\", ha de seleccionar mínimo 1 " +
                  caption);
  // A base from a file passes here without the mode and game checks and without calling
  // AttachExtraNumbers.
  if (base.origin == BaseOrigin::FromFile) return ExtraCheckResult{true, {}, false, {}};

  if (base.extraMode == ExtraNumberMode::Direct) {
    if (n > 2) return Refuse("ERROR: Al directo sólo se pueden seleccionar 2 " + caption + " máximo.");
    switch (base.gameType) {
      case game::k6of49:
      case game::k7of39:
      case game::kBonoloto:
        return Refuse("ERROR: El tipo de loto elegido no permite seleccionar " + caption);
      case game::k5of54Plus1:
      case game::k6of31Plus1:
      case game::kPrimitiva:
        if (n > 1) return Refuse("ERROR: El tipo de loto elegido sólo permite seleccionar 1 " + caption);
        break;
      default:
        break;
    }
  } else if (base.gameType == game::k5of50Plus2) {
    return Refuse(
        "ERROR: El tipo de loto elegido no permite seleccionar Modo de generación Aleatorio o Secuencial");
  }

  ExtraCheckResult r;
  r.ok = true;
  r.attached = true;
  r.extras = AttachExtraNumbers(extras, base.extraMode, count, random);
  return r;
}

std::vector<uint8_t> AttachExtraNumbers(const std::vector<uint8_t>& markedExtras, ExtraNumberMode mode,
                                        int32_t count, RandomSource& random) {
  std::vector<uint8_t> out;
  const auto n = static_cast<int64_t>(markedExtras.size());
  if (n == 0 || count <= 0) return out;
  out.resize(static_cast<size_t>(count));
  for (int32_t j = 1; j <= count; ++j) {
    // Direct mode gives every bet the first marked extra.
    uint8_t extra = markedExtras.front();
    if (mode == ExtraNumberMode::Sequential) {
      // Sequential mode cycles through the list: with 3 extras, bets 1, 2, 3, 4 get entries 0, 1,
      // 2, 0.
      extra = markedExtras[static_cast<size_t>((j - 1) % n)];
    } else if (mode == ExtraNumberMode::Random) {
      random.reset();
      // The source is reset and seeded with j before each draw, so every bet's draw starts from
      // seed j.
      random.seed(static_cast<uint64_t>(j));
      auto r = static_cast<int64_t>(random.draw() * static_cast<double>(n));
      if (r >= n) r = n - 1;  // rounding guard: u < 1 already keeps r below n
      // r of 0 takes the last entry and r of 1 or more takes entry r-1: with 3 extras, r = 0, 1, 2
      // pick the third, first and second.
      extra = r >= 1 ? markedExtras[static_cast<size_t>(r - 1)] : markedExtras.back();
    }
    out[static_cast<size_t>(j - 1)] = extra;
  }
  return out;
}

}  // namespace brontevaskil
