#pragma once
// Loading a flat source into a dictionary database: the headwords of language 1, those of language 2,
// every translation with its keyword links, then the list of subject dictionaries in Properties. All
// entries are stored through EntryStore, the same flow the entry editor uses.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "dictionary/core/Data.h"
#include "dictionary/core/rebuild/FlatSource.h"

namespace tarv::rebuild {

enum class LoadStep { Grammar, Terms1, Terms2, Translations, Contents, Check, Source, Compaction };

// The steps a load runs; the contents list is always written. A database that already holds
// headwords is looked up row by row instead of through the in-memory headword cache of a new file.
struct LoadSteps {
  bool grammar = true;
  bool terms1 = true;
  bool terms2 = true;
  bool translations = true;
};

// Czech name of a step for progress lines ("Tabulka jazyk 1", ...).
QString loadStepName(LoadStep step);

struct LoadCallbacks {
  // The log of the rebuild: "Tabulka jazyk 1...", "Hotovo", the subject dictionaries and their counts.
  std::function<void(const QString& line)> log;
  // Rows done of the step's total, every few thousand rows; returning false stops the load.
  std::function<bool(LoadStep step, qint64 done, qint64 total)> progress;
};

// Raised when the progress callback asked to stop.
class LoadStopped : public Error {
 public:
  LoadStopped() : Error(QStringLiteral("Načítání bylo přerušeno.")) {}
};

struct LoadSummary {
  qint64 sourceRows = 0;
  qint64 translations = 0;      // rows stored in Translation
  qint64 skippedEmpty = 0;      // a text was empty (or only the reference marker)
  qint64 skippedDuplicate = 0;  // the pair was there already in the same subject dictionary
  qint64 skippedInvalid = 0;    // Profession missing or outside 0..16
  qint64 truncatedRows = 0;     // rows with a text cut to its column width
  qint64 grammarNotes = 0;
  qint64 terms[2] = {0, 0};  // rows of Term1 and Term2 at the end
  qint64 links[2] = {0, 0};  // rows of Keyword1 and Keyword2 at the end
  qint64 termsAdded[2] = {0, 0};  // headwords the steps "Tabulka jazyk 1/2" added
  std::vector<std::pair<int, qint64>> totals;  // (subject dictionary, translations)
  QString availableDicts;
  double seconds = 0;
};

// The summary as Czech lines for a log or the console.
QStringList loadSummaryLines(const LoadSummary& summary);

// Rows per transaction: a crash loses at most one batch, and a batch is large enough to be fast.
constexpr int kRowsPerTransaction = 5000;

// Runs the load into an open database (a new, empty one keeps headword IDs in memory; one that holds
// data is looked up as the entry editor does). properties are written at the end with the computed AvailableDicts. Errors: tarv::Error
// with a Czech text; the caller throws the half-built database away.
LoadSummary loadFlatSource(FlatSource& source, TFData& target, DatabaseProperties properties,
                           const LoadCallbacks& callbacks = {}, const LoadSteps& steps = {});

// The whole build of a new database file at targetPath: creates it next to the target under a
// temporary name, loads the source (its table named after properties.Name up to the first space),
// runs PRAGMA integrity_check and only then puts the file in place. On any failure targetPath is left
// as it was and the temporary file is removed. replaceExisting false refuses an existing targetPath;
// an existing file that is not a dictionary database is never replaced.
LoadSummary buildDatabase(const QString& sourcePath, const QString& targetPath, const DatabaseProperties& properties,
                          bool replaceExisting, const LoadCallbacks& callbacks = {}, const LoadSteps& steps = {});

}  // namespace tarv::rebuild
