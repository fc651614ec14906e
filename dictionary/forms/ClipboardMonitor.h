#pragma once
// ElClipboardMonitor: watches the system clipboard and hands each text that other programs copy to
// the main window for a lookup, while the profile's AutoFromClipboard is on. It also writes the word
// of a clicked result, so that this write of the program's own is not looked up again.
#include <QObject>
#include <QString>
#include <functional>

#include "dictionary/core/ClipboardCapture.h"

namespace tarv {

class TDictionary;

class ClipboardMonitor : public QObject {
  Q_OBJECT

 public:
  using LookUp = std::function<void(const QString& text)>;

  // lookUp receives the cleaned text of each copy to look up (see ClipboardCapture). The engine's
  // AutoFromClipboard and MaxFromClipboard are read at each change, so the settings dialog's values
  // apply at once.
  ClipboardMonitor(const TDictionary& engine, LookUp lookUp, QObject* parent = nullptr);

  // Follows AutoFromClipboard (the engine's SetAutoFromClipboard reaches it through the window).
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Puts a clicked result's word on the clipboard as the program's own text. An empty word leaves the
  // clipboard alone. Throws tarv::Error when the clipboard cannot be written; the own text is then
  // what it was before.
  void writeOwnText(const QString& word);

  const ClipboardCapture& capture() const { return capture_; }

 private:
  void clipboardChanged();

  const TDictionary& engine_;
  LookUp lookUp_;
  ClipboardCapture capture_;
  bool enabled_ = false;
};

}  // namespace tarv
