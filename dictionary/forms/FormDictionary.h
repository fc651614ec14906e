#pragma once
// TFormDictionary, the dictionary program's main window: the search inputs in the toolbars, the history
// lists, the two result trees, the grammar panel, the menus, toolbars and status bar, and the action
// list through which every command runs. It creates the engine (TDictionary) and is the window the
// engine talks to.
//
// The class is split by concern: FormDictionary.cpp (creation, first start, close), FormDictionaryWindow.cpp
// (what the engine asks of the window), FormDictionaryActions.cpp (the action list), FormDictionaryBars.cpp
// (menus, toolbars, dictionary buttons), FormDictionaryLayout.cpp (panels and splitters),
// FormDictionaryStorage.cpp (the stored layout and placement), FormDictionaryCommands.cpp (the handlers),
// FormDictionarySearch.cpp (the search inputs, their history and timers) and FormDictionaryTrees.cpp (the
// result trees: clicks, popup menu, expanding, freezing).
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

#include "dictionary/core/DictionaryWindow.h"
#include "dictionary/forms/ResultTreeView.h"
#include "dictionary/forms/SearchInput.h"

class QTreeView;

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;

namespace tarv {

class ClipboardMonitor;
class TVTHintWindow;
class TErrorLogForm;
class TFormImport;
class TFormUser;
class TSetupForm;

class CaptionedPanel;
class DictionaryStatusBar;
class PanelSplitter;
class TDictionary;

class TFormDictionary : public QMainWindow, public DictionaryWindow {
  Q_OBJECT

 public:
  // arguments: the command line without the program name (database path, display name).
  explicit TFormDictionary(const QStringList& arguments, QWidget* parent = nullptr);
  ~TFormDictionary() override;

  TDictionary& engine() { return *engine_; }
  // The action of that name (Start, FileOpen, DictBtn3, ...); null for an unknown name.
  QAction* action(const QString& name) const { return actions_.value(name); }
  QStringList actionNames() const { return actionOrder_; }

  // ---- Components, named as the program knows them
  SearchInput* EditTerm = nullptr;
  SearchInput* PatternTerm = nullptr;
  QListWidget* Lang1HistoryListBox = nullptr;
  QListWidget* Lang2HistoryListBox = nullptr;
  QStringList Lang1PatternHistory;  // the pattern history of each language, not shown as lists
  QStringList Lang2PatternHistory;
  ResultTreeView* VirtualStringTreeTerm = nullptr;
  ResultTreeView* VirtualStringTreeKeyword = nullptr;
  QPlainTextEdit* InfoWindow = nullptr;
  CaptionedPanel* AdvPanel1 = nullptr;  // history of language 1
  CaptionedPanel* AdvPanel2 = nullptr;  // history of language 2
  CaptionedPanel* AdvPanel3 = nullptr;  // "Základní výrazy"
  CaptionedPanel* AdvPanel4 = nullptr;  // "Slovní spojení a fráze"
  CaptionedPanel* AdvPanel5 = nullptr;  // "Info"
  PanelSplitter* Panel12 = nullptr;         // the history: AdvPanel1 above AdvPanel2
  PanelSplitter* Panel34 = nullptr;         // the trees: AdvPanel3 above AdvPanel4
  PanelSplitter* Panel34_5 = nullptr;       // Panel34 above AdvPanel5
  PanelSplitter* Splitter12_345 = nullptr;  // Panel12 left of Panel34_5
  DictionaryStatusBar* dxStatusBar = nullptr;
  QToolBar* FindBar = nullptr;          // "Hledání"
  QToolBar* CompareBar = nullptr;       // "Rozšířené hledání"
  QToolBar* DictionariesBar = nullptr;  // "Výběr slovníků"
  QToolBar* SettingsBar = nullptr;      // "Nastavení"
  QToolBar* TermBar = nullptr;          // "Výraz"
  QMenu* TreeviewPopupMenu = nullptr;
  QTimer* FirstStartTimer = nullptr;
  QTimer* IncrementalSearchTimer = nullptr;
  QTimer* AfterSearchSelectTimer = nullptr;

  // Focus the term input (when it is enabled) and select its text; with AutoChangeKB the keyboard
  // layout of the searched language follows.
  void EditTermEnter();
  void PatternTermEnter();
  // The input keys go to: the pattern input in pattern mode while its bar is shown, else the term input.
  SearchInput* activeInput() const;
  // The window's way into the engine's StartSearch: a pending incremental search is dropped, since the
  // search started now is the newer one.
  void startSearch(const QString& text);
  // The term input got a new text (typed, or put there as if typed): restarts the timers.
  void EditTermChange();

