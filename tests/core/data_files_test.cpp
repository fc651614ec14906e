// Opening files that are not good dictionary databases, and read-only ones: the right error, and
// the file's bytes unchanged.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

#include "dictionary/core/Data.h"
#include "tests/support/TestEnvironment.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tarv {
namespace {

// Hashes the whole file with SHA-256, or returns an empty array when the file cannot be opened. An
// empty but existing file still yields a 32-byte hash, so callers can use isEmpty() as a test for
// whether the file exists.
QByteArray checksum(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Truncate makes a shorter write replace the whole file. ASSERT_TRUE in a void helper returns only
// from this helper, and the caller then carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Returns an empty array on failure, so a truncated copy of an unreadable source would come out as
// an empty file.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A good database with enough rows to span many pages, closed so that no "-wal" remains.
void makeGoodDatabase(const QString& path) {
  // Builds the database, opens it read-write and adds 3002 Term1 rows inside one transaction, so
  // they all commit at once.
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Zkouška");
  createDictionaryDatabase(path, properties);
  TFData data;
  data.openConnection(path, db::OpenMode::ReadWrite);
  data.openDatasets();
  db::Transaction transaction(data.FConnection);
  for (int i = 0; i < 3000; ++i) data.insertTerm(1, QStringLiteral("land %1").arg(i));
  // Only these two rows match "LAND" as a whole word, which is why readerCheck expects exactly 2
  // hits. The 3000 "land N" rows only fill pages.
  data.insertTerm(1, QStringLiteral("Land"));
  data.insertTerm(1, QStringLiteral("land"));
  transaction.commit();
}

// Runs one or more SQL statements on a read-write connection, for example a DROP and a CREATE
// joined by a semicolon, as in the Term2_Term case.
void alter(const QString& path, const char* sql) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadWrite);
  connection.exec(sql);
}

// Names the stage that must throw: openConnection with db::DatabaseError, or openDatasets with
// StructureError.
enum class Fails { AtConnection, AtDatasets };

// One broken-file case. make builds the bad file, sometimes from the good one. messagePart must
// appear as a substring of the caught error's message.
struct BadFile {
  const char* name;
  std::function<void(const QString& good, const QString& bad)> make;
  Fails fails;
  const char* messagePart;  // in the error text
};

// Makes googletest print just the case name instead of the raw bytes of the struct and its
// std::function.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, RaiseTheRightErrorAndLeaveTheFileAlone) {
  const BadFile& c = GetParam();
  test::ScratchDir scratch;
  const QString good = scratch.file(QStringLiteral("good.di7"));
  const QString bad = scratch.file(QStringLiteral("bad.di7"));
  makeGoodDatabase(good);
  c.make(good, bad);
  // The non-empty hash proves that make left a file at bad before any open attempt.
  const QByteArray before = checksum(bad);
  ASSERT_FALSE(before.isEmpty());

  // Both modes must fail at the same stage and leave the bytes alone, so a read-write open may not
  // repair, upgrade or otherwise touch the file. openDatasets is tried only when openConnection
  // succeeded. Exceptions of other types escape and fail the test.
  for (db::OpenMode mode : {db::OpenMode::ReadWrite, db::OpenMode::ReadOnly}) {
    TFData data;
    QString message;
    bool atConnection = false;
    bool atDatasets = false;
    try {
      data.openConnection(bad, mode);
    } catch (const db::DatabaseError& error) {
      atConnection = true;
      message = error.message();
    }
    if (!atConnection) {
      try {
        data.openDatasets();
      } catch (const StructureError& error) {
        atDatasets = true;
        message = error.message();
      }
    }
    // Closed before the checksum is taken again, whether or not an open succeeded.
    data.close();
    EXPECT_EQ(atConnection, c.fails == Fails::AtConnection) << c.name << ": " << message.toStdString();
    EXPECT_EQ(atDatasets, c.fails == Fails::AtDatasets) << c.name << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << c.name << ": " << message.toStdString();
    EXPECT_EQ(checksum(bad), before) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    ::testing::Values(
        BadFile{"random bytes",
                [](const QString&, const QString& bad) {
                  // A fixed seed of 7 gives the same 8192 bytes on every run, so the expected "not
                  // a database" error is repeatable.
                  QByteArray bytes(8192, '\0');
                  QRandomGenerator generator(7);
                  for (char& byte : bytes) byte = static_cast<char>(generator.bounded(256));
                  writeFile(bad, bytes);
                },
                Fails::AtConnection, "not a database"},
        BadFile{"truncated copy",
                [](const QString& good, const QString& bad) {
                  // Keeps the first half of a multi-page database, so the header looks valid but
                  // pages it refers to are missing.
                  const QByteArray bytes = readFile(good);
                  writeFile(bad, bytes.left(bytes.size() / 2));
                },
                Fails::AtConnection, "malformed"},
        BadFile{"empty file", [](const QString&, const QString& bad) { writeFile(bad, QByteArray()); },
                Fails::AtDatasets, "Properties"},
        BadFile{"lacks a table",
                [](const QString& good, const QString& bad) {
                  QFile::copy(good, bad);
                  alter(bad, "DROP TABLE Grammar1");
                },
                Fails::AtDatasets, "chybí tabulka Grammar1"},
        BadFile{"lacks a column",
                [](const QString& good, const QString& bad) {
                  QFile::copy(good, bad);
                  alter(bad, "ALTER TABLE Term1 DROP COLUMN Gender");
                },
                Fails::AtDatasets, "chybí sloupec Term1.Gender"},
        BadFile{"lacks the unique key",
                [](const QString& good, const QString& bad) {
                  QFile::copy(good, bad);
                  alter(bad, "DROP INDEX Translation_Unique");
                },
                Fails::AtDatasets, "Translation_Unique"},
        BadFile{"case-sensitive Term index",
                [](const QString& good, const QString& bad) {
                  QFile::copy(good, bad);
                  // The index keeps its name and column but gets SQLite's default binary
                  // collation, so a check that looked only at names would pass it.
                  alter(bad, "DROP INDEX Term2_Term; CREATE INDEX Term2_Term ON Term2(Term)");
                },
                Fails::AtDatasets, "Term2_Term"},
        BadFile{"lacks a trigger",
                [](const QString& good, const QString& bad) {
                  QFile::copy(good, bad);
                  alter(bad, "DROP TRIGGER Term1_FoldedInsert");
                },
                Fails::AtDatasets, "Term1_FoldedInsert"},
        BadFile{"another program's database",
                [](const QString&, const QString& bad) {
                  // OpenMode::Create makes a fresh file holding only an unrelated table. It opens,
                  // then fails the structure check at its first missing table.
                  db::Connection other;
                  other.open(bad, db::OpenMode::Create);
                  other.exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)");
                },
                Fails::AtDatasets, "chybí tabulka Properties"},
        BadFile{"newer format",
                [](const QString& good, const QString& bad) {
                  QFile::copy(good, bad);
                  // Only the format number is changed. The error text must quote it.
                  alter(bad, "PRAGMA user_version = 99");
                },
                Fails::AtDatasets, "99"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
      // Turns the case name into a googletest parameter name, which must not contain spaces or
      // punctuation. For example, "another program's database" becomes "another_programs_database"
      // and "case-sensitive Term index" becomes "case_sensitive_Term_index".
      QString name = QString::fromLatin1(info.param.name);
      name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('\''));
      name.replace(QLatin1Char('-'), QLatin1Char('_'));
      return name.toStdString();
    });

