#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// One request as the test server received it.
struct TTestHttpRequest {
    QByteArray Method;
    QByteArray Target;                     // path and query, as sent
    QByteArray Path;                       // without the query
    QHash<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;

    QByteArray Header(const QByteArray& name) const { return Headers.value(name.toLower()); }
};

// What the test server answers.
struct TTestHttpResponse {
    int Status = 200;
    QByteArray Body;
    QList<std::pair<QByteArray, QByteArray>> Headers;
    // false: no Content-Length; the body ends when the connection closes.
    bool SendContentLength = true;
    // >= 0: announce the whole body but send only this many bytes of it, then
    // hold the connection open without sending more.
    qint64 StallAfter = -1;
    // > 0: send the body one byte at a time, this many milliseconds apart, as
    // a hostile server keeping a request alive would.
    int TrickleIntervalMs = 0;
};

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the HTTP client and
// its users. It serves on the thread that created it, so it answers while
// the code under test waits in a local event loop. Every answer closes its
// connection, except a stalled one.
class TTestHttpServer : public QObject {
public:
    using THandler = std::function<TTestHttpResponse(const TTestHttpRequest&)>;

    TTestHttpServer();
    ~TTestHttpServer() override;

    // Answers requests for path (query ignored); other paths get 404.
    void Handle(const QByteArray& path, THandler handler);
    void Serve(const QByteArray& path, const TTestHttpResponse& response);

    // http://127.0.0.1:<port><path>
    QUrl Url(const QString& pathAndQuery) const;
    const QList<TTestHttpRequest>& Requests() const { return FRequests; }

    // An address on 127.0.0.1 where nothing listens.
    static QUrl UnreachableUrl();

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const TTestHttpRequest& request);
    void Trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs);

    QTcpServer FServer;
    QHash<QByteArray, THandler> FHandlers;
    QHash<QTcpSocket*, QByteArray> FPending;
    QList<TTestHttpRequest> FRequests;
};

// Creates the process's QCoreApplication on first use (tests start without
// one; the HTTP client and QProcess need it).
void EnsureCoreApplication();
