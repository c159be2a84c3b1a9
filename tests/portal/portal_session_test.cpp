// A stamping run against a registry and a portal served on 127.0.0.1 inside the test.
#include <gtest/gtest.h>
#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include "portal/portal_session.h"
#include "portal/stamping_inputs.h"
#include "support/fake_opener.h"
#include "support/local_http_server.h"
#include "support/portal_fixtures.h"

namespace brontevaskil {
namespace {

using testing::FakeOpener;
using testing::LocalHttpServer;

// Receptor code that registry entries are matched against; the near-miss codes in NoReceptor are
// compared with it.
const QString kReceptor = QStringLiteral("12345");
// The session status grows line by line with CRLF endings; these are the texts a run shows once
// the registry data is accepted, and once the bets have been sent.
const QString kToValidated = QStringLiteral("Conectando ...\r\nObteniendo datos ...\r\nDatos validados\r\n");
const QString kToSent = kToValidated + QStringLiteral("Generando ...\r\nEnviando Combinación ...\r\n");

// One message box the session asked for, recorded in order of request.
struct Shown {
  QString text;
  MessageIcon icon;
};

class PortalSessionTest : public ::testing::Test {
 protected:
  // The server takes a free local port; the registry site and both registry and portal routes live
  // on this one server.
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    settings = testing::LocalPortalSettings(server.url().toString());
    bets = testing::SixNumberBets({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 49}});
  }

  QString portalAddress() const { return server.url(QStringLiteral("/portal/sellar")).toString(); }
  // Serves the registry file whose entries map a receptor code to a portal address and a
  // comma-separated list of games.
  void registry(const QByteArray& xml) { server.answer("/xml/registroszunvek.xml", xml); }
  void standardRegistry(const QString& games = QStringLiteral("primitiva,bonoloto")) {
    registry(testing::RegistryXml({{kReceptor, portalAddress(), games}}));
  }

  // Runs one send and waits for its end (the guard only stops a hung test).
  bool run(const QString& game = kGamePrimitiva, const std::vector<uint8_t>* extras = nullptr,
           int timeoutMs = 30000) {
    // A fresh session per call, so no state carries over between runs; the check source returns
    // the fixture's check, which lets a test set the alphabet and digits before calling run.
    PortalSession session(settings, opener);
    session.setTimeout(timeoutMs);
    session.setCheckSource([this] { return check; });
    QObject::connect(&session, &PortalSession::messageRequested,
                     [this](const QString& text, MessageIcon icon) {
                       shown.push_back({text, icon});
                     });
    // finished can fire inside start; ended then skips exec, which would otherwise wait until the
    // 60-second guard because quit had already been called.
    bool sent = false;
    bool ended = false;
    QEventLoop loop;
    QObject::connect(&session, &PortalSession::finished, [&](bool ok) {
      sent = ok;
      ended = true;
      loop.quit();
    });
    // The guard only ends the loop; ended stays false, so the expectation below reports the hang.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    session.start(PortalSendRequest{kReceptor, game, &bets, extras});
    if (!ended) loop.exec();
    EXPECT_TRUE(ended) << "the run never ended";
    EXPECT_FALSE(session.running());
    // Status and the last body are read while the session still exists, after it has reported its
    // end.
    status = session.status();
    body = session.lastBody();
    return sent;
  }

  // Only POSTs count as sends, since the registry fetch on the same server is recorded too.
  QList<LocalHttpServer::Request> posts() const {
    QList<LocalHttpServer::Request> out;
    for (const auto& r : server.requests)
      if (r.method == "POST") out << r;
    return out;
  }

  LocalHttpServer server;
  PortalSettings settings;
  FakeOpener opener;
  BetTable bets;
  // Alphabet 0 with leading digits 12345 and trailing 9876, giving the check text 1234509876.
  PortalCheck check{{1, 2, 3, 4, 5}, 0, {9, 8, 7, 6}};
  std::vector<Shown> shown;
  QString status;
  QByteArray body;
};

