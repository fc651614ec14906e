// The result trees on the main window: the click that takes a word, the popup menu and the enabling of
// its commands, the entry commands that follow the focused node, finding the selected word, expanding
// and collapsing, and the freezing while a search fills a tree.
#include <QAction>
#include <QMenu>

#include "dictionary/forms/ClipboardMonitor.h"
#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/NodeText.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/ResultTreeView.h"
#include "dictionary/forms/SearchInput.h"

namespace tarv {

void TFormDictionary::connectTrees() {
  clipboardWriter_ = [this](const QString& word) {
    OwnClipboardText = word;
    ElClipboardMonitor->writeOwnText(word);
  };
  VirtualStringTreeTerm->setResultModel(*engine_, engine_->TermTree());
  VirtualStringTreeKeyword->setResultModel(*engine_, engine_->PhraseTree());
  for (ResultTreeView* view : {VirtualStringTreeTerm, VirtualStringTreeKeyword}) {
    connect(view, &QAbstractItemView::clicked, this, [this, view] { TreeClick(view); });
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) { TreePopup(view, at); });
    connect(view, &ResultTreeView::focusedNodeChanged, this, [this, view] { TreeFocusChanged(view); });
    connect(view, &ResultTreeView::loadFailed, this,
            [this](const QString& message) { showMessage(QStringLiteral("Tarvelo 7"), message, MessageIcon::Error); });
    // Ctrl+C in a tree copies the focused node's bare word, as a click does with AutoIntoClipboard.
    auto* copy = new QAction(view);
    copy->setObjectName(view->objectName() + QStringLiteral("Copy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(copy);
    connect(copy, &QAction::triggered, this, [this, view] { TreeCopy(view); });
  }
  // The tree commands keep their keys working between two popups, whatever the last popup allowed.
  connect(TreeviewPopupMenu, &QMenu::aboutToHide, this, [this] {
    for (const char* name : {"FindFromTreeview", "AddPhraseFromMenu", "ExpandAll", "CollapseAll"}) {
      setActionEnabled(QLatin1String(name), true);
    }
  });
}

ResultTreeView* TFormDictionary::tree(int index) const {
  return index == 0 ? VirtualStringTreeTerm : index == 1 ? VirtualStringTreeKeyword : nullptr;
}

ResultTreeView* TFormDictionary::activeTree() const {
  return focusWidget() == VirtualStringTreeTerm ? VirtualStringTreeTerm : VirtualStringTreeKeyword;
}

// The bare word of the focused node goes to the clipboard (when AutoIntoClipboard is on) and its grammar
// note to the Info panel; a failure of one does not keep the other from running.
void TFormDictionary::TreeClick(ResultTreeView* view) {
  const QModelIndex node = view->currentIndex();
  ResultTreeModel* model = view->resultModel();
  if (!node.isValid() || !model) return;
  const QString word = model->data(node, ResultTreeModel::WordRole).toString();
  const int lang = model->nodeLang(node);
  if (engine_->AutoIntoClipboard && !word.isEmpty()) {
    try {
      clipboardWriter_(word);
    } catch (const Error& error) {
      showMessage(QStringLiteral("Automaticky do schránky"), error.message(), MessageIcon::Error);
    }
  }
  // The word reaches the grammar table as a bound value, so its quotes stay as they are.
  try {
    engine_->ShowGrammar(lang, word);
  } catch (const Error& error) {
    showMessage(QStringLiteral("Info"), error.message(), MessageIcon::Error);
  }
}

void TFormDictionary::TreeCopy(ResultTreeView* view) {
  const QModelIndex node = view->currentIndex();
  ResultTreeModel* model = view->resultModel();
  if (!node.isValid() || !model) return;
  const QString word = model->data(node, ResultTreeModel::WordRole).toString();
  if (word.isEmpty()) return;
  try {
    clipboardWriter_(word);
  } catch (const Error& error) {
    showMessage(QStringLiteral("Kopírovat"), error.message(), MessageIcon::Error);
  }
}

void TFormDictionary::TreePopup(ResultTreeView* view, const QPoint& at) {
  ResultTreeView* active = activeTree();
  const bool selected = active->hasSelectedNodes();
  ResultTreeModel* model = active->resultModel();
  const bool headword = model && model->nodeLevel(active->currentIndex()) == 0;
  const bool anyNode = model && model->rowCount() > 0;
  setActionEnabled(QStringLiteral("FindFromTreeview"), selected);
  setActionEnabled(QStringLiteral("AddPhraseFromMenu"), headword && selected);
  setActionEnabled(QStringLiteral("ExpandAll"), anyNode);
  setActionEnabled(QStringLiteral("CollapseAll"), anyNode);
  TreeviewPopupMenu->popup(view->viewport()->mapToGlobal(at));
}

void TFormDictionary::TreeFocusChanged(ResultTreeView* view) {
  setActionEnabled(QStringLiteral("Edit"), view->canEditFocusedNode());
  setActionEnabled(QStringLiteral("DeleteTerm"), view->canDeleteFocusedNode());
}

// The word is looked up in its own language, as the incremental search would look it up.
void TFormDictionary::FindFromTreeviewExecute() {
  ResultTreeView* view = activeTree();
  ResultTreeModel* model = view->resultModel();
  const QModelIndex node = view->currentIndex();
  if (!model || !node.isValid()) return;
  const QString word = nodeWord(model->nodeText(node));
  const int lang = model->nodeLang(node);
  EditTerm->setTextQuietly(word);
  engine_->SetDirection(lang);
  EditTermEnter();
  IncrementalSearchTimerTimer();
}

void TFormDictionary::AddPhraseFromMenuExecute() {
  ResultTreeView* view = activeTree();
  if (view != VirtualStringTreeTerm || !view->resultModel()) return;
  const qint64 termId = view->resultModel()->nodeTermId(view->currentIndex());
  if (termId != 0) engine_->StartPhraseSearch(termId);
}

void TFormDictionary::ExpandAllExecute() { engine_->ExpandAllNodes(*activeTree()->resultModel()); }

void TFormDictionary::CollapseAllExecute() { engine_->CollapseAllNodes(*activeTree()->resultModel()); }

void TFormDictionary::setTreeFrozen(int index, bool frozen) {
  if (ResultTreeView* view = tree(index)) view->setFrozen(frozen);
}

void TFormDictionary::repaintFrozenTree(int index) {
  if (ResultTreeView* view = tree(index)) view->repaintFrozen();
}

int TFormDictionary::treeVisibleRows(int index) const {
  const ResultTreeView* view = tree(index);
  return view ? view->visibleRows() : 0;
}

}  // namespace tarv
