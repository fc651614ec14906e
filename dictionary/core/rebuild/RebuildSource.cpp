/*
 * Builds the flat source a rebuild reads. A flat SQLite path is opened directly. A Jet file's
 * word-pair table is first copied row by row through FlatSourceWriter into source.sqlite, inside a
 * temporary folder that the RebuildSource owns. The copy reports progress every thousand rows, and
 * a stop request throws LoadStopped before the writer finishes.
 */
#include "dictionary/core/rebuild/RebuildSource.h"

#include <QDir>

#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"
#include "dictionary/core/rebuild/JetFile.h"

namespace tarv::rebuild {

namespace {

constexpr int kProgressEvery = 1000;

// A number as Jet gives it ("5", "5.0" for a real column); -1 when it is none, so the loader skips the row.
int professionOf(const JetFile::Value& value) {
  if (value.null) return -1;
  bool ok = false;
  const double number = value.text.trimmed().toDouble(&ok);
  // "5" and "5.0" give 5, while "5.5", empty or non-numeric text gives -1.
  return ok && number == static_cast<int>(number) ? static_cast<int>(number) : -1;
}

void stageJetTable(const QString& jetPath, const QString& tableName, const QString& flatPath,
                   const std::function<bool(qint64, qint64)>& progress) {
  JetFile jet(jetPath);
  const qint64 total = jet.rowCount(tableName);
  builtin::FlatSourceWriter writer(flatPath, tableName);
  QStringList columns;
  for (const char* column : kFlatColumns) columns << QLatin1String(column);
  qint64 done = 0;
  bool stopped = false;
  // Values arrive in the order of the columns list, so indexes 0–7 below must follow the order of
  // kFlatColumns.
  jet.readRows(tableName, columns, [&](const std::vector<JetFile::Value>& values) {
    builtin::FlatSourceRow row;
    row.Word1 = values[0].text;
    row.Word2 = values[1].text;
    row.Comment = values[2].text;
    row.Article1 = values[3].text;
    row.Article2 = values[4].text;
    row.Key1 = values[5].text;
    row.Key2 = values[6].text;
    row.Profession = professionOf(values[7]);
    writer.addRow(row);
    // Only every thousandth row consults progress, and a false answer ends the reading on that
    // same row.
    if (++done % kProgressEvery == 0 && progress && !progress(done, total)) stopped = true;
    return !stopped;
  });
  // The throw leaves the constructor, so the staging_ member is destroyed and its temporary folder
  // removed with the unfinished file.
  if (stopped) throw LoadStopped();
  writer.finish();
  // A closing total-of-total report fills the bar even when the row count is no multiple of 1000.
  if (progress) progress(total, total);
}

}  // namespace

RebuildSource::RebuildSource(const QString& path, const QString& tableName,
                             const std::function<bool(qint64, qint64)>& progress)
    : flatPath_(path) {
  if (isJetFile(path)) {
    staging_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvelo-source-XXXXXX"));
    if (!staging_->isValid()) throw Error(QStringLiteral("Dočasnou složku pro převod zdrojové databáze nelze vytvořit."));
    // From here flatPath_ names the staged copy, not the Jet file, so flatPath() always gives what
    // FlatSource opens.
    flatPath_ = staging_->filePath(QStringLiteral("source.sqlite"));
    stageJetTable(path, tableName, flatPath_, progress);
  }
  flat_ = std::make_unique<FlatSource>(flatPath_, tableName);
}

QStringList rebuildSourceTables(const QString& path) {
  if (isJetFile(path)) return JetFile(path).tableNames();
  return FlatSource::tableNames(path);
}

}  // namespace tarv::rebuild
