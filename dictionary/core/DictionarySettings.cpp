// Loading and saving the profile: every setting of the engine, the main window's placement, its
// property store ("Storage") and its toolbar layout ("Bars").
#include "dictionary/core/Dictionary.h"
#include "profiles/ProfileStore.h"

#include <climits>

namespace tarv {

namespace {

// Default for ShowToolbars, parsed by DictSetFromText only when the profile has no stored set.
const QString kDefaultShowToolbars = QStringLiteral("0,1,2,3,4,5,7,8,9,10,11,12,13,14,15");
constexpr int kDefaultIncrementalSearchDelay = 600;
constexpr int kDefaultAfterSearchSelectDelay = 3000;
// Language id compared with the loaded first language to choose the ShowBalloon default.
constexpr int kFrench = 3;

// The profile's state value of the main window: 1 normal, 3 maximised; a minimised window is 2 unless it
// is the active window, which stores 0, a value that leaves the window alone at the next start.
int storedWindowState(const WindowPlacement& placement) {
  // Worked cases: state 2 while active gives 0, and state 2 while inactive gives 2. State 3 gives
  // 3, and any other value, such as 0 or 4, gives 1.
  switch (placement.state) {
    case 2:
      return placement.active ? 0 : 2;
    case 3:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

void TDictionary::LoadSettings() {
  ReadCommandLine();
  ProfileStore store(ProfileKey);
  // The window's own store and toolbar layout are applied before any setting. An empty layout read
  // from the profile leaves the window's current layout as it is.
  window_->loadStorage(store.readStorage());
  const QByteArray barLayout = store.readBarLayout();
  if (!barLayout.isEmpty()) window_->restoreBarLayout(barLayout);

  // Values that index tables or choose among a few modes read as their default when out of range,
  // so a hand-edited profile cannot push the engine outside its tables.
  SetToolbarStyle(store.readInt(QStringLiteral("ToolbarStyle"), 1));
  // NewName falls back to OriginalDatabaseName, so it must be read after it. Without a stored name
  // both hold the placeholder text.
  OriginalDatabaseName = store.readText(QStringLiteral("OriginalDatabaseName"), QStringLiteral("<nezadáno>"));
  NewName = store.readText(QStringLiteral("NewName"), OriginalDatabaseName);
  DatabaseFileReadOnly = store.readBool(QStringLiteral("DatabaseFileReadOnly"), false);
  const int left = store.readInt(QStringLiteral("FormDictionaryLeft"), 0);
  const int top = store.readInt(QStringLiteral("FormDictionaryTop"), 0);
  const int height = store.readInt(QStringLiteral("FormDictionaryHeight"), 600);
  const int width = store.readInt(QStringLiteral("FormDictionaryWidth"), 420);
  // The defaults give a 420 × 600 window at 0,0, which matches the default bounds of
  // WindowPlacement.
  window_->setWindowBounds(QRect(left, top, width, height));
  const int state = store.readInt(QStringLiteral("FormDictionaryState"), 1);
  // Only 1 to 3 reach the window. The 0 that SaveSettings stores for an active minimised window is
  // skipped here, so the window keeps its current state.
  if (state >= 1 && state <= 3) window_->setWindowState(state);
  SetDataSource(store.readText(QStringLiteral("DataSource")));
  // The combination is read before Lang1ID because the first language's default is derived from it
  // through combinationLang1.
  const int combination = store.readInt(QStringLiteral("LangCombination"), 0, 0, kCombinationCount - 1);
  SetLangCombination(combination);
  // Kept in a local because it also chooses the ShowBalloon default further down.
  const int lang1 = store.readInt(QStringLiteral("Lang1ID"), combinationLang1(combination), 0, kLanguageCount - 1);
  SetLang1ID(lang1);
  // Lang2ID has a fixed default of 0 and does not depend on the combination.
  SetLang2ID(store.readInt(QStringLiteral("Lang2ID"), 0, 0, kLanguageCount - 1));
  SetChangeTitle(store.readBool(QStringLiteral("ChangeTitle"), false));
  SetLang1Title(store.readText(QStringLiteral("Lang1Title")));
  SetLang2Title(store.readText(QStringLiteral("Lang2Title")));
  SetAlwaysOnTop(store.readBool(QStringLiteral("AlwaysOnTop"), false));
  MinimizeOnDeactivate = store.readBool(QStringLiteral("MinimizeOnDeactivate"), false);
  SplitterPosition = store.readInt(QStringLiteral("SplitterPosition"), 50);
  ShowPhrases = store.readBool(QStringLiteral("ShowPhrases"), true);
  SetShowToolbars(store.readDictSet(QStringLiteral("ShowToolbars"), DictSetFromText(kDefaultShowToolbars)));
  BlockBySearch = store.readBool(QStringLiteral("BlockBySearch"), true);
  // The range 0 to INT_MAX makes a negative stored level read as 8.
  ExpandLevel = store.readInt(QStringLiteral("ExpandLevel"), 8, 0, INT_MAX);
  IncrementalSearch = store.readBool(QStringLiteral("IncrementalSearch"), true);
  AfterSearchSelect = store.readBool(QStringLiteral("AfterSearchSelect"), true);
  // A negative delay would make the setter refuse it and stop the load half-way; it reads as the default.
  SetIncrementalSearchDelay(
      store.readInt(QStringLiteral("IncrementalSearchDelay"), kDefaultIncrementalSearchDelay, 0, INT_MAX));
  SetAfterSearchSelectDelay(
      store.readInt(QStringLiteral("AfterSearchSelectDelay"), kDefaultAfterSearchSelectDelay, 0, INT_MAX));
  MaxFromClipboard = store.readInt(QStringLiteral("MaxFromClipboard"), 1000, 0, INT_MAX);
  SetAutoFromClipboard(store.readBool(QStringLiteral("AutoFromClipboard"), false));
  SetAutoIntoClipboard(store.readBool(QStringLiteral("AutoIntoClipboard"), true));
  SetEditTermWidth(store.readInt(QStringLiteral("EditTermWidth"), 140, 0, INT_MAX));
  HistoryMax = store.readInt(QStringLiteral("HistoryMax"), 20, 0, INT_MAX);
  SetHistoryShown(store.readInt(QStringLiteral("HistoryShown"), 20, 0, INT_MAX));
  SetShowHistory(store.readBool(QStringLiteral("ShowHistory"), false));
  ShowArticles = store.readBool(QStringLiteral("ShowArticles"), false);
  UpdateTree = store.readBool(QStringLiteral("UpdateTree"), true);
  // An out-of-range mode reads as its default. For example, a stored SearchKind of 5 becomes 1,
  // and a Direction of 2 becomes 0.
  SetDirection(store.readInt(QStringLiteral("Direction"), 0, 0, 1));
  SetSearchKind(store.readInt(QStringLiteral("SearchKind"), 1, 0, 2));
  SetWordRoot(store.readInt(QStringLiteral("WordRoot"), 1, 0, 2));
  SetSort(store.readBool(QStringLiteral("Sort"), true));
  // The keyboard values are read without a range, so any stored integer is kept.
  Lang1KB = store.readInt(QStringLiteral("Lang1KB"), 0);
  Lang2KB = store.readInt(QStringLiteral("Lang2KB"), 0);
  AutoChangeKB = store.readBool(QStringLiteral("AutoChangeKB"), false);
  AutoSaveAsError = store.readBool(QStringLiteral("AutoSaveAsError"), false);
  // All dictionaries are available by default, and none are selected.
  SetAvailableDicts(store.readDictSet(QStringLiteral("AvailableDicts"), kAllDicts));
  SetSelectedDicts(store.readDictSet(QStringLiteral("SelectedDicts"), 0));

  // If the stored set of available dictionaries is empty, it is replaced with dictSetWith(0, 0),
  // so the load never ends with nothing available.
  if (AvailableDicts == 0) SetAvailableDicts(dictSetWith(0, 0));

  SetCharacterName(store.readText(QStringLiteral("CharacterName"), QStringLiteral("Genie")));
  Lang1Say = store.readBool(QStringLiteral("Lang1Say"), true);
  Lang2Say = store.readBool(QStringLiteral("Lang2Say"), false);
  SoundEffects = store.readBool(QStringLiteral("SoundEffects"), true);
  ShowGesture = store.readBool(QStringLiteral("ShowGesture"), true);
  // Profiles whose first language is French start with the speech balloon off.
  ShowBalloon = store.readBool(QStringLiteral("ShowBalloon"), lang1 != kFrench);
  PlayGreetings = store.readBool(QStringLiteral("PlayGreetings"), true);
  FollowText = store.readBool(QStringLiteral("FollowText"), true);
}

// Writes every setting into a fresh store on ProfileKey, the same key LoadSettings reads from.
void TDictionary::SaveSettings() {
  ProfileStore store(ProfileKey);
  store.writeText(QStringLiteral("OriginalDatabaseName"), OriginalDatabaseName);
  store.writeText(QStringLiteral("NewName"), NewName);
  store.writeBool(QStringLiteral("DatabaseFileReadOnly"), DatabaseFileReadOnly);
  // Bounds of a maximised or minimised window are not the ones to restore: keep the stored ones.
  const WindowPlacement placement = window_->windowPlacement();
  if (placement.state == 1) {
    store.writeInt(QStringLiteral("FormDictionaryLeft"), placement.bounds.left());
    store.writeInt(QStringLiteral("FormDictionaryTop"), placement.bounds.top());
    store.writeInt(QStringLiteral("FormDictionaryHeight"), placement.bounds.height());
    store.writeInt(QStringLiteral("FormDictionaryWidth"), placement.bounds.width());
  }
  // The state is mapped through storedWindowState. An active minimised window thus stores 0, which
  // LoadSettings then ignores.
  store.writeInt(QStringLiteral("FormDictionaryState"), storedWindowState(placement));
  store.writeText(QStringLiteral("DataSource"), DataSource);
  store.writeInt(QStringLiteral("Lang1ID"), Lang1ID);
  store.writeInt(QStringLiteral("Lang2ID"), Lang2ID);
  store.writeInt(QStringLiteral("LangCombination"), LangCombination);
  store.writeBool(QStringLiteral("ChangeTitle"), ChangeTitle);
  store.writeText(QStringLiteral("Lang1Title"), Lang1Title);
  store.writeText(QStringLiteral("Lang2Title"), Lang2Title);
  // Saved from the window's actual flag, not from the AlwaysOnTop field. Without a real window the
  // base class reports false, so false is stored.
  store.writeBool(QStringLiteral("AlwaysOnTop"), window_->isAlwaysOnTop());
  store.writeBool(QStringLiteral("MinimizeOnDeactivate"), MinimizeOnDeactivate);
  store.writeInt(QStringLiteral("SplitterPosition"), SplitterPosition);
  store.writeBool(QStringLiteral("ShowPhrases"), ShowPhrases);
  store.writeBool(QStringLiteral("BlockBySearch"), BlockBySearch);
  store.writeDictSet(QStringLiteral("ShowToolbars"), ShowToolbars);
  // Saved as held, even when it lies outside the 0 to 2 range that SetToolbarStyle passes to the
  // window.
  store.writeInt(QStringLiteral("ToolbarStyle"), ToolbarStyle);
  store.writeBool(QStringLiteral("UpdateTree"), UpdateTree);
  store.writeInt(QStringLiteral("ExpandLevel"), ExpandLevel);
  store.writeInt(QStringLiteral("EditTermWidth"), EditTermWidth);
  store.writeBool(QStringLiteral("IncrementalSearch"), IncrementalSearch);
  store.writeBool(QStringLiteral("AfterSearchSelect"), AfterSearchSelect);
  // The delays were checked by their setters, so the values written here are never negative.
  store.writeInt(QStringLiteral("IncrementalSearchDelay"), IncrementalSearchDelay);
  store.writeInt(QStringLiteral("AfterSearchSelectDelay"), AfterSearchSelectDelay);
  store.writeBool(QStringLiteral("AutoFromClipboard"), AutoFromClipboard);
  store.writeBool(QStringLiteral("AutoIntoClipboard"), AutoIntoClipboard);
  store.writeInt(QStringLiteral("MaxFromClipboard"), MaxFromClipboard);
  store.writeInt(QStringLiteral("HistoryMax"), HistoryMax);
  store.writeInt(QStringLiteral("HistoryShown"), HistoryShown);
  store.writeBool(QStringLiteral("ShowHistory"), ShowHistory);
  store.writeBool(QStringLiteral("ShowArticles"), ShowArticles);
  store.writeInt(QStringLiteral("Direction"), Direction);
  store.writeInt(QStringLiteral("SearchKind"), SearchKind);
  store.writeInt(QStringLiteral("WordRoot"), WordRoot);
  store.writeBool(QStringLiteral("Sort"), Sort);
  store.writeInt(QStringLiteral("Lang1KB"), Lang1KB);
  store.writeInt(QStringLiteral("Lang2KB"), Lang2KB);
  store.writeBool(QStringLiteral("AutoChangeKB"), AutoChangeKB);
  store.writeBool(QStringLiteral("AutoSaveAsError"), AutoSaveAsError);
  store.writeDictSet(QStringLiteral("AvailableDicts"), AvailableDicts);
  store.writeDictSet(QStringLiteral("SelectedDicts"), SelectedDicts);
  store.writeText(QStringLiteral("CharacterName"), CharacterName);
  store.writeBool(QStringLiteral("Lang1Say"), Lang1Say);
  store.writeBool(QStringLiteral("Lang2Say"), Lang2Say);
  store.writeBool(QStringLiteral("SoundEffects"), SoundEffects);
  store.writeBool(QStringLiteral("PlayGreetings"), PlayGreetings);
  store.writeBool(QStringLiteral("ShowGesture"), ShowGesture);
  store.writeBool(QStringLiteral("ShowBalloon"), ShowBalloon);
  store.writeBool(QStringLiteral("FollowText"), FollowText);

  // A window without a layout or a property store (the command-line tool, a window not yet built)
  // must not wipe the ones the main window saved before.
  const QByteArray barLayout = window_->saveBarLayout();
  if (!barLayout.isEmpty()) store.writeBarLayout(barLayout);
  const QVariantMap storage = window_->saveStorage();
  if (!storage.isEmpty()) store.writeStorage(storage);

  // Written only when the window reports user bounds. The base class returns none, so nothing is
  // written in that case.
  if (const std::optional<QRect> userBounds = window_->userWindowBounds()) {
    store.writeUserWindowBounds(*userBounds);
  }
  // Called once, after every value and the window's stores have been written.
  store.sync();
}

}  // namespace tarv
