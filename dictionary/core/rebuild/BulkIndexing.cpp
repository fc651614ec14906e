/*
 * Lets a bulk load skip per-statement FTS5 upkeep. The constructor records and drops the triggers
 * of the named tables in one transaction. restore recreates those triggers from their saved SQL
 * and then rebuilds every FTS5 table, also in one transaction. restore must run after the load and
 * before any integrity check, or the indexes stay out of step with their content.
 */
#include "dictionary/core/rebuild/BulkIndexing.h"

#include <QStringList>

#include "dictionary/core/builtin/FlatSourceWriter.h"

namespace tarv::rebuild {

SuspendedIndexTriggers::SuspendedIndexTriggers(db::Connection& connection, const QStringList& tables)
    : connection_(connection) {
  db::Transaction transaction(connection_);
  QStringList names;
  {
    // The query is prepared once and rebound per table. Names are gathered and the statement
    // closed before any DROP runs.
    db::Statement triggers = connection_.prepare("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1");
    for (const QString& table : tables) {
      triggers.bind(1, table);
      while (triggers.step()) {
        names << triggers.text(0);
        triggerSql_.push_back(triggers.text(1).toUtf8());
      }
      // Resetting lets the same statement run again for the next table.
      triggers.reset();
    }
  }
  for (const QString& name : names) {
    connection_.exec(QStringLiteral("DROP TRIGGER %1").arg(builtin::quoteSqlIdentifier(name)).toUtf8().constData());
  }
  transaction.commit();
}

void SuspendedIndexTriggers::restore() {
  db::Transaction transaction(connection_);
  for (const QByteArray& sql : triggerSql_) connection_.exec(sql.constData());
  QStringList indexes;
  {
    db::Statement fts = connection_.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%USING fts5%'");
    while (fts.step()) indexes << fts.text(0);
  }
  for (const QString& index : indexes) {
    const QString quoted = builtin::quoteSqlIdentifier(index);
    // The FTS5 'rebuild' command refills the whole index from its content, once per table instead
    // of once per loaded row.
    connection_.exec(QStringLiteral("INSERT INTO %1(%1) VALUES ('rebuild')").arg(quoted).toUtf8().constData());
  }
  transaction.commit();
}

}  // namespace tarv::rebuild
