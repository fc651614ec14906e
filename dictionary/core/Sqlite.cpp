#include "dictionary/core/Sqlite.h"

#include "common/ConnectionString.h"
#include "dictionary/core/SqliteErrors.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>

#include <QFile>
#include <QFileInfo>

namespace tarv::db {

namespace {
std::atomic<int> busyTimeout{30000};

[[noreturn]] void raise(sqlite3* db, int rc) {
  const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw DatabaseError(QString::fromUtf8(text), db ? sqlite3_extended_errcode(db) : rc);
}
}  // namespace

DatabaseError::DatabaseError(const QString& engineText, int code)
    : Error(failureMessage(code, engineText)), code_(code), engineText_(engineText) {}

bool DatabaseError::isConstraint() const noexcept { return (code() & 0xff) == SQLITE_CONSTRAINT; }

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  if (rc != SQLITE_OK) raise(db, rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), bound_(std::move(other.bound_)) {
  other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = other.db_;
    stmt_ = other.stmt_;
    bound_ = std::move(other.bound_);
    other.stmt_ = nullptr;
  }
  return *this;
}

void Statement::check(int rc) const {
  if (rc != SQLITE_OK) raise(db_, rc);
}

QByteArray& Statement::keep(int index, QByteArray value) {
  // SQLite itself refuses the index, with its own message.
  if (index < 1 || index > sqlite3_bind_parameter_count(stmt_)) check(sqlite3_bind_null(stmt_, index));
  if (bound_.size() < size_t(index)) bound_.resize(size_t(sqlite3_bind_parameter_count(stmt_)));
  QByteArray& kept = bound_[size_t(index - 1)];
  kept = std::move(value);
  return kept;
}

Statement& Statement::bind(int index, const QString& value) {
  if (value.isNull()) return bindNull(index);
  // Our files store UTF-8: text bound as UTF-16 would be copied and then converted by SQLite's own
  // slower loop at every comparison and write, once more per index.
  const QByteArray& utf8 = keep(index, value.toUtf8());
  check(sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC));
  return *this;
}

