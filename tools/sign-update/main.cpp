// tarnwick-sign: signs a program file for an update archive, and the
// archive's manifest for the version document.
//
//   tarnwick-sign PRIVATE-KEY.pem PROGRAM [SIGNATURE]
//   tarnwick-sign --manifest PRIVATE-KEY.pem VERSION ARCHIVE
//   tarnwick-sign --public-key PRIVATE-KEY.pem
#include "Signer.h"
#include "UpdatePackage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

enum { ExitSigned = 0, ExitFailed = 1, ExitUsage = 64 };

const char* const kUsage =
    "usage: tarnwick-sign PRIVATE-KEY.pem PROGRAM [SIGNATURE]\n"
    "       tarnwick-sign --manifest PRIVATE-KEY.pem VERSION ARCHIVE\n"
    "       tarnwick-sign --public-key PRIVATE-KEY.pem\n"
    "\n"
    "Writes the Ed25519 signature of PROGRAM (64 bytes) to SIGNATURE, by default\n"
    "PROGRAM.sig. The update archive carries it beside the program, e.g.\n"
    "  zip Tarnwick.zip Tarnwick Tarnwick.sig\n"
    "--manifest prints the lines of the version document that name and sign the\n"
    "archive of VERSION (version=, sha256=, signature=).\n"
    "--public-key prints the key's public half as the program holds it (base64).\n"
    "Make a key with: openssl genpkey -algorithm ed25519 -out release-key.pem\n";

QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()).toStdString());
    return file.readAll();
}

void WriteFile(const QString& name, const QByteArray& content)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(name, file.errorString()).toStdString());
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("--public-key")) {
            out << Ed25519PublicKeyBase64(ReadFile(args[1])) << Qt::endl;
            return ExitSigned;
        }
        if (args.size() == 4 && args[0] == QLatin1String("--manifest")) {
            const QString sha256 = QString::fromLatin1(
                QCryptographicHash::hash(ReadFile(args[3]), QCryptographicHash::Sha256).toHex());
            const QByteArray signature = SignEd25519(TUpdateManifest::SignedText(args[2], sha256), ReadFile(args[1]));
            out << "version=" << args[2] << "\nsha256=" << sha256
                << "\nsignature=" << QString::fromLatin1(signature.toBase64()) << Qt::endl;
            return ExitSigned;
        }
        if (args.size() < 2 || args.size() > 3 || args[0].startsWith(QLatin1Char('-'))) {
            err << kUsage;
            return ExitUsage;
        }
        const QString signatureFile = args.size() == 3 ? args[2] : args[1] + QStringLiteral(".sig");
        WriteFile(signatureFile, SignEd25519(ReadFile(args[1]), ReadFile(args[0])));
        return ExitSigned;
    } catch (const std::exception& e) {
        err << "tarnwick-sign: " << e.what() << Qt::endl;
        return ExitFailed;
    }
}
