// The bet-group text file: a load either fails whole or gives one bet per line (at most
// 12000) with hit ranges 0..6; a loaded group saved as an XML group file opens the same.
#include <QBuffer>
#include <memory>

#include "files/bet_group_file.h"
#include "fuzz_check.h"
#include "group_compare.h"

using namespace brontevaskil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto settings = std::make_unique<FilterSettings>();
  QByteArray bytes = fuzz::Bytes(data, size);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const BetGroupFileResult r = LoadBetGroupLines(*settings, 1, &buffer, QStringLiteral("/grupos/g.txt"));
  const BetGroup& group = settings->gruposDeApuestas[0];
  FUZZ_CHECK(r.changed && r.message.has_value());
  if (r.message->icon == MessageIcon::Error) {
    FUZZ_CHECK(group.betCount == 0 && group.nombreFicheroGRUPOSdeAPUESTAS.empty() && r.fileText.isEmpty());
    return 0;
  }
  FUZZ_CHECK(group.betCount >= 0 && group.betCount <= kMaxGroupBets);
  FUZZ_CHECK(group.betCount <= static_cast<int32_t>(bytes.count('\n') + bytes.count('\r') + 1));
  FUZZ_CHECK(group.aciertosMaximoGRUPOSdeAPUESTAS == group.betCount);
  FUZZ_CHECK(group.nombreFicheroGRUPOSdeAPUESTAS == "g.txt");
  FUZZ_CHECK(IsEnabled(*settings, FilterId::GRUPOSDEAPUESTAS));
  for (int32_t i = 0; i < group.betCount; ++i) {
    for (uint8_t n : group.bets[i].numbers) FUZZ_CHECK(n <= 99);
  }
  fuzz::CheckGroupRoundTrip(*settings, 1);
  return 0;
}
