// The result trees follow a stored or deleted entry at once: nodes of the translation change in place,
// go where they no longer belong, and appear under headwords whose translations are on screen. Rows
// change through the model's insert, remove and data signals, never a reset, so the views keep their
// scroll position, focus and open nodes.
#include <algorithm>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/NodeText.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/core/lookup/ResultTreeNode.h"
#include "dictionary/core/lookup/VisibleTranslations.h"

namespace tarv {

namespace {

template <typename Node, typename Visit>
void walk(Node* node, const Visit& visit) {
  std::vector<Node*> stack{node};
  while (!stack.empty()) {
    Node* current = stack.back();
    stack.pop_back();
    visit(current);
    for (auto& child : current->children) stack.push_back(child.get());
  }
}

// Deepest first, so that removing a node never frees one that is still to be visited.
template <typename Node>
void deepestFirst(std::vector<Node*>& nodes) {
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  std::stable_sort(nodes.begin(), nodes.end(), [](const Node* a, const Node* b) { return a->level > b->level; });
}

}  // namespace

void ResultTreeModel::removeChild(Node* parent, int row) {
  beginRemoveRows(indexOf(parent), row, row);
  std::unique_ptr<Node> gone = std::move(parent->children[static_cast<size_t>(row)]);
  parent->children.erase(parent->children.begin() + row);
  for (size_t i = static_cast<size_t>(row); i < parent->children.size(); ++i) parent->children[i]->row = static_cast<int>(i);
  endRemoveRows();
}

void ResultTreeModel::forgetText(int lang, qint64 termId) {
  const quint64 key = (static_cast<quint64>(lang & 1) << 63) | static_cast<quint64>(termId);
  texts_.remove(key);
  olderTexts_.remove(key);
}

void ResultTreeModel::insertChildSorted(Node* parent, ChildRow&& row) {
  const int lcid = localeId(row.data.Lang == 0 ? engine_.Lang1ID : engine_.Lang2ID);
  const int level = parent->level + 1;
  const QString text = nodeDisplayText(row.text, row.data, level, false, engine_.ShowArticles);
  int at = 0;
  const int count = static_cast<int>(parent->children.size());
  while (at < count && compareNodeTexts(lcid, displayText(parent->children[static_cast<size_t>(at)].get()), text) <= 0) ++at;
  auto node = std::make_unique<Node>();
  node->data = std::move(row.data);
  node->parent = parent;
  node->level = level;
  node->row = at;
  rememberText(node->data.Lang, node->data.TermId, row.text);
  beginInsertRows(indexOf(parent), at, at);
  parent->children.insert(parent->children.begin() + at, std::move(node));
  for (size_t i = static_cast<size_t>(at) + 1; i < parent->children.size(); ++i) parent->children[i]->row = static_cast<int>(i);
  endInsertRows();
}

void ResultTreeModel::replaceNodeData(Node* node, ChildRow&& row) {
  const bool otherTerm = node->data.TermId != row.data.TermId || node->data.Lang != row.data.Lang;
  if (otherTerm && !node->children.empty()) {
    // Its children were the translations of the old term.
    const QModelIndex index = indexOf(node);
    beginRemoveRows(index, 0, static_cast<int>(node->children.size()) - 1);
    node->children.clear();
    endRemoveRows();
  }
  if (otherTerm) {
    node->loaded = false;
    node->counted = -1;
    node->expanded = false;
  }
  forgetText(node->data.Lang, node->data.TermId);
  node->data = std::move(row.data);
  rememberText(node->data.Lang, node->data.TermId, row.text);
  const QModelIndex index = indexOf(node);
  emit dataChanged(index, index);
}

void ResultTreeModel::translationStored(qint64 translationId, int reference, qint64 term1Id, qint64 term2Id) {
  TFData& data = engine_.data();
  if (!data.isOpen() || translationId <= 0) return;
  // The language of each of the row's two headwords: a cross-reference has both in one language.
  const int lang1 = reference == Language2Reference ? 1 : 0;
  const int lang2 = reference == Language1Reference ? 0 : 1;
  const auto isEnd = [&](const Node* node) {
    return (node->data.Lang == lang1 && node->data.TermId == term1Id) ||
           (node->data.Lang == lang2 && node->data.TermId == term2Id);
  };
  std::vector<Node*> parents;
  std::vector<Node*> recount;
  walk(root_.get(), [&](Node* node) {
    if (node != root_.get() && node->loaded && isEnd(node)) parents.push_back(node);
    // Its rows are read from the table when it opens; only the number the view sees may be stale.
    if (node != root_.get() && !node->loaded && node->counted >= 0 && isEnd(node)) recount.push_back(node);
    for (const auto& child : node->children) {
      if (child->data.TranslationId == translationId) parents.push_back(node);
    }
  });
  for (Node* node : recount) {
    node->counted = countVisibleTranslations(data.FConnection, node->data.Lang, node->data.TermId, engine_.SelectedDicts);
    const QModelIndex index = indexOf(node);
    emit dataChanged(index, index);
  }
  // Headwords no view has reached yet become rows with the new number.
  for (size_t i = waitingFrom_; i < waiting_.size(); ++i) {
    WaitingHeadword& headword = waiting_[i];
    const bool end = (headword.lang == lang1 && headword.termId == term1Id) || (headword.lang == lang2 && headword.termId == term2Id);
    if (end && headword.translations >= 0) {
      headword.translations = countVisibleTranslations(data.FConnection, headword.lang, headword.termId, engine_.SelectedDicts);
    }
  }
  deepestFirst(parents);
  for (Node* parent : parents) {
    if (parent == root_.get()) continue;  // headwords are never translation rows
    std::vector<ChildRow> rows;
    if (parent->level < engine_.ExpandLevel - 1) {
      rows = visibleChildren(data.FConnection, parent->data.Lang, parent->data.TermId, engine_.SelectedDicts);
    }
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const ChildRow& row) { return row.data.TranslationId == translationId; });
    bool kept = false;
    for (int r = static_cast<int>(parent->children.size()) - 1; r >= 0; --r) {
      Node* child = parent->children[static_cast<size_t>(r)].get();
      if (child->data.TranslationId != translationId) continue;
      if (found != rows.end() && !kept) {
        replaceNodeData(child, ChildRow(*found));
        kept = true;
      } else {
        removeChild(parent, r);
      }
    }
    if (found != rows.end() && !kept && parent->loaded) insertChildSorted(parent, std::move(*found));
  }
}

void ResultTreeModel::translationRemoved(qint64 translationId) {
  std::vector<Node*> nodes;
  walk(root_.get(), [&](Node* node) {
    if (node != root_.get() && node->data.TranslationId == translationId) nodes.push_back(node);
  });
  deepestFirst(nodes);
  for (Node* node : nodes) removeChild(node->parent, node->row);
}

}  // namespace tarv
