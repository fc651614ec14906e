#pragma once
// The Czech reasons of database failures. Every message about a failed open, read or write takes its
// reason from here, so the user reads the same sentence for the same cause wherever it happens: what is
// wrong and what to do. SQLite's own English text stays beside it for the diagnostics.
#include <QString>

namespace tarv::db {

enum class Failure {
  NotADatabase,     // the file is something else
  Damaged,          // a database whose pages do not fit together
  Busy,             // another connection holds the lock for longer than we wait
  NoPermission,     // the file or its folder cannot be opened with our rights
  DiskFull,
  ReadOnly,         // a change was asked of a file, folder or medium that cannot be written
  UnfinishedWrite,  // a hot journal or a WAL that needs recovery, and we may not finish it
  Io,               // the disk failed to read or write
  OutOfMemory,
  Interrupted,      // a running statement was stopped on purpose
  Refused,          // a constraint refused the row
  NotOpen,
  Other,
};

// The kind of failure of an SQLite result code (primary or extended).
Failure failureOf(int code);

// The Czech reason for the user: one or two sentences saying what is wrong and what to do.
QString failureReason(Failure failure);
QString failureReason(int code);

// The reason with SQLite's text kept for the diagnostics: "<reason> (SQLite: <engineText>)".
QString failureMessage(int code, const QString& engineText);

// Why path cannot be a database file, before SQLite is asked (missing, a folder, unreadable);
// empty when it is an existing file.
QString databaseFileProblem(const QString& path);

}  // namespace tarv::db
