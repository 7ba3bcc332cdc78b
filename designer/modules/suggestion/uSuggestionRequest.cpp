#include "designer/modules/suggestion/uSuggestionRequest.h"

#include "common/uJson.h"
#include "common/uNumbers.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

enum THttpStatus { hsOk = 200, hsCreated = 201, hsBadRequest = 400, hsTooManyRequests = 429 };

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
    TSuggestionReply reply{.Notice = "Öneri servisine ulaşılamadı. Daha sonra yeniden deneyebilirsiniz."};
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

} // namespace

TSuggestionEndpoint SuggestionEndpoint(const QString& host)
{
    return {QUrl("https://" + (host.isEmpty() ? DRALVO_SUGGESTION_HOST : host) + "/dralvo-license/suggestions.php")};
}

void SendSuggestion(const TSuggestionEndpoint& endpoint, const TSuggestion& suggestion, QObject* receiver,
                    std::function<void(const TSuggestionReply&)> done)
{
    QNetworkRequest request(endpoint.Url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // The client belongs to the program, not to the receiver, and frees itself together with the answer.
    auto* client = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkReply* answer = client->post(request, RequestBody(suggestion));
    LimitTime(answer, endpoint);
    QObject::connect(answer, &QNetworkReply::finished, receiver,
                     [answer, done = std::move(done)] { done(ReadReply(*answer)); });
    QObject::connect(answer, &QNetworkReply::finished, client, &QObject::deleteLater);
    // Its network thread must end while the application object is still whole.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, client, &QObject::deleteLater);
}
