/*
 * Tests HTTP_Client against a local rating service that echoes each request back as JSON and logs
 * every request it receives, one line per request, beginning with the name of the server that saw
 * it. The fixture starts that service and points the certificate-authority setting at its
 * authority, so HTTPS works unless a test turns that trust off. The tests cover multipart posts,
 * ordered queries, character-set decoding, refusals of bad certificates and downgrading redirects,
 * error statuses, body limits, progress-driven aborts and proxy tunnelling.
 */
#include "Common/Core/Version.h"
#include "testing/TempFolder.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/net/RatingService.h"
#include "tournament/net/HttpClient.h"

// The stand-in rating service is shared with the list-download tests; this test program is built from
// this folder's files only, so it takes the fixture's code in directly.
#include "testing/FakeRatingService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <ostream>

// Shows texts readably in failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Each test gets its own service, temporary folder and settings file, so nothing written to the
// settings outlives the test.
class HttpClientTest : public ::testing::Test {
protected:
    FakeRatingService service;
    TempFolder folder;
    // Declared after folder because it is built from folder.file(); reordering the members would
    // use the folder before it exists.
    TIM settings{folder.file(QStringLiteral("settings.ini"))};

    // An ASSERT in SetUp ends the test at once when the service failed to start; a non-empty error
    // is the reason it failed.
    void SetUp() override {
        const QString error = service.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        Trust_Test_Authority(true);
    }
    // An empty value means the client uses the system's own authorities, which do not include the
    // test's authority.
    void Trust_Test_Authority(bool trust) {
        settings.Write(RatingService::Certificate_Authorities_Setting, trust ? service.Certificate_Authorities() : QString());
    }
    // EXPECT rather than ASSERT: a failed reply still returns an object, empty when the body is
    // not JSON, so the caller's field checks fail instead of the test stopping here.
    static QJsonObject Echo(const HTTP_Reply& reply) {
        EXPECT_TRUE(reply.Succeeded()) << reply.error.toStdString();
        return QJsonDocument::fromJson(reply.body).object();
    }
    // Matches the server name plus a space, so "http" does not also match the lines logged by
    // "https".
    bool Received_By(const QString& server) const {
        for (const QString& line : service.Requests())
            if (line.startsWith(server + QLatin1Char(' ')))
                return true;
        return false;
    }
};

// The report carries CRLF, non-ASCII letters, an ampersand and a comma, so any re-encoding or
// escaping of a field value would show up in the echo.
HTTP_Form_Data Report_Form() {
    HTTP_Form_Data form;
    form.Add_Form_Field(QStringLiteral("From"), QStringLiteral("td@example.org"));
    form.Add_Form_Field(QStringLiteral("Report"), QStringLiteral("[Test]\r\nMüller, Zoë & Søn,-5"));
    return form;
}

