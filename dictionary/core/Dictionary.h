#pragma once
// TDictionary, the engine of the dictionary program: the profile's settings, the language tables, the
// state of the open database and of the search. It reaches the main window only through
// DictionaryWindow, so it runs in tests and in the command-line tool without widgets.
#include <QDateTime>
#include <QModelIndex>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "dictionary/core/Data.h"
#include "dictionary/core/DictionaryWindow.h"
#include "dictionary/core/EntryStore.h"
#include "profiles/Languages.h"

namespace tarv {

class ResultTreeModel;
class SpeechAgent;
class TLookup;
struct ReportedValues;
struct ErrorReport;
struct TSearchParams;
struct TermNodeData;
void destroyLookup(TLookup* lookup);

class TDictionary {
 public:
  // window may be null: the engine then talks to a window that does nothing. arguments are the
  // program's command-line arguments without the program name.
  explicit TDictionary(DictionaryWindow* window = nullptr, QStringList arguments = {});
  ~TDictionary();
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  DictionaryWindow& window() { return *window_; }
  TFData& data() { return *data_; }

  // ---- Profile and files
  QString ProfileKey;
  QString DisplayName;
  QString ProgramDir;  // with a trailing separator
  QString DataSource;
  // The user's own protection of the database (the settings' "Jen pro čtení"); stored in the profile.
  bool DatabaseFileReadOnly = false;
  // The file itself cannot be written (read-only medium, another owner): found when the database opens,
  // never stored. Writes are refused when either holds (IsWriteProtected).
  bool DatabaseFileUnwritable = false;
  bool IsWriteProtected() const { return DatabaseFileReadOnly || DatabaseFileUnwritable; }
  // Why a write is refused, as the user is told it (empty when writes are allowed); every write flow asks this.
  QString WriteProtectionReason() const;
  // Set by a command that only reads (tarvelo info): the file is opened read-only and nothing in
  // it, its journal mode or its search keys is written.
  bool OpenForReadingOnly = false;
  // Why the last DeleteTranslation that returned false failed (empty when there was no such row).
  QString LastDeleteError;
  QString OriginalDatabaseName;
  QString NewName;

  // ---- Open database
  QString DatabaseVersion;
  QDateTime DatabaseDate;
  int LangCombination = 0;
  int Lang1ID = 1;
  int Lang2ID = 0;
  DictSet AvailableDicts = kAllDicts;

  const TTextParams& TextParams;

  // ---- Window title
  bool ChangeTitle = false;
  QString Lang1Title;
  QString Lang2Title;

  // ---- Search and result presentation
  int SearchKind = 1;  // 0 whole field (WH), 1 beginning (BG), 2 any part (AN)
  int WordRoot = 1;    // 0 none, 1 left (LT), 2 right (RT)
  int Direction = 0;   // 0 searches language 1, 1 language 2
  bool PatternMode = false;
  QString LastSearchText;
  bool Sort = true;
  bool ShowPhrases = true;
  bool BlockBySearch = true;
  bool UpdateTree = true;
  int ExpandLevel = 8;
  bool ExpandingAll = false;
  DictSet SelectedDicts = 0;
  bool ShowArticles = false;
  bool IncrementalSearch = true;
  int IncrementalSearchDelay = 600;
  bool AfterSearchSelect = true;
  int AfterSearchSelectDelay = 3000;

  // ---- Input, history and keyboard
  int EditTermWidth = 140;
  int HistoryMax = 20;
  int HistoryShown = 20;
  bool ShowHistory = false;
  int Lang1KB = 0;
  int Lang2KB = 0;
  bool AutoChangeKB = false;

  // ---- Clipboard
  bool AutoFromClipboard = false;
  bool AutoIntoClipboard = true;
  int MaxFromClipboard = 1000;

  // ---- Window behaviour and appearance
  bool AlwaysOnTop = false;
  bool MinimizeOnDeactivate = false;
  int SplitterPosition = 50;
  DictSet ShowToolbars = 0;
  int ToolbarStyle = 1;
  // The shared fonts as the text of QFont::toString() (empty: the application's font). The engine only
  // keeps and hands them on; the windows make fonts of them (fontFromText of profiles/FontStore.h).
  QString CaptionFont;
  QString DataFont;

