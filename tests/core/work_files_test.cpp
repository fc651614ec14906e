// Work files beside a target: a run that was killed leaves its work file or folder, and the next run
// for the same target removes it, while the work of a live run and unrelated files stay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <functional>

#include "common/Error.h"
#include "dictionary/core/DurableFiles.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

// The name a process that has ended would have used: made in a child that exits at once.
QString leftByEndedProcess(const std::function<QString()>& make) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    const QByteArray name = make().toUtf8();
    (void)!::write(channel[1], name.constData(), name.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  QByteArray name;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) name.append(buffer, n);
  ::close(channel[0]);
  ::waitpid(child, nullptr, 0);
  return QString::fromUtf8(name);
}

void touch(const QString& path, qint64 ageSeconds = 0) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  if (ageSeconds > 0) file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

TEST(WorkFiles, LeftoversOfEndedRunsGoAndEverythingElseStays) {
  test::ScratchDir dir;
  const QString target = dir.file(QStringLiteral("t.di7"));
  const QString ended = leftByEndedProcess([&] { return workFileBeside(target, QStringLiteral(".load"), true); });
  ASSERT_TRUE(QFile::exists(ended));
  touch(ended + QStringLiteral("-journal"));
  const QString endedFolder = leftByEndedProcess([&] { return workFolderIn(dir.path(), QStringLiteral(".tarvelo-build-")); });
  ASSERT_TRUE(QFileInfo(endedFolder).isDir());
  touch(endedFolder + QStringLiteral("/source.sqlite"));
  const QString live = workFileBeside(target, QStringLiteral(".load"), true);
  const QString liveFolder = workFolderIn(dir.path(), QStringLiteral(".tarvelo-build-"));
  // Names without a process number, as older versions made them: only old ones count as left over.
  const QString oldLegacy = dir.file(QStringLiteral(".t.di7.k3j2h1.load"));
  const QString freshLegacy = dir.file(QStringLiteral(".t.di7.a9b8c7.load"));
  touch(oldLegacy, 3 * 24 * 3600);
  touch(freshLegacy);
  // Another target's work and the user's own files.
  const QString otherTarget = leftByEndedProcess([&] { return workFileBeside(dir.file("t.di7.x.di7"), ".load", true); });
  touch(dir.file(QStringLiteral("t.di7")));
  touch(dir.file(QStringLiteral(".t.di7.notes")));

  EXPECT_EQ(removeStaleWorkEntries(dir.path(), workPrefixOf(target), QStringLiteral(".load")), 2);
  EXPECT_EQ(removeStaleWorkEntries(dir.path(), QStringLiteral(".tarvelo-build-"), QString()), 1);

  for (const QString& gone : {ended, ended + QStringLiteral("-journal"), oldLegacy, endedFolder}) {
    EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
  }
  for (const QString& stays : {live, liveFolder, freshLegacy, otherTarget, dir.file("t.di7"), dir.file(".t.di7.notes")}) {
    EXPECT_TRUE(QFileInfo::exists(stays)) << stays.toStdString();
  }
}

TEST(WorkFiles, RenameIntoPlaceNeverReplaces) {
  test::ScratchDir dir;
  touch(dir.file(QStringLiteral("new")));
  touch(dir.file(QStringLiteral("taken")));
  EXPECT_THROW(renameIntoPlace(dir.file(QStringLiteral("new")), dir.file(QStringLiteral("taken"))), Error);
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("new"))));
  renameIntoPlace(dir.file(QStringLiteral("new")), dir.file(QStringLiteral("free")));
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("free"))));
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("new"))));
}

}  // namespace
}  // namespace tarv