TEST_F(PortalSessionTest, AcceptedSendPostsTheBodyByteForByteAndOpensThePortalPage) {
  standardRegistry();
  server.answer("/portal/sellar",
                testing::ReplyXml(QStringLiteral("OK"), {}, QStringLiteral("Mi fichero&1=+#ñ")));
  const std::vector<uint8_t> extras{0, 3};

  // With extras {0, 3}, the first bet gets the tenth base character and the second the character
  // for 3.
  ASSERT_TRUE(run(kGamePrimitiva, &extras));

  EXPECT_EQ(status, kToSent + QStringLiteral("Abriendo portal ...\r\nEnvío finalizado correctamente"));
  ASSERT_EQ(posts().size(), 1);
  const auto post = posts().front();
  EXPECT_EQ(post.path, "/portal/sellar");
  // Alphabet 0 is the base: number n is its n-th character, extra 0 its tenth; "·" is one byte.
  const QByteArray expected =
      "juego=primitiva&origen=softtolviran&check=1234509876&check2=2&version=1.5&apuestas="
      "0123459\xB7"
      "6789Am2";
  EXPECT_EQ(post.body, expected);
  EXPECT_EQ(body, expected);
  // The body is sent as a form, with a length equal to its byte count and the connection closed
  // afterwards.
  EXPECT_EQ(post.headers.value("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(post.headers.value("content-length"), QByteArray::number(expected.size()));
  EXPECT_EQ(post.headers.value("connection").toLower(), "close");

  ASSERT_EQ(opener.openedUrls.size(), 1);
  const QUrl page = opener.openedUrls.front();
  // The page opened is the portal address plus a query; the reply's file name comes back intact
  // when fully decoded.
  EXPECT_EQ(page.adjusted(QUrl::RemoveQuery), QUrl(portalAddress()));
  const QUrlQuery query(page);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("juego"), QUrl::FullyDecoded), QStringLiteral("primitiva"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("origen"), QUrl::FullyDecoded),
            QStringLiteral("softtolviran"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("nombre"), QUrl::FullyDecoded),
            QStringLiteral("Mi fichero&1=+#ñ"));
  const QByteArray encoded = page.toEncoded();
  // In the encoded page, '&', '=', '+' and '#' are escaped and 'ñ' is sent as UTF-8 escapes, so
  // the name cannot add or split query items.
  EXPECT_TRUE(encoded.endsWith("nombre=Mi%20fichero%261%3D%2B%23%C3%B1")) << encoded.constData();

  // A successful send shows exactly one box, with the Information icon.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, QStringLiteral("Envío finalizado correctamente.\r\n"
                                          "Continue el proceso de sellado en el portal de su navegador."));
  EXPECT_EQ(shown[0].icon, MessageIcon::Information);
}

TEST_F(PortalSessionTest, CounterShowsEvery200BetsWhileCodingThenHides) {
  standardRegistry();
  server.answer("/portal/sellar", testing::ReplyXml(QStringLiteral("OK"), {}, QStringLiteral("f")));
  // 450 bets cross two 200-bet marks before the end.
  bets = testing::ManyBets(450);
  PortalSession session(settings, opener);
  std::vector<int> counts;
  int shownTotal = 0;
  QObject::connect(&session, &PortalSession::counterShown, [&](int total) { shownTotal = total; });
  QObject::connect(&session, &PortalSession::counterChanged, [&](int n) { counts.push_back(n); });
  QEventLoop loop;
  QObject::connect(&session, &PortalSession::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);  // only stops a hung test
  session.start(PortalSendRequest{kReceptor, kGameBonoloto, &bets, nullptr});
  loop.exec();
  ASSERT_FALSE(session.running());
  EXPECT_EQ(shownTotal, 450);
  // The counter is shown with the total, advances at 200 and 400, ends at 450, and then -1 hides
  // it.
  EXPECT_EQ(counts, (std::vector<int>{200, 400, 450, -1}));
}

