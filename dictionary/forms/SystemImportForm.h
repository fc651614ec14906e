#pragma once
// The rebuild window "Import originální databáze": choose a source database, pick the steps in the
// start button's menu, run them and watch the log, the progress bar and the time left.
//
// The rebuild runs on a worker thread of its own with connections of its own (rebuildDatabase opens
// every connection it uses); it never touches a widget. Its log lines reach the window as queued
// calls, its counts through RebuildProgress, which a 1000 ms timer reads. The stop command sets the
// stop request; the worker answers it at its next progress report. Before the worker starts the
// window asks its owner to close the dictionary database (databaseClosing), so that nothing writes
// into it meanwhile, and tells it when the worker has ended (databaseReleased), so it is opened again.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "dictionary/core/rebuild/Rebuild.h"
#include "dictionary/core/rebuild/RebuildProgress.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace tarv {

class BackgroundRun;

class TSystemImportForm : public QDialog {
 public:
  explicit TSystemImportForm(QWidget* parent = nullptr);
  ~TSystemImportForm() override;

  // The dictionary the rebuild fills: its file and its name (the source table is the name up to its
  // first space).
  void setDatabase(const QString& path, const QString& dictionaryName);
  // Asked before a run starts: a non-empty answer (the database is write-protected) is shown and nothing runs.
  std::function<QString()> writeRefusal;
  std::function<void()> databaseClosing;
  std::function<void()> databaseReleased;

  // "Otevřít databázi k importu" with a file chosen already (the action asks with a file dialog).
  bool openSource(const QString& path);
  void StartExecute();  // "Opravit a komprimovat databázi"
  void StopExecute();   // "Zastavit"
  bool isRunning() const { return worker_ != nullptr; }

  QAction* OpenAction = nullptr;
  QAction* StartAction = nullptr;
  QAction* StopAction = nullptr;
  QAction* StepActions[5] = {};  // the five items of the start button's menu
  QPlainTextEdit* Memo1 = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* TimeLabel = nullptr;
  QTimer* ProgressTimer = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OpenExecute();
  void ProgressTimerTimer();
  void workerEnded(const QString& failure, bool stopped);
  void log(const QString& line);
  rebuild::RebuildSteps chosenSteps() const;
  void updateActions();

  QString databasePath_;
  QString dictionaryName_;
  QString sourcePath_;
  rebuild::RebuildProgress progress_;
  rebuild::RebuildSteps runSteps_;
  BackgroundRun* worker_ = nullptr;
};

}  // namespace tarv
