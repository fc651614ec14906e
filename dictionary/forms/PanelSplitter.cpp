/*
 * Keeps one part of a two-part splitter at a wanted size. A size asked for before the splitter has
 * room is parked in pending_, applied on the next resize, and held through a zero-delay timer
 * while the first layout resizes it again. In proportional mode share_ (the panel's full size over
 * the splitter's extent) is retaken on every drag or given size, and resizeEvent turns it back
 * into pixels. For a collapsible CaptionedPanel in a vertical splitter, collapsing pins it to its
 * caption height, disables the handle and makes resizes update its full height instead.
 */
#include "dictionary/forms/PanelSplitter.h"

#include <QResizeEvent>
#include <QSplitterHandle>
#include <QTimer>
#include <cmath>

#include "dictionary/forms/CaptionedPanel.h"

namespace tarv {

PanelSplitter::PanelSplitter(Qt::Orientation orientation, QWidget* first, QWidget* second, int panelIndex,
                             QWidget* parent)
    : QSplitter(orientation, parent), panelIndex_(panelIndex) {
  addWidget(first);
  addWidget(second);
  setChildrenCollapsible(false);
  // The panel keeps its size when the window grows; the other part takes the rest.
  setStretchFactor(panelIndex_, 0);
  setStretchFactor(1 - panelIndex_, 1);
  connect(this, &QSplitter::splitterMoved, this, [this] { takeShare(); });
  // The collapse signal is connected only if the panel qualifies when the splitter is constructed.
  if (CaptionedPanel* captioned = captionedPanel()) {
    connect(captioned, &CaptionedPanel::collapsedChanged, this, &PanelSplitter::onCollapsedChanged);
  }
}

CaptionedPanel* PanelSplitter::captionedPanel() const {
  auto* captioned = qobject_cast<CaptionedPanel*>(panel());
  // Horizontal splitters and panels that cannot collapse give null, which turns off all collapse
  // handling.
  return captioned && captioned->isCollapsible() && orientation() == Qt::Vertical ? captioned : nullptr;
}

void PanelSplitter::setMinimumPanelSize(int size) {
  minimum_ = size;
  for (int i = 0; i < count(); ++i) {
    QWidget* part = widget(i);
    if (qobject_cast<QSplitter*>(part)) continue;  // a nested splitter knows its own minimum
    if (orientation() == Qt::Vertical) {
      part->setMinimumHeight(size);
    } else {
      part->setMinimumWidth(size);
    }
  }
  // A collapsed panel goes back to its caption height as minimum, or the minimum just set would
  // push it open.
  if (CaptionedPanel* captioned = captionedPanel(); captioned && captioned->isCollapsed()) {
    captioned->setMinimumHeight(captioned->captionHeight());
  }
}

int PanelSplitter::extentOf(const QWidget* widget) const {
  return orientation() == Qt::Vertical ? widget->height() : widget->width();
}

// The room for the two parts, without the handle between them.
int PanelSplitter::extent() const { return extentOf(this) - handleWidth(); }

int PanelSplitter::panelSize() const {
  // A parked size is reported as the size before it has been applied.
  if (pending_ >= 0) return pending_;
  return extentOf(panel());
}

int PanelSplitter::panelFullSize() const {
  const CaptionedPanel* captioned = captionedPanel();
  if (captioned && captioned->isCollapsed()) return captioned->fullHeight();
  return panelSize();
}

void PanelSplitter::setShare(double share) {
  share_ = share;
  shareGiven_ = true;
  if (!proportional_) return;
  CaptionedPanel* captioned = captionedPanel();
  if (captioned && captioned->isCollapsed()) return;
  pending_ = -1;
  // share_ multiplies the whole height including the handle, as takeShare divides by it. Example:
  // share 0.25 of 401 gives lround(100.25) = 100.
  if (isVisible() && extent() > 0) apply(int(std::lround(share_ * extentOf(this))));
}

void PanelSplitter::setPanelSize(int size) {
  if (size < 0) return;
  shareGiven_ = false;
  // Hidden or without room yet: parked for resizeEvent to apply.
  if (!isVisible() || extent() <= 0) {
    pending_ = size;
    return;
  }
  apply(size);
  // A size given while the window shows it is the share to keep from now on, as a moved splitter is.
  if (proportional_) takeShare();
}

void PanelSplitter::restorePanel(int fullSize, bool collapsed) {
  CaptionedPanel* captioned = captionedPanel();
  if (captioned) {
    captioned->setCollapsed(collapsed);
    captioned->setFullHeight(fullSize);
    // A collapsed panel only stores the height to come back to; its sizes are not changed here.
    if (collapsed) return;
  }
  setPanelSize(fullSize);
}

void PanelSplitter::apply(int size) {
  const int total = extent();
  if (total <= 0) return;
  // The other part keeps at least minimum_. Example: total 500, minimum 100, size 450 becomes 400,
  // so sizes are {100, 400}.
  size = qBound(0, size, qMax(0, total - minimum_));
  QList<int> sizes{total - size, size};
  // setSizes takes the sizes in widget order, so they are swapped when the panel comes first.
  if (panelIndex_ == 0) std::swap(sizes[0], sizes[1]);
  setSizes(sizes);
  pending_ = -1;
}

// While the window is being laid out for the first time it is resized several times; a size from the
// profile holds through all of them and only then becomes the share to keep.
void PanelSplitter::applyPending() {
  const int size = pending_;
  apply(size);
  // apply clears pending_, so it is put back to survive the further resizes of the first layout.
  pending_ = size;
  if (settling_) return;
  settling_ = true;
  // The zero-delay timer runs after the pending resizes. It applies the size once more and, unless
  // setShare gave a share, turns the size into the share to keep.
  QTimer::singleShot(0, this, [this] {
    settling_ = false;
    if (pending_ < 0 || extent() <= 0) return;
    apply(pending_);
    if (proportional_ && !shareGiven_) takeShare();
  });
}

void PanelSplitter::takeShare() {
  const int total = extentOf(this);
  // Using the full size keeps the share of the open height while the panel is collapsed.
  if (total > 0) share_ = double(panelFullSize()) / total;
}

void PanelSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  if (extent() <= 0) return;
  if (pending_ >= 0) {
    applyPending();
    return;
  }
  if (!proportional_) return;
  // Without a share yet, the first resize takes it from the current sizes instead of imposing one.
  if (share_ < 0) {
    takeShare();
    return;
  }
  const int size = int(std::lround(share_ * extentOf(this)));
  CaptionedPanel* captioned = captionedPanel();
  if (captioned && captioned->isCollapsed()) {
    captioned->setFullHeight(size);
  } else {
    apply(size);
  }
}

void PanelSplitter::onCollapsedChanged(bool collapsed) {
  CaptionedPanel* captioned = captionedPanel();
  if (!captioned) return;
  // handle(1) is the handle between the two parts; QSplitter keeps handle 0 hidden.
  handle(1)->setEnabled(!collapsed);
  if (collapsed) {
    captioned->setMinimumHeight(captioned->captionHeight());
    captioned->setMaximumHeight(captioned->captionHeight());
    // Equal minimum and maximum heights fix the panel at its caption while it is collapsed.
    setPanelSize(captioned->captionHeight());
  } else {
    captioned->setMaximumHeight(QWIDGETSIZE_MAX);
    // Reopening lifts the fixed height and restores the drag minimum before going back to the
    // remembered full height.
    captioned->setMinimumHeight(minimum_);
    setPanelSize(captioned->fullHeight());
  }
}

}  // namespace tarv
