#pragma once
// A thin RAII layer over the SQLite C API. Values only ever reach SQL through bound parameters:
// the SQL text of every statement is a constant of the program.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarv::db {

// Raised for every SQLite failure. message() is the Czech reason of the code with SQLite's text in
// brackets (failureMessage of SqliteErrors.h); engineText() is SQLite's text alone.
class DatabaseError : public Error {
 public:
  DatabaseError(const QString& engineText, int code);
  int code() const noexcept { return code_; }
  const QString& engineText() const noexcept { return engineText_; }
  bool isConstraint() const noexcept;  // a unique or primary key refused the row

 private:
  int code_;
  QString engineText_;
};

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1 as in SQLite. A null QString binds NULL; an empty one binds ''.
  Statement& bind(int index, const QString& value);
  Statement& bind(int index, qint64 value);
  Statement& bind(int index, int value) { return bind(index, static_cast<qint64>(value)); }
  Statement& bind(int index, double value);
  Statement& bindBlob(int index, const QByteArray& value);
  Statement& bindNull(int index);

  bool step();      // true while a row is available
  void execute();   // runs to the end, for statements without rows
  void reset();     // ready to run again with new bindings (bindings are cleared too)

  int columnCount() const;
  bool isNull(int column) const;
  QString text(int column) const;  // columns are numbered from 0
  qint64 integer(int column) const;
  double real(int column) const;
  QByteArray blob(int column) const;
  // The UTF-8 bytes of a text column in place, valid until the next step or reset.
  QByteArrayView textBytes(int column) const;
  QString columnName(int column) const;

  bool isValid() const { return stmt_ != nullptr; }

 private:
  void check(int rc) const;
  QByteArray& keep(int index, QByteArray value);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  // The bytes of bound texts and blobs, kept until the parameter is bound again: SQLite reads them
  // in place instead of copying each one into a buffer of its own.
  std::vector<QByteArray> bound_;
};

enum class OpenMode { ReadWrite, ReadOnly, Create };

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing file (ReadWrite, ReadOnly) or creates one (Create) and reads its schema, so a
  // file that is no database, or a truncated one, fails here. Opening writes nothing into the file:
  // the journal mode is left alone until enableWal().
  //
  // A WAL database needs its "-shm" file even for reading. When the file or its folder cannot be
  // written (read-only medium, permissions) and that file cannot be made, the file is opened again
  // as immutable: SQLite then takes no locks and ignores "-wal" and "-journal" files, which is only
  // sound because nobody can change the file and nothing is pending. A non-empty "-wal" holds
  // committed data an immutable open would not see, and a hot "-journal" means the file holds a
  // half-written change that must be rolled back first: either one refuses the open with
  // Failure::UnfinishedWrite (only a writer can finish them).
  void open(const QString& path, OpenMode mode);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  bool isReadOnly() const { return readOnly_; }
  bool isImmutable() const { return immutable_; }
  const QString& path() const { return path_; }

  // Switches the file to WAL journal (persistent in the file) so readers in other processes keep
  // working while one process writes. Only for a writable connection to a file known to be ours.
  // Error when SQLite keeps another journal mode (a file system without shared memory, another
  // connection holding the file).
  void enableWal();
  QString journalMode();

  // For constant SQL without values only (schema, pragmas, BEGIN/COMMIT).
  void exec(const char* sql);
  Statement prepare(const char* sql);
  // A statement prepared once per connection and reset before it is handed out again.
  Statement& cached(const char* sql);

  qint64 lastInsertId() const;
  int changes() const;
  sqlite3* handle() const { return db_; }

  // Makes a running statement of another thread return early (used when a search is stopped).
  void interrupt();

  // How long connections opened from now on wait for another writer's lock before they give up with
  // Failure::Busy (30 s unless changed; tests that provoke the failure shorten it).
  static void setBusyTimeout(int milliseconds);

 private:
  void attach(const QByteArray& uri, int flags);
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  bool immutable_ = false;
  QString path_;
  std::unordered_map<const char*, std::unique_ptr<Statement>> cache_;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless commit() ran. Bulk writers commit
// every few thousand rows so that a crash loses at most the open batch.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  void commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace tarv::db
