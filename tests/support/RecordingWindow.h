/*
 * Each override writes its arguments into a public field; keyed fields keep only the last value
 * per panel or action, while messages append in call order. Tests preset nextFile and yesNoAnswer,
 * run the engine, then read the fields.
 */
#pragma once
// A main window stand-in that remembers what the engine asked of it, so tests can check the effects
// of the engine's operations without widgets.
#include <QMap>
#include <QStringList>
#include <optional>

#include "dictionary/core/DictionaryWindow.h"

namespace tarv::test {

class RecordingWindow : public DictionaryWindow {
 public:
  struct Message {
    QString caption;
    QString text;
    MessageIcon icon;
  };

  QList<Message> messages;
  QMap<int, QString> status;
  QMap<QString, bool> enabled, visible, checked;
  QMap<QString, int> imageIndex;
  bool inputsEnabled = true;
  QString historyCaption1, historyCaption2;
  QString title;
  int icon = -1;
  // Dictionary buttons are indexed 0 to 15 without a bounds check, so n must stay in that range;
  // every entry starts false.
  bool buttonVisible[16] = {}, buttonPressed[16] = {}, buttonEnabled[16] = {};
  QString buttonHint[16];
  std::optional<QString> nextFile;  // the answer of the file dialog
  int fileDialogs = 0;
  QString fileDialogStart;
  bool yesNoAnswer = true;
  int clears = 0;

  void showMessage(const QString& caption, const QString& text, MessageIcon i) override {
    messages.append({caption, text, i});
  }
  // Logged as a Question message so tests see it among messages, then answered with yesNoAnswer,
  // the same for every call.
  bool askYesNo(const QString& caption, const QString& text) override {
    messages.append({caption, text, MessageIcon::Question});
    return yesNoAnswer;
  }
  void setStatusText(int panel, const QString& text) override { status[panel] = text; }
  // Counts calls and records where the dialog would open: current unless empty, else start;
  // current "" with start "/h" gives "/h". Returns nextFile as set.
  std::optional<QString> askDatabaseFile(const QString& current, const QString& start) override {
    ++fileDialogs;
    fileDialogStart = current.isEmpty() ? start : current;
    return nextFile;
  }
  void setActionEnabled(const QString& a, bool v) override { enabled[a] = v; }
  void setActionVisible(const QString& a, bool v) override { visible[a] = v; }
  void setActionChecked(const QString& a, bool v) override { checked[a] = v; }
  void setActionImageIndex(const QString& a, int i) override { imageIndex[a] = i; }
  void setSearchInputsEnabled(bool v) override { inputsEnabled = v; }
  void setHistoryCaptions(const QString& a, const QString& b) override {
    historyCaption1 = a;
    historyCaption2 = b;
  }
  void setTitle(const QString& t) override { title = t; }
  void setLangCombIcon(int i) override { icon = i; }
  void setDictButtonVisible(int n, bool v) override { buttonVisible[n] = v; }
  void setDictButtonPressed(int n, bool v) override { buttonPressed[n] = v; }
  void setDictButtonEnabled(int n, bool v) override { buttonEnabled[n] = v; }
  void setDictButtonHint(int n, const QString& h) override { buttonHint[n] = h; }
  // Only counts calls; no result content is kept.
  void clearResults() override { ++clears; }
};

}  // namespace tarv::test
