// Searches from other processes while tarvelo compact rewrites the file: each finds exactly what it
// found before, or ends with a clear message; none crashes or sees a wrong result.
#include "tests/crash/kill_harness.h"

#include <QFileInfo>

#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::runChild;

TEST(CompactWithReaders, ReadersSeeTheOldOrTheNewFileWhole) {
  const QString builtin = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../en-cs.di7");
  if (!QFileInfo::exists(builtin)) GTEST_SKIP() << "the built-in database has not been built (tarvelo build)";
  test::ScratchDir dir;
  const QString work = dir.file("work.di7");
  test::freshCopy(builtin, work);
  {
    db::Connection connection;
    connection.open(work, db::OpenMode::ReadWrite);
    connection.exec("PRAGMA journal_mode=WAL");
    // Deleting every third translation leaves gaps for the compaction to remove; the connection
    // closes at the end of the block, before any child process opens the file.
    connection.exec("DELETE FROM Translation WHERE ID % 3 = 0");
  }
  const QString tarvelo = test::builtProgram("tarvelo");
  // The JSON output of each reader during the compaction is compared byte for byte with this
  // baseline run.
  const QStringList search = {"lookup", "--db", work, "--json", "house"};
  const test::ChildRun baseline = runChild(tarvelo, search, -1);
  ASSERT_EQ(baseline.exitCode, 0) << baseline.err.toStdString();

  QProcess compaction;
  compaction.start(tarvelo, {"compact", work});
  ASSERT_TRUE(compaction.waitForStarted());
  int same = 0, refused = 0;
  // Readers keep starting while the compaction runs, and at least one starts even if the
  // compaction ends first, so same + refused is never zero afterwards.
  while (compaction.state() != QProcess::NotRunning || same + refused == 0) {
    QProcess reader;
    reader.start(tarvelo, search);
    // Each reader gets at most two minutes to end.
    ASSERT_TRUE(reader.waitForFinished(120000));
    ASSERT_EQ(reader.exitStatus(), QProcess::NormalExit) << "the reader crashed";
    const QByteArray out = reader.readAllStandardOutput();
    if (reader.exitCode() == 0) {
      EXPECT_EQ(QString::fromUtf8(out), QString::fromUtf8(baseline.out));
      ++same;
    } else {
      // A reader may fail only with exit code 1 and a non-empty error text.
      EXPECT_EQ(reader.exitCode(), 1);
      EXPECT_FALSE(reader.readAllStandardError().trimmed().isEmpty()) << "a failure without a message";
      ++refused;
    }
    // A zero timeout polls without blocking, so state() can change to NotRunning and end the loop.
    compaction.waitForFinished(0);
  }
  // This blocks until the compaction has ended, so its exit code is final when it is read.
  compaction.waitForFinished(-1);
  EXPECT_EQ(compaction.exitCode(), 0) << compaction.readAllStandardError().toStdString();
  std::printf("%d searches during the compaction found the same, %d were refused with a message\n", same, refused);
}

}  // namespace
}  // namespace tarv
