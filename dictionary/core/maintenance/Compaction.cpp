#include "dictionary/core/maintenance/Compaction.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>

#include "dictionary/core/Sqlite.h"
#include "dictionary/core/maintenance/DatabaseCheck.h"

namespace tarv::maintenance {

namespace {

// Writes by others during a compaction are rare (another window adding an entry); after this many
// restarts the user is asked to try again later.
constexpr int kAttempts = 3;
// Pages copied per backup step: small enough for a smooth progress line, large enough to be cheap.
constexpr int kPagesPerStep = 512;

const char* const kSidecars[] = {"-journal", "-wal", "-shm"};

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

qint64 sizeWithWal(const QString& path) {
  return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

void removeFileAndSidecars(const QString& path) {
  for (const char* suffix : kSidecars) QFile::remove(path + QLatin1String(suffix));
  if (QFileInfo::exists(path) && !QFile::remove(path)) {
    throw Error(QStringLiteral("Dočasný soubor %1 nelze odstranit.").arg(shown(path)));
  }
}

// The ".tmp" goes with this object, whatever way the compaction ends.
class TemporaryCopy {
 public:
  explicit TemporaryCopy(QString path) : path_(std::move(path)) { removeFileAndSidecars(path_); }
  ~TemporaryCopy() {
    try {
      removeFileAndSidecars(path_);
    } catch (const Error&) {
      // A copy that cannot be removed now is removed by the next compaction.
    }
  }
  const QString& path() const { return path_; }

 private:
  QString path_;
};

qint64 dataVersion(db::Connection& connection) {
  db::Statement version = connection.prepare("PRAGMA data_version");
  return version.step() ? version.integer(0) : 0;
}

QString sqliteReason(sqlite3* handle, int rc) {
  const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
  return message.isEmpty() || message == QLatin1String("not an error") ? QString::fromUtf8(sqlite3_errstr(rc))
                                                                       : message;
}

void copyToTemporary(db::Connection& live, const QString& copyPath) {
  db::Statement vacuum = live.prepare("VACUUM INTO ?1");
  vacuum.bind(1, copyPath);
  vacuum.execute();
}

void checkCopy(const QString& copyPath) {
  db::Connection copy;
  copy.open(copyPath, db::OpenMode::ReadWrite);
  checkDictionaryIntegrity(copy, QStringLiteral("Komprimovaná kopie databáze"));
}

// The backup runs as one write transaction of the live file, so it either commits whole or not at all.
class Backup {
 public:
  Backup(db::Connection& to, db::Connection& from) : to_(to) {
    backup_ = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup_) {
      throw db::DatabaseError(sqliteReason(to.handle(), sqlite3_errcode(to.handle())), sqlite3_errcode(to.handle()));
    }
  }
  ~Backup() {
    if (backup_) sqlite3_backup_finish(backup_);  // rolls back what was not finished
  }
  // True when every page is copied and committed.
  bool step(int pages) {
    const int rc = sqlite3_backup_step(backup_, pages);
    if (rc == SQLITE_DONE) {
      const int finished = sqlite3_backup_finish(backup_);
      backup_ = nullptr;
      if (finished != SQLITE_OK) throw db::DatabaseError(sqliteReason(to_.handle(), finished), finished);
      return true;
    }
    if (rc != SQLITE_OK) throw db::DatabaseError(sqliteReason(to_.handle(), rc), rc);
    return false;
  }
  qint64 pagesDone() const { return sqlite3_backup_pagecount(backup_) - sqlite3_backup_remaining(backup_); }
  qint64 pageCount() const { return sqlite3_backup_pagecount(backup_); }

 private:
  db::Connection& to_;
  sqlite3_backup* backup_ = nullptr;
};

// Returns false when someone else committed to the live file after the snapshot (versionSeen).
bool replaceLive(db::Connection& live, qint64 versionSeen, const QString& databasePath, const QString& copyPath,
                 const CompactionProgress& progress) {
  db::Connection from;
  from.open(copyPath, db::OpenMode::ReadOnly);
  db::Connection to;
  to.open(databasePath, db::OpenMode::ReadWrite);
  // The commit of the new content is the one moment that matters; it waits for the disk.
  to.exec("PRAGMA synchronous=FULL");
  Backup backup(to, from);
  // The first step takes the live file's write lock and keeps it until the end: from here on nobody
  // else can commit, so a version that has not moved now stays unmoved.
  bool done = backup.step(1);
  if (!done && dataVersion(live) != versionSeen) return false;
  while (!done) {
    if (progress) progress(CompactionStage::Replace, backup.pagesDone(), backup.pageCount());
    done = backup.step(kPagesPerStep);
  }
  if (progress) progress(CompactionStage::Replace, 1, 1);
  // Moves the new pages from the WAL into the file, which shrinks. A reader that holds an old
  // snapshot makes it stop early; the next checkpoint of any connection finishes it.
  sqlite3_busy_timeout(to.handle(), 2000);
  try {
    to.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const db::DatabaseError&) {
  }
  return true;
}

}  // namespace

QString compactionStageName(CompactionStage stage) {
  switch (stage) {
    case CompactionStage::Copy: return QStringLiteral("Komprimovaná kopie");
    case CompactionStage::Check: return QStringLiteral("Kontrola kopie");
    case CompactionStage::Replace: return QStringLiteral("Nahrazení databáze");
  }
  return QString();
}

QString compactionTempPath(const QString& databasePath) { return databasePath + QStringLiteral(".tmp"); }

void checkCompactable(const QString& databasePath) {
  const QFileInfo file(databasePath);
  if (!file.exists() || !file.isFile()) {
    throw Error(QStringLiteral("Soubor databáze %1 neexistuje.").arg(shown(databasePath)));
  }
  if (!file.isWritable()) {
    throw Error(QStringLiteral("Databáze %1 je jen pro čtení; komprimovat ji nelze.").arg(shown(databasePath)));
  }
  if (!QFileInfo(file.absolutePath()).isWritable()) {
    throw Error(QStringLiteral("Do složky %1 nelze zapisovat, komprimovaná kopie databáze se tam nevejde.")
                    .arg(shown(file.absolutePath())));
  }
}

CompactionResult CompactDatabaseFile(const QString& databasePath, const CompactionProgress& progress) {
  QElapsedTimer clock;
  clock.start();
  checkCompactable(databasePath);
  const QString path = QFileInfo(databasePath).absoluteFilePath();
  const QString failed = QStringLiteral("Databázi %1 nelze komprimovat: ").arg(shown(path));

  // Two compactions of one file would share the ".tmp".
  QLockFile lock(compactionTempPath(path) + QStringLiteral(".lock"));
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) {
    throw Error(failed + (lock.error() == QLockFile::LockFailedError
                              ? QStringLiteral("právě ji komprimuje jiný program.")
                              : QStringLiteral("zámek ve složce databáze nelze vytvořit.")));
  }
  if (!isDictionaryDatabase(path)) {
    throw Error(failed + QStringLiteral("soubor není slovníková databáze nebo je poškozený."));
  }

