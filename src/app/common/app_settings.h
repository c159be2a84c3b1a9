// The maker's addresses shown in the Help menu and the About box. They are settings
// (QSettings, organisation and application "brontevaskil"), with defaults used while
// nothing is stored.
#pragma once

#include <QString>
#include <QUrl>

namespace brontevaskil {

struct MakerLinks {
  QString webAddress;      // shown after "Web: "
  QString twitterAccount;  // shown after "Twitter: "
  QUrl webUrl() const;
  QUrl twitterUrl() const;
};

// Reads the links from the settings, falling back to the defaults for missing keys.
MakerLinks LoadMakerLinks();
// Keys used in the settings store.
inline constexpr const char* kSettingWebAddress = "maker/web";
inline constexpr const char* kSettingTwitterAccount = "maker/twitter";

}  // namespace brontevaskil
