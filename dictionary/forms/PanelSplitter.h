#pragma once
// A splitter of two parts in which one part is "the panel" whose size the window keeps: a width or
// height restored from the profile, and optionally kept as a share of the splitter when the window is
// resized. When the panel is a collapsible CaptionedPanel, collapsing leaves only its caption, fixes the
// splitter and remembers the full height to come back to.
#include <QSplitter>

namespace tarv {

class CaptionedPanel;

class PanelSplitter : public QSplitter {
  Q_OBJECT

 public:
  PanelSplitter(Qt::Orientation orientation, QWidget* first, QWidget* second, int panelIndex,
                QWidget* parent = nullptr);

  QWidget* panel() const { return widget(panelIndex_); }
  // The smallest size either part may be given by dragging.
  void setMinimumPanelSize(int size);
  // Keep the panel's size as a share of the splitter's when the splitter is resized.
  void setProportional(bool proportional) { proportional_ = proportional; }
  double share() const { return share_; }
  // The share to keep until the user moves the splitter or a size is given; it replaces a size given
  // before (a collapsed panel keeps it as the share of its full height).
  void setShare(double share);

  int panelSize() const;      // the panel's current size along the splitter
  int panelFullSize() const;  // the same, or for a collapsed panel the size it comes back to
  // Gives the panel this size, now or, before the splitter has its first size, as soon as it has one.
  void setPanelSize(int size);
  // The stored layout of the panel: its full size and whether it is collapsed.
  void restorePanel(int fullSize, bool collapsed);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int extent() const;
  int extentOf(const QWidget* widget) const;
  CaptionedPanel* captionedPanel() const;
  void apply(int size);
  void applyPending();
  void takeShare();
  void onCollapsedChanged(bool collapsed);

  int panelIndex_;
  int minimum_ = 0;
  int pending_ = -1;
  bool settling_ = false;
  bool proportional_ = false;
  double share_ = -1;         // negative until known
  bool shareGiven_ = false;   // the share came from setShare, not from the sizes
};

}  // namespace tarv
