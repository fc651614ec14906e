// tarvelo rebuild killed at random moments, on a copy of the built-in dictionary: with all steps the
// file holds the old dictionary or the new one; a single step leaves the old rows and whole batches.
#include "tests/crash/kill_harness.h"

#include <QFileInfo>

#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::checkSurvivor;
using test::runChild;

// A full rebuild must leave exactly this many translations; a "pairs" step must add exactly this
// many to the old ones.
constexpr int kSourceRows = 12000;

// The live dictionary (the built-in one when it has been built) and a source for its table.
struct Fixture {
  // The built-in en-cs.di7 is used when it exists; otherwise an empty dictionary named "Zkouška"
  // is created. The source table name comes from the chosen database's own name through
  // flatSourceTableName, so the source fits whichever database is used.
  Fixture() {
    QString from = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../en-cs.di7");
    DatabaseProperties properties;
    properties.Name = QStringLiteral("Zkouška");
    if (!QFileInfo::exists(from)) {
      from = dir.file("small.di7");
      createDictionaryDatabase(from, properties);
    }
    pristine = dir.file("pristine.di7");
    test::freshCopy(from, pristine);
    TFData data;
    // Opened read-only, only to read the dictionary's name.
    data.openConnection(pristine, db::OpenMode::ReadOnly);
    const QString table = builtin::flatSourceTableName(data.readProperties().Name);
    source = dir.file("source.sqlite");
    builtin::FlatSourceWriter writer(source, table);
    for (int i = 0; i < kSourceRows; ++i) {
      builtin::FlatSourceRow row;
      row.Word1 = QStringLiteral("crash word %1").arg(i);
      row.Word2 = QStringLiteral("slovo %1 – řeřicha").arg(i);
      // Profession cycles through 0..3.
      row.Profession = i % 4;
      writer.addRow(row);
    }
    writer.finish();
  }
  // dir is constructed before the constructor body runs, so dir.file can be used there; the folder
  // lives as long as the Fixture.
  test::ScratchDir dir;
  QString pristine;
  QString source;
};

// -1 stands for a count that returned no row.
qint64 translations(const QString& path) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadOnly);
  db::Statement count = connection.prepare("SELECT count(*) FROM Translation");
  return count.step() ? count.integer(0) : -1;
}

TEST(CrashRebuild, AllStepsLeaveTheOldOrTheNewDictionary) {
  Fixture fixture;
  const QByteArray before = test::contentDigest(fixture.pristine);
  const QString work = fixture.dir.file("work.di7");
  const QString tarvelo = test::builtProgram("tarvelo");
  const QStringList arguments = {"rebuild", work, fixture.source};

  // The uninterrupted run measures how long a rebuild takes and gives the "after" digest that the
  // killed runs are compared against.
  test::freshCopy(fixture.pristine, work);
  const test::ChildRun whole = runChild(tarvelo, arguments, -1);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  const QByteArray after = test::contentDigest(work);
  // If the two digests were equal, checkSurvivor could not tell the old dictionary from the new
  // one.
  ASSERT_NE(after, before);
  // A full rebuild replaces the content, so the count equals the source rows and no old row
  // remains.
  EXPECT_EQ(translations(work), kSourceRows);

  QRandomGenerator random = test::crashRandom();
  int olds = 0, news = 0;
  for (int round = 0; round < test::crashKills(); ++round) {
    test::freshCopy(fixture.pristine, work);
    // bounded(n) returns 0..n-1, so the moment lies in 0..whole.ms; with whole.ms = 800 it is
    // 0..800. A moment past the end lets the run finish, and killed stays false.
    const qint64 moment = random.bounded(static_cast<int>(whole.ms) + 1);
    const test::ChildRun run = runChild(tarvelo, arguments, moment);
    // A run that was not killed ended by itself, so it must have succeeded.
    if (!run.killed) EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only the two digests are allowed; the result says which state the kill left.
    const QByteArray found = checkSurvivor(work, {before, after}, QString("round %1, kill after %2 ms").arg(round).arg(moment));
    (found == before ? olds : news) += 1;
    // Nothing of a killed build is left to grow: the next run starts clean and ends well.
    const test::ChildRun again = runChild(tarvelo, arguments, -1);
    // The rerun on the killed file must end in exactly the same digest as an uninterrupted run.
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(test::contentDigest(work), after);
  }
  std::printf("after the kills: %d times the old dictionary, %d times the new one\n", olds, news);
}

TEST(CrashRebuild, ASingleStepLeavesTheOldRowsAndWholeBatches) {
  Fixture fixture;
  // The rows of the pristine copy; the single-step check below expects all of them to stay.
  const qint64 old = translations(fixture.pristine);
  qint64 lastOldId = 0;
  {
    db::Connection connection;
    connection.open(fixture.pristine, db::OpenMode::ReadOnly);
    db::Statement last = connection.prepare("SELECT ifnull(max(ID), 0) FROM Translation");
    ASSERT_TRUE(last.step());
    // ifnull gives 0 for an empty table, so lastOldId is 0 when the dictionary has no rows.
    lastOldId = last.integer(0);
  }
  const QString work = fixture.dir.file("work.di7");
  const QString tarvelo = test::builtProgram("tarvelo");
  // With "--steps pairs" the rebuild only adds rows, so the old ones stay and the count grows by
  // kSourceRows.
  const QStringList arguments = {"rebuild", work, fixture.source, "--steps", "pairs"};

  test::freshCopy(fixture.pristine, work);
  const test::ChildRun whole = runChild(tarvelo, arguments, -1);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  // After a full run the old rows are still there and all 12000 source rows were added.
  ASSERT_EQ(translations(work), old + kSourceRows);

  QRandomGenerator random = test::crashRandom();
  for (int round = 0; round < test::crashKills(); ++round) {
    test::freshCopy(fixture.pristine, work);
    const qint64 moment = random.bounded(static_cast<int>(whole.ms) + 1);
    const test::ChildRun run = runChild(tarvelo, arguments, moment);
    const QString what = QString("round %1, kill after %2 ms").arg(round).arg(moment);
    if (!run.killed) EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(test::integrityVerdict(work), "ok") << what.toStdString();
    // With batches of N rows, a kill after two commits leaves 2N added; a negative value would
    // mean old rows were lost.
    const qint64 added = translations(work) - old;
    // The old rows all stay; what was added is a number of whole batches, or everything.
    EXPECT_TRUE(added == kSourceRows || (added >= 0 && added % rebuild::kRowsPerTransaction == 0))
        << what.toStdString() << ": " << added << " rows added";
    db::Connection connection;
    connection.open(work, db::OpenMode::ReadOnly);
    // The count of rows up to the highest old ID must equal the old count.
    db::Statement oldRows = connection.prepare("SELECT count(*) FROM Translation WHERE ID <= ?1");
    oldRows.bind(1, lastOldId);
    ASSERT_TRUE(oldRows.step());
    EXPECT_EQ(oldRows.integer(0), old) << what.toStdString();
  }
}

}  // namespace
}  // namespace tarv
