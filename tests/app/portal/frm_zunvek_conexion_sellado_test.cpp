// The stamping window against a registry and a portal served on 127.0.0.1 inside the test.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

#include "app/common/disable_close_box.h"
#include "app/portal/frm_zunvek_conexion_sellado.h"
#include "support/fake_dialogs.h"
#include "support/fake_opener.h"
#include "support/local_http_server.h"
#include "support/portal_fixtures.h"

namespace brontevaskil {
namespace {

using testing::FakeDialogs;
using testing::LocalHttpServer;

// This is the exact question BetCountQuestion expects when more than 5,000 bets are about to be
// sent.
const QString kAsk5000 = QStringLiteral(
    "Se van a enviar a sellar al portal más de 5.000 apuestas, ¿ desea continuar de todas formas ?");

// Each test gets an HTTP server on a free local port and settings in a temporary INI file. Fake
// dialogs and a fake URL opener record what the window shows and opens, instead of showing or
// opening anything.
class FrmSelladoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Spanish locale gives "12.345" with a dot for grouping and "12345,00" with a comma for
    // decimals. TearDown puts the C locale back so later tests format as before.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    ASSERT_TRUE(dir.isValid());
    // listen() must succeed before server.url() can feed the settings and the registry entry.
    ASSERT_TRUE(server.listen());
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("portal.ini")), QSettings::IniFormat);
    // The local settings allow plain http; PlainHttpNotAllowed shows that the window refuses the
    // portal without that flag.
    configure(testing::LocalPortalSettings(server.url().toString()));
    // The registry maps receptor 12345 to this server's /sellar page and offers the two games in
    // the order the window's game list shows them.
    server.answer(
        "/xml/registroszunvek.xml",
        testing::RegistryXml({{QStringLiteral("12345"), server.url(QStringLiteral("/sellar")).toString(),
                               QStringLiteral("primitiva,bonoloto")}}));
    // The default reply accepts the send and names the file "apuestas 7.txt", which reappears
    // URL-encoded as nombre=apuestas%207.txt in the opened page.
    server.answer("/sellar", testing::ReplyXml(QStringLiteral("OK"), {}, QStringLiteral("apuestas 7.txt")));
    // By default there are three bets with extras attached.
    useBets(3, true);
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // Each field is written under its own key, so a test can spoil just one of them.
  void configure(const PortalSettings& s) {
    settings->setValue(QLatin1String(kSettingPortalRegistrySite), s.registrySite);
    settings->setValue(QLatin1String(kSettingPortalReceptor), s.receptorCode);
    settings->setValue(QLatin1String(kSettingPortalAlphabets), s.alphabets);
    settings->setValue(QLatin1String(kSettingPortalAllowLocalHttp), s.allowLocalHttp);
  }

  void useBets(int32_t count, bool attach) {
    bets = testing::ManyBets(count);
    // Each bet gets one extra, 4, which the accepted-send test finds coded in the body.
    extras.assign(static_cast<size_t>(count), 4);
    // inputs keeps only pointers to these members. The window is declared last, so it is destroyed
    // first and never outlives the bets and extras it reads.
    inputs.bets = &bets;
    inputs.extras = &extras;
    inputs.attachExtras = attach;
  }

  frmZUNVEKConexionSellado& open() {
    // Calling open() again replaces any window an earlier call made.
    window = std::make_unique<frmZUNVEKConexionSellado>(inputs, dialogs, opener, *settings);
    // A fixed check makes the body predictable: five 1s, then 2, then four 2s give
    // check=1111122222.
    window->setCheckSource([] { return PortalCheck{{1, 1, 1, 1, 1}, 2, {2, 2, 2, 2}}; });
    // The 15-second timeout is shorter than the 20-second waits, so a hung send still ends within
    // the wait.
    window->setTimeout(15000);
    return *window;
  }

  template <typename T>
  T* find(const char* name) const {
    return window->findChild<T*>(QLatin1String(name));
  }
  QString label(const char* name) const { return find<QLabel>(name)->text(); }
  QString status() const { return find<QPlainTextEdit>("txtEstado")->toPlainText(); }
  // Only POST requests are counted, so other requests to the server do not add to the total.
  int posts() const {
    int n = 0;
    for (const auto& r : server.requests) n += r.method == "POST" ? 1 : 0;
    return n;
  }

  // Presses "Sellar en el portal" and waits until the send has ended.
  bool sendAndWait() {
    // The spy is created before the click because a send can end inside click() itself; in that
    // case there is nothing to wait for.
    QSignalSpy finished(window.get(), &frmZUNVEKConexionSellado::sendFinished);
    find<QPushButton>("cmdSellar")->click();
    if (finished.isEmpty()) {
      EXPECT_TRUE(finished.wait(20000));
    }
    // Returns the success flag of the first sendFinished, or false if the signal never came.
    return !finished.isEmpty() && finished.first().first().toBool();
  }

  QTemporaryDir dir;
  LocalHttpServer server;
  std::unique_ptr<QSettings> settings;
  FakeDialogs dialogs;
  testing::FakeOpener opener;
  BetTable bets;
  std::vector<uint8_t> extras;
  StampingInputs inputs;
  std::unique_ptr<frmZUNVEKConexionSellado> window;
};

