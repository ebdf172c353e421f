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

THttpExchange::THttpExchange(QNetworkReply* reply, const THttpOptions& options, QIODevice* target,
                             const TDownloadCallbacks& callbacks, THttpDone done)
    : FReply(reply), FOptions(options), FTarget(target), FCallbacks(callbacks), FDone(std::move(done))
{
    if (!reply)
        return;  // answered at once by its maker
    connect(reply, &QNetworkReply::readyRead, this, &THttpExchange::TakeData);
    connect(reply, &QNetworkReply::finished, this, &THttpExchange::Finish);
    if (FCallbacks.Cancel) {
        auto* cancelPoll = new QTimer(this);
        connect(cancelPoll, &QTimer::timeout, this, &THttpExchange::AskCancel);
        cancelPoll->start(kCancelPollMs);
    }
    if (FOptions.TotalTimeoutMs > 0) {
        QTimer::singleShot(FOptions.TotalTimeoutMs, this, [this] {
            Stop(QStringLiteral("No complete answer within %1 ms").arg(FOptions.TotalTimeoutMs));
        });
    }
    if (FOptions.StallMinBytes > 0 && FOptions.StallWindowMs > 0) {
        auto* stallCheck = new QTimer(this);
        connect(stallCheck, &QTimer::timeout, this, &THttpExchange::CheckStall);
        stallCheck->start(FOptions.StallWindowMs);
    }
    // A reply may be over before anyone listened (an address refused at once).
    if (reply->isFinished())
        QMetaObject::invokeMethod(this, &THttpExchange::Finish, Qt::QueuedConnection);
}

THttpExchange::~THttpExchange()
{
    if (!FFinished && FReply) {
        FReply->disconnect(this);
        FReply->abort();
    }
}

void THttpExchange::Stop(const QString& failure)
{
    if (FFailure.isEmpty())
        FFailure = failure;
    FReply->abort();
}

void THttpExchange::AskCancel()
{
    if (!FCallbacks.Cancel || FInCallback || FCancelled || FFinished || FReply->isFinished())
        return;
    FInCallback = true;
    const bool cancel = FCallbacks.Cancel();
    FInCallback = false;
    if (cancel) {
        FCancelled = true;
        FReply->abort();
    }
}

// Progress follows the bytes as they are read: Qt's own progress signal holds
// back early reports, so a server that stalls would show none.
void THttpExchange::ReportProgress()
{
    if (FCallbacks.Progress && !FInCallback) {
        bool known = false;
        const qint64 total = FReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        FInCallback = true;
        FCallbacks.Progress(THttpClient::DownloadPercent(FReceived, known ? total : -1));
        FInCallback = false;
    }
    AskCancel();
}

void THttpExchange::TakeData()
{
    if (FFinished)
        return;
    const QByteArray chunk = FReply->readAll();
    if (chunk.isEmpty())
        return;
    FReceived += chunk.size();
    if (FOptions.MaxBytes > 0 && FReceived > FOptions.MaxBytes)
        Stop(QStringLiteral("The answer is larger than %1 bytes").arg(FOptions.MaxBytes));
    else if (!FTarget)
        FBody += chunk;
    else if (FTarget->write(chunk) != chunk.size())
        Stop(QStringLiteral("Cannot write the download: ") + FTarget->errorString());
    else
        ReportProgress();
}

void THttpExchange::CheckStall()
{
    if (FFinished || FInCallback)
        return;
    if (FReceived - FReceivedAtLastStallCheck < FOptions.StallMinBytes)
        Stop(QStringLiteral("Fewer than %1 bytes arrived within %2 ms")
                 .arg(FOptions.StallMinBytes)
                 .arg(FOptions.StallWindowMs));
    FReceivedAtLastStallCheck = FReceived;
}

void THttpExchange::Finish()
{
    if (FFinished)
        return;
    const QNetworkReply::NetworkError error = FReply->error();
    if (error == QNetworkReply::NoError && FFailure.isEmpty() && !FCancelled)
        TakeData();  // what arrived together with the end of the answer
    FFinished = true;

    THttpResponse response;
    response.StatusCode = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (FCancelled) {
        response.Cancelled = true;
        response.Error = QStringLiteral("The transfer was cancelled");
    } else if (!FFailure.isEmpty()) {
        response.Error = FFailure;
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // Nobody but the read timeout cancels a request here.
        response.Error = QStringLiteral("No answer within %1 ms").arg(FOptions.ReadTimeoutMs);
    } else if (error != QNetworkReply::NoError) {
        response.Error = FReply->errorString();
    } else if (response.StatusCode < 200 || response.StatusCode > 299) {
        response.Error = QStringLiteral("The server answered with status %1").arg(response.StatusCode);
    } else {
        response.Ok = true;
    }
    response.Body = std::move(FBody);
    Deliver(response);
}

void THttpExchange::Deliver(const THttpResponse& response)
{
    // From the event loop, never from inside a signal of the reply: the
    // caller may destroy this exchange in done.
    QMetaObject::invokeMethod(
        this,
        [this, response] {
            const THttpDone done = std::move(FDone);
            FDone = nullptr;
            if (done)
                done(response);
        },
        Qt::QueuedConnection);
}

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
    THttpExchange exchange(FManager->get(Request(url, options)), options, nullptr, {}, {});
    return Wait(exchange, false);
}

std::unique_ptr<THttpExchange> THttpClient::StartGet(const QUrl& url, const THttpOptions& options, THttpDone done)
{
    if (!IsHttpAddress(url)) {
        // Answered from the event loop all the same, as every other outcome.
        auto exchange = std::make_unique<THttpExchange>(nullptr, options, nullptr, TDownloadCallbacks{}, std::move(done));
        exchange->FFinished = true;
        exchange->Deliver(NotAnHttpAddress(url));
        return exchange;
    }
    return std::make_unique<THttpExchange>(FManager->get(Request(url, options)), options, nullptr,
                                           TDownloadCallbacks{}, std::move(done));
}

THttpResponse THttpClient::Download(const QUrl& url, QIODevice& target, const TDownloadCallbacks& callbacks,
                                    const THttpOptions& options)
{
    if (!IsHttpAddress(url))
        return NotAnHttpAddress(url);
    THttpExchange exchange(FManager->get(Request(url, options)), options, &target, callbacks, {});
    return Wait(exchange, true);
}

THttpResponse THttpClient::PostForm(const QUrl& url, const TFormFields& fields, const THttpOptions& options)
{
    if (!IsHttpAddress(url))
        return NotAnHttpAddress(url);
    QNetworkRequest request = Request(url, options);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    request.setRawHeader("Accept-Charset", "UTF-8");
    THttpExchange exchange(FManager->post(request, FormUrlEncode(fields)), options, nullptr, {}, {});
    return Wait(exchange, false);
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

    QNetworkReply* reply = FManager->post(Request(url, options), form);
    form->setParent(reply);
    THttpExchange exchange(reply, options, nullptr, {}, {});
    return Wait(exchange, false);
}

THttpResponse THttpClient::Wait(THttpExchange& exchange, bool allowUserInput)
{
    THttpResponse response;
    bool answered = false;
    QEventLoop loop;
    exchange.FDone = [&](const THttpResponse& answer) {
        response = answer;
        answered = true;
        loop.quit();
    };
    if (!answered)
        loop.exec(allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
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
