/*
 * Sends suggestions from the real window to a small HTTPS server in the same process and checks
 * the request, the notices and the cleanup. A typical test clicks the button, takes the request
 * from the service, answers it by hand and waits for the button to be enabled again, which marks
 * the end of the attempt. The trusted certificates are application-wide, so the fixture sets them
 * anew for each test before it opens the window. Limits of five minutes keep slow machines from
 * changing a result unless a test shortens one.
 */
#include "designer/modules/suggestion/window/uSuggestionForm.h"
#include "tests/support/uWindowDriver.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QThread>

#include <atomic>

using namespace std::chrono_literals;

/// OpenSSL frees what it keeps for a thread only after Qt has reported that thread's end, which may be too late for the
/// leak check at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libcrypto";
}

namespace {

const QString Unreachable = "Öneri servisine ulaşılamadı. Daha sonra yeniden deneyebilirsiniz.";

/// An HTTPS server on the loopback interface, with a certificate made on the spot.
class TService {
public:
    TService()
    {
        const TTempFolder folder;
        QProcess openssl;
        openssl.setWorkingDirectory(folder.Path());
        openssl.startCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=Test "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out certificate.pem");
        openssl.waitForFinished(-1);
        Certificate = QSslCertificate(ContentOf(folder.Path("certificate.pem")));

        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(Certificate);
        tls.setPrivateKey(QSslKey(ContentOf(folder.Path("key.pem")), QSsl::Ec));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        FServer.setSslConfiguration(tls);
        FServer.setHandshakeTimeout(300'000);
        FServer.listen(QHostAddress::LocalHost);
        QObject::connect(&FServer, &QSslServer::pendingConnectionAvailable,
                         [this] { FClient = FServer.nextPendingConnection(); });
    }

    quint16 Port() const { return FServer.serverPort(); }
    /// A request is whole when its JSON body is.
    bool HasRequest() const { return FClient && FClient->peek(FClient->bytesAvailable()).endsWith('}'); }

    /// Waits for the next request.
    QString Receive()
    {
        WaitUntil([this] { return HasRequest(); });
        return FClient->readAll();
    }

    // No length is sent, so the closing of the connection marks the end of the body. The first
    // argument may carry header lines after the status, as the redirect does.
    void Answer(const QString& statusAndHeaders, const QString& body)
    {
        FClient->write(("HTTP/1.1 " + statusAndHeaders + "\r\nConnection: close\r\n\r\n" + body).toUtf8());
        // Forgotten before it closes, so that HasRequest() waits for the next connection; pending
        // bytes are still sent.
        std::exchange(FClient, nullptr)->disconnectFromHost();
    }

    QSslCertificate Certificate;

private:
    QSslServer FServer;
    QTcpSocket* FClient = nullptr;
};

/// Notes which thread looks up the proxy, and finds none that could be used.
struct TProxyLookUp : QNetworkProxyFactory {
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery&) override
    {
        Thread = QThread::currentThread();
        // This kind of proxy cannot carry HTTPS, so the request fails once the look-up is done.
        return {QNetworkProxy(QNetworkProxy::FtpCachingProxy)};
    }

    std::atomic<QThread*> Thread = nullptr;
};

QString RequestIdOf(const QString& request)
{
    // The body follows the first blank line. It is expected to be plain ASCII, so Latin-1 loses
    // nothing.
    return QJsonDocument::fromJson(request.section("\r\n\r\n", 1).toLatin1())["request"].toString();
}

void Trust(const QList<QSslCertificate>& certificates)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Replaces the whole list, so certificates trusted until then no longer count.
    tls.setCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(tls);
}

} // namespace

class Suggestion : public testing::Test {
protected:
    Suggestion()
    {
        Trust({Service.Certificate});
        Open(Service.Port(), 5min, 5min);
    }

    void Open(quint16 port, std::chrono::milliseconds connection, std::chrono::milliseconds response)
    {
        Open({SuggestionEndpoint("127.0.0.1:" + QString::number(port)).Url, connection, response});
    }

    void Open(const TSuggestionEndpoint& endpoint)
    {
        Window = std::make_unique<TfrmSuggestion>(endpoint);
        // The outer blanks here and the last line break below must be gone from the request.
        User().Type("edtSubject", " Işık ");
        User().Type("memoDetails", "\"Kutu\"\nharf\n");
    }

    TWindowDriver User() const { return TWindowDriver(*Window); }

    QString FinalStatus() const
    {
        WaitUntil([this] { return User().IsEnabled("btnSend"); });
        return User().Text("lblStatus");
    }

    TService Service;
    std::unique_ptr<TfrmSuggestion> Window;
};

