#pragma once
// The flows of the entry editor: a new entry, the edit of a translation shown in a result tree (with its
// error report), and the delete of one. Every flow stores through the engine's storeEntry, so the row
// and its keyword links are written in one transaction: a crash leaves the old entry or the new one.
//
// A store that fails (a duplicate, a read-only database, an empty text) shows why and opens the dialog
// again with everything the user typed; only Storno leaves without storing. After a store the result
// trees follow at once (ResultTreeModel::translationStored / translationRemoved).
#include <QString>
#include <optional>

#include "dictionary/core/EntryValues.h"

class QWidget;

namespace tarv {

class ResultTreeView;
class TDictionary;

// Cleared when a new entry starts, set as soon as the user confirms its dialog with OK, whether the
// store then succeeds or not. The user dictionary window reads it.
extern bool EntryConfirmed;

struct EntryEditorOptions {
  qint64 translationId = 0;   // 0: a new entry
  int lockedDirection = -1;   // 0 or 1: that search direction's side cannot change; -1 none
  std::optional<EntryValues> initial;  // a new entry's values to start from
};

struct EntryEditorOutcome {
  bool stored = false;
  StoreResult result;  // of the successful store
  EntryValues values;  // as last confirmed
  bool reported = false;  // an error report was written
};

// Runs the dialog for a new entry or for the translation options.translationId and stores it. Returns
// nothing stored when the user cancelled or the translation no longer exists (then nothing is shown).
EntryEditorOutcome runEntryEditor(TDictionary& engine, QWidget* parent, const EntryEditorOptions& options);

// "Nový": a new entry in the user dictionary.
void NewEntry(TDictionary& engine, QWidget* parent);
// "Upravit": the focused translation node of the tree; a headword or no node does nothing.
void EditFocusedEntry(TDictionary& engine, ResultTreeView& tree, QWidget* parent);
// "Odstranit" after the user confirmed: the focused translation goes from the database and every tree.
void DeleteFocusedEntry(TDictionary& engine, ResultTreeView& tree, QWidget* parent);

// Both result trees of the engine follow a stored or deleted translation.
void treesFollowStored(TDictionary& engine, const StoreResult& result);
void treesFollowRemoved(TDictionary& engine, qint64 translationId);

}  // namespace tarv