  // How the word of a clicked result reaches the clipboard as the program's own text (AutoIntoClipboard).
  // Until a clipboard monitor puts its own writer here (so that it knows the change is the program's),
  // the word is written and kept in ownClipboardText(). A writer throws tarv::Error when the clipboard
  // cannot be written.
  using ClipboardWriter = std::function<void(const QString& word)>;
  void setOwnClipboardWriter(ClipboardWriter writer) { clipboardWriter_ = std::move(writer); }
  QString ownClipboardText() const { return OwnClipboardText; }
  // The tree the tree commands act on: the term tree when it is the window's focus widget, else the
  // phrase tree.
  ResultTreeView* activeTree() const;

  // ---- DictionaryWindow
  void showMessage(const QString& caption, const QString& text, MessageIcon icon) override;
  bool askYesNo(const QString& caption, const QString& text) override;
  void setStatusText(int panel, const QString& text) override;
  void processEvents() override;
  void setBusyCursor(bool busy) override;
  std::optional<QString> askDatabaseFile(const QString& currentFile, const QString& startFolder) override;
  void setActionEnabled(const QString& name, bool enabled) override;
  void setActionVisible(const QString& name, bool visible) override;
  void setActionChecked(const QString& name, bool checked) override;
  void setActionImageIndex(const QString& name, int index) override;
  void setSearchInputsEnabled(bool enabled) override;
  void setHistoryCaptions(const QString& language1, const QString& language2) override;
  void setTitle(const QString& title) override;
  void setLangCombIcon(int pictureIndex) override;
  void editTermEnter() override { EditTermEnter(); }
  void setDirectionHistory(int direction) override;
  void clearResults() override;
  void setDictButtonVisible(int n, bool visible) override;
  void setDictButtonPressed(int n, bool pressed) override;
  void setDictButtonEnabled(int n, bool enabled) override;
  void setDictButtonHint(int n, const QString& hint) override;
  void setToolbarStyle(int style) override;
  void setCaptionFont(const QString& font) override;
  void setDataFont(const QString& dataFont, const QString& captionFont) override;
  void setEditTermWidth(int width) override;
  void setHistoryShown(int lines) override;
  void setHistoryPanelVisible(bool visible) override;
  void setIncrementalSearchInterval(int ms) override;
  void setAfterSearchSelectInterval(int ms) override;
  void setAlwaysOnTop(bool onTop) override;
  bool isAlwaysOnTop() const override;
  void setClipboardMonitorEnabled(bool enabled) override;
  WindowPlacement windowPlacement() const override;
  void setWindowBounds(const QRect& bounds) override;
  // The profile's state number (1 normal, 2 minimised, 3 maximised). It hides QWidget's overload on
  // purpose: call QWidget::setWindowState for Qt's states.
  void setWindowState(int state) override;
  QVariantMap saveStorage() const override;
  void loadStorage(const QVariantMap& values) override;
  QByteArray saveBarLayout() const override;
  void restoreBarLayout(const QByteArray& layout) override;
  void setActionCaption(const QString& name, const QString& caption, const QString& hint) override;
  void setProgressScale(int bar, int scale) override;
  void setProgressValue(int bar, int value) override;
  void setProgressText(int bar, const QString& text) override;
  void setProgressColour(int bar, ProgressColour colour) override;
  void showGrammarText(const QString& text) override;
  void restoreMinimizedApplication() override;
  void setTreeFrozen(int tree, bool frozen) override;
  void repaintFrozenTree(int tree) override;
  int treeVisibleRows(int tree) const override;
  void restartAfterSearchSelectTimer() override;
  void addSearchToHistory(bool pattern) override;
  void appendDiagnostics(const QString& line) override;

  // Text copied in another program (AutoFromClipboard), already cleaned and limited.
  void ElClipboardMonitorChange(const QString& text);
  ClipboardMonitor* ElClipboardMonitor = nullptr;
  TVTHintWindow* HintWindow = nullptr;
  TErrorLogForm* ErrorLog = nullptr;
  // The user dictionary and import windows, made when first asked for (UserDictionaryCommands.cpp).
  TFormUser* userDictionaryWindow();
  TFormImport* importWindow();
  std::optional<QRect> userWindowBounds() const override;
  TSetupForm* SetupForm = nullptr;  // made at its first use, then kept
  // Armed by a click on a result row while speech is on; a double-click stops it; its end speaks the row.
  QTimer* DoubleClickTimer = nullptr;

