/*
 * Runs the export and import commands over the engine's text exchange code. Option texts are
 * converted to engine values before the database is opened, and their Error is rethrown as
 * UsageError, so a bad --encoding or --sort exits with code 2 and touches nothing. Export takes
 * the language IDs from the opened database and writes the user dictionary to the file. Import
 * first scans the whole file, then stores its rows with progress; an error partway through keeps
 * the rows already stored and ends with exit code 1.
 */
#include "cli/ExchangeCommands.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include "cli/Commands.h"
#include "cli/OpenedDatabase.h"
#include "cli/ProgressPrinter.h"
#include "dictionary/core/exchange/TextImport.h"
#include "dictionary/core/exchange/UserDictionaryExport.h"

namespace tarv::cli {

namespace {

TextEncoding encodingOption(const Arguments& arguments) {
  try {
    // Without --encoding the file is read or written as UTF-8.
    return textEncodingFromName(arguments.value(QStringLiteral("--encoding"), QStringLiteral("utf-8")));
  } catch (const Error& e) {
    throw UsageError(e.message());
  }
}

// Every counter of the import goes into the JSON result, with invalid rows as an array of their
// texts.
QJsonObject countsJson(const ImportCounts& counts) {
  return {{QStringLiteral("rows"), counts.total},         {QStringLiteral("processed"), counts.processed},
          {QStringLiteral("added"), counts.added},        {QStringLiteral("duplicates"), counts.duplicates},
          {QStringLiteral("invalid"), counts.invalid},    {QStringLiteral("empty"), counts.empty},
          {QStringLiteral("invalidRows"), QJsonArray::fromStringList(counts.invalidRows)}};
}

}  // namespace

CommandSyntax exportSyntax() { return {{"--encoding", "--sort"}, {}, 2, 2}; }
CommandSyntax importSyntax() { return {{"--encoding"}, {}, 2, 2}; }

int commandExport(const Arguments& arguments, Console& console) {
  ExportOptions options;
  options.encoding = encodingOption(arguments);
  try {
    options.sort = userSortFromText(arguments.value(QStringLiteral("--sort"), QStringLiteral("0")));
  } catch (const Error& e) {
    throw UsageError(e.message());
  }
  // A relative file path is resolved against the current directory before the database is opened.
  const QString path = QDir::current().absoluteFilePath(arguments.positional[1]);
  OpenedDatabase database(arguments.positional[0], console);
  TDictionary& engine = database.engine();
  // The languages are known only once the database is open, so these options are filled after
  // opening.
  options.lang1Id = engine.Lang1ID;
  options.lang2Id = engine.Lang2ID;
  const ExportResult result = exportUserDictionary(engine.data(), path, options);
  console.line(QStringLiteral("Ukončen export uživatelského slovníku: %1 překladů do %2 (%3).")
                   .arg(result.rows)
                   .arg(QDir::toNativeSeparators(path), textEncodingName(options.encoding)));
  // Replaced characters are a warning on standard error; the export itself still succeeds.
  if (result.replacedCharacters > 0) {
    console.message(QStringLiteral("Znaků, které kódování %1 nemá a které nahradil otazník: %2.")
                        .arg(textEncodingName(options.encoding))
                        .arg(result.replacedCharacters));
  }
  console.result({{QStringLiteral("file"), path},
                  {QStringLiteral("rows"), result.rows},
                  {QStringLiteral("encoding"), textEncodingName(options.encoding)},
                  {QStringLiteral("replaced"), result.replacedCharacters}});
  return kSuccess;
}

int commandImport(const Arguments& arguments, Console& console) {
  const TextEncoding encoding = encodingOption(arguments);
  const QString path = QDir::current().absoluteFilePath(arguments.positional[1]);
  OpenedDatabase database(arguments.positional[0], console);
  ProgressPrinter printer(console);
  // The callbacks always return true and only report progress.
  const ImportFileInfo file = scanImportFile(path, encoding, [&](qint64 done, qint64 total) {
    printer.progress(QStringLiteral("Kontrola souboru"), done, total);
    return true;
  });
  const ImportCounts counts = importTextFile(database.engine(), file, [&](const ImportCounts& now) {
    printer.progress(QStringLiteral("Import"), now.processed, now.total);
    return true;
  });
  // One last progress call shows the final count, which the per-row callback may not have
  // reported.
  printer.progress(QStringLiteral("Import"), counts.processed, counts.total);
  for (const QString& row : counts.invalidRows) printer.log(QStringLiteral("Neplatný řádek, ") + row);

  QJsonObject json = countsJson(counts);
  json.insert(QStringLiteral("file"), path);
  json.insert(QStringLiteral("encoding"), textEncodingName(encoding));
  if (!counts.error.isEmpty()) {
    // The summary tells how many rows were stored before the failing line, since those stay in the
    // database.
    const QString message = QStringLiteral("Import skončil chybou na řádku %1: %2\nŘádky uložené před ní zůstaly: %3")
                                .arg(counts.errorLine)
                                .arg(counts.error, importSummary(counts));
    printer.log(message);
    // The JSON is written here by hand because the message is already on standard error through
    // the printer and the object must carry the counts together with "ok": false.
    if (console.json) {
      json.insert(QStringLiteral("ok"), false);
      json.insert(QStringLiteral("error"), message);
      console.out << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
      console.out.flush();
    }
    return kFailure;
  }
  console.line(importSummary(counts));
  console.result(json);
  return kSuccess;
}

}  // namespace tarv::cli
