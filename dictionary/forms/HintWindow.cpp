#include "dictionary/forms/HintWindow.h"

#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>

namespace tarv {
namespace {

constexpr int kCheckIntervalMs = 100;
constexpr int kTextLeft = 3;  // from the window's left edge to its text (frame and padding)
constexpr int kTextTop = 1;
constexpr int kMinimumRoom = 30;

bool endsLine(QChar c) { return c == u'\r' || c == u'\n' || c == QChar(0x2028); }

// The option a standard delegate paints the node with: its font (bold for the searched language), its
// icon, its text. QAbstractItemView keeps its own filling of it protected.
class OptionReader : public QStyledItemDelegate {
 public:
  QStyleOptionViewItem optionFor(const QTreeView& tree, const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.widget = &tree;
    option.font = tree.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.direction = tree.layoutDirection();
    option.displayAlignment = Qt::AlignLeading | Qt::AlignVCenter;
    option.decorationAlignment = Qt::AlignCenter;
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.textElideMode = tree.textElideMode();
    const int iconExtent = tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
    option.decorationSize = tree.iconSize().isValid() ? tree.iconSize() : QSize(iconExtent, iconExtent);
    option.rect = tree.visualRect(index);
    initStyleOption(&option, index);
    return option;
  }
};

}  // namespace

WrappedHint wrapHintText(const QString& text, const QFontMetrics& metrics, int availableWidth) {
  WrappedHint result;
  const qsizetype length = text.size();
  qsizetype start = 0;
  qsizetype lastSpace = -1;
  qsizetype i = 0;
  while (i < length) {
    const QChar c = text.at(i);
    if (endsLine(c)) {
      result.lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < length && text.at(i + 1) == u'\n') ++i;  // one break, not two
      start = ++i;
      lastSpace = -1;
      continue;
    }
    // A space is not drawn where the line ends, so it does not count towards the line's width.
    const qsizetype measured = c == u' ' ? i - start : i - start + 1;
    if (measured > 0 && metrics.horizontalAdvance(text.mid(start, measured)) >= availableWidth) {
      qsizetype end = i;
      qsizetype next = i;
      if (lastSpace >= start) {
        end = lastSpace;
        next = lastSpace + 1;
      } else {
        if (end > start && text.at(end).isLowSurrogate()) --end;  // keep a surrogate pair together
        // A character wider than the whole room still takes a line of its own.
        if (end == start) end = qMin(length, i + (text.at(i).isHighSurrogate() ? 2 : 1));
        next = end;
      }
      result.lines.append(text.mid(start, end - start));
      start = next;
      if (start < length && text.at(start) == u' ') ++start;
      lastSpace = -1;
      i = start;
      continue;
    }
    if (c == u' ') lastSpace = i;
    ++i;
  }
  // A text that ends with a line break has no empty line after it.
  if (start < length || result.lines.isEmpty()) result.lines.append(text.mid(start));
  for (const QString& line : result.lines) result.width = qMax(result.width, metrics.horizontalAdvance(line));
  return result;
}

TVTHintWindow::TVTHintWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("VTHintWindow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The mouse goes through to the tree below, which decides when the hint goes.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFont(QToolTip::font());
  timer_.setInterval(kCheckIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &TVTHintWindow::checkCursor);
}

void TVTHintWindow::attach(QTreeView* tree) {
  tree->setMouseTracking(true);
  tree->viewport()->setMouseTracking(true);
  tree->viewport()->installEventFilter(this);
}

bool TVTHintWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* viewport = qobject_cast<QWidget*>(watched);
  auto* tree = viewport ? qobject_cast<QTreeView*>(viewport->parentWidget()) : nullptr;
  if (tree == nullptr) return false;
  switch (event->type()) {
    case QEvent::ToolTip:
      return true;  // the tree's own tooltip would repeat the text a second time
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      treeMouseMove(tree, move->position().toPoint(), move->globalPosition().toPoint());
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      // A click or a scroll changes what lies under the hint; keys do not close it.
      if (shown_) hideHint();
      break;
    default:
      break;
  }
  return false;
}

