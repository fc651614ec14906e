/*
 * Rebuilds a live dictionary file from a source database in the steps a user picks, and parses
 * those steps from a comma list. rebuildDatabase reads the live file's properties read-only and
 * opens the source under the table name derived from the dictionary name. It then either builds a
 * whole new file through buildDatabase (step clear) or loads the chosen steps into the live file
 * through loadFlatSource. A chosen compaction runs last, and the report gathers the summary,
 * source format, size and time.
 */
#include "dictionary/core/rebuild/Rebuild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/maintenance/Compaction.h"
#include "dictionary/core/rebuild/RebuildSource.h"

namespace tarv::rebuild {

namespace {

void log(const LoadCallbacks& callbacks, const QString& line) {
  if (callbacks.log) callbacks.log(line);
}

void done(const LoadCallbacks& callbacks) {
  log(callbacks, QStringLiteral("Hotovo"));
  log(callbacks, QString());
}

void compact(const QString& path, const QString& announce, const LoadCallbacks& callbacks) {
  log(callbacks, announce);
  maintenance::CompactDatabaseFile(path, [&](maintenance::CompactionStage stage, qint64 doneCount, qint64 total) {
    // The callback's answer is ignored here, so a stop request does not interrupt compaction.
    if (callbacks.progress) callbacks.progress(LoadStep::Compaction, doneCount, total);
    (void)stage;
  });
  done(callbacks);
}

DatabaseProperties liveProperties(const QString& path) {
  TFData data;
  try {
    // Any Error while opening or reading is raised again with the file's path in front of its
    // text.
    data.openConnection(path, db::OpenMode::ReadOnly);
    return data.readProperties();
  } catch (const Error& error) {
    throw Error(QStringLiteral("Databázi %1 nelze přečíst: %2").arg(QDir::toNativeSeparators(path), error.message()));
  }
}

}  // namespace

QStringList rebuildStepNames() {
  return {QStringLiteral("clear"), QStringLiteral("terms1"), QStringLiteral("terms2"), QStringLiteral("pairs"),
          QStringLiteral("compact")};
}

RebuildSteps parseRebuildSteps(const QString& text) {
  RebuildSteps steps{false, false, false, false, false};
  // These pointers must follow the order of rebuildStepNames(), since a name's index picks the
  // flag: "pairs" is index 3, translations.
  bool* flags[] = {&steps.clear, &steps.terms1, &steps.terms2, &steps.translations, &steps.compact};
  const QStringList names = rebuildStepNames();
  // Empty parts are dropped and each part is trimmed, so " terms1,,pairs " selects terms1 and
  // translations. Names match with regard to case, and repeats are harmless.
  const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (parts.isEmpty()) throw Error(QStringLiteral("Zadejte aspoň jeden krok: %1.").arg(names.join(QStringLiteral(", "))));
  for (const QString& part : parts) {
    const qsizetype index = names.indexOf(part.trimmed());
    if (index < 0) {
      throw Error(QStringLiteral("Neznámý krok „%1“; kroky jsou %2.").arg(part.trimmed(), names.join(QStringLiteral(", "))));
    }
    *flags[index] = true;
  }
  return steps;
}

QStringList rebuildStepNames(const RebuildSteps& steps) {
  const bool flags[] = {steps.clear, steps.terms1, steps.terms2, steps.translations, steps.compact};
  QStringList chosen;
  for (int i = 0; i < 5; ++i) {
    if (flags[i]) chosen << rebuildStepNames()[i];
  }
  return chosen;
}

RebuildReport rebuildDatabase(const QString& databasePath, const QString& sourcePath, const RebuildSteps& steps,
                              const LoadCallbacks& callbacks) {
  QElapsedTimer clock;
  clock.start();
  const QString path = QFileInfo(databasePath).absoluteFilePath();
  // A file that cannot be written is refused before anything is read or written.
  maintenance::checkCompactable(path);
  const DatabaseProperties properties = liveProperties(path);

  RebuildReport report;
  report.tableName = builtin::flatSourceTableName(properties.Name);
  log(callbacks, QStringLiteral("Soubor: ") + QDir::toNativeSeparators(sourcePath));
  log(callbacks, QStringLiteral("Modul: ") + report.tableName);
  log(callbacks, QString());
  RebuildSource source(sourcePath, report.tableName, [&](qint64 copied, qint64 total) {
    // Without a progress callback the source copy always goes on.
    return !callbacks.progress || callbacks.progress(LoadStep::Source, copied, total);
  });
  report.sourceFormat = source.isJet() ? QStringLiteral("mdb") : QStringLiteral("sqlite");

  LoadSteps chosen;
  chosen.terms1 = steps.terms1;
  chosen.terms2 = steps.terms2;
  chosen.translations = steps.translations;
  // Grammar notes come with a whole new dictionary only.
  chosen.grammar = steps.wholeDictionary();
  if (steps.clear) {
    // Emptying the tables and loading into them is a new dictionary: it is built beside the live file
    // and replaces it only whole, so a stop or a crash never leaves an emptied dictionary.
    log(callbacks, QStringLiteral("Sestavení nové databáze..."));
    // replaceExisting is true because the target is the live file itself.
    report.summary = buildDatabase(source.flatPath(), path, properties, true, callbacks, chosen);
    report.newFile = true;
  } else {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadWrite);
    data.openDatasets();
    report.summary = loadFlatSource(source.flat(), data, properties, callbacks, chosen);
  }
  // Compaction runs on the live path in both branches, after any new file is in place.
  if (steps.compact) compact(path, QStringLiteral("Komprimování databáze..."), callbacks);
  log(callbacks, QStringLiteral("Import databáze je ukončen."));
  // The write-ahead log beside the file is added to its size; a missing one adds 0.
  report.sizeAfter = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
  report.seconds = clock.elapsed() / 1000.0;
  return report;
}

}  // namespace tarv::rebuild
