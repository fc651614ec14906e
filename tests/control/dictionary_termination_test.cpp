// The real tarv7 as the panel and an update meet it: a database no profile names is registered when
// tarv7 is started for it, and SIGTERM closes tarv7 the way its close button does, saving the history and
// the layout; across a restart they stay.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include "profiles/ProfileStore.h"
#include "tests/control/ChildProcesses.h"
#include "tests/control/ControlFixture.h"

namespace tarv {
namespace {

TEST(DictionaryProgram, RegistersANewDatabaseAndSavesItsProfileOnSigterm) {
  test::clearSettings();
  test::ScratchDir dir;
  const QString path = test::dictionaryFile(dir, QStringLiteral("můj slovník.di7"), QStringLiteral("Anglicko-český"), 0);
  const QStringList history{QStringLiteral("alfa"), QStringLiteral("žluťoučký")};
  {
    ProfileStore store(path);
    store.writeStorage({{QStringLiteral("Lang1HistoryListBox.Items"), history}});
    store.sync();
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TARV7_PROGRAM), {path, QStringLiteral("Můj \"slovník\"")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(test::waitFor([&] { return ProfileStore(path).contains(QStringLiteral("DataSource")); }));
    QThread::msleep(1500);  // the window opens its database after its first paint
    ASSERT_EQ(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const ProfileStore store(path);
    EXPECT_EQ(store.readText(QStringLiteral("NewName")), QStringLiteral("Můj \"slovník\""));
    EXPECT_EQ(store.readText(QStringLiteral("DataSource")), path);
    EXPECT_EQ(store.readStorage().value(QStringLiteral("Lang1HistoryListBox.Items")).toStringList(), history);
    EXPECT_FALSE(store.readBarLayout().isEmpty());
  }
}

}  // namespace
}  // namespace tarv
