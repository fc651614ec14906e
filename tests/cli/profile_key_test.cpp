// Two database paths that differ only in "/" and "#" share one profile key. The second is refused the
// key by tarvelo register.
#include <gtest/gtest.h>

#include <QDir>

#include "dictionary/core/Data.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/registry/DatabaseRegistration.h"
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

// `tarv7 PATH`: the program must not open the database that owns PATH's key in place of PATH.
TEST(ProfileKeys, TheDictionaryProgramRefusesAPathWhoseKeyAnotherDatabaseOwns) {
  test::clearSettings();
  TwoPaths paths;
  EXPECT_EQ(ProfileArgument(paths.hashed, QStringLiteral("První")), paths.hashed);  // registered now
  EXPECT_TRUE(IsDatabaseRegistered(paths.hashed));
  try {
    ProfileArgument(paths.nested, QStringLiteral("Druhý"));
    ADD_FAILURE() << "the colliding path was taken";
  } catch (const Error& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("stejný klíč profilu"))) << error.message().toStdString();
  }
  EXPECT_EQ(ProfileStore(paths.hashed).readText(QStringLiteral("NewName")), QStringLiteral("První"));
  // Profile keys and missing files go to the window unchanged, without touching any profile.
  for (const QString& argument : {QStringLiteral("default"), paths.dir.file(QStringLiteral("chybí.di7"))}) {
    EXPECT_EQ(ProfileArgument(argument, QString()), argument);
    EXPECT_FALSE(IsDatabaseRegistered(argument)) << argument.toStdString();
  }
}

}  // namespace
}  // namespace tarv::cli
