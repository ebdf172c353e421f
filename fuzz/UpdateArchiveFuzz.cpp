// The update archive: the ZIP reader finds the program and its signature in
// any bytes, or refuses them, and the signature check never passes a program
// the fixed key did not sign.
#include "SignatureCheck.h"
#include "ZipArchive.h"

#include <QBuffer>

#include <cstdint>

namespace {

// A public key whose private half nobody holds: no input may verify.
const QString kPublicKey = QStringLiteral("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer device;
    device.setData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    device.open(QIODevice::ReadOnly);
    try {
        TZipArchive archive(device);
        for (const TZipEntry& entry : archive.Entries())
            TZipArchive::NormalizedName(entry.Name);
        const TZipEntry* program = archive.FindEntry(QStringLiteral("Tarnwick"));
        const TZipEntry* signature = archive.FindEntry(QStringLiteral("Tarnwick.sig"));
        if (program && signature) {
            const QByteArray content = archive.Extract(*program, 1 << 20);
            const QByteArray sig = archive.Extract(*signature, 1024);
            if (VerifyEd25519(content, sig, kPublicKey))
                __builtin_trap();
        }
    } catch (const EZipError&) {
    }
    return 0;
}
