// Compaction of a dictionary database file: it shrinks a file with deleted rows and keeps every entry,
// refuses what it must not touch with a Czech reason and leaves the file as it was, and copes with
// other connections that read or write the file meanwhile.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/maintenance/Compaction.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"
#include "tests/core/database_content.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using maintenance::CompactDatabaseFile;
using maintenance::compactionTempPath;
using test::contentDigest;
using test::ScratchDir;

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A database of some thousand entries, Czech letters included, built as tarvelo load builds one.
QString makeDatabase(const QString& folder, int rows = 3000) {
  std::vector<test::SourceRow> source;
  for (int i = 0; i < rows; ++i) {
    source.push_back(test::row(QStringLiteral("word %1 of the test").arg(i), QStringLiteral("slovo číslo %1 – žluťoučký").arg(i),
                               i % 5, QStringLiteral("poznámka %1").arg(i)));
  }
  ScratchDir sourceDir;
  const QString sourcePath = test::makeSource(sourceDir, QStringLiteral("Zkouška"), source);
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Zkouška komprimace");
  properties.Date = QDateTime(QDate(2026, 3, 4), QTime(0, 0));
  const QString path = folder + QStringLiteral("/dictionary.di7");
  rebuild::buildDatabase(sourcePath, path, properties, false);
  return path;
}

void deleteHalf(const QString& path) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadWrite);
  connection.exec("PRAGMA journal_mode=WAL");
  connection.exec("DELETE FROM Translation WHERE ID % 2 = 0");
  connection.exec("DELETE FROM Keyword1 WHERE Term % 2 = 0");
  connection.exec("DELETE FROM Term1 WHERE ID % 2 = 0");
  connection.exec("DELETE FROM Term2 WHERE ID % 2 = 0");
  connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

TEST(Compaction, ShrinksAFileWithDeletedRowsAndKeepsEveryEntry) {
  ScratchDir dir;
  const QString path = makeDatabase(dir.path());
  // A headword that stays and one that goes, to look them up afterwards as the program does.
  QString kept, gone;
  {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadOnly);
    kept = data.termText(2, 1);
    gone = data.termText(2, 2);
  }
  deleteHalf(path);
  const QByteArray before = contentDigest(path);
  const qint64 sizeBefore = QFileInfo(path).size();
  // A stale copy of an interrupted compaction is not mistaken for anything.
  QFile stale(compactionTempPath(path));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("left over by a killed compaction");
  stale.close();

  std::vector<maintenance::CompactionStage> stages;
  const auto result = CompactDatabaseFile(path, [&](maintenance::CompactionStage stage, qint64, qint64) {
    if (stages.empty() || stages.back() != stage) stages.push_back(stage);
  });

  EXPECT_EQ(contentDigest(path), before);
  EXPECT_EQ(test::integrityVerdict(path), "ok");
  EXPECT_LT(QFileInfo(path).size(), sizeBefore * 3 / 4);
  EXPECT_EQ(result.sizeBefore, sizeBefore);
  EXPECT_EQ(result.sizeAfter, QFileInfo(path).size() + QFileInfo(path + "-wal").size());
  EXPECT_EQ(result.attempts, 1);
  EXPECT_FALSE(QFile::exists(compactionTempPath(path)));
  EXPECT_FALSE(QFile::exists(compactionTempPath(path) + ".lock"));
  using S = maintenance::CompactionStage;
  EXPECT_EQ(stages, (std::vector<S>{S::Copy, S::Check, S::Replace}));

  // The engine opens it as before and finds what it found.
  test::RecordingWindow window;
  TDictionary engine(&window);
  engine.SetDataSource(path);
  engine.Connect();
  ASSERT_TRUE(engine.IsConnected());
  EXPECT_EQ(engine.data().termIdsByText(2, kept).size(), 1u);
  EXPECT_TRUE(engine.data().termIdsByText(2, gone).empty());
  EXPECT_EQ(engine.data().FConnection.journalMode(), "wal");
}

