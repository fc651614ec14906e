#include "dictionary/forms/ResultTreeView.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/forms/Icons.h"

namespace tarv {

namespace {

// The model gives the bold navy font and colour of the searched language (setResultModel hands them
// to it); this keeps a selected node readable: the highlight text colour while the tree has the focus,
// its own colour on a quiet background otherwise. Rows are at least the node height of the data font.
class ResultNodeDelegate : public QStyledItemDelegate {
 public:
  explicit ResultNodeDelegate(ResultTreeView* view) : QStyledItemDelegate(view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), view_->nodeHeight()));
    return size;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected) || view_->hasFocus()) return;
    QColor quiet = option->palette.color(QPalette::Active, QPalette::Highlight);
    quiet.setAlpha(56);
    option->palette.setBrush(QPalette::Highlight, quiet);
    option->palette.setBrush(QPalette::HighlightedText, option->palette.brush(QPalette::Text));
  }

 private:
  ResultTreeView* view_;
};

}  // namespace

ResultTreeView::ResultTreeView(const QString& name, int helpContext, QWidget* parent) : QTreeView(parent) {
  setObjectName(name);
  setProperty("helpContext", helpContext);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setTextElideMode(Qt::ElideRight);
  setExpandsOnDoubleClick(true);
  setAutoScroll(true);
  setAnimated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // The term tree's nodes can be dragged as text into other programs (the model says which may go).
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setIconSize(QSize(16, 16));
  setIndentation(18);
  setItemDelegate(new ResultNodeDelegate(this));
  connect(this, &QTreeView::expanded, this, &ResultTreeView::nodeExpanded);
  connect(this, &QTreeView::collapsed, this, &ResultTreeView::nodeCollapsed);
  // Waiting headwords become rows when the view comes within a page of its end (see ResultTreeModel).
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ResultTreeView::showMoreWhenNearTheEnd);
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &ResultTreeView::showMoreWhenNearTheEnd);
}

void ResultTreeView::setResultModel(TDictionary& engine, ResultTreeModel& model) {
  engine_ = &engine;
  model_ = &model;
  model.setImageProvider([](int image) -> QVariant {
    const QIcon icon = icons::toolbarImage(image);
    return icon.isNull() ? QVariant() : QVariant(icon);
  });
  QFont bold;
  bold.setBold(true);
  model.setSearchedLanguageLook(bold, QColor(0, 0, 128));
  setModel(&model);
  connect(&model, &ResultTreeModel::expandRequested, this, [this](const QModelIndex& index) { expand(index); });
  connect(&model, &ResultTreeModel::expandAllRequested, this, &ResultTreeView::expandNodes);
  connect(&model, &ResultTreeModel::collapseAllRequested, this, &ResultTreeView::collapseNodes);
}

void ResultTreeView::showMoreWhenNearTheEnd() {
  const QScrollBar* bar = verticalScrollBar();
  if (model_ && model_->canShowMore() && bar->value() >= bar->maximum() - bar->pageStep()) model_->showMore();
}

QModelIndex ResultTreeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveEnd && model_) model_->fetchAll();
  return QTreeView::moveCursor(action, modifiers);
}

void ResultTreeView::setNodeHeight(int height) {
  nodeHeight_ = qMax(1, height);
  scheduleDelayedItemsLayout();  // uniform rows keep the height of the first row
}

int ResultTreeView::visibleRows() const {
  return qRound(static_cast<double>(viewport()->height()) / nodeHeight_);
}

void ResultTreeView::setFrozen(bool frozen) {
  if (frozen_ == frozen) return;
  frozen_ = frozen;
  setUpdatesEnabled(!frozen);
  setEnabled(!frozen);
}

void ResultTreeView::repaintFrozen() {
  if (!frozen_) return;
  setUpdatesEnabled(true);
  executeDelayedItemsLayout();
  repaint();
  setUpdatesEnabled(false);
}

bool ResultTreeView::hasSelectedNodes() const {
  return selectionModel() && selectionModel()->hasSelection();
}

bool ResultTreeView::canEditFocusedNode() const {
  return model_ && hasSelectedNodes() && model_->nodeLevel(currentIndex()) == 1;
}

bool ResultTreeView::canDeleteFocusedNode() const {
  return canEditFocusedNode() && model_->nodeProfession(currentIndex()) == 0;
}

// Every way a node opens (double click, the arrow, the keyboard, a request of the model) ends here; the
// engine decides whether it may and loads its translations first.
void ResultTreeView::nodeExpanded(const QModelIndex& index) {
  if (!engine_ || !model_) return;
  bool opens = false;
  try {
    opens = engine_->ExpandNode(*model_, index) && model_->rowCount(index) > 0;
  } catch (const Error& error) {
    collapse(index);
    emit loadFailed(error.message());
    return;
  }
  if (!opens) {
    collapse(index);
    return;
  }
  model_->setExpanded(index, true);
  if (expandingMany_ || frozen_) return;
  // An opened node shows as many of its children as fit, without leaving the view itself.
  scrollTo(model_->index(model_->rowCount(index) - 1, 0, index));
  scrollTo(index);
}

void ResultTreeView::nodeCollapsed(const QModelIndex& index) {
  if (model_) model_->setExpanded(index, false);
}

QModelIndex ResultTreeView::topNode() const { return indexAt(QPoint(1, 1)); }

void ResultTreeView::expandNodes(const QModelIndexList& indexes) {
  const QPersistentModelIndex top = topNode();
  // One layout for all of them instead of one per node.
  scheduleDelayedItemsLayout();
  expandingMany_ = true;
  for (const QModelIndex& index : indexes) expand(index);
  expandingMany_ = false;
  if (top.isValid()) scrollTo(top, QAbstractItemView::PositionAtTop);
}

void ResultTreeView::collapseNodes() {
  // The node at the top may now be hidden inside its headword, which then stays at the top instead.
  QModelIndex top = topNode();
  while (top.parent().isValid()) top = top.parent();
  const QPersistentModelIndex kept = top;
  collapseAll();
  if (kept.isValid()) scrollTo(kept, QAbstractItemView::PositionAtTop);
}

void ResultTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  emit focusedNodeChanged(current);
}

// Typing goes to the first visible node, from the top, that starts with what was typed; keys typed in
// quick succession make one text.
void ResultTreeView::keyboardSearch(const QString& search) {
  if (!model_ || search.isEmpty()) return;
  if (!typedClock_.isValid() || typedClock_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
  typedClock_.start();
  typed_ += search;
  // Walks the model rather than the view's rows, so headwords not shown yet count too and no layout
  // runs for each step; they become rows only when the walk reaches them.
  for (QModelIndex node = model_->index(0, 0); node.isValid(); node = nodeBelow(node)) {
    if (model_->nodeText(node).startsWith(typed_, Qt::CaseInsensitive)) {
      setCurrentIndex(node);
      scrollTo(node);
      return;
    }
  }
}

QModelIndex ResultTreeView::nodeBelow(const QModelIndex& node) {
  if (isExpanded(node) && model_->rowCount(node) > 0) return model_->index(0, 0, node);
  for (QModelIndex at = node; at.isValid(); at = at.parent()) {
    const QModelIndex parent = at.parent();
    if (at.row() + 1 < model_->rowCount(parent)) return model_->index(at.row() + 1, 0, parent);
    if (!parent.isValid() && model_->canShowMore()) {
      model_->showMore();
      return model_->index(at.row() + 1, 0, parent);
    }
  }
  return {};
}

}  // namespace tarv
