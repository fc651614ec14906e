#pragma once
// The page "Aktualizace": what an update does, the connection indicator (every 4 seconds while the page
// is shown, the update server's name is resolved without blocking the window) and the button that starts
// an update. The update itself runs off the window's thread; its status lines land in ResultMemo.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tarv {

class TFormControl;

class UpdatePage : public QWidget {
  Q_OBJECT
 public:
  explicit UpdatePage(TFormControl* form);

  QLabel* LabelConnectionInfo = nullptr;
  QPlainTextEdit* ResultMemo = nullptr;
  QPushButton* UpdateButton = nullptr;
  QProgressBar* DownloadProgressBar = nullptr;
  QTimer* ConnectionTimer = nullptr;

  // Asks, then starts an update; the last-check date becomes today whatever the outcome.
  void UpdateButtonClick();
  void ConnectionTimerTimer();
  void WebUpdateStatus(const QString& line);
  void stopConnectionTimer();
  // Whether this build can update itself; the reminder does not ask when it cannot.
  bool canUpdate() const;
  // The folder the update's file names are relative to: the one above the programs' "bin".
  QString installationFolder() const;

 private:
  TFormControl* form_;
  int lookupId_ = -1;
};

}  // namespace tarv
