// tarvelo rebuild: the rebuild of a dictionary database from a source database, the same code the
// rebuild window runs.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include "cli/Commands.h"
#include "cli/ProgressPrinter.h"
#include "cli/SummaryJson.h"
#include "dictionary/core/rebuild/Rebuild.h"

namespace tarv::cli {

// Rebuilds the database at the first positional path from the source at the second, then prints
// and returns a report limited to the steps that were selected.
int commandRebuild(const Arguments& arguments, Console& console) {
  const QString path = QFileInfo(arguments.positional[0]).absoluteFilePath();
  const QString source = QFileInfo(arguments.positional[1]).absoluteFilePath();
  rebuild::RebuildSteps steps;
  // Without --steps the default-constructed RebuildSteps is used; an invalid --steps value is
  // rethrown as a UsageError, so it is reported as a command-line mistake rather than a failure of
  // the rebuild.
  if (arguments.values.contains(QStringLiteral("--steps"))) {
    try {
      steps = rebuild::parseRebuildSteps(arguments.value(QStringLiteral("--steps")));
    } catch (const Error& error) {
      throw UsageError(error.message());
    }
  }
  ProgressPrinter printer(console);
  // The load callbacks send the rebuild's log lines and progress through the printer.
  const rebuild::RebuildReport report = rebuild::rebuildDatabase(path, source, steps, loadCallbacksFor(printer));

  console.line(QStringLiteral("Databáze: ") + QDir::toNativeSeparators(path));
  console.line(QStringLiteral("Zdroj: %1 (%2, tabulka %3)")
                   .arg(QDir::toNativeSeparators(source), report.sourceFormat, report.tableName));
  console.line(QStringLiteral("Kroky: ") + rebuild::rebuildStepNames(steps).join(QStringLiteral(", ")));
  // Term counts are printed only for the term steps that ran; termsAdded index 0 holds language 1
  // and index 1 language 2.
  if (steps.terms1) console.line(QStringLiteral("Přidaných hesel jazyka 1: %1").arg(report.summary.termsAdded[0]));
  if (steps.terms2) console.line(QStringLiteral("Přidaných hesel jazyka 2: %1").arg(report.summary.termsAdded[1]));
  for (const QString& line : rebuild::loadSummaryLines(report.summary)) console.line(line);
  console.line(QStringLiteral("Celková doba: %1 s").arg(report.seconds, 0, 'f', 1));

  QJsonObject perStep;
  // perStep gets a key only for each selected step among clear, terms1, terms2 and translations
  // (the last under "pairs"), so a reader of the JSON can tell a step that did not run from one
  // that added nothing.
  if (steps.clear) perStep.insert(QStringLiteral("clear"), QJsonObject{{QStringLiteral("newFile"), report.newFile}});
  if (steps.terms1) perStep.insert(QStringLiteral("terms1"), QJsonObject{{QStringLiteral("added"), report.summary.termsAdded[0]}});
  if (steps.terms2) perStep.insert(QStringLiteral("terms2"), QJsonObject{{QStringLiteral("added"), report.summary.termsAdded[1]}});
  if (steps.translations) {
    perStep.insert(QStringLiteral("pairs"), QJsonObject{{QStringLiteral("stored"), report.summary.translations},
                                                        {QStringLiteral("skippedDuplicate"), report.summary.skippedDuplicate},
                                                        {QStringLiteral("skippedEmpty"), report.summary.skippedEmpty},
                                                        {QStringLiteral("skippedInvalid"), report.summary.skippedInvalid}});
  }
  QJsonArray names;
  // The step names are taken in the same order as the printed "Kroky" line.
  for (const QString& name : rebuild::rebuildStepNames(steps)) names.append(name);
  console.result({{QStringLiteral("file"), path},
                  {QStringLiteral("source"), source},
                  {QStringLiteral("sourceFormat"), report.sourceFormat},
                  {QStringLiteral("table"), report.tableName},
                  {QStringLiteral("steps"), names},
                  {QStringLiteral("newFile"), report.newFile},
                  {QStringLiteral("perStep"), perStep},
                  {QStringLiteral("load"), loadSummaryJson(report.summary)},
                  {QStringLiteral("sizeAfter"), report.sizeAfter},
                  {QStringLiteral("seconds"), report.seconds}});
  return kSuccess;
}

}  // namespace tarv::cli