// Opening a missing file must not create it.
TEST(DataFiles, MissingFileIsNotCreated) {
  test::ScratchDir scratch;
  const QString path = scratch.file(QStringLiteral("missing.di7"));
  TFData data;
  // A read-write open of a missing file must throw and must not create it, unlike
  // OpenMode::Create.
  EXPECT_THROW(data.openConnection(path, db::OpenMode::ReadWrite), db::DatabaseError);
  EXPECT_FALSE(QFile::exists(path));
}

// The read-only check of a file in a read-only folder; root passes permission checks, so there the
// test opens read-only explicitly (the engine's choice for such a file) and the unprivileged case
// runs in a child process below.
class ReadOnlyFile : public ::testing::Test {
 protected:
  // The folder stays writable while the database is built. Only afterwards do the file become 0444
  // and the folder 0555, and the checksum is taken last.
  void SetUp() override {
    // A folder that an unprivileged user can reach, unlike the test's private home.
    ASSERT_TRUE(folder_.isValid());
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther);
    path_ = folder_.filePath(QStringLiteral("readonly.di7"));
    makeGoodDatabase(path_);
    // The readers must face a WAL file with no "-shm" beside it. Without root rights they cannot
    // create one in the read-only folder.
    ASSERT_FALSE(QFile::exists(path_ + QStringLiteral("-shm")));
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    before_ = checksum(path_);
  }

  void TearDown() override {
    EXPECT_EQ(checksum(path_), before_);
    // Root may create the "-shm" and "-wal" of a read-only connection; nobody else can here.
    if (geteuid() != 0) {
      EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"readonly.di7"});
    }
    // Gives the owner write access to the folder again, so QTemporaryDir can delete its contents
    // on destruction.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/tarvelo-readonly-XXXXXX")};
  QString path_;
  QByteArray before_;
};

// What a reader checks, as an exit code for the child process: 0 when everything holds.
int readerCheck(const QString& path, bool expectImmutable) {
  try {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadOnly);
    data.openDatasets();
    if (!data.isReadOnly()) return 10;
    if (data.FConnection.isImmutable() != expectImmutable) return 11;
    if (data.termIdsByText(1, QStringLiteral("LAND")).size() != 2) return 12;
    if (data.readProperties().Name != QStringLiteral("Zkouška")) return 13;
    // The insert must throw db::DatabaseError. Returning 14 means the read-only connection
    // accepted a write.
    try {
      data.insertTerm(1, QStringLiteral("new"));
      return 14;
    } catch (const db::DatabaseError&) {
    }
    return 0;
  } catch (const Error& error) {
    fprintf(stderr, "reader: %s\n", error.what());
    return 20;
  }
}

TEST_F(ReadOnlyFile, OpensReadOnlyAndSearches) {
  // Root can create the "-shm" and so is not expected to get an immutable connection. Any other
  // user is.
  EXPECT_EQ(readerCheck(path_, /*expectImmutable=*/geteuid() != 0), 0);
}

TEST_F(ReadOnlyFile, UnprivilegedReaderOpensAWalFileWithoutItsShm) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "covered by OpensReadOnlyAndSearches without root rights";
  }
  // The child drops its supplementary groups, then the gid, then the uid, in that order, because
  // once the uid is dropped the gid can no longer be changed. _exit skips the parent's exit
  // handlers and destructors in the child. Exit code 77 tells the parent to skip the test.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
    _exit(readerCheck(path_, /*expectImmutable=*/true));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child must exit normally. Being killed by a signal fails the test here instead of being
  // read as an exit code.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tarv
