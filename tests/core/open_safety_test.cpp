// Opening databases that a killed writer left behind, read-only files and folders: a reader never sees
// a half-written change, the open says why it refuses, and opening changes neither permissions nor bytes.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

#include "dictionary/core/Data.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/SqliteErrors.h"
#include "tests/core/interrupted_writer_fixture.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::LeftBehind;

QByteArray checksum(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

qint64 notesIn(TFData& data) {
  db::Statement count = data.FConnection.prepare("SELECT count(*) FROM Grammar1");
  return count.step() ? count.integer(0) : -1;
}

mode_t modeOf(const QString& path) {
  struct stat info {};
  ::stat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 07777;
}

// What the first bytes of a database say about its journal: 2 and 2 at offsets 18 and 19 mean WAL.
bool headerSaysWal(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(20);
  return header.size() == 20 && header[18] == 2 && header[19] == 2;
}

// A folder that an unprivileged user can enter and read but not write.
class SharedFolder {
 public:
  SharedFolder() { chmod(0755); }
  ~SharedFolder() { chmod(0700); }
  void chmod(mode_t mode) { ::chmod(QFile::encodeName(dir_.path()).constData(), mode); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/tarvelo-open-XXXXXX")};
};

// Runs check as the unprivileged user "nobody" in a child process; its exit code, or -1 when rights
// cannot be dropped here.
template <typename Check>
int asNobody(Check check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return -1;
  return WEXITSTATUS(status);
}

enum ReaderOutcome { kRefusedUnfinished = 0, kOpenedCommitted = 1, kOpenedOtherRows = 2, kOtherError = 3 };

// Opens read-only and counts the rows; committed is the number of rows that were committed.
int readOnlyOpen(const QString& path, qint64 committed) {
  try {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadOnly);
    data.openDatasets();
    const qint64 notes = notesIn(data);
    fprintf(stderr, "opened with %lld notes (immutable %d)\n", notes, data.FConnection.isImmutable());
    return notes == committed ? kOpenedCommitted : kOpenedOtherRows;
  } catch (const db::DatabaseError& error) {
    if (db::failureOf(error.code()) == db::Failure::UnfinishedWrite &&
        error.message().startsWith(db::failureReason(db::Failure::UnfinishedWrite))) {
      return kRefusedUnfinished;
    }
    fprintf(stderr, "error: %s\n", error.what());
    return kOtherError;
  } catch (const Error& error) {
    fprintf(stderr, "error: %s\n", error.what());
    return kOtherError;
  }
}

qint64 committedNotes(LeftBehind kind) {
  return kind == LeftBehind::HotJournal ? test::kCommittedNotes : test::kCommittedNotes + 2000;
}

class InterruptedWriter : public ::testing::TestWithParam<LeftBehind> {};

// Someone who cannot write the folder must not get the immutable open, which would ignore the
// journal and show rows that were never committed (or miss committed ones in the "-wal"). A WAL whose
// index SQLite can read without writing may be read normally; then every committed row shows.
TEST_P(InterruptedWriter, ReaderWhoCannotWriteTheFolderNeverSeesAMix) {
  SharedFolder folder;
  const QString path = folder.file(QStringLiteral("t.di7"));
  test::makeInterruptedDatabase(path, GetParam());
  const QByteArray before = checksum(path);
  const int outcome = asNobody([&] { return readOnlyOpen(path, committedNotes(GetParam())); });
  if (outcome < 0) GTEST_SKIP() << "cannot drop root rights here";
  if (GetParam() == LeftBehind::HotJournal) {
    EXPECT_EQ(outcome, kRefusedUnfinished);
  } else {
    EXPECT_TRUE(outcome == kRefusedUnfinished || outcome == kOpenedCommitted) << outcome;
  }
  EXPECT_EQ(checksum(path), before);
}

// The owner's writing open finishes the interrupted work: the half transaction is rolled back, the
// committed rows stay, and from then on the file is in WAL mode.
TEST_P(InterruptedWriter, OwnersWritingOpenKeepsOnlyCommittedRows) {
  test::ScratchDir dir;
  const QString path = dir.file(QStringLiteral("t.di7"));
  test::makeInterruptedDatabase(path, GetParam());
  TFData data;
  data.openConnection(path, db::OpenMode::ReadWrite);
  data.openDatasets();
  EXPECT_EQ(notesIn(data), committedNotes(GetParam()));
  EXPECT_EQ(data.FConnection.journalMode(), QStringLiteral("wal"));
  db::Statement check = data.FConnection.prepare("PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, InterruptedWriter, ::testing::Values(LeftBehind::HotJournal, LeftBehind::WalContent),
                         [](const auto& info) {
                           return info.param == LeftBehind::HotJournal ? "HotJournal" : "WalContent";
                         });

// A read-only connection may not roll a hot journal back, even for root: it says so in Czech.
TEST(OpenSafety, ReadOnlyOpenOfAHotJournalSaysWhatToDo) {
  test::ScratchDir dir;
  const QString path = dir.file(QStringLiteral("t.di7"));
  test::makeInterruptedDatabase(path, LeftBehind::HotJournal);
  const QByteArray before = checksum(path);
  EXPECT_EQ(readOnlyOpen(path, test::kCommittedNotes), kRefusedUnfinished);
  EXPECT_EQ(checksum(path), before);
  EXPECT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
}

// Each real SQLite failure gets its Czech reason, with SQLite's text kept after it.
TEST(OpenSafety, RealFailuresGetTheirCzechReason) {
  test::ScratchDir dir;
  const QString good = dir.file(QStringLiteral("good.di7"));
  createDictionaryDatabase(good, DatabaseProperties{});
  struct Case {
    const char* name;
    std::function<void()> fail;
    db::Failure expected;
  };
  db::Connection holder;
  const Case cases[] = {
      {"not a database",
       [&] {
         QFile junk(dir.file(QStringLiteral("junk.di7")));
         junk.open(QIODevice::WriteOnly);
         junk.write(QByteArray(4096, 'j'));
         junk.close();
         db::Connection connection;
         connection.open(junk.fileName(), db::OpenMode::ReadOnly);
       },
       db::Failure::NotADatabase},
      {"damaged",
       [&] {
         const QString cut = dir.file(QStringLiteral("cut.di7"));
         QFile::copy(good, cut);
         QFile::resize(cut, QFileInfo(cut).size() / 2);
         db::Connection connection;
         connection.open(cut, db::OpenMode::ReadOnly);
         connection.exec("SELECT count(*) FROM Translation");
       },
       db::Failure::Damaged},
      {"missing",
       [&] {
         db::Connection connection;
         connection.open(dir.file(QStringLiteral("none.di7")), db::OpenMode::ReadWrite);
       },
       db::Failure::NoPermission},
      {"write on a read-only connection",
       [&] {
         db::Connection connection;
         connection.open(good, db::OpenMode::ReadOnly);
         connection.exec("DELETE FROM Grammar1");
       },
       db::Failure::ReadOnly},
      {"locked by another writer",
       [&] {
         holder.open(good, db::OpenMode::ReadWrite);
         holder.exec("BEGIN IMMEDIATE");
         db::Connection connection;
         connection.open(good, db::OpenMode::ReadWrite);
         sqlite3_busy_timeout(connection.handle(), 50);
         connection.exec("INSERT INTO Grammar1 (Keyword) VALUES ('x')");
       },
       db::Failure::Busy},
      {"refused row",
       [&] {
         db::Connection connection;
         connection.open(good, db::OpenMode::ReadWrite);
         connection.exec("CREATE TEMP TABLE once (x UNIQUE); INSERT INTO once VALUES (1), (1)");
       },
       db::Failure::Refused},
  };
  for (const Case& c : cases) {
    try {
      c.fail();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const db::DatabaseError& error) {
      EXPECT_EQ(db::failureOf(error.code()), c.expected) << c.name << ": " << error.what();
      EXPECT_TRUE(error.message().startsWith(db::failureReason(c.expected))) << c.name << ": " << error.what();
      EXPECT_FALSE(error.engineText().isEmpty()) << c.name;
      EXPECT_TRUE(error.message().endsWith(QStringLiteral("(SQLite: ") + error.engineText() + QLatin1Char(')')))
          << c.name << ": " << error.what();
    }
  }
}

TEST(OpenSafety, FileProblemsBeforeSqliteIsAsked) {
  test::ScratchDir dir;
  const QString file = dir.file(QStringLiteral("a.di7"));
  createDictionaryDatabase(file, DatabaseProperties{});
  EXPECT_TRUE(db::databaseFileProblem(file).isEmpty());
  EXPECT_TRUE(db::databaseFileProblem(dir.path()).contains(QStringLiteral("je složka")));
  EXPECT_TRUE(db::databaseFileProblem(dir.file(QStringLiteral("b.di7"))).contains(QStringLiteral("neexistuje")));
}

// Every way a database comes into being leaves it in WAL mode.
TEST(OpenSafety, NewDatabasesAreInWalMode) {
  test::ScratchDir dir;
  const QString path = dir.file(QStringLiteral("new.di7"));
  createDictionaryDatabase(path, DatabaseProperties{});
  EXPECT_TRUE(headerSaysWal(path));
}

// The engine opens a file it may not write read-only, and leaves its permissions and bytes alone.
TEST(OpenSafety, EngineNeverChangesPermissionsOrBytesOfAReadOnlyFile) {
  SharedFolder folder;
  folder.chmod(0777);
  const QString path = folder.file(QStringLiteral("t.di7"));
  createDictionaryDatabase(path, DatabaseProperties{});
  {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadWrite);
    connection.exec("PRAGMA journal_mode=DELETE");
  }
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), geteuid() == 0 ? 0 : -1);
  ::chmod(QFile::encodeName(path).constData(), 0444);
  const QByteArray before = checksum(path);
  const int outcome = asNobody([&] {
    test::RecordingWindow window;
    TDictionary engine(&window);
    engine.SetDataSource(path);
    engine.SetConnected(true);
    if (!engine.IsConnected()) return 3;
    return engine.DatabaseFileUnwritable && engine.data().isReadOnly() ? 0 : 4;
  });
  if (outcome < 0) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(modeOf(path), mode_t(0444));
  EXPECT_EQ(checksum(path), before);
  EXPECT_FALSE(headerSaysWal(path));
}

// A reading open through the engine writes nothing, not even the switch to WAL of an older file.
TEST(OpenSafety, ReadingOpenThroughTheEngineWritesNothing) {
  test::ScratchDir dir;
  const QString path = dir.file(QStringLiteral("t.di7"));
  createDictionaryDatabase(path, DatabaseProperties{});
  {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadWrite);
    connection.exec("PRAGMA journal_mode=DELETE");
  }
  const QByteArray before = checksum(path);
  test::RecordingWindow window;
  TDictionary engine(&window);
  engine.OpenForReadingOnly = true;
  engine.SetDataSource(path);
  engine.SetConnected(true);
  ASSERT_TRUE(engine.IsConnected());
  EXPECT_TRUE(engine.data().isReadOnly());
  engine.SetConnected(false);
  EXPECT_EQ(checksum(path), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.di7")});
}

}  // namespace
}  // namespace tarv
