// The engine's profile: LoadSettings and SaveSettings over the real settings file, and the setters'
// immediate effects on the main window.
#include <gtest/gtest.h>

#include <QSettings>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "profiles/ProfileStore.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

// For this database path the engine's profile key is kKey, with each "/" of the path replaced by
// "#". All of this profile's values are stored under Profiles/ followed by that key.
const QString kPath = QStringLiteral("/home/user/en.di7");
const QString kKey = QStringLiteral("#home#user#en.di7");

// Builds a DictSet of subject numbers, starting from the empty set 0 and adding each number
// through dictSetWith.
DictSet setOf(std::initializer_list<int> numbers) {
  DictSet set = 0;
  for (int n : numbers) set = dictSetWith(set, n);
  return set;
}

// Opens the same settings store the engine reads and writes, so tests can plant raw values and
// inspect what was saved.
QSettings appSettings() { return QSettings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7")); }

// Also remembers the settings' effects, and plays the window's placement, stores and topmost state.
class SettingsWindow : public test::RecordingWindow {
 public:
  // The numeric fields start at -1 and the optional ones start empty. That way a test can tell
  // "never called" apart from a call that passed 0 or false.
  int toolbarStyle = -1;
  std::optional<QString> captionFont, dataFont, dataCaptionFont;
  int editTermWidth = -1;
  int historyShown = -1;
  std::optional<bool> historyPanelVisible, clipboardMonitor;
  int incrementalInterval = -1;
  int afterSelectInterval = -1;
  // onTop is both written by setAlwaysOnTop and returned by isAlwaysOnTop, so the window reports
  // what the engine last asked for.
  bool onTop = false;

  // The engine reads placement when it saves. boundsSet and statesSet record what it applies when
  // it loads, and statesSet keeps every call in order, so a repeated or extra state call shows up.
  WindowPlacement placement;
  std::optional<QRect> boundsSet;
  QList<int> statesSet;
  // The engine reads storage and barLayout when it saves. loadedStorage and restoredLayout record
  // what loading hands back, and they stay unset if the engine never calls the restore.
  QVariantMap storage;
  std::optional<QVariantMap> loadedStorage;
  QByteArray barLayout;
  std::optional<QByteArray> restoredLayout;
  // userBounds is read by the engine on save and written to the profile, where
  // ProfileStore::readUserWindowBounds finds it again.
  std::optional<QRect> userBounds;

  void setToolbarStyle(int style) override { toolbarStyle = style; }
  void setCaptionFont(const QString& font) override { captionFont = font; }
  void setDataFont(const QString& data, const QString& caption) override {
    dataFont = data;
    dataCaptionFont = caption;
  }
  void setEditTermWidth(int width) override { editTermWidth = width; }
  void setHistoryShown(int lines) override { historyShown = lines; }
  void setHistoryPanelVisible(bool visible) override { historyPanelVisible = visible; }
  void setIncrementalSearchInterval(int ms) override { incrementalInterval = ms; }
  void setAfterSearchSelectInterval(int ms) override { afterSelectInterval = ms; }
  void setAlwaysOnTop(bool top) override { onTop = top; }
  bool isAlwaysOnTop() const override { return onTop; }
  void setClipboardMonitorEnabled(bool enabled) override { clipboardMonitor = enabled; }

  WindowPlacement windowPlacement() const override { return placement; }
  void setWindowBounds(const QRect& bounds) override { boundsSet = bounds; }
  void setWindowState(int state) override { statesSet.append(state); }
  QVariantMap saveStorage() const override { return storage; }
  void loadStorage(const QVariantMap& values) override { loadedStorage = values; }
  QByteArray saveBarLayout() const override { return barLayout; }
  void restoreBarLayout(const QByteArray& layout) override { restoredLayout = layout; }
  std::optional<QRect> userWindowBounds() const override { return userBounds; }
};

class SettingsTest : public ::testing::Test {
 protected:
  // The settings are cleared around each test because the engine works on the real settings store,
  // not on a copy.
  void SetUp() override { test::clearSettings(); }
  void TearDown() override { test::clearSettings(); }

  // Values written straight into the profile, as the control panel or a hand edit leaves them.
  static void store(const QString& name, const QVariant& value, const QString& key = kKey) {
    QSettings settings = appSettings();
    // The value is written under Profiles/<key>/<name>, the layout the engine reads. This bypasses
    // the engine's setters, so values of any kind can be planted.
    settings.setValue(QStringLiteral("Profiles/") + key + QLatin1Char('/') + name, value);
  }
  static QVariant stored(const QString& name, const QString& key = kKey) {
    return appSettings().value(QStringLiteral("Profiles/") + key + QLatin1Char('/') + name);
  }
};

// Loading an empty profile applies every default and pushes the matching value to the window at
// once, through the same window calls the setters use.
TEST_F(SettingsTest, NewProfileStartsWithEveryDefault) {
  SettingsWindow window;
  TDictionary engine(&window, {kPath});
  engine.LoadSettings();

  EXPECT_EQ(engine.ProfileKey, kKey);
  ASSERT_TRUE(window.boundsSet);
  // With no stored placement the window gets 420 by 600 at the origin, and exactly one state call
  // with state 1.
  EXPECT_EQ(*window.boundsSet, QRect(0, 0, 420, 600));
  EXPECT_EQ(window.statesSet, QList<int>{1});
  EXPECT_EQ(engine.ToolbarStyle, 1);
  EXPECT_EQ(window.toolbarStyle, 1);
  EXPECT_EQ(engine.SearchKind, 1);
  EXPECT_EQ(engine.WordRoot, 1);
  EXPECT_EQ(engine.Direction, 0);
  EXPECT_TRUE(engine.Sort);
  EXPECT_TRUE(window.checked.value(QStringLiteral("Sort")));
  EXPECT_TRUE(engine.ShowPhrases);
  EXPECT_TRUE(engine.IncrementalSearch);
  EXPECT_EQ(engine.IncrementalSearchDelay, 600);
  EXPECT_EQ(window.incrementalInterval, 600);
  EXPECT_TRUE(engine.AfterSearchSelect);
  EXPECT_EQ(engine.AfterSearchSelectDelay, 3000);
  EXPECT_EQ(window.afterSelectInterval, 3000);
  EXPECT_EQ(engine.HistoryMax, 20);
  EXPECT_EQ(engine.HistoryShown, 20);
  EXPECT_EQ(window.historyShown, 20);
  // A new profile offers every subject dictionary and selects none of them.
  EXPECT_EQ(engine.AvailableDicts, kAllDicts);
  EXPECT_EQ(engine.SelectedDicts, 0u);
  EXPECT_EQ(engine.CharacterName, QStringLiteral("Genie"));

  // With nothing stored, the same placeholder text serves as database name, new name and window
  // title.
  EXPECT_EQ(engine.OriginalDatabaseName, QStringLiteral("<nezadáno>"));
  EXPECT_EQ(engine.NewName, QStringLiteral("<nezadáno>"));
  EXPECT_TRUE(engine.DataSource.isEmpty());
  EXPECT_EQ(engine.LangCombination, 0);
  EXPECT_EQ(engine.Lang1ID, 1);
  EXPECT_EQ(engine.Lang2ID, 0);
  EXPECT_EQ(engine.Lang1Title, QStringLiteral("Anglicko-český"));
  EXPECT_EQ(engine.Lang2Title, QStringLiteral("Česko-anglický"));
  EXPECT_FALSE(engine.ChangeTitle);
  EXPECT_EQ(window.title, QStringLiteral("<nezadáno>"));
  EXPECT_FALSE(engine.AlwaysOnTop);
  EXPECT_FALSE(window.onTop);
  // Of toolbars 0 to 15, only number 6 is left out by default.
  EXPECT_EQ(engine.ShowToolbars, setOf({0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(engine.EditTermWidth, 140);
  EXPECT_EQ(window.editTermWidth, 140);
  EXPECT_FALSE(engine.ShowHistory);
  EXPECT_EQ(window.historyPanelVisible, std::optional<bool>(false));
  EXPECT_FALSE(engine.AutoFromClipboard);
  EXPECT_EQ(window.clipboardMonitor, std::optional<bool>(false));
  EXPECT_TRUE(engine.AutoIntoClipboard);
  EXPECT_EQ(engine.MaxFromClipboard, 1000);
  EXPECT_EQ(engine.ExpandLevel, 8);
  EXPECT_EQ(engine.SplitterPosition, 50);
  EXPECT_TRUE(engine.UpdateTree);
  EXPECT_TRUE(engine.BlockBySearch);
  EXPECT_TRUE(engine.Lang1Say);
  EXPECT_FALSE(engine.Lang2Say);
  EXPECT_TRUE(engine.SoundEffects && engine.PlayGreetings && engine.ShowGesture && engine.FollowText);
  EXPECT_TRUE(engine.ShowBalloon);
  // Nothing stored, nothing restored: the window keeps the layout of its design.
  EXPECT_FALSE(window.restoredLayout);
  ASSERT_TRUE(window.loadedStorage);
  EXPECT_TRUE(window.loadedStorage->isEmpty());
  // Reading wrote nothing.
  EXPECT_TRUE(appSettings().allKeys().isEmpty());
}

// Each value saved by the first engine must come back through LoadSettings in a second engine with
// a fresh window. The first engine lives in its own block, so it is gone before the second one
// reads.
TEST_F(SettingsTest, EveryValueRoundTrips) {
  SettingsWindow first;
  first.placement = {QRect(15, 25, 800, 500), 1, true};
  first.storage = {{QStringLiteral("Lang1HistoryListBox.Items"), QStringList{QStringLiteral("dům"), QStringLiteral("kůň")}},
                   {QStringLiteral("AdvPanel2.Height"), 77}};
  first.barLayout = QByteArray("\x01\x00" "bars", 6);
  first.userBounds = QRect(40, 50, 500, 350);
  {
    // Both engines get the same argument list, so they work on the same profile key.
    TDictionary engine(&first, {kPath, QStringLiteral("Můj slovník")});
    engine.LoadSettings();
    engine.OriginalDatabaseName = QStringLiteral("Německo-český slovník");
    engine.NewName = QStringLiteral("Němčina ✓");
    engine.DatabaseFileReadOnly = true;
    engine.SetDataSource(QStringLiteral("/data/Slovníky/de.di7"));
    engine.SetLangCombination(1);
    engine.SetLang1ID(2);
    engine.SetLang2ID(0);
    engine.SetLang1Title(QStringLiteral("Z němčiny → ☺"));
    engine.SetLang2Title(QStringLiteral("Do němčiny"));
    engine.SetChangeTitle(true);
    engine.SetAlwaysOnTop(true);
    engine.MinimizeOnDeactivate = true;
    engine.SplitterPosition = 35;
    engine.ShowPhrases = false;
    engine.BlockBySearch = false;
    engine.SetShowToolbars(setOf({0, 2}));
    engine.SetToolbarStyle(2);
    engine.UpdateTree = false;
    engine.ExpandLevel = 3;
    engine.SetEditTermWidth(222);
    engine.IncrementalSearch = false;
    engine.AfterSearchSelect = false;
    // A delay of 0 is accepted and stored. Only negative delays are refused.
    engine.SetIncrementalSearchDelay(0);
    engine.SetAfterSearchSelectDelay(4500);
    engine.SetAutoFromClipboard(true);
    engine.SetAutoIntoClipboard(false);
    engine.MaxFromClipboard = 64;
    engine.HistoryMax = 7;
    engine.SetHistoryShown(9);
    engine.SetShowHistory(true);
    engine.ShowArticles = true;
    engine.SetDirection(1);
    engine.SetSearchKind(2);
    engine.SetWordRoot(0);
    engine.SetSort(false);
    engine.Lang1KB = 1031;
    engine.Lang2KB = 1029;
    engine.AutoChangeKB = true;
    engine.AutoSaveAsError = true;
    // Subject 16 is in both sets, so the round trip covers more than the low subject numbers. The
    // selected set is part of the available one.
    engine.SetAvailableDicts(setOf({0, 1, 4, 16}));
    engine.SetSelectedDicts(setOf({1, 16}));
    engine.SetCharacterName(QStringLiteral("Merlin"));
    engine.Lang1Say = false;
    engine.Lang2Say = true;
    engine.SoundEffects = false;
    engine.PlayGreetings = false;
    engine.ShowGesture = false;
    engine.ShowBalloon = false;
    engine.FollowText = false;
    engine.SaveSettings();
  }

  SettingsWindow second;
  TDictionary engine(&second, {kPath, QStringLiteral("Můj slovník")});
  engine.LoadSettings();
  EXPECT_EQ(engine.OriginalDatabaseName, QStringLiteral("Německo-český slovník"));
  EXPECT_EQ(engine.NewName, QStringLiteral("Němčina ✓"));
  EXPECT_TRUE(engine.DatabaseFileReadOnly);
  // The bounds come back as saved. The state reads back as 1, because state 1 with an active
  // window is written as 1.
  EXPECT_EQ(second.boundsSet, std::optional<QRect>(QRect(15, 25, 800, 500)));
  EXPECT_EQ(second.statesSet, QList<int>{1});
  EXPECT_EQ(engine.DataSource, QStringLiteral("/data/Slovníky/de.di7"));
  EXPECT_EQ(engine.LangCombination, 1);
  EXPECT_EQ(engine.Lang1ID, 2);
  EXPECT_EQ(engine.Lang2ID, 0);
  EXPECT_EQ(engine.Lang1Title, QStringLiteral("Z němčiny → ☺"));
  EXPECT_EQ(engine.Lang2Title, QStringLiteral("Do němčiny"));
  EXPECT_TRUE(engine.ChangeTitle);
  EXPECT_EQ(second.title, QStringLiteral("Do němčiny"));  // direction 1 with ChangeTitle on
  EXPECT_TRUE(engine.AlwaysOnTop);
  EXPECT_TRUE(second.onTop);
  EXPECT_TRUE(second.checked.value(QStringLiteral("AlwaysOnTop")));
  EXPECT_TRUE(engine.MinimizeOnDeactivate);
  EXPECT_EQ(engine.SplitterPosition, 35);
  EXPECT_FALSE(engine.ShowPhrases);
  EXPECT_FALSE(engine.BlockBySearch);
  EXPECT_EQ(engine.ShowToolbars, setOf({0, 2}));
  EXPECT_EQ(engine.ToolbarStyle, 2);
  EXPECT_EQ(second.toolbarStyle, 2);
  EXPECT_FALSE(engine.UpdateTree);
  EXPECT_EQ(engine.ExpandLevel, 3);
  EXPECT_EQ(engine.EditTermWidth, 222);
  EXPECT_EQ(second.editTermWidth, 222);
  EXPECT_FALSE(engine.IncrementalSearch);
  EXPECT_FALSE(engine.AfterSearchSelect);
  EXPECT_EQ(engine.IncrementalSearchDelay, 0);
  EXPECT_EQ(second.incrementalInterval, 0);
  EXPECT_EQ(engine.AfterSearchSelectDelay, 4500);
  EXPECT_EQ(second.afterSelectInterval, 4500);
  EXPECT_TRUE(engine.AutoFromClipboard);
  EXPECT_EQ(second.clipboardMonitor, std::optional<bool>(true));
  EXPECT_FALSE(engine.AutoIntoClipboard);
  EXPECT_EQ(engine.MaxFromClipboard, 64);
  EXPECT_EQ(engine.HistoryMax, 7);
  EXPECT_EQ(engine.HistoryShown, 9);
  EXPECT_EQ(second.historyShown, 9);
  EXPECT_TRUE(engine.ShowHistory);
  EXPECT_EQ(second.historyPanelVisible, std::optional<bool>(true));
  EXPECT_TRUE(engine.ShowArticles);
  EXPECT_EQ(engine.Direction, 1);
  EXPECT_EQ(engine.SearchKind, 2);
  EXPECT_EQ(engine.WordRoot, 0);
  EXPECT_FALSE(engine.Sort);
  // value() falls back to true here, so a missing "Sort" entry cannot pass as false.
  EXPECT_FALSE(second.checked.value(QStringLiteral("Sort"), true));
  EXPECT_EQ(engine.Lang1KB, 1031);
  EXPECT_EQ(engine.Lang2KB, 1029);
  EXPECT_TRUE(engine.AutoChangeKB);
  EXPECT_TRUE(engine.AutoSaveAsError);
  EXPECT_EQ(engine.AvailableDicts, setOf({0, 1, 4, 16}));
  EXPECT_EQ(engine.SelectedDicts, setOf({1, 16}));
  EXPECT_EQ(engine.CharacterName, QStringLiteral("Merlin"));
  EXPECT_FALSE(engine.Lang1Say);
  EXPECT_TRUE(engine.Lang2Say);
  EXPECT_FALSE(engine.SoundEffects);
  EXPECT_FALSE(engine.PlayGreetings);
  EXPECT_FALSE(engine.ShowGesture);
  EXPECT_FALSE(engine.ShowBalloon);
  EXPECT_FALSE(engine.FollowText);

  ASSERT_TRUE(second.loadedStorage);
  EXPECT_EQ(second.loadedStorage->value(QStringLiteral("Lang1HistoryListBox.Items")).toStringList(),
            (QStringList{QStringLiteral("dům"), QStringLiteral("kůň")}));
  EXPECT_EQ(second.loadedStorage->value(QStringLiteral("AdvPanel2.Height")).toInt(), 77);
  // The bar layout is handed back byte for byte, so it is kept at its full length.
  EXPECT_EQ(second.restoredLayout, std::optional<QByteArray>(QByteArray("\x01\x00" "bars", 6)));
  // The user's window bounds are read straight from the profile, not through the window.
  EXPECT_EQ(ProfileStore(kKey).readUserWindowBounds(), QRect(40, 50, 500, 350));
}

// Each damaged entry falls back to its own default without an exception: entries of the wrong kind
// (list, map, byte array), text that is no number, a negative delay, and numbers out of range for
// Lang1ID and Direction.
TEST_F(SettingsTest, ForeignKindsAndNonNumbersReadAsDefaultsAndLoadingGoesOn) {
  store(QStringLiteral("ToolbarStyle"), QStringList{QStringLiteral("2"), QStringLiteral("x")});
  store(QStringLiteral("NewName"), QVariantMap{{QStringLiteral("a"), 1}});
  store(QStringLiteral("FormDictionaryWidth"), QStringLiteral("široké"));
  store(QStringLiteral("Lang1ID"), QStringLiteral("42"));  // no such language
  store(QStringLiteral("AlwaysOnTop"), QByteArray("1"));
  store(QStringLiteral("IncrementalSearchDelay"), QStringLiteral("-5"));
  store(QStringLiteral("AfterSearchSelectDelay"), QStringLiteral("12x"));
  store(QStringLiteral("SearchKind"), QStringLiteral("abc"));
  store(QStringLiteral("Direction"), QStringLiteral("4"));
  store(QStringLiteral("Sort"), QVariantMap{});
  store(QStringLiteral("AvailableDicts"), QVariantMap{{QStringLiteral("0"), 1}});
  store(QStringLiteral("CharacterName"), QByteArray("Peedy"));
  // Values after the damaged ones are still read.
  store(QStringLiteral("HistoryMax"), QStringLiteral("33"));
  store(QStringLiteral("FollowText"), QStringLiteral("0"));

  SettingsWindow window;
  TDictionary engine(&window, {kPath});
  ASSERT_NO_THROW(engine.LoadSettings());
  EXPECT_EQ(engine.ToolbarStyle, 1);
  EXPECT_EQ(engine.NewName, QStringLiteral("<nezadáno>"));
  // A width that is no number gives the default bounds, the same as a profile with nothing stored.
  EXPECT_EQ(window.boundsSet, std::optional<QRect>(QRect(0, 0, 420, 600)));
  EXPECT_EQ(engine.Lang1ID, 1);
  EXPECT_FALSE(engine.AlwaysOnTop);
  EXPECT_EQ(engine.IncrementalSearchDelay, 600);
  EXPECT_EQ(engine.AfterSearchSelectDelay, 3000);
  EXPECT_EQ(engine.SearchKind, 1);
  EXPECT_EQ(engine.Direction, 0);
  EXPECT_TRUE(engine.Sort);
  EXPECT_EQ(engine.AvailableDicts, kAllDicts);
  EXPECT_EQ(engine.CharacterName, QStringLiteral("Genie"));
  // HistoryMax and FollowText come after the damaged entries and are still read, so a bad value
  // never ends the load early.
  EXPECT_EQ(engine.HistoryMax, 33);
  EXPECT_FALSE(engine.FollowText);
}

// ShowToolbars is read from a comma-separated list of numbers and written back in the same form.
// An engine without a window (nullptr) can load and save.
TEST_F(SettingsTest, ShowToolbarsTextRoundTrips) {
  store(QStringLiteral("ShowToolbars"), QStringLiteral("1,2"));
  TDictionary engine(nullptr, {kPath});
  engine.LoadSettings();
  EXPECT_EQ(engine.ShowToolbars, setOf({1, 2}));
  engine.SaveSettings();
  EXPECT_EQ(stored(QStringLiteral("ShowToolbars")), QVariant(QStringLiteral("1,2")));
}

// An empty AvailableDicts falls back to subject 0 alone. Subject 3 is named in SelectedDicts, yet
// its button stays hidden, so the selection does not widen what is available.
TEST_F(SettingsTest, EmptyAvailableDictsFallsBackToTheUserDictionary) {
  store(QStringLiteral("AvailableDicts"), QString());
  store(QStringLiteral("SelectedDicts"), QStringLiteral("0,3"));
  SettingsWindow window;
  TDictionary engine(&window, {kPath});
  engine.LoadSettings();
  EXPECT_EQ(engine.AvailableDicts, setOf({0}));
  EXPECT_TRUE(window.buttonVisible[0]);
  EXPECT_FALSE(window.buttonVisible[3]);
}

// What is saved depends on the state and on whether the window is active. State 1 saves the
// current bounds. States 2 and 3 keep the stored bounds, and state 2 of an active window is
// written as 0.
TEST_F(SettingsTest, SavedWindowStateAndBounds) {
  const QRect storedBounds(5, 6, 700, 400);
  const QRect current(100, 100, 900, 700);
  struct Case {
    int state;
    bool active;
    int writtenState;
    QRect writtenBounds;
  } cases[] = {
      {1, false, 1, current},
      {3, true, 3, storedBounds},  // maximised: the bounds to restore stay as they were
      {2, true, 0, storedBounds},
      {2, false, 2, storedBounds},
  };
  for (const Case& c : cases) {
    // The trace label packs a case as state * 10 + active, for example 31 for state 3 with an
    // active window.
    SCOPED_TRACE(c.state * 10 + c.active);
    // The settings are cleared in every round, so each case starts from just the four stored
    // bounds.
    test::clearSettings();
    {
      ProfileStore profile(kKey);
      profile.writeInt(QStringLiteral("FormDictionaryLeft"), storedBounds.left());
      profile.writeInt(QStringLiteral("FormDictionaryTop"), storedBounds.top());
      profile.writeInt(QStringLiteral("FormDictionaryWidth"), storedBounds.width());
      profile.writeInt(QStringLiteral("FormDictionaryHeight"), storedBounds.height());
      // sync writes the profile out before the engine reads the same settings through its own
      // object.
      profile.sync();
    }
    SettingsWindow window;
    window.placement = {current, c.state, c.active};
    TDictionary engine(&window, {kPath});
    engine.LoadSettings();
    engine.SaveSettings();
    EXPECT_EQ(stored(QStringLiteral("FormDictionaryState")), QVariant(QString::number(c.writtenState)));

    SettingsWindow next;
    TDictionary reloaded(&next, {kPath});
    reloaded.LoadSettings();
    // A fresh engine shows which bounds were written, because loading applies them to the window.
    EXPECT_EQ(next.boundsSet, std::optional<QRect>(c.writtenBounds));
  }
}

// Only stored states 1 to 3 reach setWindowState. Any other value leaves the window alone,
// including 0, which SaveSettings itself can write.
TEST_F(SettingsTest, StoredStateOutsideOneToThreeLeavesTheWindowAlone) {
  const struct {
    const char* value;
    QList<int> applied;
  } cases[] = {{"7", {}}, {"0", {}}, {"-1", {}}, {"1", {1}}, {"2", {2}}, {"3", {3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Each round overwrites the same key, so one stored state is read at a time.
    store(QStringLiteral("FormDictionaryState"), QString::fromLatin1(c.value));
    SettingsWindow window;
    TDictionary engine(&window, {kPath});
    engine.LoadSettings();
    EXPECT_EQ(window.statesSet, c.applied);
  }
}

// With no stored ShowBalloon, the default follows the first language: Lang1ID 3 turns it off,
// while 1 and 4 leave it on. With no Lang1ID stored, the combination decides the first language. A
// stored Lang1ID wins over the combination, as the "2"/"4" case shows.
TEST_F(SettingsTest, BalloonDefaultFollowsTheFirstLanguage) {
  const struct {
    const char* combination;  // nullptr: not stored
    const char* lang1;
    bool balloon;
  } cases[] = {
      {nullptr, "3", false},
      {nullptr, "1", true},
      {"2", nullptr, false},  // combination 2 pairs French (3) with Czech
      {"1", nullptr, true},
      {"2", "4", true},
  };
  for (const auto& c : cases) {
    // An entry that is not stored shows as "-" in the trace label.
    SCOPED_TRACE(std::string(c.combination ? c.combination : "-") + "/" + (c.lang1 ? c.lang1 : "-"));
    test::clearSettings();
    if (c.combination) store(QStringLiteral("LangCombination"), QString::fromLatin1(c.combination));
    if (c.lang1) store(QStringLiteral("Lang1ID"), QString::fromLatin1(c.lang1));
    TDictionary engine(nullptr, {kPath});
    engine.LoadSettings();
    EXPECT_EQ(engine.ShowBalloon, c.balloon);
  }
  // A stored value wins over the default.
  test::clearSettings();
  store(QStringLiteral("Lang1ID"), QStringLiteral("3"));
  store(QStringLiteral("ShowBalloon"), QStringLiteral("1"));
  TDictionary engine(nullptr, {kPath});
  engine.LoadSettings();
  EXPECT_TRUE(engine.ShowBalloon);
}

// A later save by an engine without a window (nullptr) must keep the window stores, bar layout and
// user bounds that an earlier save wrote.
TEST_F(SettingsTest, WindowWithoutStoresKeepsTheSavedOnes) {
  SettingsWindow window;
  window.storage = {{QStringLiteral("Lang2PatternHistory.Items"), QStringList{QStringLiteral("a*"), QStringLiteral("b?")}}};
  window.barLayout = "layout";
  window.userBounds = QRect(1, 2, 300, 200);
  {
    TDictionary engine(&window, {kPath});
    engine.LoadSettings();
    engine.SaveSettings();
  }
  // The command-line tool saves through the plain window, which has neither store nor user window.
  {
    TDictionary engine(nullptr, {kPath});
    engine.LoadSettings();
    engine.SaveSettings();
  }
  SettingsWindow next;
  TDictionary engine(&next, {kPath});
  engine.LoadSettings();
  ASSERT_TRUE(next.loadedStorage);
  EXPECT_EQ(next.loadedStorage->value(QStringLiteral("Lang2PatternHistory.Items")).toStringList(),
            (QStringList{QStringLiteral("a*"), QStringLiteral("b?")}));
  EXPECT_EQ(next.restoredLayout, std::optional<QByteArray>("layout"));
  EXPECT_EQ(ProfileStore(kKey).readUserWindowBounds(), QRect(1, 2, 300, 200));
}

// A negative delay throws an Error whose message names it. The engine's value and the window's
// timer both stay as they were, and the next save writes the old values.
TEST_F(SettingsTest, NegativeDelaysAreRefusedAndNotStored) {
  SettingsWindow window;
  TDictionary engine(&window, {kPath});
  engine.LoadSettings();
  // The intervals are reset to -1 after loading, so any call made by the failing setters would
  // show.
  window.incrementalInterval = window.afterSelectInterval = -1;

  try {
    engine.SetIncrementalSearchDelay(-1);
    ADD_FAILURE() << "a negative delay was accepted";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("záporné")));
  }
  EXPECT_THROW(engine.SetAfterSearchSelectDelay(-3000), Error);
  EXPECT_EQ(engine.IncrementalSearchDelay, 600);
  EXPECT_EQ(engine.AfterSearchSelectDelay, 3000);
  EXPECT_EQ(window.incrementalInterval, -1);
  EXPECT_EQ(window.afterSelectInterval, -1);

  engine.SaveSettings();
  // Numbers are stored as strings, so the comparison is against text.
  EXPECT_EQ(stored(QStringLiteral("IncrementalSearchDelay")), QVariant(QStringLiteral("600")));
  EXPECT_EQ(stored(QStringLiteral("AfterSearchSelectDelay")), QVariant(QStringLiteral("3000")));
}

// The setters pass each change to the window at once, without any load or save.
TEST_F(SettingsTest, SettersBringTheWindowUpToDate) {
  SettingsWindow window;
  TDictionary engine(&window, {kPath});

  engine.SetToolbarStyle(0);
  EXPECT_EQ(window.toolbarStyle, 0);
  engine.SetToolbarStyle(5);  // no such style: kept, the bars stay as they are
  EXPECT_EQ(engine.ToolbarStyle, 5);
  EXPECT_EQ(window.toolbarStyle, 0);

  // The engine keeps the fonts as text and hands them on; the window sizes its rows (see the main
  // window's tests).
  const QString caption = QStringLiteral("DejaVu Sans,-1,13,5,400,0,0,0,0,0,0,0,0,0,0,1");
  engine.SetCaptionFont(caption);
  EXPECT_EQ(window.captionFont, std::optional<QString>(caption));
  const QString data = QStringLiteral("DejaVu Serif,-1,20,5,400,0,0,0,0,0,0,0,0,0,0,1");
  engine.SetDataFont(data);
  EXPECT_EQ(engine.DataFont, data);
  EXPECT_EQ(window.dataFont, std::optional<QString>(data));
  // A new data font is handed over together with the caption font already set.
  EXPECT_EQ(window.dataCaptionFont, std::optional<QString>(caption));

  engine.SetEditTermWidth(180);
  EXPECT_EQ(window.editTermWidth, 180);
  engine.SetHistoryShown(5);
  EXPECT_EQ(window.historyShown, 5);
  engine.SetShowHistory(true);
  EXPECT_TRUE(window.checked.value(QStringLiteral("ShowHistory")));
  EXPECT_EQ(window.historyPanelVisible, std::optional<bool>(true));
  engine.SetIncrementalSearchDelay(250);
  EXPECT_EQ(window.incrementalInterval, 250);
  engine.SetAfterSearchSelectDelay(1000);
  EXPECT_EQ(window.afterSelectInterval, 1000);
  engine.SetAlwaysOnTop(true);
  EXPECT_TRUE(window.checked.value(QStringLiteral("AlwaysOnTop")));
  EXPECT_TRUE(window.onTop);
  engine.SetAlwaysOnTop(false);
  EXPECT_FALSE(window.checked.value(QStringLiteral("AlwaysOnTop"), true));
  EXPECT_FALSE(window.onTop);
  engine.SetAutoFromClipboard(true);
  EXPECT_EQ(window.clipboardMonitor, std::optional<bool>(true));
  EXPECT_TRUE(window.checked.value(QStringLiteral("AutoFromClipboard")));
  engine.SetAutoIntoClipboard(false);
  EXPECT_FALSE(window.checked.value(QStringLiteral("AutoIntoClipboard"), true));
  engine.SetSort(false);
  EXPECT_FALSE(window.checked.value(QStringLiteral("Sort"), true));
  engine.SetCharacterName(QStringLiteral("Robby"));
  EXPECT_EQ(engine.CharacterName, QStringLiteral("Robby"));
  engine.SetShowToolbars(setOf({1}));
  EXPECT_EQ(engine.ShowToolbars, setOf({1}));
}

// An engine opened for one path reads and writes only its own group. Another profile's values are
// neither read nor changed, and nothing is written outside Profiles/.
TEST_F(SettingsTest, ProfileFromAPathUsesOnlyItsOwnKey) {
  const QString other = QStringLiteral("#home#user#de.di7");
  store(QStringLiteral("NewName"), QStringLiteral("Anglický"));
  store(QStringLiteral("NewName"), QStringLiteral("Německý"), other);
  store(QStringLiteral("HistoryMax"), QStringLiteral("4"), other);

  SettingsWindow window;
  window.storage = {{QStringLiteral("Panel12.Width"), 90}};
  window.barLayout = "bars";
  window.userBounds = QRect(0, 0, 420, 300);
  TDictionary engine(&window, {kPath});
  engine.LoadSettings();
  EXPECT_EQ(engine.NewName, QStringLiteral("Anglický"));
  engine.HistoryMax = 11;
  engine.SaveSettings();

  QSettings settings = appSettings();
  settings.beginGroup(QStringLiteral("Profiles"));
  // Only the two profile groups exist under Profiles.
  EXPECT_EQ(settings.childGroups(), (QStringList{other, kKey}));
  settings.beginGroup(kKey);
  // Inside the profile, Bars and Storage are the only groups, and the window's store lands under
  // Storage/params. Every other value is a plain key.
  EXPECT_EQ(settings.childGroups(), (QStringList{QStringLiteral("Bars"), QStringLiteral("Storage")}));
  EXPECT_TRUE(settings.contains(QStringLiteral("Storage/params/Panel12.Width")));
  settings.endGroup();
  settings.endGroup();
  for (const QString& key : settings.allKeys()) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_TRUE(key.startsWith(QStringLiteral("Profiles/") + kKey + QLatin1Char('/')) ||
                key.startsWith(QStringLiteral("Profiles/") + other + QLatin1Char('/')));
  }
  // The saved HistoryMax is this engine's value, not the 4 stored in the other profile.
  EXPECT_EQ(stored(QStringLiteral("HistoryMax")), QVariant(QStringLiteral("11")));
  EXPECT_EQ(stored(QStringLiteral("NewName"), other), QVariant(QStringLiteral("Německý")));
  EXPECT_EQ(stored(QStringLiteral("HistoryMax"), other), QVariant(QStringLiteral("4")));
  QSettings otherProfile = appSettings();
  otherProfile.beginGroup(QStringLiteral("Profiles/") + other);
  // The other profile still holds exactly the two keys planted for it.
  EXPECT_EQ(otherProfile.allKeys().size(), 2);
}

}  // namespace
}  // namespace tarv
