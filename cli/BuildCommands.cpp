// tarvelo build and load: a new dictionary database from the FreeDict data or from a flat source.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>

#include "cli/Commands.h"
#include "cli/ProgressPrinter.h"
#include "cli/SummaryJson.h"
#include "dictionary/core/DurableFiles.h"
#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/builtin/FreeDictConverter.h"
#include "dictionary/core/builtin/SubjectTagMap.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"

namespace tarv::cli {

namespace {

// Work folders of build carry this prefix, so the stale-entry cleanup can find the ones left
// behind by builds that were killed and workFolderIn can create a new one beside them.
constexpr const char* kBuildFolderPrefix = ".tarvelo-build-";

// Removes the work folder with its content when the command ends, however it ends.
struct WorkFolder {
  QString path;
  // Owns the path for its whole life; the folder itself is created by workFolderIn before this
  // object is constructed.
  explicit WorkFolder(QString folder) : path(std::move(folder)) {}
  // Runs during stack unwinding too, so when conversion or loading throws, the intermediate
  // source.sqlite is removed along with its folder; the result of removeRecursively is not
  // checked.
  ~WorkFolder() { QDir(path).removeRecursively(); }
  // Copying is deleted so that only one object removes the folder; a copy would delete it while
  // the other still used it.
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
};

// build/bin/tarvelo builds build/en-cs.di7: the database sits beside the program folder, where the
// run script looks for it.
QString defaultBuiltinPath() {
  // applicationDirPath is the program's own folder; cleanPath folds the "..", so /x/build/bin
  // becomes /x/build/en-cs.di7.
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../en-cs.di7"));
}

// The dictionary's name when none was given: the source's only table.
QString nameFromSource(const QString& sourcePath) {
  // Zero tables and more than one table both end as a UsageError (exit code 2), because no single
  // table can name the dictionary.
  const QStringList tables = rebuild::FlatSource::tableNames(sourcePath);
  if (tables.size() != 1) {
    throw UsageError(
        tables.isEmpty()
            ? QStringLiteral("Zdrojová databáze nemá žádnou tabulku.")
            : QStringLiteral("Zdroj má více tabulek (%1); název slovníku zadejte volbou --name.").arg(tables.join(", ")));
  }
  // The table is named by the first word of the dictionary name, so a table name with a space
  // cannot be the whole name; the user must give a name whose first word is that table.
  if (tables[0].contains(QLatin1Char(' '))) {
    throw UsageError(QStringLiteral("Tabulka „%1“ má v názvu mezeru; název slovníku, jehož první slovo ji "
                                    "pojmenuje, zadejte volbou --name.")
                         .arg(tables[0]));
  }
  return tables[0];
}

}  // namespace

int commandBuild(const Arguments& arguments, Console& console) {
  QElapsedTimer clock;
  clock.start();
  // A relative --out is resolved against the current directory, so later paths and the printed
  // file are absolute.
  const QString out = QFileInfo(arguments.value(QStringLiteral("--out"), defaultBuiltinPath())).absoluteFilePath();
  const QString engCes = arguments.value(QStringLiteral("--eng-ces"), QString::fromLatin1(builtin::kFreeDictEngCesBase));
  // An empty --ces-eng leaves the Czech–English part out.
  const QString cesEng = arguments.values.contains(QStringLiteral("--ces-eng"))
                             ? arguments.value(QStringLiteral("--ces-eng"))
                             : QString::fromLatin1(builtin::kFreeDictCesEngBase);
  const QString tags = arguments.value(QStringLiteral("--tags"), builtin::defaultSubjectTagMapPath());

  const QString folder = QFileInfo(out).absolutePath();
  // mkpath also creates missing parent folders and succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) throw Error(QStringLiteral("Složku %1 nelze vytvořit.").arg(folder));
  // The flat source is an intermediate file; it lives next to the target and goes away with this
  // folder. The folders of builds that were killed are cleared first.
  removeStaleWorkEntries(folder, QLatin1String(kBuildFolderPrefix), QString());
  // The work folder sits beside the target, so the intermediate source is on the same disk as the
  // database being written.
  const WorkFolder work(workFolderIn(folder, QLatin1String(kBuildFolderPrefix)));
  const QString sourcePath = work.path + QStringLiteral("/source.sqlite");

  ProgressPrinter printer(console);
  printer.log(QStringLiteral("Převod dat FreeDict: %1, %2").arg(engCes, cesEng.isEmpty() ? QStringLiteral("–") : cesEng));
  // The lambda holds printer by reference, which is valid because printer outlives the conversion
  // call.
  const builtin::FlatSourceInfo info = builtin::convertFreeDict(
      engCes, cesEng, tags, sourcePath,
      [&printer](const QString& stage, qint64 done, qint64 total) { printer.progress(stage, done, total); });
  for (const QString& line : builtin::conversionSummary(info)) printer.log(line);

  printer.log(QStringLiteral("Sestavení databáze %1").arg(QDir::toNativeSeparators(out)));
  // true lets buildDatabase replace an existing target, where load passes its --replace flag;
  // build always replaces, as the help text states.
  const rebuild::LoadSummary summary =
      rebuild::buildDatabase(sourcePath, out, info.properties, true, loadCallbacksFor(printer));
  // Elapsed milliseconds cover conversion and load together; 83450 ms gives 83.45 s, printed as
  // 83.5 with one decimal.
  const double seconds = clock.elapsed() / 1000.0;

  // Both the plain lines and the JSON result are always issued; Console prints only the ones that
  // suit the mode.
  console.line(QStringLiteral("Databáze: ") + QDir::toNativeSeparators(out));
  console.line(QStringLiteral("Název: ") + info.properties.Name);
  for (const QString& line : rebuild::loadSummaryLines(summary)) console.line(line);
  console.line(QStringLiteral("Celková doba sestavení: %1 s").arg(seconds, 0, 'f', 1));
  console.result({{QStringLiteral("file"), out},
                  {QStringLiteral("name"), info.properties.Name},
                  {QStringLiteral("seconds"), seconds},
                  {QStringLiteral("conversion"),
                   QJsonObject{{QStringLiteral("rows"), info.rows},
                               {QStringLiteral("engCesEntries"), info.engCesEntries},
                               {QStringLiteral("cesEngEntries"), info.cesEngEntries},
                               {QStringLiteral("grammarNotes"), info.grammarNotes},
                               {QStringLiteral("shortenedTexts"), info.shortenedTexts}}},
                  {QStringLiteral("load"), loadSummaryJson(summary)}});
  return kSuccess;
}

int commandLoad(const Arguments& arguments, Console& console) {
  // Both positional indexes exist because the load syntax demands exactly two positional
  // arguments.
  const QString sourcePath = arguments.positional[0];
  const QString target = QFileInfo(arguments.positional[1]).absoluteFilePath();
  DatabaseProperties properties;
  // Defaults are language 1 and language 0; any value outside 0 to kLanguageCount - 1 is rejected
  // by number().
  properties.Lang1ID = arguments.number(QStringLiteral("--lang1"), 1, 0, kLanguageCount - 1);
  properties.Lang2ID = arguments.number(QStringLiteral("--lang2"), 0, 0, kLanguageCount - 1);
  // Combination n pairs language n + 1 with Czech.
  const bool withCzech = properties.Lang2ID == 0 && properties.Lang1ID >= 1 && properties.Lang1ID <= kCombinationCount;
  properties.LangCombination =
      arguments.number(QStringLiteral("--combination"), withCzech ? properties.Lang1ID - 1 : 0, 0, kCombinationCount - 1);
  // The date defaults to today at midnight; a --date must be in ISO form (yyyy-MM-dd) or the
  // command stops with exit code 2.
  properties.Date = QDateTime(QDate::currentDate(), QTime(0, 0));
  if (arguments.values.contains(QStringLiteral("--date"))) {
    const QDate date = QDate::fromString(arguments.value(QStringLiteral("--date")), Qt::ISODate);
    if (!date.isValid()) {
      throw UsageError(QStringLiteral("Datum zadejte jako RRRR-MM-DD, ne „%1“.").arg(arguments.value(QStringLiteral("--date"))));
    }
    properties.Date = QDateTime(date, QTime(0, 0));
  }
  // nameFromSource is reached only without --name, so a given name skips its table checks.
  properties.Name = arguments.values.contains(QStringLiteral("--name")) ? arguments.value(QStringLiteral("--name"))
                                                                        : nameFromSource(sourcePath);
  // size() counts UTF-16 code units, so the 100 limit is in those units, not in visible
  // characters.
  if (properties.Name.size() > 100) throw UsageError(QStringLiteral("Název slovníku smí mít nejvýše 100 znaků."));

  ProgressPrinter printer(console);
  const rebuild::LoadSummary summary = rebuild::buildDatabase(
      sourcePath, target, properties, arguments.flags.contains(QStringLiteral("--replace")), loadCallbacksFor(printer));
  console.line(QStringLiteral("Databáze: ") + QDir::toNativeSeparators(target));
  for (const QString& line : rebuild::loadSummaryLines(summary)) console.line(line);
  QJsonObject result = loadSummaryJson(summary);
  result.insert(QStringLiteral("file"), target);
  result.insert(QStringLiteral("name"), properties.Name);
  console.result(result);
  return kSuccess;
}

}  // namespace tarv::cli
