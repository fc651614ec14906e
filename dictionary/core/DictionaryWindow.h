#pragma once
// What the engine asks of the main window. The engine never touches widgets: it calls this interface,
// which the main window implements. The base class does nothing, so the command-line tool and tests run
// the engine without a window (a test may derive from it to see what the engine asked for).
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tarv {

enum class MessageIcon { Information, Warning, Error, Question };

// Colours of a search progress bar: the window background while it is reset or filling, the button
// face when its search has ended.
enum class ProgressColour { Window, ButtonFace };

// Window placement as the profile stores it: state 1 normal, 2 minimised, 3 maximised.
struct WindowPlacement {
  QRect bounds{0, 0, 420, 600};
  int state = 1;
  bool active = false;  // the window is the application's active window
};

class DictionaryWindow {
 public:
  virtual ~DictionaryWindow() = default;

  // Messages and status
  virtual void showMessage(const QString& caption, const QString& text, MessageIcon icon) {}
  virtual bool askYesNo(const QString& caption, const QString& text) { return false; }
  virtual void setStatusText(int panel, const QString& text) {}
  virtual void processEvents() {}
  virtual void setBusyCursor(bool busy) {}
  // The file dialog of "Otevřít": returns the chosen file, or nothing when the user cancelled.
  virtual std::optional<QString> askDatabaseFile(const QString& currentFile, const QString& startFolder) {
    return std::nullopt;
  }

  // Actions, addressed by their names (Start, FileOpen, SetLanguage1, ...)
  virtual void setActionEnabled(const QString& action, bool enabled) {}
  virtual void setActionVisible(const QString& action, bool visible) {}
  virtual void setActionChecked(const QString& action, bool checked) {}
  virtual void setActionImageIndex(const QString& action, int index) {}

  // Inputs, captions and title
  virtual void setSearchInputsEnabled(bool enabled) {}
  virtual void setHistoryCaptions(const QString& language1, const QString& language2) {}
  virtual void setTitle(const QString& title) {}  // window caption and application title
  virtual void setLangCombIcon(int pictureIndex) {}
  virtual void editTermEnter() {}  // focus and select the term input, switch the keyboard layout
  // A new search direction: the inputs take the history lists of that language.
  virtual void setDirectionHistory(int direction) {}
  // Empty both result trees, the grammar panel and the progress bars.
  virtual void clearResults() {}

  // The sixteen dictionary buttons, n = 0..15
  virtual void setDictButtonVisible(int n, bool visible) {}
  virtual void setDictButtonPressed(int n, bool pressed) {}
  virtual void setDictButtonEnabled(int n, bool enabled) {}
  virtual void setDictButtonHint(int n, const QString& hint) {}

  // Immediate effects of the settings
  virtual void setToolbarStyle(int style) {}
  // Fonts as QFont::toString() texts (see TDictionary::CaptionFont); the window sizes its tree rows
  // to the data font.
  virtual void setCaptionFont(const QString& font) {}
  virtual void setDataFont(const QString& dataFont, const QString& captionFont) {}
  virtual void setEditTermWidth(int width) {}
  virtual void setHistoryShown(int lines) {}
  virtual void setHistoryPanelVisible(bool visible) {}
  virtual void setIncrementalSearchInterval(int ms) {}
  virtual void setAfterSearchSelectInterval(int ms) {}
  virtual void setAlwaysOnTop(bool onTop) {}
  virtual bool isAlwaysOnTop() const { return false; }
  virtual void setClipboardMonitorEnabled(bool enabled) {}

  // Placement and the window's own stores ("Storage": history lists and panel sizes; "Bars": the
  // toolbar layout). The settings store reads and writes them; only the window knows their content.
  virtual WindowPlacement windowPlacement() const { return {}; }
  virtual void setWindowBounds(const QRect& bounds) {}
  virtual void setWindowState(int state) {}
  virtual QVariantMap saveStorage() const { return {}; }
  virtual void loadStorage(const QVariantMap& values) {}
  virtual QByteArray saveBarLayout() const { return {}; }
  virtual void restoreBarLayout(const QByteArray& layout) {}
  virtual std::optional<QRect> userWindowBounds() const { return std::nullopt; }

  // ---- Search (the lookup's events). Trees and progress bars: 0 the term tree and TermProgress,
  // 1 the phrase tree and PhraseProgress.
  virtual void setActionCaption(const QString& action, const QString& caption, const QString& hint) {}
  virtual void setProgressScale(int bar, int scale) {}
  virtual void setProgressValue(int bar, int value) {}
  virtual void setProgressText(int bar, const QString& text) {}
  virtual void setProgressColour(int bar, ProgressColour colour) {}
  // Frozen: disabled and not repainted while a search fills it.
  virtual void setTreeFrozen(int tree, bool frozen) {}
  // Shows a frozen tree's current content once; it stays frozen.
  virtual void repaintFrozenTree(int tree) {}
  // Rows that fill the visible part of a tree: its height divided by the node height, rounded.
  virtual int treeVisibleRows(int tree) const { return 0; }
  // The grammar panel InfoWindow; an empty text clears it.
  virtual void showGrammarText(const QString& text) {}
  // A line for the diagnostics window, when it is open (errors of the term search).
  virtual void appendDiagnostics(const QString& line) {}
  virtual void restartAfterSearchSelectTimer() {}
  // The text of the term input (pattern false) or of the pattern input goes to its history.
  virtual void addSearchToHistory(bool pattern) {}
  // A beginning search found its first headword while the application was minimised.
  virtual void restoreMinimizedApplication() {}
};

}  // namespace tarv
