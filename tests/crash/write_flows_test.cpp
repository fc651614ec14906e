// Real tarvelo processes killed with SIGKILL at random moments of each write flow: afterwards the
// database holds the old state or the new one, never a mix, and the next complete run leaves no work
// files behind. TARVELO_CRASH_KILLS sets the kills per flow (a few in the default run, many under the
// ctest label "long"). The flows themselves are in crash/flows/, one file each.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "tests/crash/CrashFlow.h"
#include "tests/crash/kill_harness.h"

namespace tarv::test {
namespace {

// The program built with this test (the path is fixed at build time, so another build's tarvelo is
// never run by mistake).
QString tarveloProgram() { return QStringLiteral(TARVELO_PROGRAM); }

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
  const ChildRun whole = runChild(tarveloProgram(), flow.command(reference.path()), -1);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  const QString newState = flow.state(reference.path());
  ASSERT_NE(oldState, newState) << "the flow must change something";

  const int kills = crashKills();
  QRandomGenerator random = crashRandom();
  int killedInTheMiddle = 0;
  for (int attempt = 0; attempt < kills; ++attempt) {
    QTemporaryDir dir;
    flow.prepare(dir.path());
    const qint64 delay = random.bounded(whole.ms + 1);
    if (runChild(tarveloProgram(), flow.command(dir.path()), delay).killed) ++killedInTheMiddle;
    const QString state = flow.state(dir.path());
    EXPECT_TRUE(state == oldState || state == newState)
        << flow.name.toStdString() << " killed after " << delay << " ms: " << state.toStdString() << "\n old "
        << oldState.toStdString() << "\n new " << newState.toStdString();

    // The next complete run finishes the job and clears what the killed one left.
    if (!flow.finish) continue;
    const ChildRun again = runChild(tarveloProgram(), flow.finish(dir.path()), -1);
    EXPECT_EQ(again.exitCode, 0) << flow.name.toStdString() << ": " << again.err.toStdString();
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
