#include "dictionary/core/collation/CollationCache.h"

#include <unicode/uversion.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <QStandardPaths>

namespace tarv {

namespace {

constexpr quint32 kMagic = 0x54434f4c;  // "TCOL"
constexpr quint32 kFormat = 1;
// A tailoring image is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
constexpr int kHashSize = 32;  // SHA-256 after the content

QString runtimeIcuVersion() {
  UVersionInfo version;
  u_getVersion(version);
  char text[U_MAX_VERSION_STRING_LENGTH] = {};
  u_versionToString(version, text);
  return QString::fromLatin1(text);
}

QByteArray collatorVersion(const UCollator* collator) {
  UVersionInfo version;
  ucol_getVersion(collator, version);
  return QByteArray(reinterpret_cast<const char*>(version), sizeof version);
}

// Every letter of the program's languages (Latin with its accented forms, Cyrillic) and the Czech
// "ch" in its spellings: two collators that give each the same key sort our headwords alike.
QByteArray probeKeys(const UCollator* collator) {
  QByteArray keys;
  const auto append = [&keys, collator](const char16_t* text, int32_t length) {
    uint8_t key[256];
    const int32_t n = ucol_getSortKey(collator, reinterpret_cast<const UChar*>(text), length, key, sizeof key);
    keys.append(reinterpret_cast<const char*>(key), std::min<int32_t>(n, sizeof key));
  };
  for (char16_t c = 0x41; c <= 0x24f; ++c) append(&c, 1);
  for (char16_t c = 0x400; c <= 0x45f; ++c) append(&c, 1);
  for (const char16_t* word : {u"ch", u"Ch", u"cH", u"CH", u"hrad", u"chata", u"ida"}) append(word, -1);
  return keys;
}

const UCollator* rootCollator() {
  // ICU keeps one root collation per process; this handle only gives openBinary its base.
  static const CollatorPtr root = [] {
    UErrorCode status = U_ZERO_ERROR;
    CollatorPtr collator(ucol_open("", &status));
    return U_FAILURE(status) ? CollatorPtr() : std::move(collator);
  }();
  return root.get();
}

CollatorPtr fromImage(const QByteArray& image) {
  const UCollator* root = rootCollator();
  if (!root || image.isEmpty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  CollatorPtr collator(ucol_openBinary(reinterpret_cast<const uint8_t*>(image.constData()),
                                       static_cast<int32_t>(image.size()), root, &status));
  return U_FAILURE(status) ? CollatorPtr() : std::move(collator);
}

QByteArray imageOf(const UCollator* collator) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucol_cloneBinary(collator, nullptr, 0, &status);
  if (length <= 0 || (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)) return {};
  QByteArray image(length, Qt::Uninitialized);
  status = U_ZERO_ERROR;
  ucol_cloneBinary(collator, reinterpret_cast<uint8_t*>(image.data()), length, &status);
  return U_FAILURE(status) ? QByteArray() : image;
}

struct CacheEntry {
  QString icuVersion;
  QString rules;
  QByteArray version;  // ucol_getVersion of the collator built from the rules
  QByteArray probe;    // its keys of the probe letters
  QByteArray image;
};

QByteArray serialized(const CacheEntry& entry) {
  QByteArray content;
  QDataStream out(&content, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << kFormat << entry.icuVersion << entry.rules << entry.version << entry.probe << entry.image;
  return content + QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

// The entry of a file, or nothing when the file is missing, cut, damaged or of another format.
std::optional<CacheEntry> readEntry(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile || file.size() <= kHashSize) return {};
  const QByteArray bytes = file.readAll();
  const QByteArray content = bytes.left(bytes.size() - kHashSize);
  if (QCryptographicHash::hash(content, QCryptographicHash::Sha256) != bytes.right(kHashSize)) return {};
  QDataStream in(content);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, format = 0;
  CacheEntry entry;
  in >> magic >> format;
  if (magic != kMagic || format != kFormat) return {};
  in >> entry.icuVersion >> entry.rules >> entry.version >> entry.probe >> entry.image;
  if (in.status() != QDataStream::Ok || !in.atEnd()) return {};
  return entry;
}

// Written whole or not at all: another process may read the file at any moment.
void writeEntry(const QString& path, const CacheEntry& entry) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(serialized(entry));
  file.commit();
}

}  // namespace

QString collationCacheFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Quendel Soft/Tarvelo7");
}

QString collationCacheFile(const QString& rules) {
  const QByteArray hash = QCryptographicHash::hash(rules.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return collationCacheFolder() + QStringLiteral("/collation-%1-%2.bin").arg(runtimeIcuVersion(), QString::fromLatin1(hash));
}

CachedCollator openCachedCollator(const QString& rules, const std::function<CollatorPtr()>& build) {
  const QString path = collationCacheFile(rules);
  const QString icuVersion = runtimeIcuVersion();
  if (std::optional<CacheEntry> entry = readEntry(path); entry && entry->icuVersion == icuVersion && entry->rules == rules) {
    CollatorPtr collator = fromImage(entry->image);
    // The image must make the collator that the rules make: same version (the database records it
    // with its keys) and the same keys.
    if (collator && collatorVersion(collator.get()) == entry->version && probeKeys(collator.get()) == entry->probe) {
      return {std::move(collator), std::move(entry->image)};
    }
  }
  CollatorPtr built = build();
  CacheEntry entry{icuVersion, rules, collatorVersion(built.get()), probeKeys(built.get()), imageOf(built.get())};
  // Only an image that gives back this very collator is worth keeping.
  const CollatorPtr check = fromImage(entry.image);
  if (check && collatorVersion(check.get()) == entry.version && probeKeys(check.get()) == entry.probe) writeEntry(path, entry);
  return {std::move(built), QByteArray()};
}

}  // namespace tarv