  // The default row height of the result trees for the data font.
  int nodeHeight() const { return nodeHeight_; }
  bool clipboardMonitorEnabled() const { return clipboardMonitor_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  // FormDictionary.cpp
  void FormCreate(const QStringList& arguments);
  void FirstStartTimerTimer();
  void AppActivate();
  void AppDeactivate();
  void AppRestore();
  void focusActiveInput();
  void clearResultTrees();

  // FormDictionaryActions.cpp
  void createActions();
  void connectHandlers();

  // FormDictionaryLayout.cpp
  void createLayout();
  void AdvPanel4CollapsedChanged(bool collapsed);

  // FormDictionaryBars.cpp
  void createMenus();
  void createToolbars();
  void createDictionaryButtons();
  void createBarSwitches();
  QToolBar* addBar(const QString& name, const QString& title, Qt::ToolBarArea area);

  // FormDictionaryCommands.cpp: handlers, named action + "Execute"
  void ApplicationCloseExecute();
  void FileOpenExecute();
  void AlwaysOnTopExecute();
  void AutoFromClipboardExecute();
  void AutoIntoClipboardExecute();
  void SetLanguageExecute();
  void SetWordRootLeftExecute();
  void SetWordRootRightExecute();
  void SetSearchKindBeginningExecute();
  void SetSearchKindAnyExecute();
  void SetSelectedDictionariesExecute();
  void SortExecute();
  void ShowHistoryExecute();
  void TarveloOnTheWebExecute();
  void AboutTarveloExecute();
  void RunControlPanelExecute();
  void SaveToIniExecute();
  void SettingsNewExecute();  // FormDictionarySetup.cpp

  // FormDictionarySpeech.cpp: pronunciation of the clicked result row
  void connectSpeech();
  void ActivateAgentExecute();
  void DoubleClickTimerTimer();

  // FormDictionaryMaintenance.cpp: compaction and the rebuild window
  void CompactDatabaseExecute();
  void SystemImportExecute();

  void showBar(QWidget* bar, int flag, bool visible);
  void syncBarSwitches();

  // FormDictionarySearch.cpp: the inputs, their history and timers
  void connectSearchInputs();
  void EditTermKeyEnter(Qt::KeyboardModifiers modifiers);
  void EditTermSelect();
  void PatternTermKeyEnter();
  void EditTermMouseActivate();
  void PatternTermMouseActivate();
  void CompareBarVisibilityChanged(bool visible);
  void inputEntered(SearchInput* input);
  void activateKeyboardLayout();
  void enterInput(SearchInput* input);
  void IncrementalSearchTimerTimer();
  void AfterSearchSelectTimerTimer();
  void HistoryListBoxClick(int direction);
  void HistoryListBoxDblClick(int direction, QListWidgetItem* item);
  void StartExecute();
  void StartEnhancedExecute();
  void CopyAndStartEnhancedExecute();

  // FormDictionaryTrees.cpp: the result trees
  void connectTrees();
  ResultTreeView* tree(int index) const;
  void TreeClick(ResultTreeView* view);
  void TreeCopy(ResultTreeView* view);
  void TreePopup(ResultTreeView* view, const QPoint& at);
  void TreeFocusChanged(ResultTreeView* view);
  void FindFromTreeviewExecute();
  void AddPhraseFromMenuExecute();
  void ExpandAllExecute();
  void CollapseAllExecute();
  void ShowErrorLogExecute();
  // UserDictionaryCommands.cpp: the user dictionary, its import and export
  void OpenUserDictExecute();
  void UserImportExecute();
  void UserExportExecute();

  // FormDictionaryHelp.cpp: context numbers of the window's parts, "Obsah nápovědy"
  void connectHelp();
  void HelpExecute();

  // FormDictionaryEntries.cpp: the entry commands, properties, phrase links
  void connectEntryCommands();
  ResultTreeView* focusedTree() const;  // the result tree with the input focus, else null
  void NewTermExecute();
  void EditExecute();
  void DeleteTermExecute();
  void ShowDatabasePropertiesExecute();
  void BuildKeywords1Execute();

  std::unique_ptr<TDictionary> engine_;
  TFormUser* FormUser = nullptr;
  TFormImport* FormImport = nullptr;
  QHash<QString, QAction*> actions_;
  QStringList actionOrder_;
  QSet<QString> withoutHandler_;  // actions that stay disabled whatever the engine asks
  int nodeHeight_ = 16;
  int toolbarStyle_ = 1;
  bool clipboardMonitor_ = false;
  int busyDepth_ = 0;
  int originalNice_ = 0;
  QString OwnClipboardText;
  ClipboardWriter clipboardWriter_;
  // Set when an item is chosen from the term input's list, so that its search leaves the history order.
  bool skipHistory_ = false;
  bool enteringInput_ = false;  // an input is being focused by the window itself
  QVariantMap loadedStorage_;   // the stored layout as loaded, kept for panels that were never shown
  ResultTreeView* speechTree_ = nullptr;  // the tree whose click armed DoubleClickTimer
};

}  // namespace tarv
