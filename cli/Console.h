#pragma once
// Where a command's output goes: results to standard output (plain lines, or one JSON object with
// --json), messages and progress to standard error. Tests hand in string-backed streams.
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include "dictionary/core/DictionaryWindow.h"

namespace tarv::cli {

struct Console {
  QTextStream& out;
  QTextStream& err;
  bool json = false;
  bool errIsTerminal = false;  // progress may then rewrite its line

  void line(const QString& text);      // a result line (not printed in JSON mode)
  void lines(const QStringList& texts);  // result lines written at once (one write for a whole tree)
  void message(const QString& text);   // a message for the user on standard error
  void result(QJsonObject object);     // the JSON result, with "ok": true
  // The message on standard error (unless already shown there) and, with --json,
  // {"ok": false, "error": ...}; returns exitCode.
  int fail(const QString& text, int exitCode = 1, bool alreadyShown = false);
};

// The engine's window in a terminal: its messages go to standard error, its questions are answered No
// (tarvelo never asks), everything else is ignored.
class ConsoleWindow : public DictionaryWindow {
 public:
  explicit ConsoleWindow(Console& console) : console_(console) {}
  void showMessage(const QString& caption, const QString& text, MessageIcon icon) override;
  bool askYesNo(const QString& caption, const QString& text) override { return false; }
  // The last message shown, for a command that reports a failed open.
  const QString& lastMessage() const { return lastMessage_; }

 private:
  Console& console_;
  QString lastMessage_;
};

}  // namespace tarv::cli