TEST_F(FrmSelladoTest, OpensWithItsFiguresCaptionAndControls) {
  // 12,345 primitiva bets at 1 euro each give 12345,00 Euros. The bet count is formatted with
  // grouping, but the amount is not.
  useBets(12345, true);
  auto& w = open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Ventana de Estado 1.5"));
  EXPECT_EQ(label("lblCodigoRegistro"), QStringLiteral("Código Registro : 12345"));
  EXPECT_EQ(label("lblTipoJuego"), QStringLiteral("Tipo de Juego ..: primitiva"));
  EXPECT_EQ(label("lblApuestas"), QStringLiteral("Apuestas .......: 12.345"));
  EXPECT_EQ(label("lblImporte"), QStringLiteral("Importe ........: 12345,00 Euros"));
  auto* games = find<QComboBox>("cboTipoJuego");
  ASSERT_EQ(games->count(), 2);
  EXPECT_EQ(games->itemText(0), QStringLiteral("primitiva"));
  EXPECT_EQ(games->itemText(1), QStringLiteral("bonoloto"));
  EXPECT_EQ(games->currentText(), QStringLiteral("primitiva"));
  EXPECT_FALSE(games->isHidden());
  // The counter stays hidden while nothing is being sent.
  EXPECT_TRUE(find<QLabel>("lblContador")->isHidden());
  EXPECT_TRUE(find<QPlainTextEdit>("txtEstado")->isReadOnly());
  EXPECT_EQ(find<QPlainTextEdit>("txtEstado")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(status(), QString());
  EXPECT_EQ(find<QPushButton>("cmdSellar")->text(), QStringLiteral("&Sellar en el portal"));
  EXPECT_EQ(find<QPushButton>("cmdSalir")->text(), QStringLiteral("S&alir"));
  EXPECT_EQ(find<QLineEdit>("txtCodigoRegistro")->text(), QStringLiteral("12345"));
  // Opening the window sends nothing to the network.
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(FrmSelladoTest, CloseBoxIsRefusedAndSalirCloses) {
  auto& w = open();
  w.show();
  EXPECT_TRUE(IsCloseBoxDisabled(&w));
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  find<QPushButton>("cmdSalir")->click();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(FrmSelladoTest, ChoosingTheGameChangesTheAmountShown) {
  useBets(1001, true);
  open();
  auto* games = find<QComboBox>("cboTipoJuego");
  games->setCurrentText(QStringLiteral("bonoloto"));
  // Bonoloto costs half as much per bet: 1001 × 0.50 = 500,50, against 1001,00 for primitiva.
  EXPECT_EQ(label("lblImporte"), QStringLiteral("Importe ........: 500,50 Euros"));
  EXPECT_EQ(label("lblTipoJuego"), QStringLiteral("Tipo de Juego ..: bonoloto"));
  games->setCurrentText(QStringLiteral("primitiva"));
  EXPECT_EQ(label("lblImporte"), QStringLiteral("Importe ........: 1001,00 Euros"));
}

TEST_F(FrmSelladoTest, TypedCodeShowsInTheCaptionAndIsKeptWhenSending) {
  // With no stored receptor, the caption starts out empty.
  settings->remove(QLatin1String(kSettingPortalReceptor));
  open();
  EXPECT_EQ(label("lblCodigoRegistro"), QStringLiteral("Código Registro : "));
  find<QLineEdit>("txtCodigoRegistro")->setText(QStringLiteral(" 12345 "));
  // The typed spaces are trimmed before the code is shown in the caption.
  EXPECT_EQ(label("lblCodigoRegistro"), QStringLiteral("Código Registro : 12345"));
  EXPECT_TRUE(sendAndWait());
  // After a send, the trimmed code is stored for the next time the window opens.
  EXPECT_EQ(settings->value(QLatin1String(kSettingPortalReceptor)).toString(), QStringLiteral("12345"));
}

TEST_F(FrmSelladoTest, AcceptedSendDisablesTheButtonsThenOpensThePortalPage) {
  auto& w = open();
  QSignalSpy finished(&w, &frmZUNVEKConexionSellado::sendFinished);
  find<QPushButton>("cmdSellar")->click();
  // While the send runs, the window reports that it is sending, disables its controls and refuses
  // to close.
  EXPECT_TRUE(w.sending());
  EXPECT_FALSE(find<QPushButton>("cmdSellar")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("cmdSalir")->isEnabled());
  EXPECT_FALSE(find<QComboBox>("cboTipoJuego")->isEnabled());
  EXPECT_FALSE(w.close());
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_TRUE(finished.first().first().toBool());

  EXPECT_TRUE(find<QPushButton>("cmdSellar")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cmdSalir")->isEnabled());
  EXPECT_TRUE(find<QLabel>("lblContador")->isHidden());
  EXPECT_EQ(status(),
            QStringLiteral("Conectando ...\nObteniendo datos ...\nDatos validados\nGenerando ...\n"
                           "Enviando Combinación ...\nAbriendo portal ...\nEnvío finalizado correctamente"));
  ASSERT_EQ(opener.openedUrls.size(), 1);
  EXPECT_TRUE(opener.openedUrls[0].toEncoded().endsWith(
      "/sellar?juego=primitiva&origen=softtolviran&nombre=apuestas%207.txt"))
      << opener.openedUrls[0].toEncoded().constData();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("SELLADO"));
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
  ASSERT_EQ(posts(), 1);
  // Alphabet 2 (check "1111122222") codes the bets, extra 4 as its fourth character.
  const QByteArray body = server.requests.back().body;
  EXPECT_TRUE(
      body.startsWith("juego=primitiva&origen=softtolviran&check=1111122222&check2=3&version=1.5&apuestas="));
  // Three bets give two of these bytes. As in the 6 + 1 + 6 layout below, one character stands
  // between consecutive bets.
  EXPECT_EQ(body.count('\xB7'), 2);
}

TEST_F(FrmSelladoTest, RefusalIsShownWithThePortalTitleAndTheWindowStaysOpenForARetry) {
  // A KO reply fails the send without opening the portal page.
  server.answer("/sellar", testing::ReplyXml(QStringLiteral("KO"), {}, {}));
  auto& w = open();
  w.show();
  EXPECT_FALSE(sendAndWait());
  EXPECT_TRUE(status().endsWith(QStringLiteral("Abriendo portal ...\nERROR: URL desconocida")));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("ERROR: URL desconocida"));
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("SELLADO"));
  EXPECT_TRUE(opener.openedUrls.isEmpty());
  EXPECT_TRUE(w.isVisible());

  server.answer("/sellar", testing::ReplyXml(QStringLiteral("OK"), {}, QStringLiteral("f")));
  // A later accepted reply succeeds in the same window, and its status starts again from
  // "Conectando".
  EXPECT_TRUE(sendAndWait());
  EXPECT_TRUE(status().startsWith(QStringLiteral("Conectando ...\n")));
  EXPECT_EQ(opener.openedUrls.size(), 1);
}

// Checks made before anything is asked of the network.
struct GameCheckCase {
  const char* name;
  const char* game;
  bool attach;
  const char* message;
};

// The fixture is combined with a parameter, so each case gets the full local setup.
class GameChecks : public FrmSelladoTest, public ::testing::WithParamInterface<GameCheckCase> {};

TEST_P(GameChecks, RefuseWithTheProgramTitle) {
  const GameCheckCase& c = GetParam();
  useBets(3, c.attach);
  open();
  find<QComboBox>("cboTipoJuego")->setCurrentText(QString::fromLatin1(c.game));
  EXPECT_FALSE(sendAndWait());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("BRONTEVASKIL"));
  // These refusals come before any request, and the send button is left enabled.
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_TRUE(find<QPushButton>("cmdSellar")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Games, GameChecks,
    ::testing::Values(
        GameCheckCase{"PrimitivaWithoutReintegro", "primitiva", false,
                      "ERROR: Si elige el tipo de Juego PRIMITIVA es obligatorio elegir mínimo 1 reintegro"},
        GameCheckCase{
            "BonolotoWithReintegros", "bonoloto", true,
            "ERROR: Si elige el tipo de Juego BONOLOTO no se puede marcar la opción reintegros en la "
            "pantalla principal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmSelladoTest, SystemThePortalCannotCarryIsRefusedEvenWhenTheWindowWasOpenedDirectly) {
  // The second bet holds 50, which is outside 1..49. The window checks the bets itself, with no
  // help from the main window.
  bets = testing::SixNumberBets({{1, 2, 3, 4, 5, 6}, {3, 9, 17, 25, 33, 50}});
  extras.assign(2, 1);
  open();
  EXPECT_FALSE(sendAndWait());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            QStringLiteral("ERROR: Solo se pueden enviar a sellar apuestas con números del 1 al 49."));
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("BRONTEVASKIL"));
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(FrmSelladoTest, BonolotoWithoutReintegrosSendsSixCharactersPerBet) {
  useBets(2, false);
  open();
  find<QComboBox>("cboTipoJuego")->setCurrentText(QStringLiteral("bonoloto"));
  EXPECT_TRUE(sendAndWait());
  const QByteArray body = server.requests.back().body;
  ASSERT_TRUE(body.startsWith("juego=bonoloto&"));
  // Without extras, each bonoloto bet takes six characters, plus one between the two bets.
  EXPECT_EQ(body.mid(body.indexOf("apuestas=") + 9).size(), 6 + 1 + 6);
}

// The stamping window says where the portal is configured and configures it: bad alphabets
// or a plain-http registry are refused with nothing stored; good ones are stored and the
// stored alphabets are never shown back.
TEST_F(FrmSelladoTest, ConfiguresThePortalFromTheStampingWindow) {
  // With no registry site and no alphabets the portal is not configured, and the status names the
  // menu entry and the settings file.
  PortalSettings s = testing::LocalPortalSettings(server.url().toString());
  s.registrySite.clear();
  s.alphabets.clear();
  configure(s);
  open();
  EXPECT_TRUE(status().contains(QStringLiteral("Utilidades > Configurar portal de sellado")))
      << status().toStdString();
  EXPECT_TRUE(status().contains(settings->fileName()));

  int round = 0;
  // The hook runs each time "Configurar" opens the dialog. The alphabets box always starts empty,
  // so stored alphabets are never shown back.
  dialogs.onWindow = [&](QDialog& d) {
    auto* site = d.findChild<QLineEdit*>(QStringLiteral("txtRegistro"));
    auto* alphabets = d.findChild<QPlainTextEdit*>(QStringLiteral("txtAlfabetos"));
    auto* save = d.findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
    EXPECT_TRUE(alphabets->toPlainText().isEmpty());
    site->setText(server.url().toString());
    QStringList typed = testing::TestAlphabets();
    // In the first round one alphabet is a character short, so the save is refused.
    if (round == 0) typed[3].chop(1);  // one alphabet too short: refused
    alphabets->setPlainText(typed.join(QLatin1Char('\n')));
    save->click();
    ++round;
  };
  find<QPushButton>("cmdConfigurar")->click();
  // Only the first round's error is shown as a message; the accepted save reports through the
  // status box instead.
  EXPECT_EQ(dialogs.texts().size(), 1);
  EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("ERROR: Los alfabetos no sirven")));
  EXPECT_TRUE(LoadPortalSettings(*settings).alphabets.isEmpty());
  // Even though a valid site was typed, the refused save stored nothing.
  EXPECT_TRUE(LoadPortalSettings(*settings).registrySite.isEmpty());

  find<QPushButton>("cmdConfigurar")->click();
  const PortalSettings stored = LoadPortalSettings(*settings);
  EXPECT_EQ(stored.alphabets, testing::TestAlphabets());
  EXPECT_EQ(stored.registrySite, server.url().toString());
  EXPECT_EQ(status(), QStringLiteral("Portal configurado."));
  // Once configured, the same window can send.
  EXPECT_TRUE(sendAndWait());
}