// Building the form again gives the expected names and values; part i must match field i, so the
// order of the fields is checked too.
TEST_F(HttpClientTest, PostsEachFieldAsAnEightBitUtf8TextPart) {
    HTTP_Client client(settings);
    const QJsonObject echo = Echo(client.Post(service.Address(QStringLiteral("echo")), Report_Form()));
    EXPECT_EQ(echo[QStringLiteral("method")].toString(), QStringLiteral("POST"));
    EXPECT_EQ(echo[QStringLiteral("agent")].toString(), Vantrel::Application_User_Agent());
    const QJsonArray parts = echo[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    const HTTP_Form_Data form = Report_Form();
    for (int i = 0; i < 2; ++i) {
        const QJsonObject part = parts[i].toObject();
        EXPECT_EQ(part[QStringLiteral("name")].toString(), form.Fields()[size_t(i)].name);
        EXPECT_EQ(part[QStringLiteral("value")].toString(), form.Fields()[size_t(i)].value);
        EXPECT_EQ(part[QStringLiteral("type")].toString(), QStringLiteral("text/plain; charset=UTF-8"));
        EXPECT_EQ(part[QStringLiteral("encoding")].toString(), QStringLiteral("8bit"));
    }
}

// The query pairs must arrive in the order given, joined by "&" after "?".
TEST_F(HttpClientTest, GetsWithTheQueryInOrderAndDecodesTheNamedCharacterSet) {
    HTTP_Client client(settings);
    const QJsonObject echo = Echo(client.Get(service.Address(QStringLiteral("echo")),
                                             {{QStringLiteral("EventDirector"), QStringLiteral("5123")},
                                              {QStringLiteral("EventDate"), QStringLiteral("2025-02-16")},
                                              {QStringLiteral("OnlyNew"), QStringLiteral("Yes")}}));
    EXPECT_EQ(echo[QStringLiteral("method")].toString(), QStringLiteral("GET"));
    EXPECT_EQ(echo[QStringLiteral("target")].toString(),
              QStringLiteral("/echo/?EventDirector=5123&EventDate=2025-02-16&OnlyNew=Yes"));

    // The text must come out right only if Text() decodes the body with the character set the
    // reply names.
    const HTTP_Reply latin1 = client.Get(service.Address(QStringLiteral("latin1")));
    ASSERT_TRUE(latin1.Succeeded()) << latin1.error.toStdString();
    EXPECT_EQ(latin1.Text(), QStringLiteral("Café 1,5123\r\n"));
}

// Each case must fail before any request reaches the server it names, so a refusal that came only
// after sending the form also fails the test.
TEST_F(HttpClientTest, RefusesWhatIsNotSafe) {
    struct Case {
        const char* what;
        QString address;
        bool trustTestAuthority;
        QString neverReached; // the server that must see no request
    };
    const Case cases[] = {
        {"a certificate the trusted authorities did not sign",
         service.Untrusted_Address(QStringLiteral("echo")), true, QStringLiteral("untrusted")},
        {"the test's own certificate while its authority is not trusted",
         service.Address(QStringLiteral("echo")), false, QStringLiteral("https")},
        {"a redirect from HTTPS to plain HTTP", service.Address(QStringLiteral("redirect-to-http")) + "echo",
         true, QStringLiteral("http")},
    };
    // A fresh client for each case, built after that case's trust setting has been written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The redirect case trusts the authority so that the handshake succeeds and the redirect
        // itself is what gets refused.
        Trust_Test_Authority(c.trustTestAuthority);
        HTTP_Client client(settings);
        const HTTP_Reply reply = client.Post(c.address, Report_Form());
        EXPECT_EQ(reply.outcome, HTTP_Reply::Outcome::Failed);
        EXPECT_FALSE(reply.error.isEmpty());
        EXPECT_TRUE(reply.body.isEmpty());
        EXPECT_FALSE(Received_By(c.neverReached)) << service.Requests().join(QLatin1Char('\n')).toStdString();
    }
    // After the loop trust is on again, from the last case, so this checks the exact error text of
    // the redirect refusal.
    EXPECT_EQ(HTTP_Client(settings)
                  .Post(service.Address(QStringLiteral("redirect-to-http")) + "echo", Report_Form())
                  .error,
              QStringLiteral("The server redirected the request to an address that is not HTTPS"));
}

// The target "/echo" shows the redirect was followed, and two parts show the form was sent again
// to the new address.
TEST_F(HttpClientTest, FollowsARedirectToHttpsWithTheFormIntact) {
    HTTP_Client client(settings);
    const QJsonObject echo =
        Echo(client.Post(service.Address(QStringLiteral("redirect-to-https")) + "echo", Report_Form()));
    EXPECT_EQ(echo[QStringLiteral("target")].toString(), QStringLiteral("/echo"));
    EXPECT_EQ(echo[QStringLiteral("parts")].toArray().size(), 2);
}

