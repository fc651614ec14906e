#pragma once
// TVTHintWindow: shows the whole text of a result node that the tree cuts off, wrapped to the room left
// in the tree, right over the node. One window serves every tree it is attached to; it stays while the
// mouse rests on the node and goes within 100 ms after the mouse leaves it. The trees' own tooltips
// are switched off, so this is the only hint over their nodes.
#include <QFontMetrics>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QTreeView;

namespace tarv {

// A hint text broken into lines no wider than availableWidth where possible: a line ends at a carriage
// return, a line feed or a line separator (U+2028), and before the character that would make it at
// least as wide as the room; there it ends at the line's last space (the space is dropped, as is a space
// that would begin the next line), or inside a word that has no space. Every line holds at least one
// character, however narrow the room.
struct WrappedHint {
  QStringList lines;
  int width = 0;  // the widest line
};
WrappedHint wrapHintText(const QString& text, const QFontMetrics& metrics, int availableWidth);

class TVTHintWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TVTHintWindow(QWidget* parent = nullptr);

  // Watches the mouse over the tree's rows and switches off its own tooltips.
  void attach(QTreeView* tree);

  bool isShown() const { return shown_; }
  // The text as shown, its lines joined by line feeds.
  QString text() const { return lines_.join(QLatin1Char('\n')); }
  // While the cursor stays inside (screen coordinates) the window stays.
  QRect hotRect() const { return hotRect_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The hint operation of a mouse move over a tree; pos in the tree viewport's coordinates.
  void treeMouseMove(QTreeView* tree, const QPoint& pos, const QPoint& globalPos);
  void checkCursor();
  bool nodeUnchanged() const;
  void hideHint();

  QStringList lines_;
  QRect hotRect_;
  // The node the hint shows: a new search, a scroll or an expansion above it make the hint stale.
  QPointer<QTreeView> tree_;
  QPersistentModelIndex node_;
  QRect nodeRect_;
  QString nodeText_;
  bool rightToLeft_ = false;
  bool shown_ = false;
  QTimer timer_;
};

}  // namespace tarv
