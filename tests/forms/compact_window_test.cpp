// The main window's "Komprimovat databázi": the file is compacted on a worker while the window stays
// responsive, the database opens again, a failure names its reason; and the window killed at random
// moments while it compacts leaves the database whole.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLockFile>

#include "dictionary/core/Dictionary.h"
#include "profiles/ProfileStore.h"
#include "dictionary/core/maintenance/Compaction.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/crash/kill_harness.h"
#include "dictionary/forms/StatusBar.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv {
namespace {

using test::ScratchDir;

// A database of a few thousand entries of which every second was deleted.
QString databaseWithGaps(const ScratchDir& dir) {
  // 4000 rows cycle through subjects 1 to 3 by `1 + i % 3`; for example, i = 4 gives "house 4",
  // "dům číslo 4" in subject 2.
  std::vector<test::SourceRow> rows;
  for (int i = 0; i < 4000; ++i) {
    rows.push_back(test::row(QString("house %1").arg(i), QString("dům číslo %1").arg(i), 1 + i % 3));
  }
  const QString source = test::makeSource(dir, "Zkouška", rows);
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Zkouška");
  const QString path = dir.file("en-cs.di7");
  rebuild::buildDatabase(source, path, properties, false);
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadWrite);
  // Deleting every even ID leaves gaps for the compaction to remove. The truncating checkpoint
  // moves the deletion out of the WAL into the main file and empties the WAL, so the file size
  // measured before compaction already includes the deletion.
  connection.exec("PRAGMA journal_mode=WAL");
  connection.exec("DELETE FROM Translation WHERE ID % 2 = 0");
  connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  return path;
}

std::unique_ptr<TFormDictionary> windowOn(const QString& path) {
  // The window finds its database through this profile's DataSource, so the profile must be
  // written before the window starts.
  test::registerProfile(profileKeyForSettings(path), path);
  return test::startWindow({path, QStringLiteral("Zkouška")});
}

// The compaction is running exactly while the window has a child object named "Compaction".
bool compacting(TFormDictionary& window) { return window.findChild<QObject*>(QStringLiteral("Compaction")) != nullptr; }

TEST(CompactWindow, CompactsOnAWorkerAndOpensTheDatabaseAgain) {
  test::clearSettings();
  ScratchDir dir;
  const QString path = databaseWithGaps(dir);
  // The digest is taken before compaction so that the check after it shows the rows survived even
  // though the file shrank.
  const QByteArray content = test::contentDigest(path);
  const qint64 sizeBefore = QFileInfo(path).size();
  auto window = windowOn(path);
  ASSERT_TRUE(window->engine().IsConnected());

  // These checks run straight after trigger returns, before the event loop has run, so they see
  // the state the command sets up front.
  window->action(QStringLiteral("CompactDatabase"))->trigger();
  // The database is closed and its commands wait while the worker runs.
  EXPECT_FALSE(window->engine().IsConnected());
  EXPECT_EQ(window->dxStatusBar->panelText(0), QStringLiteral("Komprimuje se..."));
  EXPECT_FALSE(window->action(QStringLiteral("CompactDatabase"))->isEnabled());
  EXPECT_FALSE(window->action(QStringLiteral("Start"))->isEnabled());
  EXPECT_FALSE(window->EditTerm->isEnabled());

  // The wait needs both conditions, because the worker object can be gone before the database is
  // connected again.
  ASSERT_TRUE(test::waitUntil([&] { return !compacting(*window) && window->engine().IsConnected(); }, 60000));
  EXPECT_TRUE(window->action(QStringLiteral("CompactDatabase"))->isEnabled());
  EXPECT_TRUE(window->EditTerm->isEnabled());
  EXPECT_EQ(window->dxStatusBar->panelText(0), QString());
  EXPECT_LT(QFileInfo(path).size(), sizeBefore);
  EXPECT_FALSE(QFile::exists(maintenance::compactionTempPath(path)));
  // The window is destroyed before the digest is taken, so nothing of it still has the file open.
  window->close();
  window.reset();
  EXPECT_EQ(test::contentDigest(path), content);
}

