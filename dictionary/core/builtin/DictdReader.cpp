/*
 * Loads a dictd dictionary wholly into memory: a tab-separated index plus a plain or
 * gzip-compressed data file. readDictd reads both files through readWholeFile or readGzipFile,
 * which share one size limit. For each index line it decodes the offset and length with
 * decodeDictdNumber and cuts that span out of the data. Keys of the 00-database family become
 * metadata after metadataText strips a repeated key line; every other key becomes an entry.
 */
#include "dictionary/core/builtin/DictdReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <utility>
#include <zlib.h>

#include "common/Error.h"

namespace tarv::builtin {

namespace {

// Far above any real dictionary; it keeps a damaged or hostile file from exhausting the memory.
constexpr qint64 kMaxUnpackedSize = qint64(512) * 1024 * 1024;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The 64-digit alphabet of dictd numbers; -1 marks any other character, which makes
// decodeDictdNumber fail.
int digitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

QByteArray readWholeFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) throw Error(QStringLiteral("Soubor slovníku %1 neexistuje.").arg(shown(path)));
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Soubor slovníku %1 nelze otevřít.").arg(shown(path)));
  // The size is checked before readAll, so an oversized file is refused without being loaded.
  if (file.size() > kMaxUnpackedSize)
    throw Error(QStringLiteral("Soubor slovníku %1 je příliš velký.").arg(shown(path)));
  return file.readAll();
}

// The "00-database-info" family carries the dictionary's description, not words. dictfmt writes the
// keys in several spellings ("00-database-info", "00databaseinfo"), so compare without hyphens.
QString metadataName(const QString& key) {
  // "00-database-info" and "00databaseinfo" both give "info". A key that is exactly "00database"
  // gives an empty suffix, so readDictd treats it as an ordinary entry.
  QString plain = key.toLower();
  plain.remove(QLatin1Char('-'));
  static const QString prefix = QStringLiteral("00database");
  return plain.startsWith(prefix) ? plain.mid(prefix.size()) : QString();
}

QString metadataText(const QString& body) {
  // Older dictfmt versions repeat the key as the first line of the text.
  if (body.startsWith(QLatin1String("00-database-")) || body.startsWith(QLatin1String("00database"))) {
    const qsizetype end = body.indexOf(QLatin1Char('\n'));
    // The first line is dropped only when it holds no space, so text that merely starts with such
    // a word is kept; a body with no newline is kept whole.
    if (end >= 0 && !body.left(end).contains(QLatin1Char(' '))) return body.mid(end + 1).trimmed();
  }
  return body.trimmed();
}

QString indexDamaged(const QString& path, qsizetype line, const QString& what) {
  return QStringLiteral("Rejstřík slovníku %1 je poškozený: %2 (řádek %3).").arg(shown(path), what).arg(line);
}

}  // namespace

qint64 decodeDictdNumber(QByteArrayView digits) {
  // Worked example: "Bb" gives 1*64+27 = 91. At most eight digits reach 64^8-1, which always fits
  // in qint64.
  if (digits.isEmpty() || digits.size() > 8) return -1;  // 8 digits are 48 bits
  qint64 value = 0;
  for (char c : digits) {
    const int digit = digitValue(c);
    if (digit < 0) return -1;
    value = value * 64 + digit;
  }
  return value;
}

QByteArray readGzipFile(const QString& path) {
  {
    QFile probe(path);
    if (!probe.exists()) throw Error(QStringLiteral("Soubor slovníku %1 neexistuje.").arg(shown(path)));
    if (!probe.open(QIODevice::ReadOnly))
      throw Error(QStringLiteral("Soubor slovníku %1 nelze otevřít.").arg(shown(path)));
    // zlib would read a file without the gzip signature as plain text; we want to say it is wrong.
    const QByteArray magic = probe.read(2);
    if (magic != QByteArray("\x1f\x8b", 2))
      throw Error(QStringLiteral("Soubor slovníku %1 není ve formátu gzip (dictzip).").arg(shown(path)));
  }
  gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
  if (!file) throw Error(QStringLiteral("Soubor slovníku %1 nelze otevřít.").arg(shown(path)));
  QByteArray data;
  char buffer[1 << 16];
  bool damaged = false;
  for (;;) {
    const int got = gzread(file, buffer, sizeof buffer);
    if (got < 0) {
      damaged = true;
      break;
    }
    if (got == 0) break;
    data.append(buffer, got);
    // The limit is checked after each append, so the data grows at most one 64 KiB buffer past it.
    // The handle is closed here because the throw skips the close below.
    if (data.size() > kMaxUnpackedSize) {
      gzclose_r(file);
      throw Error(QStringLiteral("Soubor slovníku %1 je příliš velký.").arg(shown(path)));
    }
  }
  int code = Z_OK;
  gzerror(file, &code);
  // A stream cut short ends reading quietly; only the error state and the close tell it apart.
  const int closed = gzclose_r(file);
  if (damaged || code != Z_OK || closed != Z_OK)
    throw Error(QStringLiteral("Soubor slovníku %1 je poškozený nebo neúplný.").arg(shown(path)));
  return data;
}