struct ConfigCase {
  const char* name;
  // spoil takes a captureless lambda, converted to a plain function pointer.
  void (*spoil)(PortalSettings&);
};

class NotConfigured : public FrmSelladoTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(NotConfigured, SaysSoAndSendsNothing) {
  PortalSettings s = testing::LocalPortalSettings(server.url().toString());
  // Each case breaks one field of otherwise working settings.
  GetParam().spoil(s);
  configure(s);
  open();
  EXPECT_TRUE(status().startsWith(QStringLiteral("El portal de sellado no está configurado (")))
      << status().toStdString();
  EXPECT_FALSE(sendAndWait());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("El portal de sellado no está configurado (")));
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("SELLADO"));
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_TRUE(opener.openedUrls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NotConfigured,
    ::testing::Values(ConfigCase{"NoRegistry", [](PortalSettings& s) { s.registrySite.clear(); }},
                      ConfigCase{"PlainHttpNotAllowed", [](PortalSettings& s) { s.allowLocalHttp = false; }},
                      ConfigCase{"NoAlphabets", [](PortalSettings& s) { s.alphabets.clear(); }},
                      ConfigCase{"ShortAlphabet", [](PortalSettings& s) { s.alphabets[5].chop(1); }},
                      ConfigCase{"AmpersandInAlphabet",
                                 [](PortalSettings& s) { s.alphabets[0][3] = QLatin1Char('&'); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmSelladoTest, EmptyReceptorCodeIsRefused) {
  open();
  // A code made only of spaces counts as empty, because the code is trimmed as in the caption
  // test.
  find<QLineEdit>("txtCodigoRegistro")->setText(QStringLiteral("   "));
  EXPECT_FALSE(sendAndWait());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("código de registro")));
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("SELLADO"));
  EXPECT_TRUE(server.requests.isEmpty());
}

