// Shared pieces of the portal tests: ten valid alphabets made at run time, settings pointing
// at a local responder, small registries and replies.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/bet_table.h"
#include "portal/portal_settings.h"

namespace brontevaskil::testing {

// 80 distinct characters a portal alphabet may hold.
inline QString TestAlphabetBase() {
  return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%()*+,-./:;<>?@");
}

// Alphabet k is the base turned left by 7·k places, so the ten differ.
inline QStringList TestAlphabets() {
  const QString base = TestAlphabetBase();
  QStringList out;
  for (int k = 0; k < kPortalAlphabetCount; ++k) out << base.mid(7 * k) + base.left(7 * k);
  return out;
}

inline PortalSettings LocalPortalSettings(const QString& site,
                                          const QString& receptor = QStringLiteral("12345")) {
  PortalSettings s;
  s.registrySite = site;
  s.receptorCode = receptor;
  s.alphabets = TestAlphabets();
  s.allowLocalHttp = true;
  return s;
}

struct TestReceptor {
  QString numero;
  QString url;
  QString juegos;
};

inline QByteArray RegistryXml(std::initializer_list<TestReceptor> receptors) {
  QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REGISTROS><AGENCIAS>\n");
  for (const auto& r : receptors)
    xml +=
        QStringLiteral("<RECEPTOR numero=\"%1\" url=\"%2\" juegosactivados=\"%3\" fecha=\"01/01/2026\"/>\n")
            .arg(r.numero, r.url.toHtmlEscaped(), r.juegos);
  xml += QStringLiteral("</AGENCIAS></REGISTROS>\n");
  return xml.toUtf8();
}

inline QByteArray ReplyXml(const QString& codigo, const QString& descripcion, const QString& nombre) {
  return QStringLiteral(
             "<?xml version=\"1.0\"?><RESPUESTA><DATOS><ESTADO codigo=\"%1\" descripcion=\"%2\"/>"
             "<FICHERO nombre=\"%3\"/></DATOS></RESPUESTA>")
      .arg(codigo.toHtmlEscaped(), descripcion.toHtmlEscaped(), nombre.toHtmlEscaped())
      .toUtf8();
}

// A number-coded table of six-number bets.
inline BetTable SixNumberBets(std::initializer_list<std::initializer_list<uint8_t>> bets) {
  BetTable table(6, BetCoding::Number);
  for (const auto& bet : bets) table.append(std::vector<uint8_t>(bet).data());
  return table;
}

// `count` different bets of six numbers in 1..49, in a fixed order.
inline BetTable ManyBets(int32_t count) {
  BetTable table(6, BetCoding::Number);
  table.reserve(count);
  uint8_t bet[6];
  for (int32_t i = 0; i < count; ++i) {
    int32_t v = i;
    for (int p = 0; p < 6; ++p) {
      bet[p] = static_cast<uint8_t>(p * 8 + 1 + v % 8);  // columns 1-8, 9-16, ... keep bets ascending
      v /= 8;
    }
    table.append(bet);
  }
  return table;
}

}  // namespace brontevaskil::testing
