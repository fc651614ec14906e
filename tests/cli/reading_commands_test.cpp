// Reading commands leave the file as it was, and every failure of a command says in Czech what is
// wrong and what to do, with exit code 1 and "ok": false.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "dictionary/core/Data.h"
#include "dictionary/core/SqliteErrors.h"
#include "tests/cli/command_run.h"
#include "tests/core/damaged_file_fixture.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/core/interrupted_writer_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

using test::row;
using test::ScratchDir;

// SHA-256 of the whole file. An unreadable file gives an empty array, which never equals a real
// digest.
QByteArray checksum(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Byte 18 of the SQLite header is the write version: 2 means WAL. Any other value, or a header
// shorter than 20 bytes, counts as rollback. An unopenable file gives an empty string.
QString journalModeOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray header = file.read(20);
  return header.size() == 20 && header[18] == 2 ? QStringLiteral("wal") : QStringLiteral("rollback");
}

// The source gets the target's name plus .sqlite, so loads into one folder do not clash. It is
// removed afterwards, so only the database is left for the entryList check.
QString loaded(const ScratchDir& dir, const QString& name = QStringLiteral("t.di7")) {
  const QString source = test::makeSource(dir, "Testovací", {row("house", "dům", 1), row("big house", "velký dům", 1),
                                                             row("tree", "strom", 4)},
                                          test::kAllColumns, name + QStringLiteral(".sqlite"));
  const QString db = dir.file(name);
  const CommandRun load = tarvelo({"load", source, db, "--name", "Testovací slovník"});
  EXPECT_EQ(load.code, 0) << load.err.toStdString();
  QFile::remove(source);
  return db;
}

// A database as an older version left it: in rollback-journal mode.
QString olderFile(const ScratchDir& dir) {
  const QString db = loaded(dir);
  db::Connection connection;
  connection.open(db, db::OpenMode::ReadWrite);
  connection.exec("PRAGMA journal_mode=DELETE");
  return db;
}

TEST(ReadingCommands, LeaveTheFileAsItWas) {
  // "%1" stands for the database path and is replaced in every argument.
  const QStringList commands[] = {{"info", "%1"}, {"lookup", "--db", "%1", "hou"}, {"phrases", "--db", "%1", "house"}};
  for (const QStringList& command : commands) {
    ScratchDir dir;
    const QString db = olderFile(dir);
    const QByteArray before = checksum(db);
    QStringList arguments = command;
    arguments.replaceInStrings(QStringLiteral("%1"), db);
    const CommandRun run = tarvelo(arguments);
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(checksum(db), before) << command.first().toStdString();
    EXPECT_EQ(journalModeOf(db), QStringLiteral("rollback")) << command.first().toStdString();
    // Hidden files are listed too, so a -wal, -shm or journal file left beside t.di7 would fail
    // the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.di7")})
        << command.first().toStdString();
  }
}

TEST(WritingCommands, LeaveTheFileInWalMode) {
  ScratchDir dir;
  const QString db = olderFile(dir);
  // A writing command moves an older rollback file to WAL. A fresh load is in WAL from the start.
  const CommandRun add = tarvelo({"add", db, "cat", "kočka"});
  EXPECT_EQ(add.code, 0) << add.err.toStdString();
  EXPECT_EQ(journalModeOf(db), QStringLiteral("wal"));
  ScratchDir fresh;
  EXPECT_EQ(journalModeOf(loaded(fresh)), QStringLiteral("wal"));
}

struct FailingCommand {
  const char* name;
  // Prepares the files in dir and gives the command line.
  std::function<QStringList(const ScratchDir& dir)> make;
  QString inMessage;
};

class CommandFailures : public ::testing::TestWithParam<FailingCommand> {
 protected:
  // Each case sets the busy timeout to 200 and TearDown puts back 30000, so later tests see the
  // longer value again.
  void SetUp() override { db::Connection::setBusyTimeout(200); }
  void TearDown() override { db::Connection::setBusyTimeout(30000); }
};

