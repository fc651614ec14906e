#pragma once
// The headword tables keep their trigram indexes (Term1Folded, Term2Folded) up to date through insert
// triggers. A statement that fires a trigger writing into an FTS5 table opens a statement savepoint, and
// FTS5 writes its pending entries out as a new segment at every savepoint: an import of many rows, one
// statement each, spent nine tenths of its time there. Inside one batch transaction this suspends the
// two insert triggers and, before the commit, indexes the headwords that came in with one statement per
// language and creates the triggers again. The drop, the rows and the catch-up commit together, so other
// readers and a kill only ever see the triggers in place and every headword indexed.
#include <QByteArray>
#include <vector>

#include "dictionary/core/Sqlite.h"

namespace tarv {

class DeferredFoldedIndex {
 public:
  // Needs an open transaction on connection. Only headwords are inserted until catchUp(): an update
  // or delete of a headword added meanwhile would reach an index that does not hold it yet.
  explicit DeferredFoldedIndex(db::Connection& connection);
  // Indexes the headwords inserted since the constructor and restores the triggers; call before the
  // transaction commits. Does nothing the second time.
  void catchUp();

 private:
  struct Suspended {
    const char* catchUpSql;
    QByteArray triggerSql;
    qint64 lastIdBefore = 0;  // headword IDs only grow (AUTOINCREMENT): the new ones are above it
  };
  db::Connection& connection_;
  std::vector<Suspended> suspended_;
};

}  // namespace tarv
