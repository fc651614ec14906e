#pragma once
// Storing the rows of a checked tab-separated file (ImportFile.h) into the open database.
//
// Every row goes through the engine's storing flow, so its headwords get their search keys and its
// phrases their keyword links exactly as an entry typed into the editor. Rows are stored in batches
// of kImportBatchRows inside one transaction each (a transaction per row is a hundred times slower).
// A kill of the process loses at most the open batch, never a part of a row. When a row fails with an
// error (not a refusal: the database full, the database closed meanwhile), that row is undone, the rows
// before it stay, and the counts and the error say how far the import got. Stopping commits the rows
// up to the one in hand.
#include <QString>
#include <QStringList>
#include <functional>

#include "dictionary/core/exchange/ImportFile.h"

namespace tarv {

class TDictionary;

constexpr int kImportBatchRows = 10000;

struct ImportCounts {
  qint64 total = 0;       // rows of the file
  qint64 processed = 0;   // rows handled so far
  qint64 added = 0;       // stored
  qint64 duplicates = 0;  // refused by the database: the translation is there already
  qint64 invalid = 0;     // refused before writing: a text too long
  qint64 empty = 0;       // one of the two texts empty: nothing to store
  bool stopped = false;   // the user stopped the import
  QString error;          // the error that ended the import early (Czech); empty when none
  qint64 errorLine = 0;   // file line of the row the error came on
  QStringList invalidRows;  // "řádek 7: ..." for the first kListedInvalidRows invalid rows
};

constexpr int kListedInvalidRows = 20;

// Called after every row; false stops the import after that row.
using ImportProgress = std::function<bool(const ImportCounts&)>;

// Stores the rows of the file the first pass checked. Error (nothing written) when the file changed
// since then or no database is open for writing; an error after the first stored row ends in the
// counts instead.
ImportCounts importTextFile(TDictionary& engine, const ImportFileInfo& file, const ImportProgress& progress = {});

// "Přidáno 5, duplicity 2, ..." for messages and the command line.
QString importSummary(const ImportCounts& counts);

}  // namespace tarv
