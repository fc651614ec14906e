// tarvelo import and export killed at random moments.
//
// Import: the database passes its integrity check and holds the first rows of the file and nothing
// else (whole batches, each row with the keyword links of its phrases); a second run stores exactly
// the rest. Export: the target file is the old file or the complete new one, never a part.
#include "tests/crash/kill_harness.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/exchange/TextImport.h"
#include "tests/core/exchange_fixtures.h"
#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::makeStoreDatabase;
using test::runChild;
using test::ScratchDir;

constexpr int kRows = 6000;

QString rowsFile(const ScratchDir& dir) {
  const QString path = dir.file("rows.txt");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  for (int i = 0; i < kRows; ++i) file.write(QStringLiteral("green word %1\tzelené slovo %1\tpozn\r\n").arg(i).toUtf8());
  return path;
}

qint64 checkImported(const QString& path, const QString& what) {
  EXPECT_EQ(test::integrityVerdict(path), "ok") << what.toStdString();
  TFData data;
  data.openConnection(path, db::OpenMode::ReadWrite);
  data.openDatasets();
  db::Statement rows = data.FConnection.prepare(
      "SELECT T1.Term, T2.Term, "
      "(SELECT COUNT(*) FROM Keyword1 K WHERE K.Term = T.Term1), "
      "(SELECT COUNT(*) FROM Keyword2 K WHERE K.Term = T.Term2) "
      "FROM Translation T JOIN Term1 T1 ON T1.ID = T.Term1 JOIN Term2 T2 ON T2.ID = T.Term2 ORDER BY T.ID");
  qint64 stored = 0;
  while (rows.step()) {
    // The first rows of the file in order, each with the links of its phrase (the first word of a
    // phrase is no keyword; English words link their stems too).
    EXPECT_EQ(rows.text(0), QStringLiteral("green word %1").arg(stored)) << what.toStdString();
    EXPECT_EQ(rows.text(1), QStringLiteral("zelené slovo %1").arg(stored)) << what.toStdString();
    EXPECT_GE(rows.integer(2), 2) << what.toStdString();
    EXPECT_EQ(rows.integer(3), 2) << what.toStdString();
    ++stored;
  }
  EXPECT_TRUE(stored % kImportBatchRows == 0 || stored == kRows) << what.toStdString() << ": " << stored;
  return stored;
}

TEST(CrashExchange, KilledImportKeepsWholeBatches) {
  ScratchDir dir;
  const QString file = rowsFile(dir);
  const QString pristine = makeStoreDatabase(dir, 1, "pristine.di7");
  const QString tarvelo = test::builtProgram("tarvelo");
  const QString timing = dir.file("timing.di7");
  test::freshCopy(pristine, timing);
  const test::ChildRun whole = runChild(tarvelo, {"import", timing, file}, -1);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();

  QRandomGenerator random = test::crashRandom();
  const QString work = dir.file("work.di7");
  for (int kill = 0; kill < test::crashKills(); ++kill) {
    test::freshCopy(pristine, work);
    const qint64 moment = random.bounded(std::max<qint64>(whole.ms, 20));
    runChild(tarvelo, {"import", work, file}, moment);
    const QString what = QStringLiteral("import killed after %1 ms").arg(moment);
    const qint64 stored = checkImported(work, what);

    // The second run stores the rest; what the first stored counts as duplicates.
    const test::ChildRun again = runChild(tarvelo, {"import", work, file, "--json"}, -1);
    const QJsonObject counts = QJsonDocument::fromJson(again.out).object();
    EXPECT_EQ(counts.value("added").toInteger(), kRows - stored) << what.toStdString();
    EXPECT_EQ(counts.value("duplicates").toInteger(), stored) << what.toStdString();
  }
}

TEST(CrashExchange, KilledExportLeavesTheOldOrTheNewFile) {
  ScratchDir dir;
  const QString db = makeStoreDatabase(dir);
  {
    test::RecordingWindow window;
    TDictionary engine(&window);
    engine.SetDataSource(db);
    engine.Connect();
    ASSERT_TRUE(importTextFile(engine, scanImportFile(rowsFile(dir), TextEncoding::Utf8)).error.isEmpty());
  }
  const QString tarvelo = test::builtProgram("tarvelo");
  const QString reference = dir.file("reference.txt");
  const test::ChildRun whole = runChild(tarvelo, {"export", db, reference, "--sort", "1"}, -1);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  const QByteArray complete = test::readBytes(reference);
  ASSERT_GT(complete.size(), 100000);

  const QByteArray old = "the previous export\r\n";
  const QString target = dir.file("export.txt");
  QRandomGenerator random = test::crashRandom();
  for (int kill = 0; kill < test::crashKills(); ++kill) {
    test::writeBytes(target, old);
    const qint64 moment = random.bounded(std::max<qint64>(whole.ms, 20));
    runChild(tarvelo, {"export", db, target, "--sort", "1"}, moment);
    const QByteArray bytes = test::readBytes(target);
    EXPECT_TRUE(bytes == old || bytes == complete)
        << "export killed after " << moment << " ms left " << bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace tarv
