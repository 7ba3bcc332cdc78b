#include "designer/modules/suggestion/uSuggestionRequest.h"

#include "common/uJson.h"
#include "common/uNumbers.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

enum THttpStatus { hsOk = 200, hsCreated = 201, hsBadRequest = 400, hsTooManyRequests = 429 };

constexpr const char* UnreachableNotice = "Öneri servisine ulaşılamadı. Daha sonra yeniden deneyebilirsiniz.";

QByteArray RequestBody(const TSuggestion& suggestion)
{
    const TJson body = TJson::Object({{"version", 1},
                                      {"request", suggestion.RequestId},
                                      {"title", suggestion.Title},
                                      {"description", suggestion.Description},
                                      {"email", suggestion.Email}});
    return body.Text().toLatin1();
}

TSuggestionReply ReadReply(QNetworkReply& answer)
{
    TSuggestionReply reply{.Notice = UnreachableNotice};
    if (!answer.isOpen()) // Timed out.
        return reply;

    const int status = answer.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonDocument body = QJsonDocument::fromJson(answer.readAll());
    if (status == hsTooManyRequests) {
        reply.Notice = "Çok sayıda öneri gönderildi. Daha sonra tekrar deneyin.";
    } else if (status == hsBadRequest && body.isObject()) {
        reply.Notice = body["error"].toString() == "email" ? "Geçerli bir e-posta adresi girin veya alanı boş bırakın."
                                                           : "Başlık ve açıklamayı kontrol edip yeniden deneyin.";
    } else if ((status == hsOk || status == hsCreated) && body.isObject()) {
        const QJsonValue id = body["id"];
        reply.Number = id.isString() ? ParseInteger(id.toString()).value_or(0) : id.toInteger();
    }
    return reply;
}

/// Aborts the request when connecting, or else the answer, takes too long.
void LimitTime(QNetworkReply* answer, const TSuggestionEndpoint& endpoint)
{
    auto* timer = new QTimer(answer);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, answer, &QNetworkReply::abort);
    QObject::connect(answer, &QNetworkReply::encrypted, timer,
                     [timer, timeout = endpoint.ResponseTimeout] { timer->start(timeout); });
    timer->start(endpoint.ConnectionTimeout);
}

/// One sending. It has a thread because Qt looks up the system's proxy on the thread that posts, and on Windows that
/// can take seconds.
class TSuggestionRequest : public QThread {
public:
    TSuggestionRequest(TSuggestionEndpoint endpoint, TSuggestion suggestion, QObject* owner)
        : QThread(owner), FEndpoint(std::move(endpoint)), FSuggestion(std::move(suggestion))
    {
    }

    /// Gives up a sending that is still under way.
    ~TSuggestionRequest() override
    {
        quit();
        wait();
    }

    /// To be read once the thread has finished.
    const TSuggestionReply& Reply() const { return FReply; }

private:
    void run() override
    {
        try {
            Execute();
        } catch (const std::exception&) {
            // The reply still says that the service was not reached.
        }
    }

    void Execute()
    {
        QNetworkRequest request(FEndpoint.Url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

        QNetworkAccessManager client;
        QNetworkReply* answer = client.post(request, RequestBody(FSuggestion));
        LimitTime(answer, FEndpoint);
        connect(answer, &QNetworkReply::finished, answer, [this] { quit(); });
        exec();
        FReply = ReadReply(*answer);
    }

    const TSuggestionEndpoint FEndpoint;
    const TSuggestion FSuggestion;
    TSuggestionReply FReply{.Notice = UnreachableNotice};
};

} // namespace

TSuggestionEndpoint SuggestionEndpoint(const QString& host)
{
    return {QUrl("https://" + (host.isEmpty() ? DRALVO_SUGGESTION_HOST : host) + "/dralvo-license/suggestions.php")};
}

void SendSuggestion(const TSuggestionEndpoint& endpoint, const TSuggestion& suggestion, QObject* receiver,
                    std::function<void(const TSuggestionReply&)> done)
{
    // The request belongs to the program, not to the receiver, and frees itself.
    auto* request = new TSuggestionRequest(endpoint, suggestion, qApp);
    QObject::connect(request, &QThread::finished, request,
                     [request, receiver = QPointer(receiver), done = std::move(done)] {
                         request->deleteLater();
                         if (receiver)
                             done(request->Reply());
                     });
    // Its thread must end while the application object is still whole.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, request, &QObject::deleteLater);
    request->start();
}