TEST_P(CommandFailures, SayWhatIsWrongAndWhatToDo) {
  const FailingCommand& c = GetParam();
  ScratchDir dir;
  // Declared outside the loop, so the lock from BEGIN IMMEDIATE lasts through both runs and ends
  // only with the test.
  db::Connection holder;  // a writer of another program, for the cases that need one
  QStringList arguments = c.make(dir);
  if (arguments.first() == QLatin1String("hold")) {
    arguments.removeFirst();
    holder.open(arguments.at(1), db::OpenMode::ReadWrite);
    holder.exec("BEGIN IMMEDIATE");
  }
  // Every case runs twice, plain and with --json, and must fail with code 1 and the same message
  // both times.
  for (bool json : {false, true}) {
    const CommandRun run = tarvelo(json ? arguments + QStringList{"--json"} : arguments);
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_TRUE(run.err.contains(c.inMessage)) << c.name << ": " << run.err.toStdString();
    // The engine's own "readonly database" text may appear only together with the "SQLite:" label.
    EXPECT_FALSE(run.err.contains(QStringLiteral("attempt to write a readonly database")) &&
                 !run.err.contains(QStringLiteral("SQLite:")))
        << c.name << ": the engine's text only beside a Czech reason";
    if (json) {
      // toBool(true) defaults to true, so a missing "ok" field also fails.
      EXPECT_FALSE(run.json().value(QStringLiteral("ok")).toBool(true)) << c.name;
      EXPECT_TRUE(run.json().value(QStringLiteral("error")).toString().contains(c.inMessage)) << c.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandFailures,
    ::testing::Values(
        FailingCommand{"folder as database",
                       [](const ScratchDir& dir) { return QStringList{"info", dir.path()}; },
                       QStringLiteral("je složka")},
        FailingCommand{"lookup on a hot journal",
                       [](const ScratchDir& dir) {
                         const QString db = dir.file(QStringLiteral("hot.di7"));
                         // A journal left by an interrupted writer must be reported as an
                         // unfinished write, both by lookup and by info.
                         test::makeInterruptedDatabase(db, test::LeftBehind::HotJournal);
                         return QStringList{"lookup", "--db", db, "house"};
                       },
                       db::failureReason(db::Failure::UnfinishedWrite)},
        FailingCommand{"info on a hot journal",
                       [](const ScratchDir& dir) {
                         const QString db = dir.file(QStringLiteral("hot.di7"));
                         test::makeInterruptedDatabase(db, test::LeftBehind::HotJournal);
                         return QStringList{"info", db};
                       },
                       db::failureReason(db::Failure::UnfinishedWrite)},
        FailingCommand{"lookup on a damaged index",
                       [](const ScratchDir& dir) {
                         const QString db = loaded(dir);
                         // The index through which the term search counts the translations of language 1.
                         test::damageObject(db, "Translation_Unique");
                         return QStringList{"lookup", "--db", db, "hou"};
                       },
                       QStringLiteral("Hledání hesel selhalo: ") + db::failureReason(db::Failure::Damaged)},
        FailingCommand{"phrases with damaged links",
                       [](const ScratchDir& dir) {
                         const QString db = loaded(dir);
                         // With the keyword links damaged, the phrase search fails, and its prefix
                         // says which search failed.
                         test::damageObject(db, "Keyword1");
                         return QStringList{"phrases", "--db", db, "house"};
                       },
                       QStringLiteral("Hledání slovních spojení selhalo: ") + db::failureReason(db::Failure::Damaged)},
        FailingCommand{"add while another program writes",
                       [](const ScratchDir& dir) { return QStringList{"hold", "add", loaded(dir), "cat", "kočka"}; },
                       db::failureReason(db::Failure::Busy)},
        FailingCommand{"delete while another program writes",
                       [](const ScratchDir& dir) { return QStringList{"hold", "delete", loaded(dir), "1"}; },
                       db::failureReason(db::Failure::Busy)}),
    [](const auto& info) {
      QString name = QString::fromLatin1(info.param.name);
      return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

}  // namespace
}  // namespace tarv::cli
