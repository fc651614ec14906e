#pragma once
// The node of ResultTreeModel, shared by the files that implement the model (building and loading in
// ResultTreeModel.cpp, changes after an entry was stored in ResultTreeEdits.cpp). Not for other users.
#include <memory>
#include <vector>

#include "dictionary/core/lookup/ResultTreeModel.h"

namespace tarv {

struct ResultTreeModel::Node {
  TermNodeData data;
  Node* parent = nullptr;
  int row = 0;
  int level = -1;
  bool loaded = false;
  bool expanded = false;
  std::vector<std::unique_ptr<Node>> children;
};

}  // namespace tarv