TEST(CompactWindow, AFailureShowsItsReasonAndTheDatabaseOpensAsItWas) {
  test::clearSettings();
  ScratchDir dir;
  const QString path = databaseWithGaps(dir);
  // The raw bytes are kept rather than a digest: a failed compaction must leave the file identical
  // byte for byte.
  const QByteArray bytes = [&] {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  auto window = windowOn(path);
  // Holding this lock makes the window meet what looks like a compaction by another program;
  // tryLock(0) does not wait.
  QLockFile otherCompaction(maintenance::compactionTempPath(path) + ".lock");
  ASSERT_TRUE(otherCompaction.tryLock(0));
  // The answerer exists before the trigger, so the error box is closed and its text kept instead
  // of blocking the test.
  test::MessageBoxAnswerer answerer;
  window->action(QStringLiteral("CompactDatabase"))->trigger();
  ASSERT_TRUE(test::waitUntil([&] { return !compacting(*window) && window->engine().IsConnected(); }, 60000));
  // The message can arrive after the database is open again, so it gets its own wait.
  ASSERT_TRUE(test::waitUntil([&] { return !answerer.texts.isEmpty(); }));
  EXPECT_TRUE(answerer.texts[0].contains("právě ji komprimuje jiný program")) << answerer.texts[0].toStdString();
  window->close();
  window.reset();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

// The child of the crash test below: a window that compacts its database and then closes.
TEST(CompactWindow, ChildCompactsAndCloses) {
  const QString path = qEnvironmentVariable("TARVELO_COMPACT_WINDOW_DB");
  // Only the crash test sets this variable, so an ordinary run skips this test and compacts
  // nothing.
  if (path.isEmpty()) GTEST_SKIP() << "started only by the crash test";
  auto window = windowOn(path);
  window->action(QStringLiteral("CompactDatabase"))->trigger();
  // The very long limit leaves room for a slow run; the crash test usually kills the child long
  // before it.
  ASSERT_TRUE(test::waitUntil([&] { return !compacting(*window) && window->engine().IsConnected(); }, 600000));
  window->close();
}

TEST(CompactWindow, KilledWhileCompactingLeavesTheDatabaseWhole) {
  ScratchDir dir;
  const QString pristine = databaseWithGaps(dir);
  const QByteArray content = test::contentDigest(pristine);
  const QString work = dir.file("work.di7");
  // The test binary runs itself as the child, filtered down to ChildCompactsAndCloses.
  const QString self = QCoreApplication::applicationFilePath();
  const QStringList arguments = {"--gtest_filter=CompactWindow.ChildCompactsAndCloses"};
  // The offscreen platform lets the child create its window with no display.
  const QStringList environment = {"TARVELO_COMPACT_WINDOW_DB=" + work, "QT_QPA_PLATFORM=offscreen"};

  // One run without a kill gives the time a whole compaction takes and shows that it shrinks the
  // copy.
  test::freshCopy(pristine, work);
  const test::ChildRun whole = test::runChild(self, arguments, -1, environment);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  ASSERT_LT(QFileInfo(work).size(), QFileInfo(pristine).size());

  QRandomGenerator random = test::crashRandom();
  const int kills = test::crashKills(2);
  for (int round = 0; round < kills; ++round) {
    // Each round starts from a fresh copy of the pristine file, so damage from an earlier round
    // cannot carry over.
    test::freshCopy(pristine, work);
    // bounded(n + 1) gives a moment from 0 to whole.ms inclusive; for example, whole.ms = 800
    // picks from 0 to 800.
    const qint64 moment = random.bounded(static_cast<int>(whole.ms) + 1);
    const test::ChildRun run = test::runChild(self, arguments, moment, environment);
    const QString what = QString("round %1, kill after %2 ms").arg(round).arg(moment);
    // A child that finished before the kill must have succeeded.
    if (!run.killed) {
      EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // Whatever the moment of the kill, the work file must still hold the content the compaction
    // started with.
    test::checkSurvivor(work, {content}, what);
  }
}

}  // namespace
}  // namespace tarv