TEST_F(PortalSessionTest, BodyWithoutExtrasUsesTheDrawnAlphabetAndSixCharactersPerBet) {
  standardRegistry();
  server.answer("/portal/sellar", testing::ReplyXml(QStringLiteral("OK"), {}, QStringLiteral("f")));
  // Picks alphabet 3, which moves every character of the body away from the base alphabet.
  check = PortalCheck{{9, 9, 9, 9, 9}, 3, {1, 1, 1, 1}};

  ASSERT_TRUE(run(kGameBonoloto));

  // Alphabet 3 starts 21 places into the base, so number 49 is base[69], "+".
  const QString alphabet = testing::TestAlphabets()[3];
  // Guards the fixture: if alphabet 3 no longer starts this way, the expected body below would be
  // wrong for an unrelated reason.
  ASSERT_EQ(alphabet.left(3), QStringLiteral("LMN"));
  const QByteArray expected =
      "juego=bonoloto&origen=softtolviran&check=9999931111&check2=2&version=1.5&apuestas="
      "LMNOPQ\xB7"
      "RSTUV+";
  ASSERT_EQ(posts().size(), 1);
  EXPECT_EQ(posts().front().body, expected);
  EXPECT_EQ(QUrlQuery(opener.openedUrls.value(0)).queryItemValue(QStringLiteral("juego")),
            QStringLiteral("bonoloto"));
}

// Runs that stop at the registry: what the status ends with and the box shown, if any.
struct RegistryCase {
  const char* name;
  // Builds the registry XML from the portal address, so entries can point at the local portal.
  QByteArray (*registry)(const QString& portal);
  QString game;
  // Only the part after the first line is given, since every one of these runs starts with
  // "Conectando".
  QString statusTail;  // after "Conectando ...\r\n"
};

// Neither entry is the receptor; "123456" starts with it, so the match must be on the whole code.
QByteArray NoReceptor(const QString& portal) {
  return testing::RegistryXml({{QStringLiteral("99999"), portal, QStringLiteral("primitiva")},
                               {QStringLiteral("123456"), portal, QStringLiteral("primitiva")}});
}
// The game list is upper case: it leaves Bonoloto off here, and a later test shows that it still
// enables Primitiva.
QByteArray UpperCasePrimitivaOnly(const QString& portal) {
  return testing::RegistryXml({{kReceptor, portal, QStringLiteral("PRIMITIVA")}});
}
// The receptor appears twice; only the first entry counts, so Bonoloto stays off although the
// second entry lists it.
QByteArray FirstEntryWithoutBonoloto(const QString& portal) {
  return testing::RegistryXml({{kReceptor, portal, QStringLiteral("primitiva")},
                               {kReceptor, portal, QStringLiteral("primitiva,bonoloto")}});
}
// An unclosed HTML page stands for a maintenance page that is not registry XML.
QByteArray NotXml(const QString&) {
  return "<html><body>Mantenimiento</body>";
}
// A DOCTYPE that declares an external entity is placed in front of otherwise valid registry
// content, and the run must treat the document as unparsable.
QByteArray WithDoctype(const QString& portal) {
  return "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
         testing::RegistryXml({{kReceptor, portal, QStringLiteral("primitiva")}}).mid(38);
}
QByteArray TooLarge(const QString& portal) {
  QByteArray xml = testing::RegistryXml({{kReceptor, portal, QStringLiteral("primitiva")}});
  // A comment of kRegistrySizeCap bytes keeps the document well formed but over the size limit, so
  // only the size rule can stop it.
  xml.insert(xml.indexOf("<AGENCIAS>"), "<!--" + QByteArray(kRegistrySizeCap, 'x') + "-->");
  return xml;
}

class RegistryStops : public PortalSessionTest, public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(RegistryStops, StatusSaysWhyAndNothingIsPosted) {
  const RegistryCase& c = GetParam();
  registry(c.registry(portalAddress()));

  EXPECT_FALSE(run(c.game));

  // Every registry stop leaves no box, no post and no browser.
  EXPECT_EQ(status, QStringLiteral("Conectando ...\r\n") + c.statusTail);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(posts().isEmpty());
  EXPECT_TRUE(opener.openedUrls.isEmpty());
}

// Missing receptor and disabled game both get past "Obteniendo datos"; unparsable data ends right
// after "Conectando".
const QString kNotActive = QStringLiteral("Obteniendo datos ...\r\nFin conexión ... Portal no activado");
const QString kGameOff =
    QStringLiteral("Obteniendo datos ...\r\nFin conexión ... El Juego no esta activado en el portal");
