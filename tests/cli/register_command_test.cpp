// tarvelo register: a database becomes a profile of the dictionary program with the values the control
// panel writes; registering it again keeps its settings; a file that is no database is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Commands.h"
#include "tests/cli/command_run.h"
#include "dictionary/core/Data.h"
#include "profiles/ProfileStore.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

// Creates an empty dictionary whose LangCombination and Name the register command copies into the
// profile, where the first test reads them back as LangCombination and OriginalDatabaseName.
QString germanDatabase(const test::ScratchDir& dir) {
  DatabaseProperties properties;
  properties.Lang1ID = 2;
  properties.Lang2ID = 0;
  properties.LangCombination = 1;
  properties.Name = QStringLiteral("Německo-český slovník");
  const QString path = dir.file(QStringLiteral("de-cs.di7"));
  createDictionaryDatabase(path, properties);
  return path;
}

TEST(RegisterCommand, WritesTheProfileOnceAndKeepsItsSettingsLater) {
  // Removes the stored settings, so the first registration is certain to create the profile.
  test::clearSettings();
  test::ScratchDir dir;
  const QString path = germanDatabase(dir);
  // The third argument becomes the profile's NewName.
  const CommandRun first = tarvelo({"register", path, "Němčina"});
  ASSERT_EQ(first.code, 0) << first.err.toStdString();
  EXPECT_TRUE(first.out.startsWith(QStringLiteral("Zaevidováno: ")));
  {
    // The store is scoped so it is gone, with its change synced, before the second tarvelo run
    // reads the same settings.
    ProfileStore store(path);
    EXPECT_EQ(store.readText(QStringLiteral("DataSource")), path);
    EXPECT_EQ(store.readInt(QStringLiteral("LangCombination"), -1), 1);
    EXPECT_EQ(store.readText(QStringLiteral("OriginalDatabaseName")), QStringLiteral("Německo-český slovník"));
    EXPECT_EQ(store.readText(QStringLiteral("NewName")), QStringLiteral("Němčina"));
    EXPECT_TRUE(store.readBool(QStringLiteral("ShowArticles"), false));  // German has articles
    // Turns off a value that the first registration set to true; the second registration must keep
    // this value rather than write the default again.
    store.writeBool(QStringLiteral("ShowArticles"), false);              // the user's own choice
    store.sync();
  }
  // Registering again with no name: "new" must be false, and the name from the first run must
  // remain.
  const CommandRun again = tarvelo({"register", path, "--json"});
  ASSERT_EQ(again.code, 0) << again.err.toStdString();
  const QJsonObject result = QJsonDocument::fromJson(again.out.toUtf8()).object();
  EXPECT_FALSE(result.value(QStringLiteral("new")).toBool());
  EXPECT_EQ(result.value(QStringLiteral("name")).toString(), QStringLiteral("Němčina"));
  EXPECT_EQ(result.value(QStringLiteral("profile")).toString(), profileKeyForSettings(path));
  // The fallback is true, so a missing key would also fail here; only the stored false passes.
  EXPECT_FALSE(ProfileStore(path).readBool(QStringLiteral("ShowArticles"), true));
}

TEST(RegisterCommand, RefusesWhatIsNoDictionaryAndWritesNothing) {
  test::clearSettings();
  test::ScratchDir dir;
  const QString text = dir.file(QStringLiteral("notes.di7"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 2048 bytes of 'x' under a .di7 name, so the extension alone does not make a file count as a
  // dictionary.
  file.write(QByteArray(2048, 'x'));
  file.close();
  const QString missing = dir.file(QStringLiteral("missing.di7"));
  // A file that is not a database and a path that does not exist both fail with code 1 and a
  // message, and no DataSource key may appear in that path's profile.
  for (const QString& path : {text, missing}) {
    SCOPED_TRACE(path.toStdString());
    const CommandRun run = tarvelo({"register", path});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_FALSE(ProfileStore(path).contains(QStringLiteral("DataSource")));
  }
  // Without a path, register fails with 2, the code for a bad command line.
  EXPECT_EQ(tarvelo({"register"}).code, 2);
}

}  // namespace
}  // namespace tarv::cli
