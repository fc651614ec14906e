#include "dictionary/core/exchange/TextImport.h"

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/EntryStore.h"
#include "dictionary/core/exchange/DeferredFoldedIndex.h"

#include <optional>
#include <vector>

namespace tarv {

namespace {

// The transaction of kImportBatchRows rows, with the trigram upkeep of their headwords done once at its
// end. It keeps the entries it stored: when a row fails in the middle, the batch is rolled back as a
// whole and stored again without that row. (A savepoint per row would keep the rows before it too, but
// copies every page a row touches into the statement journal: a third of the import's time.)
class ImportBatch {
 public:
  struct Stored {
    qint64 line;
    EntryValues entry;
  };

  ImportBatch(db::Connection& connection, const ImportCounts& countsBefore)
      : transaction_(connection), index_(connection), countsBefore_(countsBefore) {
    stored.reserve(kImportBatchRows);
  }
  void commit() {
    index_.catchUp();
    transaction_.commit();
  }
  const ImportCounts& countsBefore() const { return countsBefore_; }

  std::vector<Stored> stored;

 private:
  db::Transaction transaction_;
  DeferredFoldedIndex index_;
  ImportCounts countsBefore_;
};

void count(ImportCounts& counts, qint64 line, const StoreResult& result) {
  switch (result.status) {
    case StoreStatus::Stored: ++counts.added; break;
    case StoreStatus::Refused: ++counts.duplicates; break;
    case StoreStatus::Invalid: ++counts.invalid; break;
    case StoreStatus::Empty: ++counts.empty; break;
  }
  if (result.status == StoreStatus::Invalid && counts.invalidRows.size() < kListedInvalidRows) {
    counts.invalidRows.append(QStringLiteral("řádek %1: %2").arg(line).arg(result.message));
  }
  ++counts.processed;
}

// Changes when another connection committed since the last look: the headword IDs the store remembers
// could then be wrong.
qint64 dataVersion(db::Connection& connection) {
  db::Statement version = connection.prepare("PRAGMA data_version");
  return version.step() ? version.integer(0) : 0;
}

// After an error in the middle of a batch: the batch goes, and its rows before the failing one are
// stored again in a transaction of their own, so that the counts match what stays. When that fails too
// (the disk still full, the database closed meanwhile), only the batches committed before stay.
ImportCounts keepRowsBefore(db::Connection& connection, EntryStore& store, std::optional<ImportBatch>& batch,
                            const ImportCounts& counts) {
  if (!batch) return counts;
  const std::vector<ImportBatch::Stored> rows = std::move(batch->stored);
  const ImportCounts before = batch->countsBefore();
  batch.reset();        // rolls the batch back
  store.forgetTerms();  // the headwords it met in the rolled-back batch are gone
  ImportCounts kept = before;
  try {
    ImportBatch again(connection, kept);
    for (const ImportBatch::Stored& row : rows) count(kept, row.line, store.storeEntry(row.entry));
    again.commit();
    return kept;
  } catch (const Error&) {
    store.forgetTerms();
    return before;
  }
}

}  // namespace

ImportCounts importTextFile(TDictionary& engine, const ImportFileInfo& file, const ImportProgress& progress) {
  if (!engine.IsConnected()) throw Error(QStringLiteral("Není otevřena žádná databáze."));
  const QString refusal = engine.WriteProtectionReason();
  if (!refusal.isEmpty()) throw Error(refusal);
  checkUnchanged(file);
  TabSeparatedReader reader(file.path, file.encoding);

  ImportCounts counts;
  counts.total = file.rows;
  db::Connection& connection = engine.Connection();
  try {
    engine.writeInBulk([&](EntryStore& store) {
      std::optional<ImportBatch> batch;
      qint64 version = -1;
      TextRow row;
      try {
        while (reader.next(row)) {
          counts.errorLine = row.line;
          if (!batch) {
            batch.emplace(connection, counts);
            const qint64 now = dataVersion(connection);
            if (now != version) {
              store.forgetTerms();
              store.filterTerms(counts.total - counts.processed);
            }
            version = now;
          }
          const EntryValues entry = entryOfRow(row);
          count(counts, row.line, store.storeEntry(entry));
          batch->stored.push_back({row.line, entry});
          if (batch->stored.size() >= size_t(kImportBatchRows)) {
            batch->commit();
            batch.reset();
          }
          if (progress && !progress(counts)) {
            counts.stopped = true;
            break;
          }
        }
        if (batch) batch->commit();
        batch.reset();
        counts.errorLine = 0;
      } catch (const Error& e) {
        const qint64 errorLine = counts.errorLine;
        counts = keepRowsBefore(connection, store, batch, counts);
        counts.error = e.message();
        counts.errorLine = errorLine;
      }
    });
  } catch (const Error& e) {
    // Refused before the first row: another write is running.
    counts.error = e.message();
  }
  return counts;
}

QString importSummary(const ImportCounts& counts) {
  QString text = QStringLiteral("Přidáno: %1, duplicity: %2").arg(counts.added).arg(counts.duplicates);
  if (counts.invalid > 0) text += QStringLiteral(", neplatné: %1").arg(counts.invalid);
  if (counts.empty > 0) text += QStringLiteral(", bez výrazu: %1").arg(counts.empty);
  text += QStringLiteral(" (zpracováno %1 z %2 řádků).").arg(counts.processed).arg(counts.total);
  return text;
}

}  // namespace tarv
