#pragma once

#include <QUrl>

#include <chrono>
#include <functional>

class QObject;

struct TSuggestion {
    QString RequestId; ///< The same for every sending of one text, so that the service can drop repeats.
    QString Title;
    QString Description;
    QString Email;
};

struct TSuggestionEndpoint {
    QUrl Url;
    std::chrono::milliseconds ConnectionTimeout{5000};
    std::chrono::milliseconds ResponseTimeout{8000};
};

struct TSuggestionReply {
    std::int64_t Number = 0; ///< The service's record number; above 0 when it took the suggestion.
    QString Notice;          ///< What to tell the user when it did not.
};

/// The maker's service on a host, which may carry a port. The default is the build option DRALVO_SUGGESTION_HOST.
TSuggestionEndpoint SuggestionEndpoint(const QString& host = {});

/// Posts the suggestion without blocking, and calls `done` once from the event loop. When the receiver is destroyed
/// first, the request still runs to its end and its reply is dropped.
void SendSuggestion(const TSuggestionEndpoint& endpoint, const TSuggestion& suggestion, QObject* receiver,
                    std::function<void(const TSuggestionReply&)> done);
