// tarvelo compact: the compaction of a database file, the same code the dictionary window runs.
#include <QDir>
#include <QFileInfo>

#include "cli/Commands.h"
#include "cli/ProgressPrinter.h"
#include "dictionary/core/maintenance/Compaction.h"

namespace tarv::cli {

// The path is made absolute so that the file printed and returned in the JSON result is the one
// compacted.
int commandCompact(const Arguments& arguments, Console& console) {
  const QString path = QFileInfo(arguments.positional[0]).absoluteFilePath();
  ProgressPrinter printer(console);
  printer.log(QStringLiteral("Komprimace databáze %1").arg(QDir::toNativeSeparators(path)));
  // Each stage the compaction reports is shown under its stage name; the printer starts a fresh
  // line whenever the stage changes.
  const maintenance::CompactionResult result = maintenance::CompactDatabaseFile(
      path, [&printer](maintenance::CompactionStage stage, qint64 done, qint64 total) {
        printer.progress(maintenance::compactionStageName(stage), done, total);
      });
  console.line(QStringLiteral("Databáze: ") + QDir::toNativeSeparators(path));
  console.line(QStringLiteral("Velikost před komprimací: %1 B").arg(result.sizeBefore));
  console.line(QStringLiteral("Velikost po komprimaci: %1 B").arg(result.sizeAfter));
  // Seconds are printed with two decimals; the JSON result below also carries the attempt count,
  // which the text lines leave out.
  console.line(QStringLiteral("Doba komprimace: %1 s").arg(result.seconds, 0, 'f', 2));
  console.result({{QStringLiteral("file"), path},
                  {QStringLiteral("sizeBefore"), result.sizeBefore},
                  {QStringLiteral("sizeAfter"), result.sizeAfter},
                  {QStringLiteral("attempts"), result.attempts},
                  {QStringLiteral("seconds"), result.seconds}});
  return kSuccess;
}

}  // namespace tarv::cli
