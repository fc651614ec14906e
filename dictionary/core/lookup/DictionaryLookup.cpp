// The engine's lookup operations: TDictionary hands them to its TLookup and the result tree models.
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/core/lookup/VisibleTranslations.h"

namespace tarv {

// Deletes the given TLookup; with a null pointer delete does nothing.
void destroyLookup(TLookup* lookup) { delete lookup; }

TLookup& TDictionary::lookup() {
  // The TLookup is built on first use and kept; StopSearch, IsSearching and ReleaseLookup never
  // create it.
  if (!lookup_) lookup_.reset(new TLookup(*this));
  return *lookup_;
}

ResultTreeModel& TDictionary::TermTree() { return lookup().tree(ResultTreeKind::Term); }
ResultTreeModel& TDictionary::PhraseTree() { return lookup().tree(ResultTreeKind::Phrase); }
TSearchParams& TDictionary::SearchParams() { return lookup().params(); }

void TDictionary::StartSearch(const QString& text) { lookup().StartSearch(text); }

void TDictionary::StopSearch() {
  // Without a lookup no search can have started, so there is nothing to stop.
  if (lookup_) lookup_->StopSearch();
}

bool TDictionary::IsSearching() const { return lookup_ && lookup_->IsSearching(); }

void TDictionary::SetPatternMode(bool on) { PatternMode = on; }

bool TDictionary::HasVisibleTranslations(qint64 termId, int direction, bool) {
  // Each thread has a connection of its own, so the tree flag no longer picks a dataset.
  if (!data_->isOpen()) return false;
  // The third argument is ignored. Direction 1 asks about language 1, any other value about 0; a
  // closed database gives false.
  return hasVisibleTranslations(data_->FConnection, direction == 1 ? 1 : 0, termId, SelectedDicts);
}

void TDictionary::StartPhraseSearch(qint64 termId) { lookup().StartPhraseSearch(termId); }
void TDictionary::AddTermResult(qint64 termId) { lookup().AddTermResult(termId); }
void TDictionary::AddPhraseResult(qint64 termId) { lookup().AddPhraseResult(termId); }

QModelIndex TDictionary::AddResultNode(ResultTreeModel& tree, const QModelIndex& parent, const TermNodeData& data) {
  return tree.addNode(parent, data);
}

bool TDictionary::ExpandNode(ResultTreeModel& tree, const QModelIndex& node) { return tree.expandNode(node); }

void TDictionary::LoadTranslations(ResultTreeModel& tree, const QModelIndex& node, int language, qint64 termId) {
  tree.loadTranslations(node, language, termId);
}

QString TDictionary::GetNodeText(const ResultTreeModel& tree, const QModelIndex& node) const {
  return tree.nodeText(node);
}

void TDictionary::ShowGrammar(int language, const QString& text) {
  // The panel is cleared first, so an earlier note never stays; a note is shown only for language
  // 0 with an open database and a non-empty note.
  window_->showGrammarText(QString());
  if (language != 0 || !data_->isOpen()) return;
  const QString note = data_->grammarNote(text);
  if (!note.isEmpty()) window_->showGrammarText(note);
}

void TDictionary::ClearResultTree(ResultTreeModel& tree) { lookup().ClearResultTree(tree.kind()); }

void TDictionary::ExpandAllNodes(ResultTreeModel& tree) {
  // ExpandingAll holds true only while expandAll runs.
  ExpandingAll = true;
  tree.expandAll();
  ExpandingAll = false;
}

void TDictionary::CollapseAllNodes(ResultTreeModel& tree) { tree.collapseAll(); }

void TDictionary::ReleaseLookup() {
  if (!lookup_) return;
  // Releases the connections and empties both trees but keeps the TLookup itself, so a later
  // lookup() reuses it.
  lookup_->ReleaseConnections();
  lookup_->tree(ResultTreeKind::Term).clear();
  lookup_->tree(ResultTreeKind::Phrase).clear();
}

}  // namespace tarv
