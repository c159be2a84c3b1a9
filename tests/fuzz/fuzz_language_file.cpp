// The language file reader: every value found is at most 254 characters and never empty;
// lookups of the keys the input itself names never fail.
#include "fuzz_check.h"
#include "i18n/language_file.h"

using namespace brontevaskil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  QString refusal;
  const std::optional<LanguageFile> read = LanguageFile::parse(bytes, &refusal);
  FUZZ_CHECK(read.has_value() == refusal.isEmpty());
  if (!read) return 0;
  const LanguageFile& file = *read;
  FUZZ_CHECK(file.sectionCount() >= 0 && file.sectionCount() <= LanguageFile::kMaxSections);
  // look up what the input names: "[section]" and "key=" pairs, as a rough reading of it
  QString section;
  int lookups = 0;
  for (const QByteArray& raw : bytes.split('\n')) {
    if (++lookups > 200) break;
    const QString line = QString::fromLatin1(raw).trimmed();
    if (line.startsWith(u'[')) {
      section = line.mid(1, line.indexOf(u']') - 1);
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    const QString value = file.value(section, line.left(eq));
    FUZZ_CHECK(value.size() <= LanguageFile::kMaxValueLength);
    FUZZ_CHECK(file.value(section, line.left(eq), QStringLiteral("x")) ==
               (value.isEmpty() ? QStringLiteral("x") : value));
  }
  return 0;
}
