#include "dictionary/core/exchange/TextImport.h"

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/exchange/DeferredFoldedIndex.h"

namespace tarv {

namespace {

// The transaction of kImportBatchRows rows, with the trigram upkeep of their headwords done once at its end.
class ImportBatch {
 public:
  explicit ImportBatch(db::Connection& connection) : transaction_(connection), index_(connection) {}
  void commit() {
    index_.catchUp();
    transaction_.commit();
  }

 private:
  db::Transaction transaction_;
  DeferredFoldedIndex index_;
};

void count(ImportCounts& counts, StoreStatus status) {
  switch (status) {
    case StoreStatus::Stored: ++counts.added; break;
    case StoreStatus::Refused: ++counts.duplicates; break;
    case StoreStatus::Invalid: ++counts.invalid; break;
    case StoreStatus::Empty: ++counts.empty; break;
  }
}

// Ends an import that failed in the middle of a row: the row's own writes go, the batch before it
// stays. The connection may be gone by now (closed while the window handled events): then nothing
// more can be kept than what was committed.
void keepRowsBefore(db::Connection& connection, bool inRow, std::optional<ImportBatch>& batch) {
  try {
    if (inRow) {
      connection.exec("ROLLBACK TO importRow");
      connection.exec("RELEASE importRow");
    }
    if (batch) batch->commit();
  } catch (const Error&) {
  }
  batch.reset();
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
  std::optional<ImportBatch> batch;
  int rowsInBatch = 0;
  bool inRow = false;
  TextRow row;
  try {
    while (reader.next(row)) {
      counts.errorLine = row.line;
      if (!batch) batch.emplace(connection);
      connection.exec("SAVEPOINT importRow");
      inRow = true;
      const StoreResult result = engine.storeEntry(entryOfRow(row));
      connection.exec("RELEASE importRow");
      inRow = false;
      count(counts, result.status);
      if (result.status == StoreStatus::Invalid && counts.invalidRows.size() < kListedInvalidRows) {
        counts.invalidRows.append(QStringLiteral("řádek %1: %2").arg(row.line).arg(result.message));
      }
      ++counts.processed;
      if (++rowsInBatch >= kImportBatchRows) {
        batch->commit();
        batch.reset();
        rowsInBatch = 0;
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
    keepRowsBefore(connection, inRow, batch);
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