  CompactionResult result;
  result.sizeBefore = sizeWithWal(path);
  try {
    db::Connection live;
    live.open(path, db::OpenMode::ReadWrite);
    // Every writable dictionary runs in WAL mode once the program has opened it. In a rollback journal
    // the backup would lock readers out, the check of the data version among them.
    live.enableWal();
    for (result.attempts = 1;; ++result.attempts) {
      TemporaryCopy copy(compactionTempPath(path));
      const qint64 versionSeen = dataVersion(live);
      if (progress) progress(CompactionStage::Copy, 0, 1);
      copyToTemporary(live, copy.path());
      if (progress) progress(CompactionStage::Check, 0, 1);
      checkCopy(copy.path());
      if (replaceLive(live, versionSeen, path, copy.path(), progress)) break;
      if (result.attempts == kAttempts) {
        throw Error(failed + QStringLiteral("jiný program do ní stále zapisuje. Zkuste to prosím později."));
      }
    }
  } catch (const db::DatabaseError& error) {
    const int primary = error.code() & 0xff;
    if (primary == SQLITE_FULL) throw Error(failed + QStringLiteral("na disku není dost místa."));
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
      throw Error(failed + QStringLiteral("databáze je obsazená jiným programem (%1).").arg(error.message()));
    }
    throw Error(failed + error.message());
  } catch (const Error& error) {
    if (error.message().startsWith(failed)) throw;
    throw Error(failed + error.message());
  }
  result.sizeAfter = sizeWithWal(path);
  result.seconds = clock.elapsed() / 1000.0;
  return result;
}

}  // namespace tarv::maintenance
