/*
 * Loads and stores the stamping settings through QSettings and checks them before use: the
 * registry address built from the site, the ten alphabets, and whether an address may be
 * contacted. CheckPortalConfiguration runs its checks in a fixed order (site present, registry
 * address, alphabets) and returns the first reason it finds, or an empty text when all pass. The
 * same CheckPortalAddress rule also judges redirect targets and portal addresses.
 */
#include "portal/portal_settings.h"

#include <QHostAddress>
#include <QSet>

namespace brontevaskil {

namespace {

const QString kRegistryPath = QStringLiteral("xml/registroszunvek.xml");

bool IsLoopbackHost(const QString& host) {
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

}  // namespace

QUrl PortalSettings::registryUrl() const {
  // An empty or invalid site gives an empty URL, which CheckPortalAddress then refuses as invalid.
  const QString site = registrySite.trimmed();
  if (site.isEmpty()) return {};
  QUrl base(site, QUrl::StrictMode);
  if (!base.isValid()) return {};
  // "https://maker/" and "https://maker" both lead to "https://maker/xml/registroszunvek.xml".
  if (!base.path().endsWith(QLatin1Char('/'))) base.setPath(base.path() + QLatin1Char('/'));
  return base.resolved(QUrl(kRegistryPath));
}

PortalSettings LoadPortalSettings(const QSettings& settings) {
  PortalSettings out;
  out.registrySite = settings.value(QLatin1String(kSettingPortalRegistrySite)).toString();
  out.receptorCode = settings.value(QLatin1String(kSettingPortalReceptor)).toString();
  out.alphabets = settings.value(QLatin1String(kSettingPortalAlphabets)).toStringList();
  // Plain http stays off when the key is absent.
  out.allowLocalHttp = settings.value(QLatin1String(kSettingPortalAllowLocalHttp), false).toBool();
  return out;
}

void SaveReceptorCode(QSettings& settings, const QString& code) {
  settings.setValue(QLatin1String(kSettingPortalReceptor), code);
  // sync writes the value to the store at once.
  settings.sync();
}

void SavePortalConfiguration(QSettings& settings, const QString& registrySite, const QString& receptorCode,
                             const QStringList* alphabets) {
  settings.setValue(QLatin1String(kSettingPortalRegistrySite), registrySite.trimmed());
  settings.setValue(QLatin1String(kSettingPortalReceptor), receptorCode.trimmed());
  // A null pointer leaves the stored alphabets untouched.
  if (alphabets != nullptr) settings.setValue(QLatin1String(kSettingPortalAlphabets), *alphabets);
  settings.sync();
}

bool IsAllowedAlphabetCharacter(QChar c) {
  const char16_t u = c.unicode();
  // One byte, and the same byte in ISO 8859-1 and Windows-1252 (0x80..0x9F differ).
  if (u > 0xFF || (u >= 0x7F && u <= 0x9F)) return false;
  // These characters would split the bets list or the form fields of the body.
  if (u == kPortalBetSeparator || u == u'&' || u == u'=') return false;
  return c.isPrint();
}

QString CheckAlphabets(const QStringList& alphabets) {
  // The count is checked first, then each alphabet's length, then its characters; the first
  // problem found is returned.
  if (alphabets.size() != kPortalAlphabetCount)
    return QStringLiteral("hacen falta %1 alfabetos y hay %2")
        .arg(kPortalAlphabetCount)
        .arg(alphabets.size());
  for (int i = 0; i < alphabets.size(); ++i) {
    const QString& alphabet = alphabets[i];
    if (alphabet.size() != kPortalAlphabetLength)
      return QStringLiteral("el alfabeto %1 tiene %2 caracteres en vez de %3")
          .arg(i)
          .arg(alphabet.size())
          .arg(kPortalAlphabetLength);
    // The set is rebuilt for each alphabet, so only a repeat within one alphabet is refused;
    // different alphabets may share characters.
    QSet<char16_t> seen;
    for (QChar c : alphabet) {
      if (!IsAllowedAlphabetCharacter(c))
        return QStringLiteral("el alfabeto %1 contiene un carácter no admitido (U+%2)")
            .arg(i)
            .arg(static_cast<int>(c.unicode()), 4, 16, QLatin1Char('0'));
      if (seen.contains(c.unicode()))
        return QStringLiteral("el alfabeto %1 repite un carácter (U+%2)")
            .arg(i)
            .arg(static_cast<int>(c.unicode()), 4, 16, QLatin1Char('0'));
      seen.insert(c.unicode());
    }
  }
  return {};
}

QString CheckPortalAddress(const QUrl& url, bool allowLocalHttp) {
  // A URL with an empty host is refused even when Qt considers it valid.
  if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("la dirección no es válida");
  // The scheme is compared in lower case, so "HTTPS" is accepted too.
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return {};
  if (scheme == QLatin1String("http")) {
    if (allowLocalHttp && IsLoopbackHost(url.host())) return {};
    return QStringLiteral("la dirección ha de ser segura (https://)");
  }
  return QStringLiteral("la dirección ha de empezar por https://");
}

QString CheckPortalConfiguration(const PortalSettings& settings) {
  if (settings.registrySite.trimmed().isEmpty()) return QStringLiteral("falta la dirección del registro");
  const QString address = CheckPortalAddress(settings.registryUrl(), settings.allowLocalHttp);
  if (!address.isEmpty()) return QStringLiteral("dirección del registro: ") + address;
  const QString alphabets = CheckAlphabets(settings.alphabets);
  if (!alphabets.isEmpty()) return QStringLiteral("alfabetos: ") + alphabets;
  return {};
}

}  // namespace brontevaskil