  // ---- Speech and error reports
  QString CharacterName = QStringLiteral("Genie");
  bool Lang1Say = true;
  bool Lang2Say = false;
  bool SoundEffects = true;
  bool PlayGreetings = true;
  bool ShowGesture = true;
  bool ShowBalloon = true;
  bool FollowText = true;
  bool AgentAvailable = false;
  bool AgentActive = false;
  bool AutoSaveAsError = false;
  // The request number of a hide that switching speech off waits for; 0 when none.
  int PendingRequest = 0;

  // ---- Start, database and title
  void ReadCommandLine();
  void OpenProfileDatabase(bool ask);
  void Connect();
  void Disconnect();
  void SetConnected(bool connected);
  bool IsConnected() const;
  void SetDataSource(const QString& path);
  db::Connection& Connection();
  void LoadDatabaseProperties();
  void SetDatabaseActionsEnabled(bool enabled);
  void SetLangCombination(int combination);
  void SetLang1ID(int language);
  void SetLang2ID(int language);
  void SetLang1Title(const QString& title);
  void SetLang2Title(const QString& title);
  void SetChangeTitle(bool changeTitle);
  int GetLangCombIcon() const;  // picture number LangCombination * 2 + Direction
  QString currentTitle() const;

  // ---- Subject dictionaries
  void SetAvailableDicts(DictSet set);
  void SetSelectedDicts(DictSet set);
  void SetEnabledDicts(DictSet set);
  void SetSubjectHints();

  // ---- Profile settings (QSettings "Quendel Soft"/"Tarvelo7", Profiles/<ProfileKey>/...)
  void LoadSettings();
  void SaveSettings();
  void SetToolbarStyle(int style);
  void SetCaptionFont(const QString& font);
  void SetDataFont(const QString& font);
  void SetShowToolbars(DictSet bars);
  void SetEditTermWidth(int width);
  void SetHistoryShown(int lines);
  void SetShowHistory(bool show);
  void SetIncrementalSearchDelay(int ms);  // a negative value raises an Error
  void SetAfterSearchSelectDelay(int ms);  // a negative value raises an Error
  void SetAlwaysOnTop(bool onTop);
  void SetAutoFromClipboard(bool on);
  void SetAutoIntoClipboard(bool on);
  void SetSort(bool sort);
  void SetCharacterName(const QString& name);
  void SetSearchKind(int kind);
  void SetWordRoot(int mode);
  void SetDirection(int direction);

  // ---- Speech through the character (speech/DictionarySpeech.cpp)
  // Takes the character agent (null: none); AgentAvailable tells whether it can speak here, and
  // ActivateAgent is enabled only then. Speech starts off.
  void InitSpeech(std::unique_ptr<SpeechAgent> agent);
  void PrepareCharacter();
  // Switches speech on or off; failures leave it off without a message.
  void SetSpeechActive(bool active);
  void OnRequestComplete(int request);
  // Speaks a result row: its display text, the node's Lang (0 language 1, else language 2) and the
  // screen point the character stands beside.
  void SpeakNode(const QString& nodeText, int lang, const QPoint& point);
  SpeechAgent* speechAgent() const { return agent_.get(); }

  // ---- Entry store operations (StoreOperations.cpp)
  // Set when InsertTranslation, UpdateTranslation or storeEntry wrote nothing because the row was
  // refused or invalid; never cleared by them: a caller clears it before the call and reads it after.
  bool WriteFailed = false;
  // table is "Term1" or "Term2".
  qint64 FindOrInsertTerm(const QString& table, const QString& text);
  qint64 InsertTranslation(const EntryValues& values, qint64& term1Id, qint64& term2Id);
  void UpdateTranslation(qint64 translationId, const EntryValues& values, qint64& term1Id, qint64& term2Id);
  bool DeleteTranslation(qint64 translationId);  // false when nothing was deleted
  // The same for a user's command: Error with the Czech reason when nothing was deleted.
  void deleteEntry(qint64 translationId);
  // language 0 is language 1 (Keyword1), 1 is language 2 (Keyword2).
  void UpdateKeywords(const QString& text, int language, qint64 termId);
  // The flow every caller that stores an entry follows: clear WriteFailed, write, then keep the keyword
  // links of both headwords. translationId 0 inserts, any other updates that row. The result's message
  // is for the caller to show; nothing is shown here.
  StoreResult storeEntry(const EntryValues& values, qint64 translationId = 0);
  std::optional<StoredEntry> readEntry(qint64 translationId);
  // A bulk write such as an import: one entry store for the whole run that remembers the headwords it
  // met (the caller makes it forget them when another connection wrote), and no other write meanwhile.
  void writeInBulk(const std::function<void(EntryStore&)>& work);
  // The action BuildKeywords: asks, then derives the keyword links of every headword of both
  // languages again.
  void RebuildPhraseLinks();

