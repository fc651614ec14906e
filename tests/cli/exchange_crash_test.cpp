// Import and export survive a kill at any moment: real tarvelo processes are killed with SIGKILL at
// random times, then the database and the target file are checked.
//
// Import: the database passes its integrity check, holds the first rows of the file and nothing
// else (whole batches, each row with its keyword links), and a second run stores exactly the rest.
// Export: the target file is the old file or the complete new one, never a part.
//
// A few kills run by default; TARVELO_CRASH_KILLS sets another number (the seed is printed, and
// TARVELO_CRASH_SEED repeats a run).
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include "dictionary/core/exchange/TextImport.h"
#include "dictionary/core/exchange/UserDictionaryExport.h"
#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::makeStoreDatabase;
using test::ScratchDir;

constexpr int kRows = 6000;

int kills() { return qEnvironmentVariableIsSet("TARVELO_CRASH_KILLS") ? qEnvironmentVariableIntValue("TARVELO_CRASH_KILLS") : 3; }

QRandomGenerator& random() {
  static QRandomGenerator generator = [] {
    const quint32 seed = qEnvironmentVariableIsSet("TARVELO_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TARVELO_CRASH_SEED"))
                             : QRandomGenerator::system()->generate();
    std::printf("crash test seed %u\n", seed);
    return QRandomGenerator(seed);
  }();
  return generator;
}

QString tarveloProgram() { return QCoreApplication::applicationDirPath() + "/tarvelo"; }

// Runs tarvelo to its end, or kills it after killAfterMs (negative: never); true when it was killed.
bool runTarvelo(const QStringList& arguments, int killAfterMs) {
  QProcess process;
  process.start(tarveloProgram(), arguments);
  EXPECT_TRUE(process.waitForStarted());
  if (killAfterMs >= 0 && !process.waitForFinished(killAfterMs)) {
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished();
    return true;
  }
  process.waitForFinished(-1);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return false;
}

QString importFile(const ScratchDir& dir) {
  const QString path = dir.file("rows.txt");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  for (int i = 0; i < kRows; ++i) {
    file.write(QStringLiteral("green word %1\tzelené slovo %1\tpozn\r\n").arg(i).toUtf8());
  }
  return path;
}

// How long a whole run takes here, so that the kills fall inside it.
int wholeRunMs(const QStringList& arguments) {
  QElapsedTimer timer;
  timer.start();
  runTarvelo(arguments, -1);
  return std::max(50, int(timer.elapsed()));
}

void checkImported(const QString& dbPath, qint64& stored) {
  test::RecordingWindow window;
  TDictionary engine(&window);
  engine.SetDataSource(dbPath);
  engine.Connect();
  ASSERT_TRUE(engine.IsConnected());
  db::Statement check = engine.data().FConnection.prepare("PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), "ok");
  db::Statement rows = engine.data().FConnection.prepare(
      "SELECT T1.Term, T2.Term, T.Term1, "
      "(SELECT COUNT(*) FROM Keyword1 K WHERE K.Term = T.Term1), "
      "(SELECT COUNT(*) FROM Keyword2 K WHERE K.Term = T.Term2) "
      "FROM Translation T JOIN Term1 T1 ON T1.ID = T.Term1 JOIN Term2 T2 ON T2.ID = T.Term2 ORDER BY T.ID");
  stored = 0;
  while (rows.step()) {
    // The rows are the first of the file, in order, each with the links of its phrase.
    EXPECT_EQ(rows.text(0), QStringLiteral("green word %1").arg(stored));
    EXPECT_EQ(rows.text(1), QStringLiteral("zelené slovo %1").arg(stored));
    EXPECT_GE(rows.integer(3), 2);  // "word" and the number, English stems besides
    EXPECT_EQ(rows.integer(4), 2);
    ++stored;
  }
  EXPECT_TRUE(stored % kImportBatchRows == 0 || stored == kRows) << stored;
}

TEST(ExchangeCrash, KilledImportKeepsWholeBatches) {
  ScratchDir dir;
  const QString file = importFile(dir);
  const QString pristine = makeStoreDatabase(dir, 1, "pristine.di7");
  const int whole = wholeRunMs({"import", makeStoreDatabase(dir, 1, "timing.di7"), file});
  for (int run = 0; run < kills(); ++run) {
    const QString db = dir.file(QStringLiteral("run%1.di7").arg(run));
    ASSERT_TRUE(QFile::copy(pristine, db));
    const int delay = int(random().bounded(whole));
    runTarvelo({"import", db, file}, delay);
    qint64 stored = 0;
    checkImported(db, stored);

    // The second run stores the rest; what the first stored counts as duplicates.
    QProcess again;
    again.start(tarveloProgram(), {"import", db, file, "--json"});
    ASSERT_TRUE(again.waitForFinished(-1));
    const QJsonObject counts = QJsonDocument::fromJson(again.readAllStandardOutput()).object();
    EXPECT_EQ(counts.value("added").toInteger(), kRows - stored) << "killed after " << delay << " ms";
    EXPECT_EQ(counts.value("duplicates").toInteger(), stored);
  }
}

TEST(ExchangeCrash, KilledExportLeavesOldOrNewFile) {
  ScratchDir dir;
  const QString db = makeStoreDatabase(dir);
  {
    test::RecordingWindow window;
    TDictionary engine(&window);
    engine.SetDataSource(db);
    engine.Connect();
    importTextFile(engine, scanImportFile(importFile(dir), TextEncoding::Utf8));
  }
  const QString reference = dir.file("reference.txt");
  const int whole = wholeRunMs({"export", db, reference, "--sort", "1"});
  QFile referenceFile(reference);
  ASSERT_TRUE(referenceFile.open(QIODevice::ReadOnly));
  const QByteArray complete = referenceFile.readAll();
  ASSERT_GT(complete.size(), 100000);

  const QByteArray old = "the previous export\r\n";
  const QString target = dir.file("export.txt");
  for (int run = 0; run < kills(); ++run) {
    QFile::remove(target);
    QFile oldFile(target);
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.write(old);
    oldFile.close();
    const int delay = int(random().bounded(whole));
    runTarvelo({"export", db, target, "--sort", "1"}, delay);
    QFile result(target);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QByteArray bytes = result.readAll();
    EXPECT_TRUE(bytes == old || bytes == complete) << "killed after " << delay << " ms: " << bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace tarv
