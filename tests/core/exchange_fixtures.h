#pragma once
// The fixture files of the exchange tests: one file per quirk of real tab-separated files, in
// tests/core/data/exchange/.
#include <QFile>
#include <QString>

namespace tarv::test {

#ifdef TARVELO_SOURCE_DIR
inline QString exchangeFixture(const QString& name) {
  return QStringLiteral(TARVELO_SOURCE_DIR "/tests/core/data/exchange/") + name;
}
#endif

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace tarv::test
