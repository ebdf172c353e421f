#include "VersionCheck.h"

#include "HttpClient.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// A version document is a few short lines; anything much longer is not one.
constexpr qint64 kMaxVersionDocumentBytes = 64 * 1024;

const char* const kNotAVersionDocument = "The answer is not a version document";

bool IsName(QStringView name)
{
    static const QRegularExpression names(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]+")));
    return names.match(name.toString()).hasMatch();
}

bool IsVersion(const QString& version)
{
    static const QRegularExpression versions(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._+-]*")));
    return version.size() <= TVersionDocument::MaxVersionLength && versions.match(version).hasMatch();
}

bool HasControlCharacter(QStringView line)
{
    for (const QChar c : line)
        if ((c.unicode() < 0x20 && c != '\t') || c.unicode() == 0x7F)
            return true;
    return false;
}

TUpdateCheck CheckOf(const THttpResponse& response, const QString& runningVersion)
{
    TUpdateCheck check;
    if (!response.Ok) {
        check.Error = response.Error;
        return check;
    }
    const std::optional<TVersionDocument> document = TVersionDocument::Parse(response.Body);
    if (!document) {
        check.Error = QString::fromLatin1(kNotAVersionDocument);
        return check;
    }
    check.Document = *document;
    check.Status = IsNewerVersion(document->Version, runningVersion) ? TUpdateCheck::TStatus::NewerExists
                                                                    : TUpdateCheck::TStatus::UpToDate;
    return check;
}

THttpOptions VersionDocumentOptions(int timeoutMs)
{
    THttpOptions options;
    options.ReadTimeoutMs = timeoutMs;
    options.TotalTimeoutMs = timeoutMs;
    options.MaxBytes = kMaxVersionDocumentBytes;
    return options;
}

}  // namespace

std::optional<TVersionDocument> TVersionDocument::Parse(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    TVersionDocument document;
    bool haveVersion = false, haveDescription = false, haveSha256 = false, haveSignature = false;
    const auto take = [](bool& have, QString& field, const QString& value) {
        if (!have)
            field = value;
        have = true;
    };
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || !IsName(line.left(equals)) || HasControlCharacter(line))
            return std::nullopt;
        const QStringView name = line.left(equals);
        // Values are trimmed: a line end or a stray blank would otherwise
        // make an equal version look newer.
        const QString value = line.mid(equals + 1).trimmed().toString();
        if (name == QLatin1String("version"))
            take(haveVersion, document.Version, value);
        else if (name == QLatin1String("description"))
            take(haveDescription, document.Description, value.left(MaxDescriptionLength));
        else if (name == QLatin1String("sha256"))
            take(haveSha256, document.Sha256, value);
        else if (name == QLatin1String("signature"))
            take(haveSignature, document.Signature, value);
    }
    if (!IsVersion(document.Version))
        return std::nullopt;
    return document;
}

bool IsNewerVersion(const QString& candidate, const QString& running)
{
    return QString::compare(candidate, running, Qt::CaseSensitive) > 0;
}

TUpdateCheck CheckForUpdate(THttpClient& client, const QString& runningVersion, const QUrl& versionUrl, int timeoutMs)
{
    return CheckOf(client.Get(versionUrl, VersionDocumentOptions(timeoutMs)), runningVersion);
}

std::unique_ptr<THttpExchange> StartUpdateCheck(THttpClient& client, const QString& runningVersion,
                                                const QUrl& versionUrl, std::function<void(const TUpdateCheck&)> done,
                                                int timeoutMs)
{
    return client.StartGet(versionUrl, VersionDocumentOptions(timeoutMs),
                           [runningVersion, done = std::move(done)](const THttpResponse& response) {
                               done(CheckOf(response, runningVersion));
                           });
}
