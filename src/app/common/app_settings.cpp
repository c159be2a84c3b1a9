#include "app/common/app_settings.h"

#include <QSettings>

namespace brontevaskil {

namespace {
const QString kDefaultWeb = QStringLiteral("www.brontevaskil.example");
const QString kDefaultTwitter = QStringLiteral("@brontevaskil");
}  // namespace

QUrl MakerLinks::webUrl() const {
  QString address = webAddress.trimmed();
  if (!address.contains(QStringLiteral("://"))) address.prepend(QStringLiteral("https://"));
  return QUrl(address);
}

QUrl MakerLinks::twitterUrl() const {
  QString account = twitterAccount.trimmed();
  if (account.startsWith(QLatin1Char('@'))) account.remove(0, 1);
  return QUrl(QStringLiteral("https://twitter.com/") + account);
}

MakerLinks LoadMakerLinks() {
  QSettings settings;
  MakerLinks links;
  links.webAddress = settings.value(QLatin1String(kSettingWebAddress), kDefaultWeb).toString();
  links.twitterAccount = settings.value(QLatin1String(kSettingTwitterAccount), kDefaultTwitter).toString();
  if (links.webAddress.trimmed().isEmpty()) links.webAddress = kDefaultWeb;
  if (links.twitterAccount.trimmed().isEmpty()) links.twitterAccount = kDefaultTwitter;
  return links;
}

}  // namespace brontevaskil