const QString kNoParse = QStringLiteral("Fin conexión ... error en la conexión a Internet");

INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryStops,
    ::testing::Values(RegistryCase{"ReceptorMissing", NoReceptor, kGamePrimitiva, kNotActive},
                      RegistryCase{"BonolotoNotEnabled", UpperCasePrimitivaOnly, kGameBonoloto, kGameOff},
                      RegistryCase{"DuplicateReceptorFirstWins", FirstEntryWithoutBonoloto, kGameBonoloto,
                                   kGameOff},
                      RegistryCase{"NotXml", NotXml, kGamePrimitiva, kNoParse},
                      RegistryCase{"DoctypeRefused", WithDoctype, kGamePrimitiva, kNoParse},
                      RegistryCase{"AboveSizeCap", TooLarge, kGamePrimitiva, kNoParse}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalSessionTest, UpperCaseGameNameEnablesPrimitiva) {
  registry(UpperCasePrimitivaOnly(portalAddress()));
  server.answer("/portal/sellar", testing::ReplyXml(QStringLiteral("OK"), {}, QStringLiteral("x")));
  EXPECT_TRUE(run(kGamePrimitiva));
  EXPECT_EQ(posts().size(), 1);
}

// With no route, the 404 HTML page is handled like unparsable data and produces no error box.
TEST_F(PortalSessionTest, RegistryErrorPageCountsAsUnparsable) {
  // no route: the responder answers 404 with an HTML page
  EXPECT_FALSE(run());
  EXPECT_EQ(status, QStringLiteral("Conectando ...\r\n") + kNoParse);
  EXPECT_TRUE(shown.empty());
}

// Runs that reach the portal and end with a refusal or an unusable reply.
struct ReplyCase {
  // The reply body served for the portal path.
  const char* name;
  QByteArray reply;
  // Text that follows the sending line, and the text of the single box.
  QString statusTail;  // after "Enviando Combinación ...\r\n"
  QString message;
};

class PortalReplies : public PortalSessionTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(PortalReplies, RefusalIsShownAndNoBrowserOpens) {
  const ReplyCase& c = GetParam();
  standardRegistry();
  server.answer("/portal/sellar", c.reply);

  EXPECT_FALSE(run());

  EXPECT_EQ(status, kToSent + c.statusTail);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, c.message);
  EXPECT_EQ(shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(posts().size(), 1);
  EXPECT_TRUE(opener.openedUrls.isEmpty());
}

