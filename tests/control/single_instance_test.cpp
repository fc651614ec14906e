// One control panel per user: a second real tarvctl7 hands over to the first and ends; a socket left by a
// killed panel does not stop the next one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include "control/core/SingleInstance.h"
#include "tests/control/ChildProcesses.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

const QString kPanel = QStringLiteral(TARVCTL7_PROGRAM);

TEST(SingleInstance, SecondPanelHandsOverToTheFirstAndEnds) {
  SingleInstance first;
  ASSERT_FALSE(first.handOverToRunning());
  QSignalSpy raised(&first, &SingleInstance::raiseRequested);

  QProcess second;
  second.start(kPanel, {});
  ASSERT_TRUE(second.waitForStarted());
  // The second one must end by itself, and the first must hear it.
  EXPECT_TRUE(raised.wait(15000));
  EXPECT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
}

TEST(SingleInstance, SocketOfAKilledPanelIsClearedAndTheNextOneListens) {
  test::clearSettings();
  const QString socket = SingleInstance::defaultSocketPath();
  QProcess killed;
  killed.start(kPanel, {});
  ASSERT_TRUE(killed.waitForStarted());
  ASSERT_TRUE(test::waitFor([&] { return QFileInfo::exists(socket); }));
  ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
  ASSERT_TRUE(killed.waitForFinished(15000));
  ASSERT_TRUE(QFileInfo::exists(socket));  // left behind

  SingleInstance next;
  EXPECT_FALSE(next.handOverToRunning());
  QSignalSpy raised(&next, &SingleInstance::raiseRequested);
  SingleInstance later;
  EXPECT_TRUE(later.handOverToRunning());
  EXPECT_TRUE(raised.wait(5000));
}

}  // namespace
}  // namespace tarv
