#include "TestHttpServer.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

const QByteArray kHeaderEnd = "\r\n\r\n";

const char* ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Parses the head of a request; false while it is incomplete.
bool ParseHead(const QByteArray& head, TTestHttpRequest& request)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() < 2)
        return false;
    request.Method = first[0];
    request.Target = first[1];
    request.Path = request.Target.left(request.Target.indexOf('?') < 0 ? request.Target.size()
                                                                      : request.Target.indexOf('?'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    return true;
}

}  // namespace

TTestHttpServer::TTestHttpServer()
{
    EnsureCoreApplication();
    FServer.listen(QHostAddress::LocalHost, 0);
    connect(&FServer, &QTcpServer::newConnection, this, &TTestHttpServer::Accept);
}

TTestHttpServer::~TTestHttpServer()
{
    for (QTcpSocket* socket : FPending.keys())
        socket->abort();
}

void TTestHttpServer::Handle(const QByteArray& path, THandler handler) { FHandlers.insert(path, std::move(handler)); }

void TTestHttpServer::Serve(const QByteArray& path, const TTestHttpResponse& response)
{
    Handle(path, [response](const TTestHttpRequest&) { return response; });
}

QUrl TTestHttpServer::Url(const QString& pathAndQuery) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(pathAndQuery));
}

QUrl TTestHttpServer::UnreachableUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(port));
}

void TTestHttpServer::Accept()
{
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        socket->setParent(this);
        FPending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            FPending.remove(socket);
            socket->deleteLater();
        });
    }
}

void TTestHttpServer::Read(QTcpSocket* socket)
{
    QByteArray& buffer = FPending[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf(kHeaderEnd);
    if (headEnd < 0)
        return;
    TTestHttpRequest request;
    if (!ParseHead(buffer.left(headEnd), request))
        return;
    const qsizetype bodyLength = request.Header("content-length").toLongLong();
    const qsizetype bodyStart = headEnd + kHeaderEnd.size();
    if (buffer.size() - bodyStart < bodyLength)
        return;
    request.Body = buffer.mid(bodyStart, bodyLength);
    buffer.clear();
    FRequests.append(request);
    Answer(socket, request);
}

void TTestHttpServer::Answer(QTcpSocket* socket, const TTestHttpRequest& request)
{
    const auto handler = FHandlers.constFind(request.Path);
    TTestHttpResponse response;
    if (handler == FHandlers.constEnd()) {
        response.Status = 404;
        response.Body = "not found";
    } else {
        response = (*handler)(request);
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' + ReasonPhrase(response.Status) +
                      "\r\nConnection: close\r\n";
    if (response.SendContentLength)
        head += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
    for (const auto& [name, value] : response.Headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n");
    if (response.StallAfter >= 0) {
        socket->write(response.Body.left(response.StallAfter));
        return;
    }
    if (response.TrickleIntervalMs > 0) {
        Trickle(socket, response.Body, response.TrickleIntervalMs);
        return;
    }
    socket->write(response.Body);
    socket->disconnectFromHost();
}

void TTestHttpServer::Trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs)
{
    auto* timer = new QTimer(socket);  // goes with the connection
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(intervalMs);
}

void EnsureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tarnwick-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: it must outlive every test's Qt objects.
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    Q_UNUSED(application);
}
