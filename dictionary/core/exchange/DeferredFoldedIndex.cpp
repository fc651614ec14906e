/*
 * Suspends the trigram-index insert triggers for a batch and brings the index up to date
 * afterwards. For each trigger present, the constructor saves its CREATE statement and the table's
 * highest ID, then drops the trigger. catchUp() copies the Folded text of every newer row into the
 * trigram table under the same rowid and recreates the triggers from the saved SQL.
 */
#include "dictionary/core/exchange/DeferredFoldedIndex.h"

namespace tarv {

namespace {

struct FoldedIndex {
  const char* trigger;
  const char* lastId;
  const char* dropTrigger;
  const char* catchUp;
};

// Fixed names of the database format; a file without the trigger (written by an older program) keeps
// its index as it is.
constexpr FoldedIndex kIndexes[] = {
    {"Term1_FoldedInsert", "SELECT coalesce(max(ID), 0) FROM Term1", "DROP TRIGGER Term1_FoldedInsert",
     "INSERT INTO Term1Folded(rowid, Folded) SELECT ID, Folded FROM Term1 WHERE ID > ?1"},
    {"Term2_FoldedInsert", "SELECT coalesce(max(ID), 0) FROM Term2", "DROP TRIGGER Term2_FoldedInsert",
     "INSERT INTO Term2Folded(rowid, Folded) SELECT ID, Folded FROM Term2 WHERE ID > ?1"},
};

}  // namespace

DeferredFoldedIndex::DeferredFoldedIndex(db::Connection& connection) : connection_(connection) {
  db::Statement trigger = connection_.prepare("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?1");
  for (const FoldedIndex& index : kIndexes) {
    trigger.bind(1, QString::fromLatin1(index.trigger));
    if (trigger.step()) {
      Suspended entry{index.catchUp, trigger.text(0).toUtf8()};
      db::Statement last = connection_.prepare(index.lastId);
      // With coalesce, an empty table gives 0, so every row inserted later counts as new.
      entry.lastIdBefore = last.step() ? last.integer(0) : 0;
      suspended_.push_back(std::move(entry));
      // The read is reset before the drop, so it is finished when the schema changes and can be
      // bound to the next name.
      trigger.reset();
      connection_.exec(index.dropTrigger);
    } else {
      trigger.reset();
    }
  }
}

void DeferredFoldedIndex::catchUp() {
  for (const Suspended& entry : suspended_) {
    db::Statement index = connection_.prepare(entry.catchUpSql);
    index.bind(1, entry.lastIdBefore);
    index.execute();
    connection_.exec(entry.triggerSql.constData());
  }
  suspended_.clear();
}

}  // namespace tarv
