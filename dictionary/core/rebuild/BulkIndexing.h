#pragma once
// Full-text indexes during a bulk load. The headword tables keep their FTS5 indexes up to date through
// triggers, and FTS5 writes its pending entries to disk at the end of every statement, so a load of a
// hundred thousand headwords one statement at a time spends most of its time there. A build into a
// new file suspends those triggers and rebuilds each index once at the end.
#include <QString>
#include <vector>

#include "dictionary/core/Sqlite.h"

namespace tarv::rebuild {

class SuspendedIndexTriggers {
 public:
  // Drops the triggers of the given tables (remembering their SQL) inside a transaction.
  SuspendedIndexTriggers(db::Connection& connection, const QStringList& tables);
  // Creates the triggers again and rebuilds every FTS5 table of the database from its content.
  void restore();

 private:
  db::Connection& connection_;
  std::vector<QByteArray> triggerSql_;
};

}  // namespace tarv::rebuild