DictdDictionary readDictd(const QString& basePath) {
  const QString indexPath = basePath + QStringLiteral(".index");
  QString dataPath = basePath + QStringLiteral(".dict.dz");
  // The compressed file wins when both exist. When neither exists, compressed stays true, so the
  // missing-file error names the .dict.dz file.
  const bool compressed = QFileInfo::exists(dataPath) || !QFileInfo::exists(basePath + QStringLiteral(".dict"));
  if (!compressed) dataPath = basePath + QStringLiteral(".dict");

  const QByteArray index = readWholeFile(indexPath);
  const QByteArray data = compressed ? readGzipFile(dataPath) : readWholeFile(dataPath);

  DictdDictionary result;
  result.basePath = basePath;
  result.newestFileTime = std::max(QFileInfo(indexPath).lastModified(), QFileInfo(dataPath).lastModified());

  QSet<QPair<qint64, qint64>> seen;  // several keys may point at one entry; convert it once
  qsizetype lineNumber = 0;
  qsizetype start = 0;
  while (start < index.size()) {
    // A last line without a newline ends at the buffer's end, and start then passes the size,
    // which ends the loop.
    qsizetype end = index.indexOf('\n', start);
    if (end < 0) end = index.size();
    QByteArrayView line(index.constData() + start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.endsWith('\r')) line.chop(1);
    // Empty lines are skipped but still counted, so reported line numbers match the file.
    if (line.isEmpty()) continue;

    const qsizetype tab1 = line.indexOf('\t');
    const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf('\t', tab1 + 1);
    if (tab2 < 0) throw Error(indexDamaged(indexPath, lineNumber, QStringLiteral("chybí oddělovač tabulátor")));
    // Newer dictfmt may add a fourth column (the original headword); the first three are what we need.
    qsizetype tab3 = line.indexOf('\t', tab2 + 1);
    if (tab3 < 0) tab3 = line.size();
    const qint64 offset = decodeDictdNumber(line.sliced(tab1 + 1, tab2 - tab1 - 1));
    const qint64 length = decodeDictdNumber(line.sliced(tab2 + 1, tab3 - tab2 - 1));
    if (offset < 0 || length < 0)
      throw Error(indexDamaged(indexPath, lineNumber, QStringLiteral("neplatná pozice nebo délka hesla")));
    // Both values are below 2^48, so the sum cannot overflow; every entry must lie wholly inside
    // the data.
    if (offset + length > data.size())
      throw Error(QStringLiteral("Rejstřík slovníku %1 neodpovídá datům: heslo na řádku %2 leží za koncem "
                                 "souboru %3.")
                      .arg(shown(indexPath))
                      .arg(lineNumber)
                      .arg(shown(dataPath)));
    // Only the first key for a given offset and length is kept; later keys pointing at the same
    // text produce no entry.
    if (seen.contains({offset, length})) continue;
    seen.insert({offset, length});

    DictdEntry entry;
    entry.key = QString::fromUtf8(line.first(tab1));
    entry.body = QString::fromUtf8(data.constData() + offset, length);
    const QString meta = metadataName(entry.key);
    if (!meta.isEmpty())
      result.metadata.insert(meta, metadataText(entry.body));
    else
      result.entries.push_back(std::move(entry));
  }
  // An index holding only metadata is refused here, like an empty one.
  if (result.entries.empty())
    throw Error(QStringLiteral("Rejstřík slovníku %1 neobsahuje žádná hesla.").arg(shown(indexPath)));
  return result;
}

}  // namespace tarv::builtin
