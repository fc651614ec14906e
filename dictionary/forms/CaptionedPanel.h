#pragma once
// A panel with a caption bar above its content. A collapsible panel has a button in its caption that
// shrinks it to the caption alone and brings it back; it remembers the height it had (its full height)
// so the layout can restore it.
#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace tarv {

class CaptionedPanel : public QFrame {
  Q_OBJECT

 public:
  CaptionedPanel(const QString& caption, QWidget* content, bool collapsible, QWidget* parent = nullptr);

  QString caption() const;
  void setCaption(const QString& caption);
  QWidget* content() const { return content_; }

  bool isCollapsible() const { return collapseButton_ != nullptr; }
  bool isCollapsed() const { return collapsed_; }
  // Collapsing keeps the current height as the full height; the signal tells the layout to resize.
  void setCollapsed(bool collapsed);
  int fullHeight() const { return fullHeight_; }
  void setFullHeight(int height) { fullHeight_ = height; }
  // The height of the panel when it shows its caption only.
  int captionHeight() const;

 signals:
  void collapsedChanged(bool collapsed);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void updateButton();
  void updateCaptionFont();

  QWidget* captionBar_ = nullptr;
  QLabel* label_ = nullptr;
  QToolButton* collapseButton_ = nullptr;
  QWidget* content_ = nullptr;
  bool collapsed_ = false;
  int fullHeight_ = 0;
};

}  // namespace tarv
