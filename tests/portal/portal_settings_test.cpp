/*
 * Checks the configuration rules for the portal: the alphabet set, which portal addresses are
 * accepted, how the registry address is derived from the site, and the whole-configuration check.
 * Each check returns a reason text that is empty when the input is accepted. The last test writes
 * settings to an INI file and loads them back, so the stored alphabets and receptor code must
 * survive storage exactly and still pass the check.
 */
#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

#include "portal/portal_settings.h"
#include "support/portal_fixtures.h"

namespace brontevaskil {
namespace {

// make builds the alphabet list for one case, and valid says whether CheckAlphabets must accept
// it.
struct AlphabetCase {
  const char* name;
  QStringList (*make)();
  bool valid;
};

QStringList Valid() {
  return testing::TestAlphabets();
}
// Nine drops the first alphabet; Eleven adds the base as an eleventh.
QStringList Nine() {
  return testing::TestAlphabets().mid(1);
}
QStringList Eleven() {
  return testing::TestAlphabets() << testing::TestAlphabetBase();
}
// Shortening one alphabet gives 79 characters, and lengthening another gives 81, one on each side
// of the required 80.
QStringList ShortOne() {
  QStringList a = testing::TestAlphabets();
  a[4].chop(1);
  return a;
}
QStringList LongOne() {
  QStringList a = testing::TestAlphabets();
  a[9] += QLatin1Char('~');
  return a;
}
// Overwrites one fixed position of one alphabet, so each case differs from the valid set by a
// single character and only that character can decide the result.
QStringList WithReplaced(int which, QChar c) {
  QStringList a = testing::TestAlphabets();
  a[which][17] = c;
  return a;
}
QStringList Repeated() {
  // Copies the neighbouring character into that position, giving a duplicate inside one alphabet.
  return WithReplaced(2, testing::TestAlphabets()[2][18]);
}
// The middle dot separates bets, and '&' and '=' separate form fields, so none may appear in an
// alphabet.
QStringList MiddleDot() {
  return WithReplaced(0, QChar(0x00B7));
}
QStringList Ampersand() {
  return WithReplaced(1, QLatin1Char('&'));
}
QStringList Equals() {
  return WithReplaced(3, QLatin1Char('='));
}
// Tab is a C0 control and U+0085 a C1 control; both are refused, as is the euro sign, which has no
// single byte.
QStringList Control() {
  return WithReplaced(5, QChar(0x0009));
}
QStringList C1Control() {
  return WithReplaced(5, QChar(0x0085));
}
QStringList Euro() {
  return WithReplaced(6, QChar(0x20AC));
}
QStringList Latin1Letters() {
  return WithReplaced(7, QChar(0x00F1));
}  // "ñ" is one byte

class AlphabetCheck : public ::testing::TestWithParam<AlphabetCase> {};

TEST_P(AlphabetCheck, AcceptsOnlyTenTextsOfEightyDistinctAllowedCharacters) {
  const QString why = CheckAlphabets(GetParam().make());
  // The reason is printed on failure, so a wrong refusal shows which rule fired.
  EXPECT_EQ(why.isEmpty(), GetParam().valid) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Alphabets, AlphabetCheck,
    ::testing::Values(AlphabetCase{"Valid", Valid, true}, AlphabetCase{"Nine", Nine, false},
                      AlphabetCase{"Eleven", Eleven, false}, AlphabetCase{"SeventyNine", ShortOne, false},
                      AlphabetCase{"EightyOne", LongOne, false}, AlphabetCase{"Repeated", Repeated, false},
                      AlphabetCase{"MiddleDot", MiddleDot, false},
                      AlphabetCase{"Ampersand", Ampersand, false}, AlphabetCase{"Equals", Equals, false},
                      AlphabetCase{"Tab", Control, false}, AlphabetCase{"C1Control", C1Control, false},
                      AlphabetCase{"Euro", Euro, false}, AlphabetCase{"Latin1Letter", Latin1Letters, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
  const char* url;
  bool allowLocalHttp;
  bool allowed;
};

class PortalAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PortalAddress, OnlyHttpsOrLocalHttpWhenAllowed) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(CheckPortalAddress(QUrl(QString::fromLatin1(c.url)), c.allowLocalHttp).isEmpty(), c.allowed)
      << c.url;
}

INSTANTIATE_TEST_SUITE_P(Addresses, PortalAddress,
                         ::testing::Values(AddressCase{"https://portal.example/sellar.php", false, true},
                                           AddressCase{"HTTPS://portal.example/", false, true},
                                           AddressCase{"http://portal.example/sellar.php", false, false},
                                           AddressCase{"http://portal.example/sellar.php", true, false},
                                           AddressCase{"http://127.0.0.1:8080/p", true, true},
                                           AddressCase{"http://127.0.0.1:8080/p", false, false},
                                           AddressCase{"http://localhost/p", true, true},
                                           AddressCase{"http://[::1]:81/p", true, true},
                                           AddressCase{"http://127.0.0.1.example/p", true, false},
                                           AddressCase{"ftp://portal.example/x", true, false},
                                           AddressCase{"file:///etc/passwd", true, false},
                                           AddressCase{"javascript:alert(1)", true, false},
                                           AddressCase{"sellar.php", true, false},
                                           AddressCase{"https:///sellar.php", false, false},
                                           AddressCase{"", true, false}));

struct SiteCase {
  const char* site;
  // The expected registry URL text; it is empty when no registry address can be built.
  const char* registry;  // empty: no registry address
};

class RegistryAddress : public ::testing::TestWithParam<SiteCase> {};

// Surrounding blanks are trimmed, a trailing slash is not doubled, and a site path such as /es is
// kept before the XML folder; a blank site gives an empty URL.
TEST_P(RegistryAddress, IsTheXmlFolderOfTheSite) {
  PortalSettings s;
  s.registrySite = QString::fromLatin1(GetParam().site);
  EXPECT_EQ(s.registryUrl().toString(), QString::fromLatin1(GetParam().registry));
}

INSTANTIATE_TEST_SUITE_P(
    Sites, RegistryAddress,
    ::testing::Values(SiteCase{"https://maker.example", "https://maker.example/xml/registroszunvek.xml"},
                      SiteCase{"https://maker.example/", "https://maker.example/xml/registroszunvek.xml"},
                      SiteCase{" https://maker.example/es ",
                               "https://maker.example/es/xml/registroszunvek.xml"},
                      SiteCase{"", ""}, SiteCase{"   ", ""}));

TEST(PortalConfiguration, NeedsASafeRegistryAndValidAlphabets) {
  PortalSettings s = testing::LocalPortalSettings(QStringLiteral("https://maker.example"));
  // Starts from an HTTPS site with local HTTP off, so each variant below breaks exactly one rule:
  // no site, a plain-HTTP site, or no alphabets.
  s.allowLocalHttp = false;
  EXPECT_TRUE(CheckPortalConfiguration(s).isEmpty());

  PortalSettings noSite = s;
  noSite.registrySite.clear();
  PortalSettings plain = s;
  plain.registrySite = QStringLiteral("http://maker.example");
  PortalSettings noAlphabets = s;
  noAlphabets.alphabets.clear();
  for (const PortalSettings* bad : {&noSite, &plain, &noAlphabets})
    EXPECT_FALSE(CheckPortalConfiguration(*bad).isEmpty());
  // The receptor code is the window's business, not the configuration's.
  PortalSettings noCode = s;
  noCode.receptorCode.clear();
  EXPECT_TRUE(CheckPortalConfiguration(noCode).isEmpty());
}

TEST(PortalConfiguration, SettingsKeepEveryAlphabetCharacterAndTheReceptorCode) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("portal.ini"));
  QStringList alphabets = testing::TestAlphabets();
  // blanks, quotes, backslashes and brackets are what a settings file could get wrong
  alphabets[8] = QStringLiteral("\"' \\[]{}|^_`~ñÑáéíóúü¿¡") + testing::TestAlphabetBase().left(57);
  // Validity is confirmed before saving, so a later mismatch can only come from storage.
  ASSERT_TRUE(CheckAlphabets(alphabets).isEmpty()) << CheckAlphabets(alphabets).toStdString();
  {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QLatin1String(kSettingPortalRegistrySite), QStringLiteral("https://maker.example"));
    settings.setValue(QLatin1String(kSettingPortalAlphabets), alphabets);
    // The receptor code contains a space and a semicolon, which must come back unchanged.
    SaveReceptorCode(settings, QStringLiteral("00 12;34"));
  }
  const QSettings settings(path, QSettings::IniFormat);
  const PortalSettings loaded = LoadPortalSettings(settings);
  EXPECT_EQ(loaded.alphabets, alphabets);
  EXPECT_EQ(loaded.receptorCode, QStringLiteral("00 12;34"));
  // Nothing written sets allowLocalHttp, and it loads as false, so the loaded HTTPS configuration
  // passes the check.
  EXPECT_FALSE(loaded.allowLocalHttp);
  EXPECT_TRUE(CheckPortalConfiguration(loaded).isEmpty());
}

}  // namespace
}  // namespace brontevaskil
