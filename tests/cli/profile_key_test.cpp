// Two database paths that differ only in "/" and "#" share one profile key. The second is refused the
// key by tarvelo register.
#include <gtest/gtest.h>

#include <QDir>

#include "dictionary/core/Data.h"
#include "dictionary/core/Dictionary.h"
#include "profiles/ProfileStore.h"
#include "tests/cli/command_run.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

struct TwoPaths {
  test::ScratchDir dir;
  QString hashed = dir.file(QStringLiteral("a#b.di7"));
  QString nested = dir.file(QStringLiteral("a/b.di7"));
  TwoPaths() {
    QDir(dir.path()).mkdir(QStringLiteral("a"));
    DatabaseProperties properties;
    properties.Name = QStringLiteral("Klíče");
    createDictionaryDatabase(hashed, properties);
    createDictionaryDatabase(nested, properties);
  }
};

TEST(ProfileKeys, RegisterRefusesAKeyThatAnotherPathOwns) {
  test::clearSettings();
  TwoPaths paths;
  const CommandRun first = tarvelo({"register", paths.hashed, "První"});
  ASSERT_EQ(first.code, 0) << first.err.toStdString();
  const CommandRun second = tarvelo({"register", paths.nested, "Druhý", "--json"});
  EXPECT_EQ(second.code, 1);
  EXPECT_TRUE(second.err.contains(QStringLiteral("stejný klíč profilu"))) << second.err.toStdString();
  EXPECT_FALSE(second.json().value(QStringLiteral("ok")).toBool(true));
  ProfileStore store(paths.nested);  // the same key as paths.hashed
  EXPECT_EQ(store.readText(QStringLiteral("DataSource")), paths.hashed);
  EXPECT_EQ(store.readText(QStringLiteral("NewName")), QStringLiteral("První"));
  // The owner itself registers again as before.
  EXPECT_EQ(tarvelo({"register", paths.hashed, "Opět"}).code, 0);
}

}  // namespace
}  // namespace tarv::cli
