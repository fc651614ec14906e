#pragma once
// Reads a dictionary in the dictd format: an ".index" file of lines "headword<TAB>offset<TAB>length"
// with the two numbers in dictd's base64 digits, and the entry texts in a ".dict.dz" file (dictzip,
// which is plain gzip to any reader). The whole data file is unpacked into memory: the dictionaries
// we read are a few megabytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

namespace tarv::builtin {

struct DictdEntry {
  QString key;   // the index's headword (dictd normalises it: lower case, punctuation dropped)
  QString body;  // the entry text, its first line repeats the headword as written
};

struct DictdDictionary {
  QString basePath;
  std::vector<DictdEntry> entries;   // index order; metadata entries are not among them
  QHash<QString, QString> metadata;  // "info", "short", "url", ... (the "00-database-" entries)
  QDateTime newestFileTime;          // the later modification time of the two files
};

// A number in dictd's base64 digits (A-Z a-z 0-9 + /, most significant first); -1 when the text is
// empty, holds another character or does not fit 48 bits.
qint64 decodeDictdNumber(QByteArrayView digits);

// Reads base + ".index" and base + ".dict.dz" (or an uncompressed base + ".dict" when there is no
// ".dict.dz"). A missing, damaged or inconsistent file raises tarv::Error with a Czech text naming it.
DictdDictionary readDictd(const QString& basePath);

// Unpacks a whole gzip file; tarv::Error when it is no gzip data, is cut short or is corrupt.
QByteArray readGzipFile(const QString& path);

}  // namespace tarv::builtin