void TVTHintWindow::treeMouseMove(QTreeView* tree, const QPoint& pos, const QPoint& globalPos) {
  if (shown_) {
    if (hotRect_.contains(globalPos)) return;
    hideHint();
  }
  const QModelIndex index = tree->indexAt(pos);
  if (!index.isValid()) return;

  // Where the tree puts the node's text, and how wide the whole text would be.
  QWidget* viewport = tree->viewport();
  const QRect client = viewport->rect();
  const QStyleOptionViewItem option = OptionReader().optionFor(*tree, index);
  QStyle* style = tree->style();
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, tree);
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, tree) + 1;
  const int needed = QFontMetrics(option.font).horizontalAdvance(option.text) + 2 * margin;
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  QRect whole = textRect;
  whole.setWidth(needed);
  if (rightToLeft) whole.moveRight(textRect.right());
  const bool fullyVisible = needed <= textRect.width() && whole.left() >= 0 && whole.top() >= 0 &&
                            whole.right() < client.width() && whole.bottom() < client.height();
  if (fullyVisible) return;

  const QRect shown = textRect.intersected(whole).intersected(client);
  if (shown.isEmpty()) return;
  const QRect hot(viewport->mapToGlobal(shown.topLeft() + QPoint(3, 3)),
                  viewport->mapToGlobal(shown.bottomRight() - QPoint(0, 3)));
  if (!hot.contains(globalPos)) return;

  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return;
  const QFontMetrics hintMetrics(font());
  const int room = qMax(kMinimumRoom, (rightToLeft ? shown.right() + 1 : client.width() - shown.left()) - 2);
  const WrappedHint wrapped = wrapHintText(text, hintMetrics, room);

  // The hint's text lies where the node's text begins; its frame and padding stick out around it.
  const int textHeight = hintMetrics.lineSpacing() * (int(wrapped.lines.size()) - 1) + hintMetrics.height();
  QRect window(0, 0, wrapped.width + 4 + 2, textHeight + 1 + 2);
  const int nodeTextTop = textRect.top() + (textRect.height() - QFontMetrics(option.font).height()) / 2;
  if (rightToLeft) {
    window.moveTopRight(QPoint(textRect.right() - margin + kTextLeft, nodeTextTop - kTextTop));
  } else {
    window.moveTopLeft(QPoint(textRect.left() + margin - kTextLeft, nodeTextTop - kTextTop));
  }
  // Inside the tree: a node near the bottom gets its hint above the bottom edge.
  if (window.bottom() + 1 + 2 > client.height()) window.moveBottom(client.height() - 2 - 1);
  if (window.top() < 0) window.moveTop(0);
  if (window.right() >= client.width()) window.moveRight(client.width() - 1);
  if (window.left() < 0) window.moveLeft(0);

  lines_ = wrapped.lines;
  hotRect_ = hot;
  tree_ = tree;
  node_ = index;
  nodeRect_ = option.rect;
  nodeText_ = text;
  rightToLeft_ = rightToLeft;
  setGeometry(QRect(viewport->mapToGlobal(window.topLeft()), window.size()));
  show();
  raise();
  update();
  timer_.start();
  shown_ = true;
}

void TVTHintWindow::checkCursor() {
  if (!hotRect_.contains(QCursor::pos()) || !nodeUnchanged()) hideHint();
}

bool TVTHintWindow::nodeUnchanged() const {
  return tree_ && tree_->isVisible() && node_.isValid() && tree_->visualRect(node_) == nodeRect_ &&
         node_.data(Qt::DisplayRole).toString() == nodeText_;
}

void TVTHintWindow::hideHint() {
  shown_ = false;
  timer_.stop();
  hide();
}

void TVTHintWindow::hideEvent(QHideEvent* event) {
  // Hidden from outside as well: the next mouse move may show it again.
  shown_ = false;
  timer_.stop();
  QWidget::hideEvent(event);
}

void TVTHintWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette palette = QToolTip::palette();
  painter.fillRect(rect(), palette.color(QPalette::ToolTipBase));
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(palette.color(QPalette::ToolTipText));
  painter.setFont(font());
  painter.setLayoutDirection(rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight);
  const QFontMetrics metrics(font());
  QRect line = rect().adjusted(kTextLeft, kTextTop, -kTextLeft, -kTextTop);
  line.setHeight(metrics.height());
  const int alignment = (rightToLeft_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine;
  for (const QString& text : lines_) {
    painter.drawText(line, alignment, text);
    line.translate(0, metrics.lineSpacing());
  }
}

}  // namespace tarv
