#pragma once
// What a dictionary database holds, as one digest: every row of the tables the user's entries live in,
// in key order. Two files with the same digest hold the same dictionary, however their pages lie.
#include <QCryptographicHash>
#include <QString>

#include "dictionary/core/Sqlite.h"

namespace tarv::test {

inline QByteArray contentDigest(db::Connection& connection) {
  static const char* const kTables[] = {
      "SELECT * FROM Properties ORDER BY rowid",   "SELECT ID, Term FROM Term1 ORDER BY ID",
      "SELECT ID, Term FROM Term2 ORDER BY ID",    "SELECT * FROM Translation ORDER BY ID",
      "SELECT * FROM Keyword1 ORDER BY Keyword, Term", "SELECT * FROM Keyword2 ORDER BY Keyword, Term",
      "SELECT * FROM Grammar1 ORDER BY rowid",
  };
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const char* sql : kTables) {
    db::Statement rows = connection.prepare(sql);
    while (rows.step()) {
      for (int column = 0; column < rows.columnCount(); ++column) {
        hash.addData(rows.isNull(column) ? QByteArray("\x01null") : rows.text(column).toUtf8());
        hash.addData(QByteArray(1, '\x1f'));
      }
      hash.addData(QByteArray(1, '\x1e'));
    }
    hash.addData(QByteArray(1, '\x1d'));
  }
  return hash.result().toHex();
}

inline QByteArray contentDigest(const QString& path) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadOnly);
  return contentDigest(connection);
}

inline QString integrityVerdict(const QString& path) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadOnly);
  db::Statement check = connection.prepare("PRAGMA integrity_check");
  return check.step() ? check.text(0) : QString();
}

}  // namespace tarv::test
