#pragma once
// Damaging one table or index of a database file on disk, as a bad sector or a broken copy would:
// the file still opens (its schema is fine) and fails only when that object is read.
#include <QFile>

#include "dictionary/core/Sqlite.h"

namespace tarv::test {

// Overwrites the root page of the table or index called name. The file must be closed by everyone
// (no "-wal" content), so that the page on disk is the one SQLite reads.
inline bool damageObject(const QString& path, const char* name) {
  qint64 pageSize = 0;
  qint64 rootPage = 0;
  {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadOnly);
    db::Statement size = connection.prepare("PRAGMA page_size");
    if (size.step()) pageSize = size.integer(0);
    db::Statement root = connection.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?1");
    root.bind(1, QString::fromUtf8(name));
    if (root.step()) rootPage = root.integer(0);
  }
  if (pageSize <= 0 || rootPage <= 1) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite) || !file.seek((rootPage - 1) * pageSize)) return false;
  return file.write(QByteArray(pageSize, '\xa5')) == pageSize;
}

}  // namespace tarv::test
