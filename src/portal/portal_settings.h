// What the stamping needs from the installation: the address of the maker's site that
// serves the registry, the receptor code of the user's agency, the ten substitution
// alphabets shared with the portals, and whether plain http may be used for a registry or
// portal on this machine. All of it lives in the program's settings; nothing is built in.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace brontevaskil {

inline constexpr int kPortalAlphabetCount = 10;
inline constexpr int kPortalAlphabetLength = 80;
// The separator between the codes of two bets.
inline constexpr char16_t kPortalBetSeparator = u'\u00B7';

// Keys in the settings store (QSettings with the program's organisation and name).
inline constexpr const char* kSettingPortalRegistrySite = "portal/registrySite";
inline constexpr const char* kSettingPortalReceptor = "portal/receptor";
inline constexpr const char* kSettingPortalAlphabets = "portal/alphabets";  // a list of ten texts
inline constexpr const char* kSettingPortalAllowLocalHttp = "portal/allowLocalHttp";

struct PortalSettings {
  QString registrySite;  // the maker's site; the registry is "xml/registroszunvek.xml" under it
  QString receptorCode;
  QStringList alphabets;
  bool allowLocalHttp = false;  // plain http only to 127.0.0.1, ::1 or localhost

  // The registry's address, or an empty URL when no site is set.
  QUrl registryUrl() const;
};

PortalSettings LoadPortalSettings(const QSettings& settings);
void SaveReceptorCode(QSettings& settings, const QString& code);
// Stores the registry site and the receptor code, and the alphabets when `alphabets` is given
// (already checked); the other keys stay as they are.
void SavePortalConfiguration(QSettings& settings, const QString& registrySite, const QString& receptorCode,
                             const QStringList* alphabets);

// Whether `c` may stand in an alphabet: printable, one byte in the request's encoding, and
// none of the characters that separate bets or fields.
bool IsAllowedAlphabetCharacter(QChar c);
// Empty when `alphabets` are ten texts of 80 distinct allowed characters; otherwise why not.
QString CheckAlphabets(const QStringList& alphabets);

// Empty when the registry may be asked for `url`, or when a portal may be posted to or opened
// at it: http(s) with a host, plain http only to this machine and only when `allowLocalHttp`.
// Otherwise the reason, for the user.
QString CheckPortalAddress(const QUrl& url, bool allowLocalHttp);

// Empty when the settings are enough to send; otherwise why the portal is not configured.
// The receptor code is checked apart: the user types it in the stamping window.
QString CheckPortalConfiguration(const PortalSettings& settings);

}  // namespace brontevaskil
