#include "HttpClient.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// While a download's server sends nothing, the caller is still asked this
// often whether to stop, so that "cancel" never waits for the read timeout.
constexpr int kCancelPollMs = 100;

bool IsHttpAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// A value for a quoted header parameter: no quotes, no line breaks.
QByteArray QuotedParameter(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "%22").replace('\r', ' ').replace('\n', ' ');
    return '"' + bytes + '"';
}

THttpResponse NotAnHttpAddress(const QUrl& url)
{
    THttpResponse response;
    response.Error = QStringLiteral("Not an HTTP address: \"%1\"").arg(url.toString());
    return response;
}

}  // namespace

// What one request gathers while it runs.
struct THttpClient::TTransfer {
    explicit TTransfer(const THttpOptions& options, QIODevice* target = nullptr,
                       const TDownloadCallbacks& callbacks = {})
        : Options(options), Target(target), Callbacks(callbacks)
    {
    }

    THttpOptions Options;
    QIODevice* Target = nullptr;   // a download's file; null: the body is kept
    TDownloadCallbacks Callbacks;
    QByteArray Body;
    qint64 Received = 0;
    bool Cancelled = false;
    bool InCallback = false;       // the caller's callback runs (and may process events)
    QString Failure;               // our own reason for stopping the transfer
};

THttpClient::THttpClient() : FManager(std::make_unique<QNetworkAccessManager>()) {}

THttpClient::~THttpClient() = default;

QNetworkRequest THttpClient::Request(const QUrl& url, const THttpOptions& options) const
{
    QNetworkRequest request(url);
    request.setTransferTimeout(options.ReadTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

THttpResponse THttpClient::Get(const QUrl& url, const THttpOptions& options)
{
    if (!IsHttpAddress(url))
        return NotAnHttpAddress(url);
    TTransfer transfer(options);
    return Wait(FManager->get(Request(url, options)), transfer, false);
}

THttpResponse THttpClient::Download(const QUrl& url, QIODevice& target, const TDownloadCallbacks& callbacks,
                                    const THttpOptions& options)
{
    if (!IsHttpAddress(url))
        return NotAnHttpAddress(url);
    TTransfer transfer(options, &target, callbacks);
    return Wait(FManager->get(Request(url, options)), transfer, true);
}

THttpResponse THttpClient::PostForm(const QUrl& url, const TFormFields& fields, const THttpOptions& options)
{
    if (!IsHttpAddress(url))
        return NotAnHttpAddress(url);
    QNetworkRequest request = Request(url, options);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    request.setRawHeader("Accept-Charset", "UTF-8");
    TTransfer transfer(options);
    return Wait(FManager->post(request, FormUrlEncode(fields)), transfer, false);
}

THttpResponse THttpClient::PostMultipart(const QUrl& url, const TFormFields& fields, const THttpFilePart& file,
                                         const THttpOptions& options)
{
    if (!IsHttpAddress(url))
        return NotAnHttpAddress(url);
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=" + QuotedParameter(name));
        part.setBody(value.toUtf8());
        form->append(part);
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       "form-data; name=" + QuotedParameter(file.FieldName) +
                           "; filename=" + QuotedParameter(file.FileName));
    const QString contentType = file.ContentType.isEmpty()
        ? QMimeDatabase().mimeTypeForFile(file.FileName, QMimeDatabase::MatchExtension).name()
        : file.ContentType;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, contentType.toUtf8());
    filePart.setBody(file.Content);
    form->append(filePart);

    TTransfer transfer(options);
    QNetworkReply* reply = FManager->post(Request(url, options), form);
    form->setParent(reply);
    return Wait(reply, transfer, false);
}

THttpResponse THttpClient::Wait(QNetworkReply* started, TTransfer& transfer, bool allowUserInput)
{
    std::unique_ptr<QNetworkReply> reply(started);
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    const auto stop = [&](const QString& failure) {
        if (transfer.Failure.isEmpty())
            transfer.Failure = failure;
        reply->abort();
    };
    const auto askCancel = [&] {
        if (!transfer.Callbacks.Cancel || transfer.InCallback || transfer.Cancelled || reply->isFinished())
            return;
        transfer.InCallback = true;
        const bool cancel = transfer.Callbacks.Cancel();
        transfer.InCallback = false;
        if (cancel) {
            transfer.Cancelled = true;
            reply->abort();
        }
    };
    // Progress follows the bytes as they are read: Qt's own progress signal
    // holds back early reports, so a server that stalls would show none.
    const auto reportProgress = [&] {
        if (transfer.Callbacks.Progress && !transfer.InCallback) {
            bool known = false;
            const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            transfer.InCallback = true;
            transfer.Callbacks.Progress(DownloadPercent(transfer.Received, known ? total : -1));
            transfer.InCallback = false;
        }
        askCancel();
    };
    const auto takeData = [&] {
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        transfer.Received += chunk.size();
        if (transfer.Options.MaxBytes > 0 && transfer.Received > transfer.Options.MaxBytes)
            stop(QStringLiteral("The answer is larger than %1 bytes").arg(transfer.Options.MaxBytes));
        else if (!transfer.Target)
            transfer.Body += chunk;
        else if (transfer.Target->write(chunk) != chunk.size())
            stop(QStringLiteral("Cannot write the download: ") + transfer.Target->errorString());
        else
            reportProgress();
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, takeData);
    QTimer cancelPoll;
    if (transfer.Callbacks.Cancel) {
        QObject::connect(&cancelPoll, &QTimer::timeout, &loop, askCancel);
        cancelPoll.start(kCancelPollMs);
    }

    if (!reply->isFinished())
        loop.exec(allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    cancelPoll.stop();

    THttpResponse response;
    response.StatusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError && transfer.Failure.isEmpty() && !transfer.Cancelled)
        takeData();  // what arrived together with the end of the answer

    if (transfer.Cancelled) {
        response.Cancelled = true;
        response.Error = QStringLiteral("The transfer was cancelled");
    } else if (!transfer.Failure.isEmpty()) {
        response.Error = transfer.Failure;
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // Nobody but the read timeout cancels a request here.
        response.Error = QStringLiteral("No answer within %1 ms").arg(transfer.Options.ReadTimeoutMs);
    } else if (error != QNetworkReply::NoError) {
        response.Error = reply->errorString();
    } else if (response.StatusCode < 200 || response.StatusCode > 299) {
        response.Error = QStringLiteral("The server answered with status %1").arg(response.StatusCode);
    } else {
        response.Ok = true;
    }
    response.Body = std::move(transfer.Body);
    return response;
}

QByteArray THttpClient::FormUrlEncode(const TFormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

int THttpClient::DownloadPercent(qint64 received, qint64 total)
{
    if (total <= 0 || total < received)
        return 100;
    return static_cast<int>((received * 100 + total / 2) / total);
}
