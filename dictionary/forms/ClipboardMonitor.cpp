#include "dictionary/forms/ClipboardMonitor.h"

#include <QApplication>
#include <QClipboard>

#include "common/Clipboard.h"
#include "dictionary/core/Dictionary.h"

namespace tarv {

ClipboardMonitor::ClipboardMonitor(const TDictionary& engine, LookUp lookUp, QObject* parent)
    : QObject(parent), engine_(engine), lookUp_(std::move(lookUp)) {
  // Only the clipboard proper: the X11 selection changes with every marked text and is not a copy.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardMonitor::clipboardChanged);
}

void ClipboardMonitor::writeOwnText(const QString& word) {
  if (word.isEmpty()) return;
  ClipboardCapture before = capture_;
  // Remembered first: the change notice may arrive while the text is being written.
  capture_.rememberOwnText(word);
  try {
    WriteClipboardText(word);
  } catch (...) {
    capture_ = before;  // no change will come to consume it
    throw;
  }
}

void ClipboardMonitor::clipboardChanged() {
  if (!enabled_ || !engine_.AutoFromClipboard) {
    capture_.passBy();
    return;
  }
  const QString text = capture_.take(ReadClipboardText(), engine_.MaxFromClipboard);
  if (text.isEmpty()) return;
  QApplication::beep();  // the sign that a copy was taken; a desktop without a bell stays silent
  if (lookUp_) lookUp_(text);
}

}  // namespace tarv
