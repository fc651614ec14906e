/*
 * Reads and checks the signed update description. parseManifest turns the JSON into a Manifest and
 * rejects anything unexpected, and verifySignature checks an Ed25519 signature with OpenSSL.
 * updatePublicKey and compareVersions supply the key and the version order. Every rejection throws
 * Error with a Czech message.
 */
#include "control/core/update/UpdateManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStringList>
#include <QVersionNumber>
#include <memory>
#include <openssl/evp.h>

#include "common/Error.h"

namespace tarv::update {
namespace {

// The publisher's Ed25519 public key (base64 of its 32 bytes).
constexpr char kBuiltInPublicKey[] = "k4Q974imYMMANj1vUlFD7BvvDHb6BWY0DXdCWfnHmKY=";

[[noreturn]] void damaged(const QString& what) {
  throw Error(QStringLiteral("Popis aktualizace je poškozený: %1.").arg(what));
}

}  // namespace

bool isSafeRelativePath(const QString& name) {
  // Names must be relative and slash-separated: no leading slash and no backslash.
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
  for (const QChar c : name) {
    // Control characters are refused; a newline would also split a journal line.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  for (const QString& part : name.split(QLatin1Char('/'))) {
    // Empty parts catch "a//b" and a trailing slash; "." and ".." would step around the
    // installation.
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  }
  return true;
}

Manifest parseManifest(const QByteArray& text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) damaged(QStringLiteral("není to JSON"));
  const QJsonObject root = document.object();
  if (root.value(QStringLiteral("format")).toInt() != 1) damaged(QStringLiteral("neznámý formát"));
  Manifest manifest;
  manifest.version = root.value(QStringLiteral("version")).toString();
  // A version without a leading number, such as "beta", has zero segments and is refused.
  if (QVersionNumber::fromString(manifest.version).segmentCount() == 0) damaged(QStringLiteral("chybí verze"));
  const QJsonArray files = root.value(QStringLiteral("files")).toArray();
  if (files.isEmpty()) damaged(QStringLiteral("neobsahuje žádné soubory"));
  QStringList seen;
  for (const QJsonValue& value : files) {
    const QJsonObject entry = value.toObject();
    ManifestFile file;
    file.name = entry.value(QStringLiteral("name")).toString();
    if (!isSafeRelativePath(file.name)) {
      throw Error(QStringLiteral("Aktualizace obsahuje nepřípustný název souboru „%1“; nic nebylo změněno.").arg(file.name));
    }
    if (seen.contains(file.name)) damaged(QStringLiteral("soubor „%1“ je uveden dvakrát").arg(file.name));
    seen.append(file.name);
    // JSON numbers are doubles. Only whole numbers from 0 to 10^10 pass, so 12.5 fails, and so
    // does -1, which is also the default for a missing size.
    const double size = entry.value(QStringLiteral("size")).toDouble(-1);
    if (size < 0 || size > 1e10 || size != static_cast<double>(static_cast<qint64>(size))) {
      damaged(QStringLiteral("chybná velikost souboru „%1“").arg(file.name));
    }
    file.size = static_cast<qint64>(size);
    file.sha256 = QByteArray::fromHex(entry.value(QStringLiteral("sha256")).toString().toLatin1());
    // Only hex that decodes to exactly 32 bytes, a full SHA-256, is accepted.
    if (file.sha256.size() != 32) damaged(QStringLiteral("chybný otisk souboru „%1“").arg(file.name));
    manifest.files.append(file);
  }
  return manifest;
}

bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) {
  // Other lengths than 64 and 32 bytes fail before OpenSSL is called.
  if (signature.size() != 64 || publicKey.size() != 32) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                  reinterpret_cast<const unsigned char*>(publicKey.constData()), 32),
      &EVP_PKEY_free);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 takes no digest, so the digest argument is null and the whole message goes to one
  // EVP_DigestVerify call.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                          static_cast<size_t>(signature.size()),
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<size_t>(message.size())) == 1;
}

QByteArray updatePublicKey() {
  const QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  const QString replaced = settings.value(QStringLiteral("Control/UpdatePublicKey")).toString();
  // A non-empty "Control/UpdatePublicKey" setting replaces the built-in base64 key.
  return QByteArray::fromBase64(replaced.isEmpty() ? QByteArray(kBuiltInPublicKey) : replaced.toLatin1());
}

int compareVersions(const QString& a, const QString& b) {
  // Compares numerically, segment by segment: 7.10 is newer than 7.9.
  return QVersionNumber::compare(QVersionNumber::fromString(a), QVersionNumber::fromString(b));
}

}  // namespace tarv::update
