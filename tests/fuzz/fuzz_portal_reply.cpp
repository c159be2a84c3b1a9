// The portal's replies and the registry: bytes from the network. Whatever they are, the
// reader keeps no more than its caps allow, a refused document gives no elements, and a
// reply is accepted only when it says "OK".
#include "fuzz_check.h"
#include "portal/portal_xml.h"

using namespace brontevaskil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  for (qsizetype cap : {kReplySizeCap, kRegistrySizeCap}) {
    const PortalXmlDocument doc = ReadPortalXml(bytes, cap);
    if (!doc.ok) {
      FUZZ_CHECK(doc.elements.isEmpty());
      continue;
    }
    FUZZ_CHECK(size <= static_cast<size_t>(cap));
    FUZZ_CHECK(doc.elements.size() <= kPortalXmlMaxElements);
    const PortalReply reply = ReadPortalReply(doc);
    FUZZ_CHECK(reply.accepted() == (reply.code == QLatin1String("OK")));
    if (const auto receptor = FindReceptor(doc, QStringLiteral("12345"))) {
      FUZZ_CHECK(receptor->numero == QStringLiteral("12345"));
      IsGameEnabled(*receptor, QStringLiteral("primitiva"));
    }
  }
  return 0;
}
