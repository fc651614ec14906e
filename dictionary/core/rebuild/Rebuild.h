#pragma once
// The rebuild of a user's dictionary database from a source database (flat SQLite or Jet ".mdb"), in
// the steps the user picks. The live file is never emptied before the new content is whole:
//   - with "Vymazat tabulky" (empty the tables, then load the chosen steps) the new dictionary is
//     built into a new file next to the live one, checked, and only then copied over the live file
//     in one transaction (see buildDatabase); a stop or a crash leaves the old dictionary;
//   - steps that add to the dictionary run on the live file in transactions of kRowsPerTransaction
//     rows, so a stop or a crash leaves the last committed batch;
//   - the contents list (AvailableDicts) is always written, and a chosen final compaction runs last.
// Every connection is opened here, so the rebuild may run on a worker thread of its own.
#include <QString>
#include <QStringList>

#include "dictionary/core/rebuild/FlatSourceLoader.h"

namespace tarv::rebuild {

struct RebuildSteps {
  bool clear = true;         // "Vymazat tabulky"
  bool terms1 = true;        // "Tabulka jazyk1"
  bool terms2 = true;        // "Tabulka jazyk2"
  bool translations = true;  // "Tabulka významových dvojic"
  bool compact = true;       // "Závěrečná komprimace"

  bool wholeDictionary() const { return clear && terms1 && terms2 && translations; }
};

// The command-line names of the steps, in their order: clear, terms1, terms2, pairs, compact.
QStringList rebuildStepNames();
// "terms1,pairs" and the like; Error (Czech) naming an unknown step.
RebuildSteps parseRebuildSteps(const QString& text);
QStringList rebuildStepNames(const RebuildSteps& steps);

struct RebuildReport {
  LoadSummary summary;
  bool newFile = false;       // built into a new file and copied over the live one
  QString sourceFormat;       // "sqlite" or "mdb"
  QString tableName;
  qint64 sizeAfter = 0;
  double seconds = 0;
};

// Error (Czech) on failure; LoadStopped when the callbacks asked to stop. The live file then holds
// the old dictionary (all steps) or the last committed batch (single steps).
RebuildReport rebuildDatabase(const QString& databasePath, const QString& sourcePath, const RebuildSteps& steps,
                              const LoadCallbacks& callbacks = {});

}  // namespace tarv::rebuild
