#pragma once
// Which clipboard changes become lookups. Text that other programs copy is cleaned and looked up; text
// the program put there itself (the word of a clicked result) is not, so a click never searches its
// own word. No widgets here: the main window's clipboard monitor feeds the changes in.
#include <QString>

namespace tarv {

class ClipboardCapture {
 public:
  // The text a clipboard change looks up, or an empty text when the change is to be ignored: the
  // clipboard text cleaned (CleanCapturedText) and trimmed; ignored when empty, longer than maxLength
  // characters, or equal to the program's own clipboard text. The own text is skipped once: the change
  // it caused is dropped, but the user's next copy of the same text counts as a new copy. A text that
  // is looked up becomes the own text, so the second notice of one copy (clipboard managers, programs
  // that put their data in several steps) does not search again.
  QString take(const QString& clipboardText, int maxLength);

  // A change that is not looked up (the monitor is off): the own text is no longer the next change to
  // come, so it is forgotten, and the user's later copy of it counts.
  void passBy() { ownText_.clear(); }

  // The program is about to put text on the clipboard: the change that follows is its own.
  void rememberOwnText(const QString& text);
  QString ownText() const { return ownText_; }

 private:
  QString ownText_;  // the last text the program put on the clipboard or took from it
};

// Where a captured text goes in the main window.
enum class CaptureRoute {
  PatternSearch,    // into PatternTerm, searched at once with the current search kind
  TermInputChange,  // into EditTerm as a text change: the incremental search follows after its delay
  TermSearch,       // into EditTerm, searched at once
};

CaptureRoute captureRoute(bool patternMode, bool incrementalSearch);

}  // namespace tarv