struct CountCase {
  int32_t bets;
  bool asked;
  bool answer;
  bool posted;
};

class BetCountQuestion : public FrmSelladoTest, public ::testing::WithParamInterface<CountCase> {};

// An answer is queued in every case; when no question is asked, it is simply never used.
TEST_P(BetCountQuestion, ComesOnlyAbove5000AndNoStops) {
  const CountCase& c = GetParam();
  useBets(c.bets, true);
  open();
  dialogs.answers.push_back(c.answer);
  sendAndWait();
  EXPECT_EQ(dialogs.count(FakeDialogs::Kind::Question), c.asked ? 1 : 0);
  if (c.asked) {
    const auto& q = dialogs.shown.front();
    EXPECT_EQ(q.text, kAsk5000);
    EXPECT_EQ(q.icon, MessageIcon::Question);
    EXPECT_FALSE(q.defaultYes);
    EXPECT_EQ(q.title, QStringLiteral("SELLADO"));
  }
  EXPECT_EQ(posts(), c.posted ? 1 : 0);
  if (c.posted) {
    // The posted body carries the bet count as check2.
    EXPECT_TRUE(server.requests.back().body.contains("&check2=" + QByteArray::number(c.bets) + "&"));
  } else {
    EXPECT_TRUE(server.requests.isEmpty());
    // When the user declines, not even the first status line is written.
    EXPECT_EQ(status(), QString());
  }
}

// 5,000 bets are sent without a question; 5,001 bring the question, and only a Yes lets the bets
// be posted.
INSTANTIATE_TEST_SUITE_P(Counts, BetCountQuestion,
                         ::testing::Values(CountCase{5000, false, false, true},
                                           CountCase{5001, true, false, false},
                                           CountCase{5001, true, true, true}));

}  // namespace
}  // namespace brontevaskil
