#pragma once
// A result tree of the main window (VirtualStringTreeTerm, VirtualStringTreeKeyword) over the engine's
// ResultTreeModel. Nodes open through the engine's ExpandNode, which loads a node's translations the
// first time and keeps the tree within ExpandLevel levels; the model tells the view which nodes to open
// (the first headword of a search, expand all). Nodes of the searched language are drawn bold in navy,
// each with the picture of its language or subject dictionary. Typing in the tree jumps to the first
// visible node that starts with the typed text. While a search fills it the tree can be frozen: disabled
// and not repainted, except on request.
#include <QElapsedTimer>
#include <QTreeView>

namespace tarv {

class ResultTreeModel;
class TDictionary;

class ResultTreeView : public QTreeView {
  Q_OBJECT

 public:
  ResultTreeView(const QString& name, int helpContext, QWidget* parent = nullptr);

  void setResultModel(TDictionary& engine, ResultTreeModel& model);
  ResultTreeModel* resultModel() const { return model_; }

  // The default row height (the data font's node height).
  void setNodeHeight(int height);
  int nodeHeight() const { return nodeHeight_; }
  // Rows that fill the visible part: its height divided by the node height, rounded.
  int visibleRows() const;

  void setFrozen(bool frozen);
  bool isFrozen() const { return frozen_; }
  // Shows the current content of a frozen tree once; it stays frozen.
  void repaintFrozen();

  bool hasSelectedNodes() const;
  // The entry commands: a translation directly under a headword may be edited, one of the user
  // dictionary (subject dictionary 0) deleted as well.
  bool canEditFocusedNode() const;
  bool canDeleteFocusedNode() const;

  void keyboardSearch(const QString& search) override;

 signals:
  // The focused node changed (the enabling of the entry commands follows it).
  void focusedNodeChanged(const QModelIndex& current);
  // Reading a node's translations failed; the node stays closed.
  void loadFailed(const QString& message);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // End (and Ctrl+End) goes to the last headword found, also when it still waits to become a row.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  void nodeExpanded(const QModelIndex& index);
  void nodeCollapsed(const QModelIndex& index);
  void expandNodes(const QModelIndexList& indexes);
  void collapseNodes();
  QModelIndex topNode() const;
  void showMoreWhenNearTheEnd();
  // The node a reader meets after node: its first child when open, else the next one down; headwords
  // still waiting become rows on the way.
  QModelIndex nodeBelow(const QModelIndex& node);

  TDictionary* engine_ = nullptr;
  ResultTreeModel* model_ = nullptr;
  int nodeHeight_ = 16;
  bool frozen_ = false;
  bool expandingMany_ = false;
  QString typed_;
  QElapsedTimer typedClock_;
};

}  // namespace tarv