// Cases: a KO reply shows its description, while a blank description, lower-case "ok" and a
// missing ESTADO all show "URL desconocida". Malformed or empty XML reports the QXmlStreamReader
// error number and has no "Abriendo portal" line.
INSTANTIATE_TEST_SUITE_P(
    Replies, PortalReplies,
    ::testing::Values(
        ReplyCase{"RefusedWithDescription",
                  testing::ReplyXml(QStringLiteral("KO"), QStringLiteral("Saldo insuficiente"), {}),
                  QStringLiteral("Abriendo portal ...\r\nERROR: Saldo insuficiente"),
                  QStringLiteral("ERROR: Saldo insuficiente")},
        ReplyCase{"RefusedBlankDescription",
                  testing::ReplyXml(QStringLiteral("KO"), QStringLiteral("   "), {}),
                  QStringLiteral("Abriendo portal ...\r\nERROR: URL desconocida"),
                  QStringLiteral("ERROR: URL desconocida")},
        ReplyCase{"LowerCaseOkIsARefusal", testing::ReplyXml(QStringLiteral("ok"), {}, QStringLiteral("f")),
                  QStringLiteral("Abriendo portal ...\r\nERROR: URL desconocida"),
                  QStringLiteral("ERROR: URL desconocida")},
        ReplyCase{"NoEstado", "<R><D><FICHERO nombre=\"f\"/></D></R>",
                  QStringLiteral("Abriendo portal ...\r\nERROR: URL desconocida"),
                  QStringLiteral("ERROR: URL desconocida")},
        ReplyCase{"NotWellFormed", "<R><D><ESTADO codigo=\"OK\"></D></R>",
                  QStringLiteral("ERROR: %1\r\n").arg(int(QXmlStreamReader::NotWellFormedError)),
                  QStringLiteral("ERROR DE RESPUESTA DEL PORTAL (%1)")
                      .arg(int(QXmlStreamReader::NotWellFormedError))},
        ReplyCase{"Empty", "",
                  QStringLiteral("ERROR: %1\r\n").arg(int(QXmlStreamReader::PrematureEndOfDocumentError)),
                  QStringLiteral("ERROR DE RESPUESTA DEL PORTAL (%1)")
                      .arg(int(QXmlStreamReader::PrematureEndOfDocumentError))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalSessionTest, UnreachableRegistryShowsTheFault) {
  {
    // The server is destroyed at the end of the block, so its port refuses connections when the
    // run starts.
    LocalHttpServer closed;
    ASSERT_TRUE(closed.listen());
    settings.registrySite = closed.url().toString();
  }  // the port is free again: connections are refused
  EXPECT_FALSE(run());
  const QString fault = DescribeNetworkFault(QNetworkReply::ConnectionRefusedError, {});
  // A network failure ends the status with the fault text, and the box gives "ERROR", the error
  // number and the same text.
  EXPECT_EQ(status, QStringLiteral("Conectando ...\r\nFin conexión ... ") + fault);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            QStringLiteral("ERROR %1: %2").arg(int(QNetworkReply::ConnectionRefusedError)).arg(fault));
  EXPECT_EQ(shown[0].icon, MessageIcon::Error);
}

TEST_F(PortalSessionTest, SilentRegistryTimesOut) {
  LocalHttpServer::Route silent;
  silent.behaviour = LocalHttpServer::Behaviour::Silent;
  server.route("/xml/registroszunvek.xml", silent);
  // The silent route never answers, and the 300 ms time-out turns that into TimeoutError.
  EXPECT_FALSE(run(kGamePrimitiva, nullptr, 300));
  const QString fault = DescribeNetworkFault(QNetworkReply::TimeoutError, {});
  EXPECT_EQ(status, QStringLiteral("Conectando ...\r\nFin conexión ... ") + fault);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, QStringLiteral("ERROR %1: %2").arg(int(QNetworkReply::TimeoutError)).arg(fault));
}

// The portal cannot be used: the status says "URL desconocida", the box says why.
struct PortalFaultCase {
  const char* name;
  LocalHttpServer::Behaviour behaviour;
  // Set to a bad address to test address rules instead of network behaviour.
  QString portalOverride;  // empty: the local portal
  int faultNumber;
  // True only when the portal path was reached and recorded a request.
  bool posted;
};

class PortalFaults : public PortalSessionTest, public ::testing::WithParamInterface<PortalFaultCase> {};

TEST_P(PortalFaults, StatusSaysUnknownUrlAndBoxGivesTheFault) {
  const PortalFaultCase& c = GetParam();
  const QString portal = c.portalOverride.isEmpty() ? portalAddress() : c.portalOverride;
  registry(testing::RegistryXml({{kReceptor, portal, QStringLiteral("primitiva")}}));
  LocalHttpServer::Route route;
  route.behaviour = c.behaviour;
  server.route("/portal/sellar", route);

  // The registry answers at once; only the silent portal should reach the time-out.
  EXPECT_FALSE(run(kGamePrimitiva, nullptr, 2000));

  EXPECT_EQ(status, kToSent + QStringLiteral("ERROR: URL desconocida"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("ERROR %1: ").arg(c.faultNumber)))
      << shown[0].text.toStdString();
  EXPECT_EQ(shown[0].icon, MessageIcon::Error);
  // Addresses that the address rules refuse fail before any request reaches a server.
  EXPECT_EQ(posts().size(), c.posted ? 1 : 0);
  EXPECT_TRUE(opener.openedUrls.isEmpty());
}

