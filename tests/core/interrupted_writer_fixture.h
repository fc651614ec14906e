#pragma once
// Databases left behind by a writer that was killed: a real child process writes and is stopped with
// SIGKILL while its transaction is open, so the files are exactly what such a crash leaves.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "dictionary/core/Data.h"

namespace tarv::test {

constexpr int kCommittedNotes = 50;

enum class LeftBehind {
  HotJournal,  // rollback-journal mode: new pages in the file, the old ones in "-journal"
  WalContent,  // WAL mode: committed rows still only in "-wal"
};

inline const char* leftBehindName(LeftBehind kind) {
  return kind == LeftBehind::HotJournal ? "hot journal" : "WAL content";
}

// Runs write in a child process, waits until it says it is in the middle, and kills it.
template <typename Write>
void killWriterInTheMiddle(Write write) {
  int ready[2];
  if (::pipe(ready) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    write([&] { (void)!::write(ready[1], "x", 1); });
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  (void)!::read(ready[0], &byte, 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
}

// A dictionary database with kCommittedNotes rows in Grammar1, then what a killed writer of many more
// rows leaves behind.
inline void makeInterruptedDatabase(const QString& path, LeftBehind kind) {
  createDictionaryDatabase(path, DatabaseProperties{});
  {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadWrite);
    if (kind == LeftBehind::HotJournal) connection.exec("PRAGMA journal_mode=DELETE");
    db::Transaction transaction(connection);
    db::Statement insert = connection.prepare("INSERT INTO Grammar1 (Keyword, Description) VALUES (?1, 'old')");
    for (int i = 0; i < kCommittedNotes; ++i) insert.bind(1, QStringLiteral("old %1").arg(i)).execute();
    transaction.commit();
  }
  killWriterInTheMiddle([&](auto sayInTheMiddle) {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadWrite);
    // A tiny cache makes the open transaction spill its new pages into the file itself.
    connection.exec("PRAGMA cache_size=5");
    connection.exec("PRAGMA wal_autocheckpoint=0");
    db::Statement insert = connection.prepare("INSERT INTO Grammar1 (Keyword, Description) VALUES (?1, ?2)");
    const QString filler(200, QLatin1Char('n'));
    if (kind == LeftBehind::WalContent) {
      db::Transaction transaction(connection);
      for (int i = 0; i < 2000; ++i) insert.bind(1, QStringLiteral("new %1").arg(i)).bind(2, filler).execute();
      transaction.commit();
    }
    connection.exec("BEGIN IMMEDIATE");
    for (int i = 0; i < 2000; ++i) insert.bind(1, QStringLiteral("half %1").arg(i)).bind(2, filler).execute();
    sayInTheMiddle();
    ::pause();
  });
}

}  // namespace tarv::test
