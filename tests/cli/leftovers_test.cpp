// load and build clear the work files that killed runs for the same target left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
#include <functional>

#include "dictionary/core/DurableFiles.h"
#include "tests/cli/command_run.h"
#include "tests/core/dictd_fixture.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

// What a run killed after it made its work entry leaves: the entry of a process that no longer exists.
void leaveWorkOfKilledRun(const std::function<void()>& make) {
  const pid_t child = ::fork();
  if (child == 0) {
    make();
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
}

QStringList hidden(const QString& dir) {
  return QDir(dir).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\."));
}

TEST(Leftovers, NextLoadAndBuildRemoveThem) {
  test::ScratchDir dir;
  const QString target = dir.file(QStringLiteral("t.di7"));
  const QString source = test::makeSource(dir, "Zbytky", {test::row("house", "dům")});
  leaveWorkOfKilledRun([&] {
    const QString work = workFileBeside(target, QStringLiteral(".load"), true);
    QFile file(work);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(1 << 20, 'x'));
  });
  leaveWorkOfKilledRun([&] { workFolderIn(dir.path(), QStringLiteral(".tarvelo-build-")); });
  ASSERT_EQ(hidden(dir.path()).size(), 2);

  const CommandRun load = tarvelo({"load", source, target, "--name", "Zbytky"});
  ASSERT_EQ(load.code, 0) << load.err.toStdString();
  // The load's own leftover is gone; the build's folder waits for the next build.
  ASSERT_EQ(hidden(dir.path()).size(), 1) << hidden(dir.path()).join(' ').toStdString();
  EXPECT_TRUE(hidden(dir.path()).first().startsWith(QStringLiteral(".tarvelo-build-")));

  const QString base = dir.file(QStringLiteral("eng-ces"));
  test::writeDictd(base, {{"00-database-info", "Zbytky\n * 2020-03-04 first\n"}, {"house", "house <n>\ndům\n"}});
  const CommandRun build = tarvelo({"build", "--out", target, "--eng-ces", base, "--ces-eng", ""});
  ASSERT_EQ(build.code, 0) << build.err.toStdString();
  EXPECT_EQ(hidden(dir.path()), QStringList()) << hidden(dir.path()).join(' ').toStdString();
}

}  // namespace
}  // namespace tarv::cli
