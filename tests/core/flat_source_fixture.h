#pragma once
// Flat sources (SQLite files with one table of word pairs) written by the tests.
#include <QStringList>
#include <QVariant>
#include <vector>

#include "dictionary/core/Sqlite.h"
#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::test {

inline const QStringList kAllColumns = {"Word1", "Word2", "Comment", "Article1", "Article2", "Key1", "Key2", "Profession"};

// One source row; a null QVariant is stored as NULL.
using SourceRow = std::vector<QVariant>;

inline SourceRow row(const QString& w1, const QString& w2, QVariant profession = 1, const QString& comment = {}) {
  return {w1, w2, comment.isNull() ? QVariant() : QVariant(comment), {}, {}, {}, {}, profession};
}

inline void bindVariant(db::Statement& statement, int index, const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    statement.bindNull(index);
  } else if (value.typeId() == QMetaType::Int) {
    statement.bind(index, value.toInt());
  } else {
    statement.bind(index, value.toString());
  }
}

// A flat source file with the table and columns given (the rows follow the column order).
inline QString makeSource(const ScratchDir& dir, const QString& table, const std::vector<SourceRow>& rows,
                   const QStringList& columns = kAllColumns, const QString& file = "source.sqlite") {
  const QString path = dir.file(file);
  db::Connection connection;
  connection.open(path, db::OpenMode::Create);
  const QString quoted = builtin::quoteSqlIdentifier(table);
  connection.prepare(QString("CREATE TABLE %1 (%2)").arg(quoted, columns.join(", ")).toUtf8().constData()).execute();
  QStringList marks;
  for (int i = 1; i <= columns.size(); ++i) marks << QString("?%1").arg(i);
  db::Statement insert = connection.prepare(
      QString("INSERT INTO %1 VALUES (%2)").arg(quoted, marks.join(", ")).toUtf8().constData());
  db::Transaction transaction(connection);
  for (const SourceRow& r : rows) {
    for (int i = 0; i < columns.size(); ++i) bindVariant(insert, i + 1, i < int(r.size()) ? r[i] : QVariant());
    insert.execute();
    insert.reset();
  }
  transaction.commit();
  return path;
}

}  // namespace tarv::test
