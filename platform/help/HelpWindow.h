#pragma once
// The help of both programs: a window with the contents on the left and the page on the right (back,
// forward, contents), opened at a context number (HelpContexts.h). Any window calls showHelp(); a
// control gets its number with setHelpContext(), and F1 anywhere opens the number of the focused control
// or of the nearest parent that has one (the contents when none has).
//
// There is one help window per program. Opened while a modal dialog runs, it becomes modal itself, so the
// user can read it (a modal dialog would block any other window) and return to the dialog after closing it.
#include <QPointer>
#include <QWidget>

class QListWidget;
class QTextBrowser;
class QAction;

namespace tarv::help {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the page of the context number; false (and a page saying so) when the help folder is missing.
  bool showContext(int context);
  QTextBrowser* browser() const { return browser_; }
  QListWidget* contents() const { return contents_; }
  QAction* backAction() const { return back_; }
  QAction* forwardAction() const { return forward_; }

 private:
  void followSource(const QUrl& url);

  QTextBrowser* browser_;
  QListWidget* contents_;
  QAction* back_;
  QAction* forward_;
  QAction* home_;
};

// Opens the help window (created on first use) at the page of context and brings it to the front.
void showHelp(int context);
// The window showHelp uses; null before its first call or after the window was destroyed.
HelpWindow* helpWindow();

// The number F1 opens for this widget and its children without a number of their own.
void setHelpContext(QWidget* widget, int context);
// The number of the widget or of its nearest parent that has one; Contents when none has.
int helpContextOf(const QWidget* widget);
// F1 for the whole application; later calls do nothing.
void installContextHelp();

}  // namespace tarv::help