TEST_F(Suggestion, IsPostedAsAsciiJsonAndClearedOnceTaken)
{
    User().Click("btnSend");
    const QString request = Service.Receive();
    EXPECT_TRUE(request.startsWith("POST /dralvo-license/suggestions.php HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("\r\nContent-Type: application/json\r\n", Qt::CaseInsensitive));
    // An identifier of 8-4-4-4-12 digits; the last group is written as 4 + 8.
    EXPECT_THAT(RequestIdOf(request).toStdString(), testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){4}[0-9a-f]{8}"));
    // The identifier is not known beforehand, so it is cut out before comparing.
    EXPECT_EQ(request.section("\r\n\r\n", 1).remove(RequestIdOf(request)),
              R"({"version":1,"request":"","title":"I\u015F\u0131k","description":"\"Kutu\"\u000Aharf","email":""})");
    EXPECT_EQ(User().Text("lblStatus"), "Öneriniz gönderiliyor…");
    EXPECT_TRUE(User().Find<QPlainTextEdit>("memoDetails").isReadOnly());

    // The number is larger than 32 bits can hold.
    Service.Answer("201 Created", R"({"id":5000000000})");
    EXPECT_EQ(FinalStatus(), "Öneriniz alındı. Kayıt no 5000000000");
    EXPECT_EQ(User().Text("edtSubject") + User().Text("memoDetails"), "");
}

TEST_F(Suggestion, AFailureKeepsTheTextAndItsIdentifierUntilAnEdit)
{
    // The redirect must not be followed nor its id taken for success, and a 200 without an id is a
    // failure too.
    const std::array<QString, 3> cases[] = {
        {"400 Bad Request", R"({"error":"email"})", "Geçerli bir e-posta adresi girin veya alanı boş bırakın."},
        {"400 Bad Request", R"({"error":null})", "Başlık ve açıklamayı kontrol edip yeniden deneyin."},
        {"400 Bad Request", "<html>", Unreachable},
        {"429 Too Many Requests", "", "Çok sayıda öneri gönderildi. Daha sonra tekrar deneyin."},
        {"307 Temporary Redirect\r\nLocation: /elsewhere", R"({"id":7})", Unreachable},
        {"200 OK", "{}", Unreachable}};
    QSet<QString> identifiers;
    for (const auto& [status, body, notice] : cases) {
        User().Click("btnSend");
        identifiers << RequestIdOf(Service.Receive());
        Service.Answer(status, body);
        EXPECT_EQ(FinalStatus(), notice);
    }
    EXPECT_EQ(identifiers.size(), 1);

    User().Type("edtEmail", "ali@example.com");
    EXPECT_EQ(User().Text("lblStatus"), "");
    User().Click("btnSend");
    EXPECT_FALSE(identifiers.contains(RequestIdOf(Service.Receive())));
    // An id may come as text as well as a number, and 200 counts as well as 201.
    Service.Answer("200 OK", R"({"id":"12"})");
    EXPECT_EQ(FinalStatus(), "Öneriniz alındı. Kayıt no 12");
}

TEST_F(Suggestion, NeedsATitleAndADescription)
{
    User().Type("memoDetails", " \n");
    User().Click("btnSend");
    EXPECT_EQ(User().Text("lblStatus"), "İstediğiniz özelliği açıklayın.");
    // Both fields are blank now, and the title is the one reported.
    User().Type("edtSubject", "  ");
    User().Click("btnSend");
    EXPECT_EQ(User().Text("lblStatus"), "Önerinize bir başlık yazın.");
    EXPECT_EQ(Window->focusWidget(), &User().Find("edtSubject"));
}

TEST_F(Suggestion, GivesUpOnAServiceThatDoesNotAnswerOrDoesNotShakeHands)
{
    Open(Service.Port(), 5min, 50ms);
    User().Click("btnSend");
    EXPECT_EQ(FinalStatus(), Unreachable);

    QTcpServer mute;
    // The system accepts the connection, but nobody answers the TLS greeting, so it is the
    // connection limit that runs out.
    mute.listen(QHostAddress::LocalHost);
    Open(mute.serverPort(), 50ms, 5min);
    User().Click("btnSend");
    EXPECT_EQ(FinalStatus(), Unreachable);
}

TEST_F(Suggestion, IsNotSentToAnUntrustedServer)
{
    // Another service's certificate has the same name and address but a different key, so the
    // fixture's service is no longer trusted.
    Trust({TService().Certificate});
    User().Click("btnSend");
    EXPECT_EQ(FinalStatus(), Unreachable);
    EXPECT_FALSE(Service.HasRequest());
}

TEST_F(Suggestion, TheWindowDoesNotWaitForTheSystemsProxyLookUp)
{
    // Qt takes ownership of the factory and deletes it when it is replaced, so the noted thread
    // must be read before the factory is reset at the end.
    auto* lookUp = new TProxyLookUp;
    QNetworkProxyFactory::setApplicationProxyFactory(lookUp);
    Open(SuggestionEndpoint("service.invalid"));
    User().Click("btnSend");
    EXPECT_EQ(FinalStatus(), Unreachable);
    EXPECT_THAT(lookUp->Thread.load(), testing::AllOf(testing::NotNull(), testing::Ne(QThread::currentThread())));
    QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
}

TEST_F(Suggestion, RunsToItsEndAndFreesItselfWhenTheWindowIsDestroyed)
{
    User().Click("btnSend");
    Window.reset();
    Service.Receive();
    Service.Answer("201 Created", R"({"id":1})");
    // The wait ends once the application has no thread left among its children. Deferred deletions
    // are delivered by hand, as they would otherwise wait for control to return to the right event
    // loop.
    WaitUntil([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !QCoreApplication::instance()->findChild<QThread*>();
    });
}
