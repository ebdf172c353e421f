#pragma once

#include <QByteArray>
#include <QString>

// The publisher's signature of a program: a detached Ed25519 signature (64
// bytes) over the program file's bytes.
constexpr qsizetype kEd25519SignatureSize = 64;
constexpr qsizetype kEd25519PublicKeySize = 32;

// Whether signature is a valid signature of message by the holder of the
// public key, given as the base64 text of its 32 raw bytes. An empty or
// malformed key verifies nothing.
bool VerifyEd25519(const QByteArray& message, const QByteArray& signature, const QString& publicKeyBase64);
