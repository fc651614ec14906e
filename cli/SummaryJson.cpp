/*
 * Adapts a ProgressPrinter to the loader's log and progress callbacks, and turns a LoadSummary
 * into the JSON object that reports the load.
 */
#include "cli/SummaryJson.h"

#include <QJsonArray>

#include "profiles/Languages.h"

namespace tarv::cli {

rebuild::LoadCallbacks loadCallbacksFor(ProgressPrinter& printer) {
  rebuild::LoadCallbacks callbacks;
  // Both lambdas capture the printer by reference, so the callbacks must not be used after the
  // printer is destroyed; in the rebuild command the printer lives for the whole call.
  callbacks.log = [&printer](const QString& line) { printer.log(line); };
  callbacks.progress = [&printer](rebuild::LoadStep step, qint64 done, qint64 total) {
    // The step is shown under its loadStepName, so a change of step starts a new progress line.
    printer.progress(rebuild::loadStepName(step), done, total);
    return true;
  };
  return callbacks;
}

QJsonObject loadSummaryJson(const rebuild::LoadSummary& s) {
  QJsonArray totals;
  // Each subject total becomes an object with the subject number, its name from subjectName and
  // the count, in the order s.totals yields them.
  for (const auto& [subject, count] : s.totals) {
    totals.append(QJsonObject{{QStringLiteral("number"), subject},
                              {QStringLiteral("name"), subjectName(subject)},
                              {QStringLiteral("count"), count}});
  }
  return {{QStringLiteral("sourceRows"), s.sourceRows},
          {QStringLiteral("translations"), s.translations},
          {QStringLiteral("skippedEmpty"), s.skippedEmpty},
          {QStringLiteral("skippedDuplicate"), s.skippedDuplicate},
          {QStringLiteral("skippedInvalid"), s.skippedInvalid},
          {QStringLiteral("truncatedRows"), s.truncatedRows},
          {QStringLiteral("grammarNotes"), s.grammarNotes},
          {QStringLiteral("terms1"), s.terms[0]},
          {QStringLiteral("terms2"), s.terms[1]},
          {QStringLiteral("links1"), s.links[0]},
          {QStringLiteral("links2"), s.links[1]},
          {QStringLiteral("availableDicts"), s.availableDicts},
          {QStringLiteral("subjects"), totals},
          {QStringLiteral("seconds"), s.seconds}};
}

}  // namespace tarv::cli
