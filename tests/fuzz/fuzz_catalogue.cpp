// The game catalogue reader: every entry it keeps lies within the game-type ranges.
#include <QList>
#include <QString>

#include "files/game_catalogue.h"
#include "fuzz_check.h"
#include "model/base_combination.h"

using namespace brontevaskil;

// Any status other than Loaded must come with no entries, so a partly read catalogue gives
// nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CatalogueReadResult r = ParseCatalogue(fuzz::Bytes(data, size));
  if (r.status != CatalogueStatus::Loaded) {
    FUZZ_CHECK(r.entries.empty());
    return 0;
  }
  // Kept entries stay under the custom-entry cap and within the game-type ranges, and descriptions
  // are counted in code points through UCS-4.
  FUZZ_CHECK(r.entries.size() <= static_cast<size_t>(game::kMaxCustomEntries));
  for (const CatalogueEntry& e : r.entries) {
    FUZZ_CHECK(e.highestNumber >= 2 && e.highestNumber <= kMaxNumber);
    FUZZ_CHECK(e.k >= kMinK && e.k <= kMaxK);
    FUZZ_CHECK(e.extraCount >= 0 && e.extraCount <= kMaxExtra);
    FUZZ_CHECK(QString::fromStdString(e.description).toUcs4().size() <= 22);
  }
  // Loaded into a catalogue, the entries must give one list text for each entry its size reports.
  GameCatalogue catalogue;
  catalogue.setCustomEntries(r.entries);
  FUZZ_CHECK(catalogue.listTexts().size() == static_cast<size_t>(catalogue.size()));
  return 0;
}