// Cases: silence times out, hanging up gives RemoteHostClosedError, and plain HTTP to a non-local
// host, a file address and an address with no host are refused as unknown protocols without a
// request.
INSTANTIATE_TEST_SUITE_P(
    Portal, PortalFaults,
    ::testing::Values(
        PortalFaultCase{"Silent", LocalHttpServer::Behaviour::Silent, {}, QNetworkReply::TimeoutError, true},
        PortalFaultCase{
            "HangsUp", LocalHttpServer::Behaviour::HangUp, {}, QNetworkReply::RemoteHostClosedError, true},
        PortalFaultCase{"PlainHttpElsewhere", LocalHttpServer::Behaviour::Answer,
                        QStringLiteral("http://portal.example.invalid/sellar"),
                        QNetworkReply::ProtocolUnknownError, false},
        PortalFaultCase{"NotHttp", LocalHttpServer::Behaviour::Answer, QStringLiteral("file:///etc/passwd"),
                        QNetworkReply::ProtocolUnknownError, false},
        PortalFaultCase{"NoHost", LocalHttpServer::Behaviour::Answer, QStringLiteral("sellar.php"),
                        QNetworkReply::ProtocolUnknownError, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalSessionTest, UnreachablePortalShowsTheFaultAndUnknownUrl) {
  QUrl closedPortal;
  {
    // Freed as in the unreachable-registry test; the registry still answers, so the status reaches
    // the sending line before failing.
    LocalHttpServer closed;
    ASSERT_TRUE(closed.listen());
    closedPortal = closed.url(QStringLiteral("/sellar"));
  }  // nothing listens there any more
  registry(testing::RegistryXml({{kReceptor, closedPortal.toString(), QStringLiteral("primitiva")}}));
  EXPECT_FALSE(run());
  EXPECT_EQ(status, kToSent + QStringLiteral("ERROR: URL desconocida"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, QStringLiteral("ERROR %1: %2")
                               .arg(int(QNetworkReply::ConnectionRefusedError))
                               .arg(DescribeNetworkFault(QNetworkReply::ConnectionRefusedError, {})));
  EXPECT_TRUE(opener.openedUrls.isEmpty());
}

// The local plain-HTTP registry redirects to a plain-HTTP address on another host; the redirect is
// refused with InsecureRedirectError.
TEST_F(PortalSessionTest, RedirectToAPlainAddressElsewhereIsNotFollowed) {
  LocalHttpServer::Route redirect;
  redirect.behaviour = LocalHttpServer::Behaviour::Redirect;
  redirect.location = "http://registry.example.invalid/xml/registroszunvek.xml";
  server.route("/xml/registroszunvek.xml", redirect);
  EXPECT_FALSE(run());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(
      shown[0].text.startsWith(QStringLiteral("ERROR %1: ").arg(int(QNetworkReply::InsecureRedirectError))));
  // Only the first registry request was made, which shows the redirect was not followed.
  EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(PortalSessionTest, CheckNamingNoAlphabetStopsBeforeThePost) {
  standardRegistry();
  // Alphabets are numbered 0..9, so 10 names none and coding stops after "Generando" with nothing
  // posted.
  check.alphabet = 10;
  EXPECT_FALSE(run());
  EXPECT_EQ(status, kToValidated + QStringLiteral("Generando ...\r\nERROR: URL desconocida"));
  EXPECT_TRUE(posts().isEmpty());
}

TEST_F(PortalSessionTest, BrowserThatDoesNotOpenStillReportsTheSendAndGivesTheAddress) {
  standardRegistry();
  server.answer("/portal/sellar", testing::ReplyXml(QStringLiteral("OK"), {}, QStringLiteral("f 1")));
  // The opener reports failure, but the send has already been accepted, so the run still ends
  // true.
  opener.urlResult = false;
  EXPECT_TRUE(run());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Envío finalizado correctamente.\r\n")));
  // The Warning box ends with the encoded page address that was passed to the opener, so the user
  // can open it by hand.
  EXPECT_TRUE(shown[0].text.endsWith(QString::fromLatin1(opener.openedUrls.value(0).toEncoded())));
}

}  // namespace
}  // namespace brontevaskil
