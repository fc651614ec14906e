// tarvelo report: an error report about a translation, appended to "chyby.txt" as the entry editor's
// "Uložit" writes it (the values as stored; the given options as the corrected values).
#include "cli/Commands.h"
#include "cli/OpenedDatabase.h"
#include "dictionary/core/report/ErrorReport.h"

namespace tarv::cli {

// Reads the translation with the given ID from the database named first and appends an error
// report whose before state is the stored values.
int commandReport(const Arguments& arguments, Console& console) {
  const qint64 id = parseId(arguments.positional[1]);
  OpenedDatabase database(arguments.positional[0], console);
  TDictionary& engine = database.engine();
  const std::optional<StoredEntry> stored = engine.readEntry(id);
  // An unknown ID ends the command through console.fail, and nothing is written to the report
  // file.
  if (!stored) return console.fail(QStringLiteral("Překlad s ID %1 v databázi není.").arg(id));
  const EntryValues& v = stored->values;
  const ReportedValues before{v.Word1, v.Article1, v.Word2, v.Article2, v.Comment};
  ReportedValues after = before;
  // Each correction option is paired with a member pointer of ReportedValues; only options
  // actually given overwrite the copy, so any field not mentioned stays equal in before and after.
  const std::pair<const char*, QString ReportedValues::*> corrections[] = {
      {"--word1", &ReportedValues::Word1},       {"--word2", &ReportedValues::Word2},
      {"--article1", &ReportedValues::Article1}, {"--article2", &ReportedValues::Article2},
      {"--comment", &ReportedValues::Comment},
  };
  for (const auto& [option, field] : corrections) {
    if (arguments.values.contains(QLatin1String(option))) after.*field = arguments.value(QLatin1String(option));
  }
  // Without --file the report goes to errorReportPath of the engine's program folder; the entry's
  // stored profession is passed into the report as well.
  const QString path = arguments.value(QStringLiteral("--file"), errorReportPath(engine.ProgramDir));
  const ErrorReport report =
      engine.errorReportOf(before, after, arguments.value(QStringLiteral("--description")), v.Profession);
  appendErrorReport(path, errorReportLine(report));
  console.line(QStringLiteral("Záznam o chybě překladu %1 připsán do %2").arg(id).arg(path));
  console.result({{QStringLiteral("id"), id}, {QStringLiteral("file"), path}});
  return kSuccess;
}

}  // namespace tarv::cli
