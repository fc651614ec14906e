// Real tarvelo processes killed with SIGKILL at random moments of each write flow: afterwards the
// database holds the old state or the new one, never a mix, and the next complete run leaves no work
// files behind. TARVELO_CRASH_KILLS sets the kills per flow (a few in the default run, many under the
// ctest label "long"). The flows themselves are in crash/flows/, one file each.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "tests/crash/CrashFlow.h"

namespace tarv::test {
namespace {

int killsPerFlow() {
  const int kills = qEnvironmentVariableIntValue("TARVELO_CRASH_KILLS");
  return kills > 0 ? kills : 3;
}

struct ChildRun {
  int exitCode = -1;
  QString errors;
  qint64 milliseconds = 0;
};

ChildRun runToEnd(const QStringList& arguments) {
  QProcess process;
  QElapsedTimer clock;
  clock.start();
  process.start(QStringLiteral(TARVELO_PROGRAM), arguments);
  process.waitForFinished(600000);
  ChildRun run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errors = QString::fromUtf8(process.readAllStandardError());
  run.milliseconds = clock.elapsed();
  return run;
}

// Starts the command and kills it after delay milliseconds (or lets it end, when it is faster).
bool killAfter(const QStringList& arguments, qint64 delay) {
  QProcess process;
  process.start(QStringLiteral(TARVELO_PROGRAM), arguments);
  if (!process.waitForStarted()) return false;
  if (process.waitForFinished(static_cast<int>(delay))) return false;
  ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
  process.waitForFinished();
  return true;
}

QStringList workEntriesIn(const QString& dir, const QStringList& patterns) {
  if (patterns.isEmpty()) return {};
  return QDir(dir).entryList(patterns, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

class Killed : public ::testing::TestWithParam<size_t> {};

TEST_P(Killed, LeavesTheOldOrTheNewState) {
  const CrashFlow& flow = crashFlows().at(GetParam());
  // The two states every kill must end in, and how long a whole run takes.
  QTemporaryDir reference;
  flow.prepare(reference.path());
  const QString oldState = flow.state(reference.path());
  const ChildRun whole = runToEnd(flow.command(reference.path()));
  ASSERT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
  const QString newState = flow.state(reference.path());
  ASSERT_NE(oldState, newState) << "the flow must change something";

  const int kills = killsPerFlow();
  int killedInTheMiddle = 0;
  for (int attempt = 0; attempt < kills; ++attempt) {
    QTemporaryDir dir;
    flow.prepare(dir.path());
    const qint64 delay = QRandomGenerator::global()->bounded(whole.milliseconds + 1);
    if (killAfter(flow.command(dir.path()), delay)) ++killedInTheMiddle;
    const QString state = flow.state(dir.path());
    EXPECT_TRUE(state == oldState || state == newState)
        << flow.name.toStdString() << " killed after " << delay << " ms: " << state.toStdString() << "\n old "
        << oldState.toStdString() << "\n new " << newState.toStdString();

    // The next complete run finishes the job and clears what the killed one left.
    if (!flow.finish) continue;
    const ChildRun again = runToEnd(flow.finish(dir.path()));
    EXPECT_EQ(again.exitCode, 0) << flow.name.toStdString() << ": " << again.errors.toStdString();
    EXPECT_EQ(flow.state(dir.path()), newState) << flow.name.toStdString();
    EXPECT_EQ(workEntriesIn(dir.path(), flow.workEntries), QStringList()) << flow.name.toStdString();
  }
  RecordProperty("killedInTheMiddle", killedInTheMiddle);
}

INSTANTIATE_TEST_SUITE_P(Flows, Killed, ::testing::Range<size_t>(0, crashFlows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return crashFlows().at(info.param).name.toStdString();
                         });

}  // namespace
}  // namespace tarv::test
