#pragma once
// Compaction of a dictionary database file: the space of deleted rows is given back without the file
// ever being missing or half-written, even while other threads and processes have it open.
//
// The order of work, and why:
//   1. The file must be writable, and so must its folder (for the copy); a read-only database is
//      refused before anything else happens.
//   2. A stale "<file>.tmp" of an earlier, interrupted compaction is removed.
//   3. VACUUM INTO writes a compacted copy of a consistent snapshot to "<file>.tmp".
//   4. The copy must pass PRAGMA integrity_check and the check of its search indexes.
//   5. The copy is written over the live file through SQLite's backup API, as one write transaction of
//      the live file. A rename over a file that another connection holds open in WAL mode would leave
//      that connection writing into a deleted file, so the file keeps its inode. Readers elsewhere see
//      the old content or the new one; a kill mid-way leaves an uncommitted transaction that SQLite
//      throws away, so the old content stays.
//   6. A write committed by someone else between the snapshot and the replacement would be lost, so
//      the replacement first takes the live file's write lock, then compares the file's data version
//      with the one seen before the snapshot, and starts again (a few times) when it moved.
//   7. The WAL is checkpointed so that the file itself shrinks, and the ".tmp" is removed.
// Nothing is deleted before the compacted copy is in place: any failure leaves the live file as it was.
#include <QString>
#include <functional>

#include "common/Error.h"

namespace tarv::maintenance {

enum class CompactionStage { Copy, Check, Replace };

// Czech name of a stage for progress lines.
QString compactionStageName(CompactionStage stage);

// done of total in the stage (pages for Replace; 0 of 1 and 1 of 1 for the others).
using CompactionProgress = std::function<void(CompactionStage stage, qint64 done, qint64 total)>;

struct CompactionResult {
  qint64 sizeBefore = 0;  // the file with its WAL, in bytes
  qint64 sizeAfter = 0;
  int attempts = 1;       // more than 1 when another program wrote during the compaction
  double seconds = 0;
};

// The compacted copy's path: the database path with ".tmp" appended.
QString compactionTempPath(const QString& databasePath);

// Refuses, with a Czech reason, a file that does not exist or cannot be written, or whose folder cannot
// take the copy. Callers run it before they close their connection.
void checkCompactable(const QString& databasePath);

// Compacts the file. Error with the Czech reason on any failure; the file is then as it was.
CompactionResult CompactDatabaseFile(const QString& databasePath, const CompactionProgress& progress = {});

}  // namespace tarv::maintenance
