#pragma once
// TImportForm, the progress window of one import run: the file, the counts as they grow, a progress
// bar and the button that stops the run ("Přerušit") and, once the run ended, closes the window ("OK").
// A new one is made for every run; it cannot be closed while the run goes on.
#include <QDialog>

#include "dictionary/core/exchange/TextImport.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tarv {

class TImportForm : public QDialog {
  Q_OBJECT

 public:
  explicit TImportForm(QWidget* parent = nullptr);

  QLabel* FileNameLabel = nullptr;
  QLabel* TotalLabel = nullptr;
  QLabel* DuplicatesLabel = nullptr;
  QLabel* AddedLabel = nullptr;
  QLabel* InvalidLabel = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* imStopButton = nullptr;

  void start(const QString& fileName, qint64 total);
  void showCounts(const ImportCounts& counts);
  void finish(const ImportCounts& counts);

  bool stopRequested() const { return stopRequested_; }
  bool running() const { return running_; }
  // Answers the question "Přerušit import?"; tests hand in their answer.
  void setStopQuestion(std::function<bool()> ask) { ask_ = std::move(ask); }

 signals:
  // The window was closed with "OK" after a run that added rows.
  void closedAfterAdding(qint64 added);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void imStopButtonClick();

  bool running_ = false;
  bool stopRequested_ = false;
  qint64 added_ = 0;
  std::function<bool()> ask_;
};

}  // namespace tarv
