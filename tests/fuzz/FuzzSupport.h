#pragma once
// Helpers shared by the fuzz targets: turning the fuzzer's bytes into texts and a scratch folder in
// memory-backed storage when there is one.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace tarv::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Invalid UTF-8 becomes replacement characters, as it does when the program reads a file.
inline QString textOf(const uint8_t* data, size_t size) { return QString::fromUtf8(bytesOf(data, size)); }

// Stops the fuzzer with a report when an expectation of the code under test does not hold.
inline void expect(bool holds, const char* what) {
  if (!holds) {
    fprintf(stderr, "expectation failed: %s\n", what);
    abort();
  }
}

// A folder for the files one input needs; /dev/shm keeps the disk out of the loop.
inline QString scratchRoot() {
  return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

}  // namespace tarv::fuzz
