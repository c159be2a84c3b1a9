// Refusals of "Sellar" before the stamping window opens (the window itself is never shown).
#include "app/portal/open_stamping.h"

#include <gtest/gtest.h>

#include "i18n/message_catalog.h"
#include "support/fake_dialogs.h"
#include "support/fake_opener.h"
#include "support/portal_fixtures.h"

namespace brontevaskil {
namespace {

// One refusal scenario: the bet table to send, whether reintegros are attached and which ones, and
// the exact dialog text expected. The name becomes the suffix of the test name through the lambda
// at the end of the instantiation.
struct RefusalCase {
  const char* name;
  BetTable bets;
  bool attach;
  std::vector<uint8_t> extras;
  const char* message;
};

class OpenStampingRefusals : public ::testing::TestWithParam<RefusalCase> {
 protected:
  // Each case changes the language file path of the global catalog. TearDown returns it to the
  // default location, so the setting does not leak into later tests.
  void SetUp() override { MessageCatalog::global().setLanguageFilePath(QString()); }
  void TearDown() override { MessageCatalog::global().useDefaultLocation(); }
};

TEST_P(OpenStampingRefusals, ShowTheReasonWithTheProgramTitle) {
  const RefusalCase& c = GetParam();
  StampingInputs inputs;
  inputs.bets = &c.bets;
  inputs.attachExtras = c.attach;
  inputs.extras = &c.extras;
  testing::FakeDialogs dialogs;
  testing::FakeOpener opener;
  // A refusal must stop before anything opens. The call returns false, exactly one error dialog
  // titled with the program name is shown, and the opener's total stays 0.
  EXPECT_FALSE(OpenStampingWindow(inputs, dialogs, opener, nullptr));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("BRONTEVASKIL"));
  EXPECT_EQ(opener.total(), 0);
}

// A table of width 7 holding one bet, 1 to 7. KSeven uses it because only bets of 6 numbers may be
// sent for stamping.
BetTable SevenNumbers() {
  BetTable t(7, BetCoding::Number);
  const uint8_t bet[7] = {1, 2, 3, 4, 5, 6, 7};
  t.append(bet);
  return t;
}

// Each case breaks a different rule: an empty six-number table, a seven-number bet, the number 90
// outside 1..49, and the attached reintegro 12 outside 0..9.
INSTANTIATE_TEST_SUITE_P(
    Refusals, OpenStampingRefusals,
    ::testing::Values(
        RefusalCase{"NoBets", BetTable(6, BetCoding::Number), false, {}, "ERROR: No hay apuestas generadas"},
        RefusalCase{"KSeven",
                    SevenNumbers(),
                    false,
                    {},
                    "ERROR: Solo se pueden enviar a sellar apuestas de 6 números (K=6)."},
        RefusalCase{"Number90",
                    testing::SixNumberBets({{1, 2, 3, 4, 5, 90}}),
                    false,
                    {},
                    "ERROR: Solo se pueden enviar a sellar apuestas con números del 1 al 49."},
        RefusalCase{"Extra12",
                    testing::SixNumberBets({{1, 2, 3, 4, 5, 6}}),
                    true,
                    {12},
                    "ERROR: Solo se pueden enviar a sellar reintegros del 0 al 9."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontevaskil
