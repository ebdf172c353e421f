#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Signing of update programs with the publisher's Ed25519 private key (PEM,
// as `openssl genpkey -algorithm ed25519` writes it). Errors raise
// std::runtime_error.

// The detached signature (64 bytes) of message.
QByteArray SignEd25519(const QByteArray& message, const QByteArray& privateKeyPem);

// The public half of the key as the program holds it: base64 of its 32 raw bytes.
QString Ed25519PublicKeyBase64(const QByteArray& privateKeyPem);

// A new private key in PEM form (for tests and for a first release key).
QByteArray GenerateEd25519PrivateKeyPem();
