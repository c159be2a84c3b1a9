// The round trip of a bet group: built as an XML group file and opened into a fresh set of
// settings, it must give the same name, counts, limits, numbers and hit ranges.
#pragma once

#include <QDateTime>
#include <memory>

#include "files/bet_group_file.h"
#include "fuzz_check.h"

namespace brontevaskil::fuzz {

inline void CheckGroupRoundTrip(const FilterSettings& settings, int groupNumber) {
  const BetGroup& group = settings.gruposDeApuestas[groupNumber - 1];
  const QByteArray document =
      BuildBetGroupDocument(settings, groupNumber, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
  auto reopened = std::make_unique<FilterSettings>();
  const BetGroupFileResult r = ReadBetGroupDocument(*reopened, groupNumber, document);
  if (r.message.has_value()) std::fprintf(stderr, "%s\n", r.message->defaultText().c_str());
  FUZZ_CHECK(!r.message.has_value());
  const BetGroup& back = reopened->gruposDeApuestas[groupNumber - 1];
  FUZZ_CHECK(back.nombreFicheroGRUPOSdeAPUESTAS == group.nombreFicheroGRUPOSdeAPUESTAS);
  FUZZ_CHECK(back.betCount == group.betCount);
  FUZZ_CHECK(back.aciertosMinimoGRUPOSdeAPUESTAS == group.aciertosMinimoGRUPOSdeAPUESTAS);
  FUZZ_CHECK(back.aciertosMaximoGRUPOSdeAPUESTAS == group.aciertosMaximoGRUPOSdeAPUESTAS);
  for (int32_t i = 0; i < group.betCount; ++i) {
    FUZZ_CHECK(back.bets[i].numbers == group.bets[i].numbers);
    FUZZ_CHECK(back.bets[i].minimumHits == group.bets[i].minimumHits);
    FUZZ_CHECK(back.bets[i].maximumHits == group.bets[i].maximumHits);
  }
}

}  // namespace brontevaskil::fuzz