// Files the compaction must refuse; each keeps its bytes and gets a reason in Czech.
TEST(Compaction, RefusesWhatItMustNotTouch) {
  ScratchDir dir;
  const QString good = makeDatabase(dir.path(), 50);
  const QString text = dir.file("notes.di7");
  {
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Toto není databáze, jen poznámky.\n");
  }
  const QString foreign = dir.file("foreign.di7");
  {
    db::Connection connection;
    connection.open(foreign, db::OpenMode::Create);
    connection.exec("CREATE TABLE Notes(Text TEXT)");
    connection.exec("INSERT INTO Notes VALUES ('cizí data')");
  }
  QLockFile busy(compactionTempPath(good) + ".lock");
  struct Case {
    QString path;
    bool lockHeld;
    QString reason;
  } cases[] = {
      {dir.file("missing.di7"), false, "neexistuje"},
      {dir.path(), false, "neexistuje"},
      {text, false, "není slovníková databáze"},
      {foreign, false, "není slovníková databáze"},
      {good, true, "právě ji komprimuje jiný program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    if (c.lockHeld) ASSERT_TRUE(busy.tryLock(0));
    const QByteArray bytes = fileBytes(c.path);
    try {
      CompactDatabaseFile(c.path);
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().contains(c.reason)) << error.message().toStdString();
    }
    EXPECT_EQ(fileBytes(c.path), bytes);
    EXPECT_FALSE(QFile::exists(compactionTempPath(c.path)));
    if (c.lockHeld) busy.unlock();
  }
}

// The engine's operation reports the reason in a message box and returns false.
TEST(Compaction, EngineShowsTheReasonOfAFailure) {
  ScratchDir dir;
  test::RecordingWindow window;
  TDictionary engine(&window);
  engine.SetDataSource(dir.file("gone.di7"));
  EXPECT_FALSE(engine.CompactDatabaseFile());
  ASSERT_EQ(window.messages.size(), 1);
  EXPECT_EQ(window.messages[0].caption, "Komprimovat databázi");
  EXPECT_TRUE(window.messages[0].text.contains("gone.di7"));
  EXPECT_NE(window.messages[0].text, "Chyba!");
}

// Root passes every permission check, so the read-only case runs in a child without root rights.
TEST(Compaction, RefusesAReadOnlyFile) {
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarvelo-compact-ro-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  const QString path = makeDatabase(folder.path(), 50);
  QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7755));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray bytes = fileBytes(path);
  fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
    }
    try {
      CompactDatabaseFile(path);
      _exit(1);
    } catch (const Error& error) {
      _exit(error.message().contains(QStringLiteral("jen pro čtení")) ? 0 : 2);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileBytes(path), bytes);
  EXPECT_FALSE(QFile::exists(compactionTempPath(path)));
}

// Another connection that stays open sees the compacted file whole; one that commits while the copy
// is made is not overwritten: the compaction starts again and its row survives.
TEST(Compaction, KeepsWhatAnotherConnectionWritesMeanwhile) {
  ScratchDir dir;
  const QString path = makeDatabase(dir.path(), 500);
  deleteHalf(path);
  db::Connection other;
  other.open(path, db::OpenMode::ReadWrite);
  int writes = 0;
  const auto result = CompactDatabaseFile(path, [&](maintenance::CompactionStage stage, qint64, qint64) {
    if (stage == maintenance::CompactionStage::Check && writes == 0) {
      ++writes;
      db::Statement insert = other.prepare("INSERT INTO Grammar1 (Keyword, Description) VALUES ('late', 'zapsáno při komprimaci')");
      insert.execute();
    }
  });
  EXPECT_EQ(result.attempts, 2);
  db::Statement late = other.prepare("SELECT Description FROM Grammar1 WHERE Keyword = 'late'");
  ASSERT_TRUE(late.step());
  EXPECT_EQ(late.text(0), "zapsáno při komprimaci");
  db::Statement count = other.prepare("SELECT count(*) FROM Translation");
  ASSERT_TRUE(count.step());
  EXPECT_EQ(count.integer(0), 250);
  EXPECT_EQ(test::integrityVerdict(path), "ok");
}

}  // namespace
}  // namespace tarv