Statement& Statement::bind(int index, qint64 value) {
  check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::bind(int index, double value) {
  check(sqlite3_bind_double(stmt_, index, value));
  return *this;
}

Statement& Statement::bindBlob(int index, const QByteArray& value) {
  const QByteArray& kept = keep(index, value);
  check(sqlite3_bind_blob(stmt_, index, kept.constData(), static_cast<int>(kept.size()), SQLITE_STATIC));
  return *this;
}

Statement& Statement::bindNull(int index) {
  check(sqlite3_bind_null(stmt_, index));
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const int code = sqlite3_extended_errcode(db_);
  const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
  sqlite3_reset(stmt_);
  throw DatabaseError(text, code);
}

void Statement::execute() {
  while (step()) {
  }
  sqlite3_reset(stmt_);
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

QString Statement::text(int column) const {
  const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
  if (!data) return QString();
  const int bytes = sqlite3_column_bytes16(stmt_, column);
  return QString::fromUtf16(data, bytes / 2);
}

qint64 Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

QByteArray Statement::blob(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

QByteArrayView Statement::textBytes(int column) const {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return QByteArrayView(data, sqlite3_column_bytes(stmt_, column));
}

QString Statement::columnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

Connection::~Connection() { close(); }

namespace {

// SQLite is always given a URI so that the immutable flag can be added; the path is made absolute
// and percent-encoded, so "?", "#" and "%" in a file name stay part of the name.
QByteArray uriFor(const QString& path, bool immutable) {
  if (path == QLatin1String(":memory:")) return "file::memory:";
  QByteArray uri = BuildConnectionString(path).toUtf8();
  if (immutable) uri += "?immutable=1";
  return uri;
}

// Nobody using our permissions can change the file: neither the file nor its folder (where the
// journal files would go) is writable, or the medium is read-only.
bool cannotWrite(const QString& path) {
  const QFileInfo info(path);
  const QByteArray file = QFile::encodeName(info.absoluteFilePath());
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  return ::access(file.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK) != 0;
}

bool hasWalContent(const QString& path) {
  const QFileInfo wal(path + QStringLiteral("-wal"));
  return wal.exists() && wal.size() > 0;
}

// A rollback journal that SQLite would roll back on the next open: it has content and a header
// that was not zeroed (journal_mode=PERSIST zeroes it when the transaction ends).
bool hasHotJournal(const QString& path) {
  QFile journal(path + QStringLiteral("-journal"));
  if (!journal.open(QIODevice::ReadOnly)) return journal.exists();
  const QByteArray header = journal.read(28);
  return header.count('\0') != header.size();
}

bool isReadOnlyOpenFailure(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN;
}

}  // namespace

void Connection::open(const QString& path, OpenMode mode) {
  close();
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
  switch (mode) {
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
  }
  try {
    attach(uriFor(path, false), flags);
  } catch (const DatabaseError& error) {
    const bool immutableHelps = mode != OpenMode::Create && path != QLatin1String(":memory:") &&
                                isReadOnlyOpenFailure(error.code()) && QFileInfo(path).isFile() &&
                                cannotWrite(path);
    if (!immutableHelps) throw;
    if (hasWalContent(path)) {
      throw DatabaseError(QStringLiteral("the -wal file holds changes and cannot be read here (") +
                              error.engineText() + QLatin1Char(')'),
                          SQLITE_READONLY_RECOVERY);
    }
    if (hasHotJournal(path)) {
      throw DatabaseError(QStringLiteral("hot journal cannot be rolled back here (") + error.engineText() +
                              QLatin1Char(')'),
                          SQLITE_READONLY_ROLLBACK);
    }
    attach(uriFor(path, true), SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI | SQLITE_OPEN_READONLY);
    immutable_ = true;
  }
  path_ = path;
}

void Connection::attach(const QByteArray& uri, int flags) {
  // SQLite counts every allocation under a global mutex for statistics that nothing here reads; a bulk
  // write makes millions of them. Possible only before SQLite's first use in the process.
  static const bool unCounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  Q_UNUSED(unCounted);
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(uri.constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close_v2(db);
    throw DatabaseError(text, code);
  }
  db_ = db;
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeout.load());
  try {
    // Reading the schema here makes a file that is not a database, or a truncated one, fail now
    // and not at the first query. It writes nothing, not even into an empty file.
    exec("SELECT count(*) FROM sqlite_master");
    if (!readOnly_) {
      exec("PRAGMA synchronous=NORMAL");
      // Headword inserts touch four indexes spread over the file; with SQLite's default 2 MiB cache
      // a bulk build spends most of its time re-reading index pages.
      exec("PRAGMA cache_size=-32768");
    }
    exec("PRAGMA foreign_keys=OFF");
  } catch (...) {
    close();
    throw;
  }
}

void Connection::enableWal() {
  if (readOnly_) throw DatabaseError(QStringLiteral("attempt to write a readonly database"), SQLITE_READONLY);
  if (journalMode() == QLatin1String("wal")) return;
  Statement change = prepare("PRAGMA journal_mode=WAL");
  const QString mode = change.step() ? change.text(0) : QString();
  if (mode != QLatin1String("wal")) {
    throw Error(QStringLiteral("Databázi nelze převést do režimu WAL (zůstal režim „%1“), takže by ji jiný "
                               "program nemohl číst, zatímco se do ní zapisuje. Uložte ji na místní disk a "
                               "otevřete ji znovu.")
                    .arg(mode));
  }
}

QString Connection::journalMode() {
  Statement statement = prepare("PRAGMA journal_mode");
  return statement.step() ? statement.text(0) : QString();
}

void Connection::close() {
  cache_.clear();
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  path_.clear();
  readOnly_ = false;
  immutable_ = false;
}

void Connection::exec(const char* sql) {
  if (!db_) throw DatabaseError(QStringLiteral("database is not open"), SQLITE_MISUSE);
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    throw DatabaseError(text, sqlite3_extended_errcode(db_));
  }
}

Statement Connection::prepare(const char* sql) {
  if (!db_) throw DatabaseError(QStringLiteral("database is not open"), SQLITE_MISUSE);
  return Statement(db_, sql);
}

Statement& Connection::cached(const char* sql) {
  auto found = cache_.find(sql);
  if (found == cache_.end()) {
    found = cache_.emplace(sql, std::make_unique<Statement>(prepare(sql))).first;
  } else {
    found->second->reset();
  }
  return *found->second;
}

qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Connection::changes() const { return sqlite3_changes(db_); }

void Connection::setBusyTimeout(int milliseconds) { busyTimeout.store(milliseconds); }

void Connection::interrupt() {
  if (db_) sqlite3_interrupt(db_);
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
  connection_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (open_) {
    try {
      connection_.exec("ROLLBACK");
    } catch (...) {
    }
  }
}

void Transaction::commit() {
  connection_.exec("COMMIT");
  open_ = false;
}

}  // namespace tarv::db
