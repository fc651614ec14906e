#pragma once
// The nodes of ResultTreeModel, shared by the files that implement the model (building and loading in
// ResultTreeModel.cpp, changes after an entry was stored in ResultTreeEdits.cpp). Not for other users.
//
// A headword the search found is first only a waiting row: its term ID and the number of its visible
// translations, 16 bytes. It becomes a node when a view scrolls near it (showMore), so a
// search of one letter costs what the screen shows, not what was found. A node's children are made from
// the Translation table the first time somebody asks for them (a view opening the node, a walk over
// the tree); until then the node only knows how many there are.
#include <QtGlobal>
#include <memory>
#include <vector>

#include "dictionary/core/lookup/TermNodeData.h"

namespace tarv {

struct ResultTreeNode {
  TermNodeData data;
  ResultTreeNode* parent = nullptr;
  int row = 0;
  int level = -1;
  // How many visible translations the search counted for it; the rows are read when first asked for.
  // -1: the search read nothing (its children are loaded when it opens).
  int counted = -1;
  bool loaded = false;  // children holds the node's translations
  bool expanded = false;
  std::vector<std::unique_ptr<ResultTreeNode>> children;

  // Whether the node's children are known (read, or counted by the search).
  bool known() const { return loaded || counted >= 0; }
};

// A headword of the root that no view has reached yet.
struct WaitingHeadword {
  qint64 termId = 0;
  int translations = -1;  // as ResultTreeNode::counted
  qint8 lang = 0;
  bool expanded = false;  // expand-all reached it before it was shown
};

}  // namespace tarv
