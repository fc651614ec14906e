#pragma once
// The update manifest: which version an update brings and, for each file, its path in the installation,
// its size and its SHA-256. The manifest is only believed when its Ed25519 signature, made with the
// publisher's private key, checks against the public key the program carries. Format: docs/updates.md.
#include <QByteArray>
#include <QList>
#include <QString>

namespace tarv::update {

struct ManifestFile {
  QString name;        // relative path inside the installation, "/" separated ("bin/tarv7")
  qint64 size = 0;
  QByteArray sha256;   // 32 bytes
};

struct Manifest {
  QString version;     // four numbers joined by dots
  QList<ManifestFile> files;
};

// Error with the Czech reason when the text is no manifest or names a file outside the installation
// ("..", an absolute path, a backslash, an empty part).
Manifest parseManifest(const QByteArray& text);

// Whether `signature` (64 bytes) is the Ed25519 signature of `message` under `publicKey` (32 bytes).
bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

// The public key updates are checked with: the built-in one, unless the setting "Control/UpdatePublicKey"
// (base64) replaces it, which only the tests do.
QByteArray updatePublicKey();

// Negative, zero or positive as version a is older than, equal to or newer than b ("7.0.0.10" > "7.0.0.9").
int compareVersions(const QString& a, const QString& b);

// A path inside the installation that is safe to write: relative, "/" separated, without "." or ".."
// parts, empty parts, backslashes or control characters.
bool isSafeRelativePath(const QString& name);

}  // namespace tarv::update
