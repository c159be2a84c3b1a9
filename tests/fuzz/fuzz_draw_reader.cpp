// The draw reader: the first byte chooses the game, the rest is the file. Whatever the
// bytes, every draw read fits the game (unknown extras aside), the refused lines are listed
// up to the cap and counted beyond it, and the draws written as CSV read back the same.
#include "fuzz_check.h"
#include "history/draw_text_import.h"
#include "i18n/text_decoding.h"
#include "model/game_type.h"

using namespace brontevaskil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const GameType& game = BuiltInGameTypes()[data[0] % game::kBuiltInCount];
  const DrawShape shape = DrawShapeOf(game);
  const QString text = DecodeLegacyText(fuzz::Bytes(data + 1, size - 1));
  const ColumnMapping mapping = DetectColumns(text, shape);
  FUZZ_CHECK(mapping.roles.size() <= static_cast<size_t>(kMaxFieldsPerLine));
  if (!CheckMapping(mapping, shape).isEmpty()) return 0;
  MissingColumnsText(mapping, shape, ExtraName(game));
  const ParsedDraws parsed = ParseDraws(text, shape, mapping);
  FUZZ_CHECK(parsed.refused.size() <= static_cast<size_t>(kMaxRefusedListed));
  FUZZ_CHECK(parsed.refusedCount >= static_cast<int64_t>(parsed.refused.size()));
  FUZZ_CHECK(parsed.refusedCount == static_cast<int64_t>(parsed.refused.size()) ||
             parsed.refused.size() == static_cast<size_t>(kMaxRefusedListed));
  int64_t previous = 0;
  for (const RefusedLine& r : parsed.refused) {
    FUZZ_CHECK(r.line > previous && !r.reason.isEmpty() && r.reason.size() < 100);
    previous = r.line;
  }
  int32_t unknownComplementary = 0, unknownExtras = 0;
  for (PastDraw d : parsed.draws) {
    FUZZ_CHECK(CheckDraw(d, shape) == nullptr);
    unknownComplementary += shape.complementary && d.complementary == kUnknownNumber;
    unknownExtras += d.extras[0] == kUnknownNumber || d.extras[1] == kUnknownNumber;
  }
  FUZZ_CHECK(unknownComplementary == parsed.unknownComplementary);
  FUZZ_CHECK(unknownExtras == parsed.unknownExtras);
  if (!parsed.draws.empty()) {
    const QString csv = DrawsCsvText(parsed.draws, shape);
    const ParsedDraws again = ParseDraws(csv, shape, DetectColumns(csv, shape));
    FUZZ_CHECK(again.refusedCount == 0);
    FUZZ_CHECK(again.draws == parsed.draws);
  }
  return 0;
}
