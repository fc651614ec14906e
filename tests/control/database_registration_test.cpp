// Registering databases as profiles, the way the panel adds them and scripts record them: the version
// check, no second profile for one file, what a file that is no dictionary gives; removing, renaming and
// listing profiles over the real settings file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "common/Error.h"
#include "dictionary/core/registry/DatabaseRegistration.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileStore.h"
#include "tests/control/ControlFixture.h"

namespace tarv {
namespace {

// Returns the message of the Error that AddDatabase throws, or an empty string when it succeeds,
// so the cases compare only how messages begin. Exceptions of other types are not caught.
QString addError(const QString& path) {
  try {
    AddDatabase(path);
  } catch (const Error& error) {
    return error.message();
  }
  return QString();
}

TEST(DatabaseRegistration, AddChecksTheFileAndWritesTheProfile) {
  test::clearSettings();
  test::ScratchDir dir;
  // The blank and the double quotes in the file name check that such paths are stored unchanged;
  // combination 1 is used.
  const QString german = test::dictionaryFile(dir, QStringLiteral("de cs \"nový\".di7"), QStringLiteral("Německo-český"), 1);
  const QString garbage = dir.file(QStringLiteral("garbage.di7"));
  {
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a file that exists but is no database, so this case fails on opening
    // rather than on a missing file.
    file.write(QByteArray(4096, 'x'));
  }
  struct Case {
    const char* name;
    QString path;
    QString messageStart;  // empty: added
  };
  // The cases run in order over shared settings. The first adds the German file, so the next two
  // find it registered. The ".." path leaves the scratch folder and comes back in, so duplicates
  // are recognised by the file they reach, not by their text.
  const Case cases[] = {
      {"good", german, QString()},
      {"same file again", german, QStringLiteral("Tato databáze již je zaevidována!")},
      {"same file through ..", dir.file(QStringLiteral("../") + QFileInfo(dir.path()).fileName() + QStringLiteral("/de cs \"nový\".di7")),
       QStringLiteral("Tato databáze již je zaevidována!")},
      {"version 7.1", test::dictionaryFile(dir, QStringLiteral("v71.di7"), QStringLiteral("Nový"), 0, QStringLiteral("7.1")),
       QStringLiteral("Nesprávná verze databáze!")},
      {"version with a space", test::dictionaryFile(dir, QStringLiteral("v70s.di7"), QStringLiteral("Nový"), 0, QStringLiteral("7.0 ")),
       QStringLiteral("Nesprávná verze databáze!")},
      {"no database", garbage, QStringLiteral("Nastaly potíže s otevřením databáze: ")},
      {"missing file", dir.file(QStringLiteral("missing.di7")), QStringLiteral("Nastaly potíže s otevřením databáze: ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString message = addError(c.path);
    if (c.messageStart.isEmpty()) {
      EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    } else {
      EXPECT_TRUE(message.startsWith(c.messageStart)) << message.toStdString();
    }
  }
  const QList<ProfileEntry> entries = LoadProfileEntries();
  // Only the first case added a profile; none of the failed cases left one behind.
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].path, german);
  EXPECT_EQ(entries[0].displayName, QStringLiteral("Německo-český"));
  EXPECT_EQ(entries[0].combination, 1);
  const ProfileStore store(german);
  // For combination 1 the new profile gets ShowArticles on and keeps the database title as its
  // original name.
  EXPECT_TRUE(store.readBool(QStringLiteral("ShowArticles"), false));
  EXPECT_EQ(store.readText(QStringLiteral("OriginalDatabaseName")), QStringLiteral("Německo-český"));
}

TEST(DatabaseRegistration, RegisterAgainKeepsTheSettingsAndTakesANewName) {
  test::clearSettings();
  test::ScratchDir dir;
  const QString english = test::dictionaryFile(dir, QStringLiteral("en.di7"), QStringLiteral("Anglicko-český"), 0);
  // An empty name takes the database's own title, and added is true on the first registration.
  const RegisteredDatabase first = RegisterDatabase(english, QString());
  EXPECT_TRUE(first.added);
  EXPECT_EQ(first.entry.displayName, QStringLiteral("Anglicko-český"));
  EXPECT_FALSE(ProfileStore(english).contains(QStringLiteral("ShowArticles")));  // English has no articles
  {
    ProfileStore store(english);
    store.writeInt(QStringLiteral("IncrementalSearchDelay"), 250);
    store.sync();
  }
  // Registering the same file again does not add it a second time. The trimmed name replaces the
  // old one, while values already in the profile, such as the search delay, stay.
  const RegisteredDatabase again = RegisterDatabase(english, QStringLiteral("  Moje angličtina "));
  EXPECT_FALSE(again.added);
  EXPECT_EQ(again.entry.displayName, QStringLiteral("Moje angličtina"));
  EXPECT_EQ(ProfileStore(english).readInt(QStringLiteral("IncrementalSearchDelay"), 0), 250);
}

TEST(ProfileList, ListRenameRemoveAndEraseKeepTheOthersApart) {
  test::clearSettings();
  test::ScratchDir dir;
  const QString a = test::dictionaryFile(dir, QStringLiteral("a.di7"), QStringLiteral("Áčko"), 2);
  const QString b = test::dictionaryFile(dir, QStringLiteral("b.di7"), QStringLiteral("Béčko"), 3);
  ASSERT_TRUE(AddDatabase(a));
  ASSERT_TRUE(AddDatabase(b));
  {
    // The profile keyed by an empty path stays out of the list. It is written here to show that
    // EraseAllProfiles still clears it.
    ProfileStore defaults{QString()};  // the dictionary program's "Default" is never listed
    defaults.writeInt(QStringLiteral("LangCombination"), 4);
    defaults.sync();
    ProfileStore bare(dir.file(QStringLiteral("bare.di7")));  // a profile without values the panel reads
    bare.writeInt(QStringLiteral("Something"), 1);
    bare.sync();
  }
  QList<ProfileEntry> entries = LoadProfileEntries();
  // The three entries are a, b and the bare profile.
  ASSERT_EQ(entries.size(), 3);
  const auto find = [&entries](const QString& path) {
    for (const ProfileEntry& entry : entries) {
      if (entry.path == path) return entry;
    }
    return ProfileEntry{};
  };
  // A profile with none of the values the panel reads is listed with "<nezadáno>" as both its path
  // and its name.
  EXPECT_EQ(find(QStringLiteral("<nezadáno>")).displayName, QStringLiteral("<nezadáno>"));

  const QString keyA = find(a).key;
  EXPECT_EQ(RenameProfile(keyA, QStringLiteral("Španělština")), QStringLiteral("Španělština"));
  // A blank name falls back to the stored original name for a registered database. For the bare
  // profile it falls back to "<změňte název>".
  EXPECT_EQ(RenameProfile(keyA, QStringLiteral("   ")), QStringLiteral("Áčko"));  // empty: its own name
  const QString bareKey = find(QStringLiteral("<nezadáno>")).key;
  EXPECT_EQ(RenameProfile(bareKey, QString()), QStringLiteral("<změňte název>"));

  {
    ProfileStore store(a);
    store.writeText(QStringLiteral("Storage/params/Lang1History"), QStringLiteral("slovo"));
    store.sync();
  }
  // RemoveProfile deletes the whole profile, nested keys included. Afterwards find returns a
  // default entry with an empty key for the removed file.
  RemoveProfile(keyA);
  entries = LoadProfileEntries();
  EXPECT_EQ(entries.size(), 2);
  EXPECT_TRUE(find(a).key.isEmpty());
  EXPECT_FALSE(ProfileStore(a).contains(QStringLiteral("Storage/params/Lang1History")));  // gone with it
  EXPECT_EQ(find(b).displayName, QStringLiteral("Béčko"));

  // EraseAllProfiles clears the listed profiles and also the one with the empty key.
  EraseAllProfiles();
  EXPECT_TRUE(LoadProfileEntries().isEmpty());
  EXPECT_FALSE(ProfileStore(QString()).contains(QStringLiteral("LangCombination")));
}

TEST(DatabaseRegistration, PropertiesTextNamesTheCombinationAndTheSubjects) {
  test::ScratchDir dir;
  const QString path = test::dictionaryFile(dir, QStringLiteral("en.di7"), QStringLiteral("Anglicko-český"), 0);
  const TDatabaseProperties properties = ReadDatabaseProperties(path);
  // The lines are file, version, one unchecked line, combination, and the subjects heading.
  // Subjects 0, 1 and 5 from AvailableDicts follow as three tab-indented lines, then four edition
  // headings, giving 5 + 3 + 4 lines in all.
  const QStringList lines = DatabasePropertiesText(path, properties);
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0], QStringLiteral("Soubor: ") + path);
  EXPECT_EQ(lines[1], QStringLiteral("Verze: 7.0"));
  EXPECT_EQ(lines[3], QStringLiteral("Kombinace: Anglicko-český"));
  EXPECT_EQ(lines[4], QStringLiteral("Obory:"));
  // subjects 0, 1 and 5 as tab lines, and the four edition headings whatever the file holds
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\t"))).size(), 3);
  EXPECT_EQ(lines.size(), 5 + 3 + 4);
}

}  // namespace
}  // namespace tarv
