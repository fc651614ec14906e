#pragma once
// The main window's status bar: six panels, the state text (shortened in the middle when it is too long),
// the progress bars of the term and the phrase search, the search kind and word-root codes.
#include <QLabel>
#include <QStatusBar>

class QProgressBar;

namespace tarv {

// A label that shortens its text in the middle instead of growing, and shows the whole text as its hint.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);
  void setFullText(const QString& text);
  QString fullText() const { return fullText_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateElided();
  QString fullText_;
};

class DictionaryStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int kPanelCount = 6;

  explicit DictionaryStatusBar(QWidget* parent = nullptr);

  // Panels 0, 3, 4 and 5 hold texts; 1 and 2 the progress bars, whose text this sets.
  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  QProgressBar* termProgress() const { return termProgress_; }
  QProgressBar* phraseProgress() const { return phraseProgress_; }
  // Value zero and no text in both bars.
  void resetProgress();
  // bar 0 is TermProgress, 1 PhraseProgress. The background is the window's while a search fills the bar
  // and the button face once it has ended.
  QProgressBar* progress(int bar) const { return bar == 0 ? termProgress_ : bar == 1 ? phraseProgress_ : nullptr; }
  void setProgressBackground(int bar, bool ended);
  void setProgressFont(const QFont& font);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QProgressBar* makeProgress(const QString& name);
  void updateWidths();

  ElidedLabel* state_ = nullptr;
  QProgressBar* termProgress_ = nullptr;
  QProgressBar* phraseProgress_ = nullptr;
  QLabel* searchKind_ = nullptr;
  QLabel* wordRoot_ = nullptr;
  QLabel* rest_ = nullptr;
};

}  // namespace tarv
