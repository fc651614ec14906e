// KillProcessByName on real child processes. The children run private copies of "sleep" under a name
// no other program on the machine has, so the test never ends anything it did not start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <unistd.h>

#include "common/Utility.h"
#include "tests/support/TestEnvironment.h"

using namespace tarv;

namespace {

constexpr int kPatienceMs = 30000;
const char* const kOwnNameVariable = "TARV_KILL_OWN_NAME";

class KillProcessTest : public ::testing::Test {
 protected:
  // A copy of `program` in the scratch folder, named uniquely for this run.
  QString copyOf(const QString& program, const QString& stem) {
    const QString copy =
        scratch.file(QStringLiteral("%1-%2").arg(stem).arg(QCoreApplication::applicationPid()));
    EXPECT_TRUE(QFile::copy(program, copy));
    EXPECT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));
    return copy;
  }

  QString sleeper() { return copyOf(QStandardPaths::findExecutable("sleep"), "tarvsleeper"); }

  QProcess& start(const QString& program) {
    auto& process = children.emplace_back(std::make_unique<QProcess>());
    process->start(program, {"60"});
    EXPECT_TRUE(process->waitForStarted(kPatienceMs)) << program.toStdString();
    return *process;
  }

  static bool endedBySignal(QProcess& process) {
    return process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::CrashExit;
  }

  void TearDown() override {
    for (auto& child : children) {
      child->kill();
      child->waitForFinished(kPatienceMs);
    }
  }

  test::ScratchDir scratch;
  std::vector<std::unique_ptr<QProcess>> children;
};

}  // namespace

TEST_F(KillProcessTest, EndsEveryProcessOfTheProgramIgnoringCase) {
  const QString program = sleeper();
  QProcess& first = start(program);
  QProcess& second = start(program);
  EXPECT_TRUE(KillProcessByName(QFileInfo(program).fileName().toUpper()));
  EXPECT_TRUE(endedBySignal(first));
  EXPECT_TRUE(endedBySignal(second));
  EXPECT_FALSE(KillProcessByName(QFileInfo(program).fileName())) << "nothing is left to end";
}

TEST_F(KillProcessTest, MatchesTheFullPathToo) {
  const QString program = sleeper();
  QProcess& child = start(program);
  EXPECT_TRUE(KillProcessByName(program.toUpper()));
  EXPECT_TRUE(endedBySignal(child));
}

TEST_F(KillProcessTest, LeavesOtherProgramsAlone) {
  const QString program = sleeper();
  QProcess& child = start(program);
  const QString name = QFileInfo(program).fileName();
  for (const QString& other : {QStringLiteral("tarv-no-such-program"), "x" + name, name + "x",
                               QString()}) {
    EXPECT_FALSE(KillProcessByName(other)) << other.toStdString();
  }
  EXPECT_EQ(child.state(), QProcess::Running);
}

// An update replaces the program file while old copies still run; those must still be found.
TEST_F(KillProcessTest, FindsAProgramWhoseFileWasReplaced) {
  const QString program = sleeper();
  QProcess& child = start(program);
  ASSERT_TRUE(QFile::remove(program));
  EXPECT_TRUE(KillProcessByName(QFileInfo(program).fileName()));
  EXPECT_TRUE(endedBySignal(child));
}

// Run as a child (see below): asking to end the own program finds nothing else and leaves the caller running.
TEST_F(KillProcessTest, NeverEndsTheCaller) {
  const QString ownName = qEnvironmentVariable(kOwnNameVariable);
  if (!ownName.isEmpty()) {
    EXPECT_FALSE(KillProcessByName(ownName));
    return;
  }
  // A private copy of this test program asks to end every process of its own name.
  const QString copy = copyOf(QCoreApplication::applicationFilePath(), "tarvself");
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kOwnNameVariable, QFileInfo(copy).fileName());
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(copy, {"--gtest_filter=KillProcessTest.NeverEndsTheCaller"});
  ASSERT_TRUE(child.waitForFinished(kPatienceMs));
  const QString output = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Run as root, an update must not end another user's dictionary: a process of user "nobody" with the
// same program stays, this user's one ends.
TEST_F(KillProcessTest, LeavesOtherUsersProcessesAlone) {
  if (::getuid() != 0) GTEST_SKIP() << "only root can start a process of another user";
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv (util-linux) is missing";
  // A folder the other user can enter, with a copy of sleep it may run.
  QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/tarv-shared-XXXXXX"));
  ASSERT_TRUE(QFile::setPermissions(shared.path(), QFile::permissions(shared.path()) | QFileDevice::ExeOther |
                                                       QFileDevice::ReadOther));
  const QString program = shared.filePath(QStringLiteral("tarvsleeper-%1").arg(QCoreApplication::applicationPid()));
  ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), program));
  ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOther |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther));
  QProcess* other = children.emplace_back(std::make_unique<QProcess>()).get();
  other->start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                         QStringLiteral("--clear-groups"), program, QStringLiteral("60")});
  ASSERT_TRUE(other->waitForStarted(kPatienceMs));
  QProcess& own = start(program);
  QThread::msleep(300);  // setpriv has become the program by now
  EXPECT_TRUE(KillProcessByName(QFileInfo(program).fileName()));
  EXPECT_TRUE(endedBySignal(own));
  EXPECT_EQ(other->state(), QProcess::Running);
}
