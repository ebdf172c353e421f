#include "TranslationUpload.h"

#include "FileAccess.h"
#include "HttpClient.h"
#include "LanguageFile.h"

#include <QFileInfo>

namespace {

// The server's answer is shown in a message box: more than this is no message.
constexpr qint64 MaxResponseBytes = 64 * 1024;
// The longest the upload and its answer may take together.
constexpr int UploadTimeoutMs = 60000;

}  // namespace

QString TTranslationUploadResult::Message(const QString& receivedCaption, const QString& failedText,
                                          const QString& supportAddress) const
{
    if (Ok)
        return receivedCaption + '\n' + Response;
    QString text = failedText;
    return text.replace(QLatin1String("%s"), supportAddress);
}

TTranslationUploadResult UploadTranslation(const QUrl& address, const QString& appName, const QString& version,
                                           const QString& code, const QString& languageFile)
{
    TTranslationUploadResult result;
    if (address.isEmpty()) {
        result.Failure = QStringLiteral("Sending translations is switched off.");
        return result;
    }
    const FileAccess::TFileRead file =
        FileAccess::ReadRegularFile(languageFile, TLanguageFileContent::MaxFileBytes);
    if (!file.Ok()) {
        result.Failure = QStringLiteral("Cannot read %1").arg(file.Error);
        return result;
    }
    const THttpFilePart part{QStringLiteral("file"), QFileInfo(languageFile).fileName(), file.Bytes, QString()};
    THttpOptions options;
    options.MaxBytes = MaxResponseBytes;
    options.TotalTimeoutMs = UploadTimeoutMs;
    THttpClient client;
    const THttpResponse response = client.PostMultipart(
        address, {{"type", appName}, {"version", version}, {"language", code}}, part, options);
    result.Ok = response.Ok;
    result.Response = response.Text();
    result.Failure = response.Error;
    return result;
}
