// The base file reader: the first byte chooses the edition and the base origin, the rest is
// the file. What it restores is within the ranges of the set-up, and a document built from
// it reads back without a fault into the same set-up.
#include "files/base_file.h"
#include "files/base_file_game_types.h"
#include "files/base_file_reader.h"
#include "fuzz_check.h"

using namespace brontevaskil;

namespace {

const BaseDocumentTexts kTexts{"08: Primitiva con Reintegro", "6 (n)",
                               QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};

void CheckRanges(const BaseSetup& s) {
  const BaseCombination& b = s.base;
  FUZZ_CHECK(b.highestNumber >= 2 && b.highestNumber <= kMaxNumber);
  FUZZ_CHECK(b.k >= kMinK && b.k <= kMaxK);
  for (int n = b.highestNumber + 1; n <= kMaxNumber; ++n) FUZZ_CHECK(!b.marked[n]);
  FUZZ_CHECK(!b.marked[0]);
  for (int i = 0; i < kMaxK; ++i) FUZZ_CHECK(s.draw.numbers[i] <= b.highestNumber);
  const ReductionOptions& o = s.options;
  FUZZ_CHECK(o.Tipo >= 0 && o.Tipo <= 4 && o.Tipo < b.k);
  FUZZ_CHECK(o.Porcentaje >= 0 && o.Porcentaje <= 999);
  FUZZ_CHECK(o.NuApuestas >= 0 && o.NuApuestas <= 99999999);
  for (int16_t flag :
       {o.ActivarNumeroApuestas, o.ApuestasExactas, o.ActivarCiclos, o.Aleatorio, o.GuardarAuto})
    FUZZ_CHECK(flag == 0 || flag == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const GameCatalogue catalogue;  // the built-in game types
  BaseFileOpenOptions options;
  options.fixedEdition = (data[0] & 1) != 0;
  options.highestNumberLimit = options.fixedEdition ? 49 : kMaxNumber;
  options.gameTypes = GameTypesOf(catalogue);
  const BaseOrigin origin = (data[0] & 2) != 0 ? BaseOrigin::FromFile : BaseOrigin::FromScratch;

  BaseSetup setup;
  setup.base.origin = origin;
  const BaseFileOpenResult r =
      ReadBaseDocument(fuzz::Bytes(data + 1, size - 1), QStringLiteral("/b/base.xml"), setup, options);
  if (!r.opened) {
    FUZZ_CHECK(r.messages.size() == 1 && r.messages[0].parts[0].id == "FPRINCIPAL0011");
    return 0;
  }
  FUZZ_CHECK(setup.base.SavedFlag && setup.base.baseFileName == "base.xml");
  CheckRanges(setup);
  for (const Message& m : r.messages) FUZZ_CHECK(m.defaultText().size() < 64 * 1024);

  // written and read again: no fault, the same document
  const QByteArray written = BuildBaseDocument(setup, kTexts);
  BaseSetup again;
  again.base.origin = origin;
  const BaseFileOpenResult back = ReadBaseDocument(written, QStringLiteral("/b/base.xml"), again, options);
  FUZZ_CHECK(back.opened);
  if (!back.errors.empty()) std::fprintf(stderr, "%s\n", back.errors.text().c_str());
  FUZZ_CHECK(back.errors.empty());
  const QByteArray rewritten = BuildBaseDocument(again, kTexts);
  if (rewritten != written)
    std::fprintf(stderr, "%s\n----\n%s\n", written.constData(), rewritten.constData());
  FUZZ_CHECK(rewritten == written);
  return 0;
}
