#pragma once
// TErrorLogForm, the diagnostics window "Diagnostika": a plain text log of the errors of the background
// term search. It lives as long as the main window and is shown, not modally, by the action
// "Diagnostika"; lines arrive only while it is visible, and nothing of it is saved.
#include <QWidget>

class QPlainTextEdit;

namespace tarv {

class TErrorLogForm : public QWidget {
  Q_OBJECT

 public:
  explicit TErrorLogForm(QWidget* parent = nullptr);

  QPlainTextEdit* ErrorLogMemo = nullptr;

  // A search error as a new line of the memo; dropped while the window is not on screen.
  void appendDiagnostics(const QString& line);
  // The action "Diagnostika": shows the window (centred on the screen the first time) and brings it to
  // the front.
  void showLog();

 private:
  bool placed_ = false;
};

}  // namespace tarv
