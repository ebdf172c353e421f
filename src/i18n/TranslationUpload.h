#pragma once

#include <QString>
#include <QUrl>

// The answer to sending a translation.
struct TTranslationUploadResult {
    bool Ok = false;
    QString Response;  // the server's answer, shown to the user
    QString Failure;   // why sending failed; empty when Ok

    // "Received response:", a line break and the answer; or, on failure,
    // failedText with the support address in place of its "%s".
    QString Message(const QString& receivedCaption, const QString& failedText, const QString& supportAddress) const;
};

// Sends a user's language file to the maker: a multipart POST with the fields
// "type" (the application name), "version" and "language" (the code), and
// the file as the part "file". An empty address means sending is switched off.
TTranslationUploadResult UploadTranslation(const QUrl& address, const QString& appName, const QString& version,
                                           const QString& code, const QString& languageFile);
