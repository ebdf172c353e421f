// The version document: any answer of a server either is a version document
// with a well-formed version, or is refused.
#include "VersionCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<TVersionDocument> document = TVersionDocument::Parse(bytes);
    if (!document)
        return 0;
    if (document->Version.isEmpty() || document->Version.size() > TVersionDocument::MaxVersionLength ||
        document->Description.size() > TVersionDocument::MaxDescriptionLength || document->Version.contains('<'))
        std::abort();
    IsNewerVersion(document->Version, QStringLiteral("3.0.6.7"));
    return 0;
}
