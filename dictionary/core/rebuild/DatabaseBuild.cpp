// Building a database file from a flat source without ever exposing a half-built file: the load runs
// in a temporary file next to the target, which takes the target's place only after it passed the
// integrity check.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dictionary/core/DurableFiles.h"
#include "dictionary/core/SqliteErrors.h"
#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/maintenance/DatabaseCheck.h"
#include "dictionary/core/rebuild/BulkIndexing.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"

namespace tarv::rebuild {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Removes the temporary database with its journals unless the build put it in place.
class TemporaryDatabase {
 public:
  explicit TemporaryDatabase(QString path) : path_(std::move(path)) {}
  ~TemporaryDatabase() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path_ + QLatin1String(suffix));
  }
  const QString& path() const { return path_; }

 private:
  QString path_;
};

// Only a file that is one of our dictionary databases may be replaced; anything else the user named
// by mistake stays.
void checkReplaceable(const QString& target) {
  if (!maintenance::isDictionaryDatabase(target)) {
    throw Error(QStringLiteral("Soubor %1 není slovníková databáze; nebude přepsán.").arg(shown(target)));
  }
}

// A file that exists is overwritten through SQLite's backup, which runs as one write transaction on
// it: readers in other processes see the old content or the new one, and a failure rolls back.
// Renaming over a database that someone holds open in WAL mode would corrupt it.
void copyInto(const QString& built, const QString& target) {
  db::Connection from;
  db::Connection to;
  from.open(built, db::OpenMode::ReadOnly);
  to.open(target, db::OpenMode::ReadWrite);
  sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
  if (!backup) {
    const int code = sqlite3_extended_errcode(to.handle());
    throw Error(QStringLiteral("Databázi %1 nelze nahradit: %2")
                    .arg(shown(target), db::failureMessage(code, QString::fromUtf8(sqlite3_errmsg(to.handle())))));
  }
  const int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    throw Error(QStringLiteral("Databázi %1 nelze nahradit: %2")
                    .arg(shown(target), db::failureMessage(rc, QString::fromUtf8(sqlite3_errstr(rc)))));
  }
  // A file replaced this way keeps the journal mode it had; an older one in rollback mode moves to WAL now.
  to.enableWal();
}

void putInPlace(const QString& built, const QString& target) {
  if (QFileInfo::exists(target)) {
    copyInto(built, target);
    return;
  }
  renameIntoPlace(built, target);
}

}  // namespace

LoadSummary buildDatabase(const QString& sourcePath, const QString& targetPath, const DatabaseProperties& properties,
                          bool replaceExisting, const LoadCallbacks& callbacks, const LoadSteps& steps) {
  if (QFileInfo::exists(targetPath)) {
    if (!replaceExisting) throw Error(QStringLiteral("Soubor %1 již existuje.").arg(shown(targetPath)));
    checkReplaceable(targetPath);
  }
  // The source is checked before anything is created.
  FlatSource source(sourcePath, builtin::flatSourceTableName(properties.Name));
  const QString folder = QFileInfo(targetPath).absolutePath();
  if (!QDir().mkpath(folder)) throw Error(QStringLiteral("Složku %1 nelze vytvořit.").arg(shown(folder)));

  removeStaleWorkEntries(folder, workPrefixOf(targetPath), QStringLiteral(".load"));
  TemporaryDatabase temporary(workFileBeside(targetPath, QStringLiteral(".load"), /*create=*/true));
  LoadSummary summary;
  try {
    fillDictionaryDatabase(temporary.path(), properties);
    TFData data;
    data.openConnection(temporary.path(), db::OpenMode::ReadWrite);
    data.openDatasets();
    // The temporary file is thrown away on any failure, so neither a journal on disk nor waiting for
    // the disk buys anything while loading.
    data.FConnection.exec("PRAGMA journal_mode=MEMORY");
    data.FConnection.exec("PRAGMA synchronous=OFF");
    data.FConnection.exec("PRAGMA cache_size=-65536");
    SuspendedIndexTriggers indexing(data.FConnection, {QStringLiteral("Term1"), QStringLiteral("Term2")});
    summary = loadFlatSource(source, data, properties, callbacks, steps);
    indexing.restore();
    if (callbacks.progress) callbacks.progress(LoadStep::Check, 0, 1);
    maintenance::checkDictionaryIntegrity(data.FConnection, QStringLiteral("Nová databáze"));
    // The loading journal mode is not kept in the file; the finished database is in WAL like every other.
    data.FConnection.enableWal();
    data.close();
  } catch (const db::DatabaseError& error) {
    throw Error(QStringLiteral("Databázi %1 nelze vytvořit: %2").arg(shown(targetPath), error.message()));
  }
  putInPlace(temporary.path(), targetPath);
  return summary;
}

}  // namespace tarv::rebuild
