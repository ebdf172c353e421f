#include "ShellOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ShellOpener {
namespace {

THandler& Handler()
{
    static THandler handler;
    return handler;
}

// Web and mail addresses open as addresses; everything else is a local path,
// so that a file name is never read as an address.
QUrl UrlOf(const QString& documentOrAddress)
{
    const QUrl url(documentOrAddress, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file"))
        return url;
    return QUrl::fromLocalFile(documentOrAddress);
}

}  // namespace

void Open(const QString& documentOrAddress)
{
    if (documentOrAddress.isEmpty())
        return;
    if (Handler())
        Handler()(documentOrAddress);
    else
        QDesktopServices::openUrl(UrlOf(documentOrAddress));
}

THandler SetHandler(THandler handler)
{
    THandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace ShellOpener