// The status is kept on the reply and its status line appears in the error.
TEST_F(HttpClientTest, AnErrorStatusIsAFailureWithTheStatusLine) {
    const HTTP_Reply reply = HTTP_Client(settings).Get(service.Address(QStringLiteral("no-such-page")));
    EXPECT_EQ(reply.outcome, HTTP_Reply::Outcome::Failed);
    EXPECT_EQ(reply.status, 404);
    EXPECT_TRUE(reply.error.contains(QStringLiteral("404 Not Found"))) << reply.error.toStdString();
}

// With a 1000-byte limit both pages must fail with the exact message and keep no more than 1000
// bytes of body.
TEST_F(HttpClientTest, BoundsTheBodyAndStopsWhenProgressSaysSo) {
    for (const char* page : {"big", "big-unsized"}) {
        SCOPED_TRACE(page);
        HTTP_Client client(settings);
        client.Set_Maximum_Body_Size(1000);
        const HTTP_Reply reply = client.Get(service.Address(QString::fromLatin1(page)));
        EXPECT_EQ(reply.outcome, HTTP_Reply::Outcome::Failed);
        EXPECT_EQ(reply.error, QStringLiteral("The reply is larger than 1000 bytes"));
        EXPECT_LE(reply.body.size(), 1000);
    }

    // A progress callback that always returns true lets the whole 200000-byte body through; seen
    // keeps the largest count reported.
    HTTP_Client client(settings);
    qint64 seen = 0;
    client.Set_Progress([&seen](qint64 done, qint64) {
        seen = qMax(seen, done);
        return true;
    });
    const HTTP_Reply whole = client.Get(service.Address(QStringLiteral("big")));
    ASSERT_TRUE(whole.Succeeded()) << whole.error.toStdString();
    EXPECT_EQ(whole.body.size(), 200000);
    EXPECT_EQ(seen, 200000);

    // Returning true only while nothing has arrived stops the transfer at the first report with
    // data, which must count as Aborted, not Failed.
    client.Set_Progress([](qint64 done, qint64) { return done == 0; });
    const HTTP_Reply stopped = client.Get(service.Address(QStringLiteral("big")));
    EXPECT_EQ(stopped.outcome, HTTP_Reply::Outcome::Aborted);
}

// The proxy is the service's plain-HTTP port, which logs what it sees under the name "http".
TEST_F(HttpClientTest, GoesThroughTheProxyOnlyWhenOneIsSet) {
    ProxyServerInfo proxy;
    proxy.Server = QStringLiteral("127.0.0.1");
    proxy.Port = service.Plain_Port();
    proxy.Username = QStringLiteral("desk");
    proxy.Password = QStringLiteral("proxy secret");

    // With Use false, setting up the proxy does nothing, so no request goes to the plain port.
    HTTP_Client direct(settings);
    direct.Maybe_Set_Up_Proxy(proxy); // not in use
    EXPECT_TRUE(direct.Get(service.Address(QStringLiteral("echo"))).Succeeded());
    EXPECT_FALSE(Received_By(QStringLiteral("http")));

    proxy.Use = true;
    HTTP_Client proxied(settings);
    proxied.Maybe_Set_Up_Proxy(proxy);
    EXPECT_EQ(
        Echo(proxied.Post(service.Address(QStringLiteral("echo")), Report_Form()))[QStringLiteral("parts")]
            .toArray()
            .size(),
        2);
    const QString port =
        service.Address(QString()).section(QLatin1Char(':'), 2).section(QLatin1Char('/'), 0, 0);
    // The proxy must have received a CONNECT to the HTTPS server with Basic credentials, the
    // base64 of "user:password".
    const QString tunnel = QStringLiteral("http CONNECT 127.0.0.1:%1 Basic %2")
                               .arg(port, QString::fromLatin1(QByteArray("desk:proxy secret").toBase64()));
    EXPECT_TRUE(service.Requests().contains(tunnel))
        << service.Requests().join(QLatin1Char('\n')).toStdString();
}

} // namespace
