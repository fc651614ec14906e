// The profile store over the real settings file in the test's private configuration folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <climits>

#include "common/Error.h"
#include "profiles/ProfileStore.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

// The tests read and write the settings file behind ProfileStore directly through this QSettings
// object.
QSettings appSettings() { return QSettings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7")); }

class ProfileStoreTest : public ::testing::Test {
 protected:
  // Clearing settings both before and after each test stops values from leaking from one test into
  // the next.
  void SetUp() override { test::clearSettings(); }
  void TearDown() override { test::clearSettings(); }

  // Replaces the settings file with text as another program or the user would write it.
  static void writeSettingsFile(const QByteArray& text) {
    // The text replaces the whole settings file. mkpath creates its folder, which may be missing
    // after the settings were cleared.
    const QString fileName = appSettings().fileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    // ASSERT in a void helper only returns from the helper; the calling test keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
};

TEST_F(ProfileStoreTest, KeysWithUnusualCharactersRoundTripAsOneProfileEach) {
  // The keys cover a path with separators already replaced, a drive letter with diacritics, spaces
  // and dots, characters with special meaning in the settings syntax, the name "Default", and two
  // keys differing only in case.
  const QString keys[] = {
      QStringLiteral("#home#user#en.di7"),
      QStringLiteral("C:#Data#Slovníky#Česko-anglický 2.di7"),
      QStringLiteral("  mezery . tečky  "),
      QStringLiteral("%25;=[sekce],\"uvozovky\"@"),
      QStringLiteral("Default"),
      QStringLiteral("EN.di7"),
      QStringLiteral("en.di7"),  // a different file on Linux, so a different profile
  };
  // Each profile gets its own HistoryMax, from 1 to 7, so values read from the wrong profile would
  // show.
  int n = 0;
  for (const QString& key : keys) {
    ProfileStore store(key);
    store.writeText(QStringLiteral("NewName"), QStringLiteral("Slovník ") + key);
    store.writeInt(QStringLiteral("HistoryMax"), ++n);
    // Each store is synced before the next one is opened on the same file.
    store.sync();
  }
  n = 0;
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    ProfileStore store(key);
    EXPECT_EQ(store.profileKey(), key);
    EXPECT_EQ(store.readText(QStringLiteral("NewName")), QStringLiteral("Slovník ") + key);
    EXPECT_EQ(store.readInt(QStringLiteral("HistoryMax"), 0), ++n);
  }
  // Exactly seven groups sit under Profiles and there are no loose keys. So no key was merged with
  // another, split, or written outside its group.
  QSettings settings = appSettings();
  settings.beginGroup(QStringLiteral("Profiles"));
  EXPECT_EQ(settings.childGroups().size(), int(std::size(keys)));
  EXPECT_TRUE(settings.childKeys().isEmpty());
}

TEST_F(ProfileStoreTest, SeparatorsInTheKeyBecomeHash) {
  // Both '/' and '\\' become '#', and an empty path maps to "Default".
  EXPECT_EQ(profileKeyForSettings(QStringLiteral("/home/user/en.di7")), QStringLiteral("#home#user#en.di7"));
  EXPECT_EQ(profileKeyForSettings(QStringLiteral("C:\\Data/en.di7")), QStringLiteral("C:#Data#en.di7"));
  EXPECT_EQ(profileKeyForSettings(QString()), QStringLiteral("Default"));

  ProfileStore store(QStringLiteral("/home/user/en.di7"));
  store.writeBool(QStringLiteral("Sort"), false);
  store.sync();
  QSettings settings = appSettings();
  // Even the value false is stored, as the single key Profiles/<key>/Sort.
  EXPECT_EQ(settings.allKeys(), QStringList{QStringLiteral("Profiles/#home#user#en.di7/Sort")});
}

TEST_F(ProfileStoreTest, EveryValueIsWrittenAsText) {
  ProfileStore store(QStringLiteral("k"));
  store.writeInt(QStringLiteral("Int"), -42);
  store.writeBool(QStringLiteral("On"), true);
  store.writeBool(QStringLiteral("Off"), false);
  // The set holds 0 and 16 and is written as ascending numbers joined by commas, "0,16"; an empty
  // set is written as an empty string.
  store.writeDictSet(QStringLiteral("Set"), dictSetWith(dictSetWith(0, 16), 0));
  store.writeDictSet(QStringLiteral("NoSet"), 0);
  // A leading "@Variant(" and a comma would otherwise read as a variant or a list. The text must
  // still come back exactly as written.
  store.writeText(QStringLiteral("Text"), QStringLiteral("@Variant(1), čárka"));
  store.sync();

  QSettings settings = appSettings();
  settings.beginGroup(QStringLiteral("Profiles/k"));
  for (const QString& name : settings.childKeys()) {
    SCOPED_TRACE(name.toStdString());
    // Every value is stored as a QString, whatever the type of the write call.
    EXPECT_EQ(settings.value(name).typeId(), QMetaType::QString);
  }
  EXPECT_EQ(settings.value(QStringLiteral("Int")).toString(), QStringLiteral("-42"));
  EXPECT_EQ(settings.value(QStringLiteral("On")).toString(), QStringLiteral("1"));
  EXPECT_EQ(settings.value(QStringLiteral("Off")).toString(), QStringLiteral("0"));
  EXPECT_EQ(settings.value(QStringLiteral("Set")).toString(), QStringLiteral("0,16"));
  EXPECT_EQ(settings.value(QStringLiteral("NoSet")).toString(), QString());
  EXPECT_EQ(ProfileStore(QStringLiteral("k")).readText(QStringLiteral("Text")),
            QStringLiteral("@Variant(1), čárka"));
}

// Values as a hand edit or another program may leave them in the file.
TEST_F(ProfileStoreTest, DamagedAndForeignValuesReadAsDefaults) {
  // In the file, "k\\Name" under [Profiles] is the key Profiles/k/Name. The @ forms are values
  // that QSettings reads as byte arrays, points and invalid variants rather than text.
  writeSettingsFile(
      "[Profiles]\n"
      "k\\Number=42\n"
      "k\\Negative=-7\n"
      "k\\Spaced=\"  12 \"\n"
      "k\\NotNumber=12x\n"
      "k\\Empty=\n"
      "k\\Huge=99999999999\n"
      "k\\List=1,2\n"
      "k\\QtTrue=true\n"
      "k\\QtFalse=false\n"
      "k\\Bytes=@ByteArray(abc)\n"
      "k\\Point=@Point(1 2)\n"
      "k\\Invalid=@Invalid()\n");
  {
    QSettings settings = appSettings();
    // The map and the string list are written through QSettings as non-text values.
    settings.setValue(QStringLiteral("Profiles/k/Map"), QVariantMap{{QStringLiteral("a"), 1}});
    settings.setValue(QStringLiteral("Profiles/k/Strings"), QStringList{QStringLiteral("x"), QStringLiteral("y")});
  }
  struct Case {
    const char* name;
    int asInt;         // default 5
    bool asBool;       // default true
    const char* text;  // default "d"
    DictSet asSet;     // default {3}
  };
  const DictSet three = dictSetWith(0, 3);
  // A failed read falls back to its default. Spaces around a number are ignored for ints but kept
  // in text. Empty, non-numeric and out-of-int-range values give the int default. "1,2" reads as a
  // list, so its text is the default "d" and its set is {1, 2}.
  const Case cases[] = {
      {"Number", 42, true, "42", 0},  // 42 is no subject dictionary
      {"Negative", -7, true, "-7", 0},
      {"Spaced", 12, true, "  12 ", 0},
      {"NotNumber", 5, true, "12x", 0},
      {"Empty", 5, true, "", 0},
      {"Huge", 5, true, "99999999999", 0},
      {"List", 5, true, "d", dictSetWith(dictSetWith(0, 1), 2)},
      {"QtTrue", 5, true, "true", 0},
      {"QtFalse", 5, false, "false", 0},
      {"Bytes", 5, true, "d", three},
      {"Point", 5, true, "d", three},
      {"Invalid", 5, true, "d", three},
      {"Map", 5, true, "d", three},
      {"Strings", 5, true, "d", 0},  // x and y are no subject dictionaries
      {"Missing", 5, true, "d", three},
  };
  ProfileStore store(QStringLiteral("k"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    EXPECT_EQ(store.readInt(name, 5), c.asInt);
    EXPECT_EQ(store.readBool(name, true), c.asBool);
    EXPECT_EQ(store.readText(name, QStringLiteral("d")), QString::fromUtf8(c.text));
    EXPECT_EQ(store.readDictSet(name, three), c.asSet);
  }
  EXPECT_FALSE(store.readBool(QStringLiteral("QtFalse"), true));
  // An empty value gives whichever bool default is passed.
  EXPECT_FALSE(store.readBool(QStringLiteral("Empty"), false));
  // Ranged reads: a number outside the range is as good as none.
  EXPECT_EQ(store.readInt(QStringLiteral("Number"), 1, 0, 8), 1);
  EXPECT_EQ(store.readInt(QStringLiteral("Number"), 1, 0, 42), 42);
  EXPECT_EQ(store.readInt(QStringLiteral("Negative"), 600, 0, INT_MAX), 600);
}

TEST_F(ProfileStoreTest, StorageKeepsListsAndNumbersAndIsReplacedAsAWhole) {
  ProfileStore store(QStringLiteral("#home#user#en.di7"));
  store.writeStorage({
      {QStringLiteral("Lang1HistoryListBox.Items"),
       QStringList{QStringLiteral("dům"), QStringLiteral("a, b"), QStringLiteral("@x"), QString()}},
      {QStringLiteral("Lang2HistoryListBox.Items"), QStringList{QStringLiteral("jediný")}},
      {QStringLiteral("Lang1PatternHistory.Items"), QStringList{}},
      {QStringLiteral("AdvPanel2.Height"), 120},
      {QStringLiteral("AdvPanel4.Collaps"), true},
      {QStringLiteral("Stale"), QStringLiteral("old")},
  });
  store.sync();
  // The second write leaves out "Stale", and the read-back shows that writeStorage replaces the
  // whole stored map rather than merging into it.
  store.writeStorage({
      {QStringLiteral("Lang1HistoryListBox.Items"),
       QStringList{QStringLiteral("dům"), QStringLiteral("a, b"), QStringLiteral("@x"), QString()}},
      {QStringLiteral("Lang2HistoryListBox.Items"), QStringList{QStringLiteral("jediný")}},
      {QStringLiteral("Lang1PatternHistory.Items"), QStringList{}},
      {QStringLiteral("AdvPanel2.Height"), 120},
      {QStringLiteral("AdvPanel4.Collaps"), true},
  });
  store.sync();

  const QVariantMap read = ProfileStore(QStringLiteral("#home#user#en.di7")).readStorage();
  EXPECT_FALSE(read.contains(QStringLiteral("Stale")));
  EXPECT_EQ(read.value(QStringLiteral("Lang1HistoryListBox.Items")).toStringList(),
            (QStringList{QStringLiteral("dům"), QStringLiteral("a, b"), QStringLiteral("@x"), QString()}));
  EXPECT_EQ(read.value(QStringLiteral("Lang2HistoryListBox.Items")).toStringList(),
            QStringList{QStringLiteral("jediný")});
  EXPECT_TRUE(read.value(QStringLiteral("Lang1PatternHistory.Items")).toStringList().isEmpty());
  // The number and the bool come back as the text "120" and "1", not as their own types.
  EXPECT_EQ(read.value(QStringLiteral("AdvPanel2.Height")), QVariant(QStringLiteral("120")));
  EXPECT_EQ(read.value(QStringLiteral("AdvPanel4.Collaps")), QVariant(QStringLiteral("1")));
  // Stored entries sit below Profiles/<key>/Storage/params.
  EXPECT_TRUE(appSettings().contains(
      QStringLiteral("Profiles/#home#user#en.di7/Storage/params/Lang2HistoryListBox.Items")));
}

TEST_F(ProfileStoreTest, BarLayoutAndUserWindowBounds) {
  ProfileStore store(QStringLiteral("k"));
  EXPECT_TRUE(store.readBarLayout().isEmpty());
  // With nothing stored, the layout reads as empty and the bounds as 420 by 300 at the origin.
  EXPECT_EQ(store.readUserWindowBounds(), QRect(0, 0, 420, 300));

  // Eleven bytes including a zero byte, to check that binary data survives the round trip.
  const QByteArray layout("\x00\x01\xff layout\n", 11);
  store.writeBarLayout(layout);
  store.writeUserWindowBounds(QRect(-5, 30, 640, 480));
  store.sync();
  ProfileStore again(QStringLiteral("k"));
  EXPECT_EQ(again.readBarLayout(), layout);
  EXPECT_EQ(again.readUserWindowBounds(), QRect(-5, 30, 640, 480));
  // The bounds are kept as separate values; the top is stored as FormUserTop.
  EXPECT_EQ(again.readInt(QStringLiteral("FormUserTop"), 0), 30);

  // The layout is stored under Bars/Layout. Text there that isn't base64 reads as an empty layout.
  again.writeText(QStringLiteral("Bars/Layout"), QStringLiteral("not base64 !"));
  EXPECT_TRUE(again.readBarLayout().isEmpty());
}

TEST_F(ProfileStoreTest, UnwritableSettingsFileIsReported) {
  const QString folder = QFileInfo(appSettings().fileName()).absolutePath();
  QDir(folder).removeRecursively();
  {
    // A plain file where the settings folder belongs: not even root can write below it.
    QFile blocker(folder);
    // The settings folder path is now taken by a plain file, so nothing can be written below it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  ProfileStore store(QStringLiteral("k"));
  store.writeInt(QStringLiteral("HistoryMax"), 3);
  // The write itself does not fail. Only sync reports the failure, by throwing Error.
  EXPECT_THROW(store.sync(), Error);
  // Removing the blocker lets later tests create the settings folder again.
  QFile::remove(folder);
}

}  // namespace
}  // namespace tarv
