// FindFiles on a real folder tree: order of levels, what counts as a file, masks and failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "common/Error.h"
#include "common/Utility.h"
#include "tests/support/TestEnvironment.h"

using namespace tarv;

namespace {

// root/
//   .hidden.di7  a.di7  B.DI7  notes.txt  fifo.di7 (a named pipe)  link.di7 -> sub1
//   empty/   match.di7/inner.di7   sub1/{x.di7, y.txt, deeper/z.di7}   sub2/{w.di7, README}
class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"empty", "match.di7", "sub1/deeper", "sub2"}) ASSERT_TRUE(QDir(root()).mkpath(folder));
    for (const char* file : {".hidden.di7", "a.di7", "B.DI7", "notes.txt", "match.di7/inner.di7", "sub1/x.di7",
                             "sub1/y.txt", "sub1/deeper/z.di7", "sub2/w.di7", "sub2/README"}) {
      QFile out(path(file));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.di7")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("sub1"), path("link.di7")));
  }

  QString root() const { return scratch.path(); }
  QString path(const QString& relative) const { return QDir(root()).filePath(relative); }
  QStringList paths(const QStringList& relatives) const {
    QStringList result;
    for (const QString& relative : relatives) result << path(relative);
    return result;
  }

  test::ScratchDir scratch;
};

}  // namespace

TEST_F(FindFilesTest, ListsSubfolderFilesBeforeTheFolderOwn) {
  EXPECT_EQ(FindFiles(root(), "*.di7", true),
            paths({"match.di7/inner.di7",  // a folder matching the mask is searched, not listed
                   "sub1/deeper/z.di7", "sub1/x.di7", "sub2/w.di7",
                   // own entries: hidden ones, other letter case, a pipe and a link to a folder are
                   // listed; the link is not followed, or sub1's files would come twice
                   ".hidden.di7", "a.di7", "B.DI7", "fifo.di7", "link.di7"}));
}

TEST_F(FindFilesTest, StaysInTheFolderWithoutSubfolders) {
  EXPECT_EQ(FindFiles(root(), "*.di7", false), paths({".hidden.di7", "a.di7", "B.DI7", "fifo.di7", "link.di7"}));
  // A trailing separator changes nothing.
  EXPECT_EQ(FindFiles(root() + "/", "*.di7", false), FindFiles(root(), "*.di7", false));
}

TEST_F(FindFilesTest, MasksFollowWindowsWildcards) {
  EXPECT_EQ(FindFiles(path("sub2"), "*.*", true), paths({"sub2/README", "sub2/w.di7"}));  // names without a dot too
  EXPECT_EQ(FindFiles(path("sub1"), "?.di7", true), paths({"sub1/deeper/z.di7", "sub1/x.di7"}));
  EXPECT_EQ(FindFiles(path("empty"), "*", true), QStringList());
  EXPECT_EQ(FindFiles(root(), "nothing*", true), QStringList());
}

TEST_F(FindFilesTest, AFolderThatCannotBeSearchedIsAnError) {
  for (const QString& folder : {path("missing"), path("a.di7"), QString()}) {
    try {
      FindFiles(folder, "*.di7", true);
      ADD_FAILURE() << "no error for " << folder.toStdString();
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().startsWith(QStringLiteral("Složku"))) << error.message().toStdString();
    }
  }
}
