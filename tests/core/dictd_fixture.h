#pragma once
// Small dictionaries in the dictd format, written by the tests themselves: the entry texts are
// gzipped with zlib and the index numbers are encoded here, independently of the reader under test.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>
#include <zlib.h>

namespace tarv::test {

struct DictdFixtureEntry {
  QString key;
  QString body;
};

inline QByteArray dictdNumber(qint64 value) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  QByteArray text;
  do {
    text.prepend(digits[value % 64]);
    value /= 64;
  } while (value > 0);
  return text;
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
}

inline void writeGzip(const QString& path, const QByteArray& bytes) {
  gzFile file = gzopen(QFile::encodeName(path).constData(), "wb");
  gzwrite(file, bytes.constData(), static_cast<unsigned>(bytes.size()));
  gzclose(file);
}

// Writes base.index and base.dict.dz with the entries in the given order.
inline void writeDictd(const QString& base, const std::vector<DictdFixtureEntry>& entries) {
  QByteArray data;
  QByteArray index;
  for (const DictdFixtureEntry& entry : entries) {
    const QByteArray body = entry.body.toUtf8();
    index += entry.key.toUtf8() + '\t' + dictdNumber(data.size()) + '\t' + dictdNumber(body.size()) + '\n';
    data += body;
  }
  writeBytes(base + QStringLiteral(".index"), index);
  writeGzip(base + QStringLiteral(".dict.dz"), data);
}

}  // namespace tarv::test