  // ---- Maintenance (maintenance/DictionaryCompaction.cpp)
  // Compacts the file DataSource; the caller has closed the database and reopens it. False after a
  // failure, whose reason the window has shown; the file is then as it was.
  bool CompactDatabaseFile();

  // ---- Error reports (report/ReportEntryError.cpp)
  // Appends a report about an entry to "chyby.txt" (the program folder when writable, else the user's
  // data folder). On failure shows the message (caption "Evidence chybného výrazu") and returns an empty
  // text; otherwise returns the file's path.
  QString ReportEntryError(const ReportedValues& before, const ReportedValues& after, const QString& description,
                           int profession);
  // The report with the title of direction 1 and today's date; ReportEntryError writes it.
  ErrorReport errorReportOf(const ReportedValues& before, const ReportedValues& after, const QString& description,
                            int profession) const;
  // The Czech sentence that says where the report went.
  QString errorReportSavedText(const QString& path) const;

  // ---- Lookup: searches, search threads and the result trees (lookup/*.cpp)
  // Starts a search of the current kind for text; an empty text does nothing. A running search is
  // stopped first, so nothing of it lands after this call.
  void StartSearch(const QString& text);
  // Stops both search threads and waits for them; the trees keep what was found.
  void StopSearch();
  bool IsSearching() const;
  void SetPatternMode(bool on);
  // On the user-interface thread's connection; the workers ask their own.
  bool HasVisibleTranslations(qint64 termId, int direction, bool forTermTree);
  // Lists the phrases that contain the word termId in the phrase tree (stops a running phrase search).
  void StartPhraseSearch(qint64 termId);
  void AddTermResult(qint64 termId);
  void AddPhraseResult(qint64 termId);
  QModelIndex AddResultNode(ResultTreeModel& tree, const QModelIndex& parent, const TermNodeData& data);
  bool ExpandNode(ResultTreeModel& tree, const QModelIndex& node);
  void LoadTranslations(ResultTreeModel& tree, const QModelIndex& node, int language, qint64 termId);
  QString GetNodeText(const ResultTreeModel& tree, const QModelIndex& node) const;
  // The Grammar1 note of a language-1 word in the grammar panel (language 0 only).
  void ShowGrammar(int language, const QString& text);
  void ClearResultTree(ResultTreeModel& tree);
  void ExpandAllNodes(ResultTreeModel& tree);
  void CollapseAllNodes(ResultTreeModel& tree);
  ResultTreeModel& TermTree();    // VirtualStringTreeTerm
  ResultTreeModel& PhraseTree();  // VirtualStringTreeKeyword
  TSearchParams& SearchParams();
  TLookup& lookup();
  // Before the database closes or is replaced: stops the search, empties the trees and closes the
  // search threads' connections.
  void ReleaseLookup();

 private:
  // Refuses a second write while one is running (the keyword upkeep lets the window handle events).
  EntryStore entryStore();
  class StoreGuard;
  bool storeBusy_ = false;

  DictionaryWindow fallbackWindow_;
  DictionaryWindow* window_;
  std::unique_ptr<TFData> data_;
  QStringList arguments_;
  // Made on first use; destroyed before the data module, so no search outlives its database.
  std::unique_ptr<TLookup, void (*)(TLookup*)> lookup_{nullptr, &destroyLookup};
  // Speech: the agent goes first when the engine ends, so it never calls back into a half-gone engine.
  void waitForRequest(int request);
  std::unique_ptr<SpeechAgent> agent_;
  QSet<int> completedRequests_;
  QSet<int> warnedLanguages_;  // a missing voice is told once per language and session
  bool switchingSpeech_ = false;
};

}  // namespace tarv
