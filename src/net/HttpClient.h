#pragma once

#include <QByteArray>
#include <QObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The answer to one request.
struct THttpResponse {
    bool Ok = false;          // a 2xx answer arrived completely
    bool Cancelled = false;   // the caller stopped the transfer
    int StatusCode = 0;       // the HTTP status, 0 when no answer came
    QString Error;            // why the request failed; empty when Ok
    QByteArray Body;          // the answer's body (not for downloads)

    QString Text() const { return QString::fromUtf8(Body); }
};

struct THttpOptions {
    // The longest wait for the next bytes (connecting included) before the
    // request is given up.
    int ReadTimeoutMs = 15000;
    // Answers longer than this fail; 0 means no limit.
    qint64 MaxBytes = 0;
    // The longest the whole exchange may take, however the server spaces its
    // bytes; 0 means no limit.
    int TotalTimeoutMs = 0;
    // A transfer that receives fewer than StallMinBytes within any
    // StallWindowMs has stalled and is given up (a server sending a byte now
    // and then never lets the read timeout run out); 0 switches it off.
    qint64 StallMinBytes = 0;
    int StallWindowMs = 0;
};

// The caller's side of a download: progress in percent (100 when the server
// sends no length) and a question whether to stop. Either may be empty; both
// may process pending window events.
struct TDownloadCallbacks {
    std::function<void(int percent)> Progress;
    std::function<bool()> Cancel;
};

// Form fields in the order they are sent.
using TFormFields = QList<std::pair<QString, QString>>;

// The file part of a multipart form.
struct THttpFilePart {
    QString FieldName;    // the form field, e.g. "file"
    QString FileName;     // the name the server sees
    QByteArray Content;
    QString ContentType;  // empty: derived from the file name
};

class THttpExchange;
using THttpDone = std::function<void(const THttpResponse&)>;

// HTTP for the program's few requests. The waiting calls wait for their
// answer in a local event loop on the calling thread: plain requests let the
// window repaint but hold back user input until the answer is in; a download
// processes every event, so that its dialog stays usable. StartGet waits for
// nothing: the caller's own event loop runs the request.
class THttpClient {
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // GET of a document; the body is in the response.
    THttpResponse Get(const QUrl& url, const THttpOptions& options = {});

    // The same GET in the background: done gets the response once, from the
    // event loop. Destroying the exchange before that stops the request, and
    // done is not called. The client must outlive the exchange.
    std::unique_ptr<THttpExchange> StartGet(const QUrl& url, const THttpOptions& options, THttpDone done);

    // GET whose body is written to target as it arrives. The callbacks are
    // asked on every progress report, and Cancel also now and then while the
    // server sends nothing.
    THttpResponse Download(const QUrl& url, QIODevice& target, const TDownloadCallbacks& callbacks,
                           const THttpOptions& options = {});

    // POST of an application/x-www-form-urlencoded form.
    THttpResponse PostForm(const QUrl& url, const TFormFields& fields, const THttpOptions& options = {});

    // POST of a multipart/form-data form: the fields, then the file.
    THttpResponse PostMultipart(const QUrl& url, const TFormFields& fields, const THttpFilePart& file,
                                const THttpOptions& options = {});

    // "name=value&name=value", names and values percent-encoded as UTF-8.
    static QByteArray FormUrlEncode(const TFormFields& fields);

    // The percentage of a download: received of total, rounded; 100 when the
    // total is unknown or smaller than what already arrived.
    static int DownloadPercent(qint64 received, qint64 total);

private:
    QNetworkRequest Request(const QUrl& url, const THttpOptions& options) const;
    // Runs an exchange to its end in a local event loop.
    static THttpResponse Wait(THttpExchange& exchange, bool allowUserInput);

    std::unique_ptr<QNetworkAccessManager> FManager;
};

// One request on its way: it gathers the answer, keeps the limits and
// timeouts of its options, asks a download's callbacks, and says when it is
// over. Destroying it stops the request.
class THttpExchange : public QObject {
public:
    THttpExchange(QNetworkReply* reply, const THttpOptions& options, QIODevice* target,
                  const TDownloadCallbacks& callbacks, THttpDone done);
    ~THttpExchange() override;

    bool IsFinished() const { return FFinished; }

private:
    friend class THttpClient;

    void TakeData();
    void ReportProgress();
    void AskCancel();
    void CheckStall();
    void Stop(const QString& failure);
    void Finish();
    void Deliver(const THttpResponse& response);

    std::unique_ptr<QNetworkReply> FReply;
    THttpOptions FOptions;
    QIODevice* FTarget;  // a download's file; null: the body is kept
    TDownloadCallbacks FCallbacks;
    THttpDone FDone;
    QByteArray FBody;
    qint64 FReceived = 0;
    qint64 FReceivedAtLastStallCheck = 0;
    bool FCancelled = false;
    bool FInCallback = false;  // the caller's callback runs (and may process events)
    bool FFinished = false;
    QString FFailure;          // our own reason for stopping the transfer
};
