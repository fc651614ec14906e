// tarvelo compact killed at random moments: the database always survives whole with its entries.
#include "tests/crash/kill_harness.h"

#include <QFileInfo>

#include "dictionary/core/Sqlite.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::checkSurvivor;
using test::runChild;

// The built-in dictionary when it has been built, else a database made here from a small source.
QString builtinDatabase() {
  const QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../en-cs.di7");
  return QFileInfo::exists(path) ? path : QString();
}

QString makeSmallDatabase(const test::ScratchDir& dir) {
  const QString source = dir.file("source.sqlite");
  {
    db::Connection connection;
    connection.open(source, db::OpenMode::Create);
    connection.exec("CREATE TABLE Zkouška (Word1, Word2, Comment, Article1, Article2, Key1, Key2, Profession)");
    connection.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO Zkouška SELECT 'word ' || i, 'slovo ' || i || ' řeřicha', 'poznámka', NULL, NULL, NULL, NULL, i % 7 FROM n");
  }
  const QString db = dir.file("small.di7");
  const test::ChildRun load =
      runChild(test::builtProgram("tarvelo"), {"load", source, db, "--name", "Zkouška"}, -1);
  EXPECT_EQ(load.exitCode, 0) << load.err.toStdString();
  return db;
}

// Half of the entries deleted, so that the compaction has real work.
QString pristineWithGaps(const test::ScratchDir& dir) {
  QString from = builtinDatabase();
  if (from.isEmpty()) from = makeSmallDatabase(dir);
  const QString pristine = dir.file("pristine.di7");
  test::freshCopy(from, pristine);
  db::Connection connection;
  connection.open(pristine, db::OpenMode::ReadWrite);
  connection.exec("PRAGMA journal_mode=WAL");
  connection.exec("DELETE FROM Translation WHERE ID % 2 = 0");
  connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  return pristine;
}

TEST(CrashCompact, KilledAtRandomMomentsLeavesTheDatabaseWhole) {
  test::ScratchDir dir;
  const QString pristine = pristineWithGaps(dir);
  const QByteArray content = test::contentDigest(pristine);
  const QString work = dir.file("work.di7");
  const QString tarvelo = test::builtProgram("tarvelo");

  // One run to the end tells how long a compaction takes here.
  test::freshCopy(pristine, work);
  const test::ChildRun whole = runChild(tarvelo, {"compact", work}, -1);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  ASSERT_LT(QFileInfo(work).size(), QFileInfo(pristine).size());
  checkSurvivor(work, {content}, "uninterrupted");

  QRandomGenerator random = test::crashRandom();
  int killed = 0;
  const int kills = test::crashKills();
  for (int round = 0; round < kills; ++round) {
    test::freshCopy(pristine, work);
    const qint64 moment = random.bounded(static_cast<int>(whole.ms) + 1);
    const test::ChildRun run = runChild(tarvelo, {"compact", work}, moment);
    const QString what = QString("round %1, kill after %2 ms").arg(round).arg(moment);
    if (run.killed) ++killed;
    else EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    checkSurvivor(work, {content}, what);
    // The next compaction clears what the killed one left and finishes.
    const test::ChildRun again = runChild(tarvelo, {"compact", work}, -1);
    EXPECT_EQ(again.exitCode, 0) << what.toStdString() << ": " << again.err.toStdString();
    EXPECT_FALSE(QFile::exists(work + ".tmp")) << what.toStdString();
    checkSurvivor(work, {content}, what + ", compacted again");
  }
  std::printf("%d of %d runs were killed before they ended\n", killed, kills);
}

}  // namespace
}  // namespace tarv
