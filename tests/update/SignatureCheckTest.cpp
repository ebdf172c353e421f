#include "SignatureCheck.h"
#include "UpdatePackage.h"
#include "VersionCheck.h"
#include "Signer.h"
#include "TestHttpServer.h"

#include <QFile>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SignatureCheckTest, AcceptsOnlyTheKeysSignatureOfTheSameBytes)
{
    const QByteArray key = GenerateEd25519PrivateKeyPem();
    const QByteArray otherKey = GenerateEd25519PrivateKeyPem();
    const QString publicKey = Ed25519PublicKeyBase64(key);
    const QByteArray program = "\x7f" "ELF the new program";
    const QByteArray signature = SignEd25519(program, key);
    ASSERT_EQ(signature.size(), kEd25519SignatureSize);

    QByteArray changedProgram = program;
    changedProgram[5] = 'X';
    QByteArray changedSignature = signature;
    changedSignature[10] = char(changedSignature[10] ^ 0x01);

    struct Case {
        const char* name;
        QByteArray message, signature;
        QString key;
        bool valid;
    };
    const Case cases[] = {
        {"signed program", program, signature, publicKey, true},
        {"key with blanks around it", program, signature, " " + publicKey + "\n", true},
        {"changed program", changedProgram, signature, publicKey, false},
        {"changed signature", program, changedSignature, publicKey, false},
        {"another key's signature", program, SignEd25519(program, otherKey), publicKey, false},
        {"shortened signature", program, signature.left(63), publicKey, false},
        {"no signature", program, {}, publicKey, false},
        {"no key", program, signature, QString(), false},
        {"key of the wrong length", program, signature, QString::fromLatin1(QByteArray(31, 'k').toBase64()), false},
        {"key that is not base64", program, signature, "not*base64!", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifyEd25519(c.message, c.signature, c.key), c.valid) << c.name;
}

// The release tool signs a program file, and tells the public key the
// program must hold.
TEST(SignToolTest, SignsAProgramFileForTheUpdate)
{
    EnsureCoreApplication();
    QTemporaryDir folder;
    const QByteArray key = GenerateEd25519PrivateKeyPem();
    const QByteArray program = "#!/bin/sh\necho updated\n";
    for (const auto& [name, content] : {std::pair{"release-key.pem", key}, std::pair{"Tarnwick", program}}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto run = [&](const QStringList& arguments) {
        QProcess tool;
        tool.setWorkingDirectory(folder.path());
        tool.start(TARNWICK_SIGN_TOOL, arguments);
        EXPECT_TRUE(tool.waitForFinished());
        return std::pair{tool.exitCode(), tool.readAllStandardOutput()};
    };

    EXPECT_EQ(run({"release-key.pem", "Tarnwick"}).first, 0);
    QFile signature(folder.filePath("Tarnwick.sig"));
    ASSERT_TRUE(signature.open(QIODevice::ReadOnly));
    const auto [status, printedKey] = run({"--public-key", "release-key.pem"});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printedKey.trimmed(), Ed25519PublicKeyBase64(key).toLatin1());
    EXPECT_TRUE(VerifyEd25519(program, signature.readAll(), QString::fromLatin1(printedKey)));

    // The manifest lines for the version document: the program reads them
    // and checks them with the same key.
    const auto [manifestStatus, lines] = run({"--manifest", "release-key.pem", "3.1.0", "Tarnwick"});
    EXPECT_EQ(manifestStatus, 0);
    const std::optional<TVersionDocument> document = TVersionDocument::Parse(lines);
    ASSERT_TRUE(document) << lines.constData();
    EXPECT_EQ(document->Version, "3.1.0");
    EXPECT_EQ(document->Sha256.toLatin1(), QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex());
    EXPECT_NO_THROW(VerifyManifest(TUpdateManifest::FromDocument(*document), Ed25519PublicKeyBase64(key), "3.0"));

    EXPECT_EQ(run({"Tarnwick", "Tarnwick"}).first, 1);  // not a key
    EXPECT_EQ(run({"release-key.pem"}).first, 64);
}

}  // namespace
