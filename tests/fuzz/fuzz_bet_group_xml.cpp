// The bet-group XML file: an open either fails with the group reset or gives a group whose
// count, hit ranges and numbers are in range; what opened saves and opens again the same.
#include <memory>

#include "files/bet_group_file.h"
#include "fuzz_check.h"
#include "group_compare.h"

using namespace brontevaskil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto settings = std::make_unique<FilterSettings>();
  const BetGroupFileResult r = ReadBetGroupDocument(*settings, 2, fuzz::Bytes(data, size));
  const BetGroup& group = settings->gruposDeApuestas[1];
  FUZZ_CHECK(r.changed);
  if (r.message.has_value()) {
    FUZZ_CHECK(r.message->icon == MessageIcon::Error);
    FUZZ_CHECK(group.betCount == 0 && group.nombreFicheroGRUPOSdeAPUESTAS.empty());
    FUZZ_CHECK(!IsEnabled(*settings, FilterId::GRUPOSDEAPUESTAS));
    return 0;
  }
  FUZZ_CHECK(group.betCount >= 0 && group.betCount <= kMaxGroupBets);
  FUZZ_CHECK(IsEnabled(*settings, FilterId::GRUPOSDEAPUESTAS));
  for (int32_t i = 0; i < group.betCount; ++i) {
    FUZZ_CHECK(group.bets[i].minimumHits <= 6 && group.bets[i].maximumHits <= 6);
    for (uint8_t n : group.bets[i].numbers) FUZZ_CHECK(n <= 99);
  }
  // a group without a name is not written with its bets, so it cannot come back
  if (!QString::fromStdString(group.nombreFicheroGRUPOSdeAPUESTAS).trimmed().isEmpty())
    fuzz::CheckGroupRoundTrip(*settings, 2);
  return 0;
}
