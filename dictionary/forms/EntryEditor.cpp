/*
 * runEntryEditor drives the add and edit dialog: when editing it reads the stored entry first,
 * then reopens the dialog until the values are stored, the dialog is cancelled, or an edited entry
 * is reported as faulty. Each successful store or delete is passed to both of the engine's result
 * trees so visible rows follow. NewEntry, EditFocusedEntry and DeleteFocusedEntry are the entry
 * points; the last two act on the current row of a result tree.
 */
#include "dictionary/forms/EntryEditor.h"

#include <QMessageBox>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/core/report/ErrorReport.h"
#include "dictionary/forms/FormEdit.h"
#include "dictionary/forms/ResultTreeView.h"

namespace tarv {

// NewEntry clears it; it turns true once the user confirms a new entry, before the store, so also
// when storing then fails.
bool EntryConfirmed = false;

namespace {

const QString kNewCaption = QStringLiteral("Nový výraz");
const QString kEditCaption = QStringLiteral("Uložit");
const QString kReportCaption = QStringLiteral("Evidence chybného výrazu");

// The five fields in the order ReportedValues expects.
ReportedValues reported(const EntryValues& v) { return {v.Word1, v.Article1, v.Word2, v.Article2, v.Comment}; }

// Why a store gave nothing, in the words the user should see.
QString failureText(const StoreResult& result, bool isNew) {
  // The duplicate message only for new entries; an edit that collides shows the store's own
  // message.
  if (isNew && result.duplicate) return QStringLiteral("Duplicitní výraz!");
  if (result.status == StoreStatus::Empty) {
    return QStringLiteral("Vyplňte výraz v obou jazycích; záznam bez jednoho z nich nelze uložit.");
  }
  return result.message;
}

}  // namespace

void treesFollowStored(TDictionary& engine, const StoreResult& result) {
  // Both trees are told, since the stored translation may show in either.
  for (ResultTreeModel* tree : {&engine.TermTree(), &engine.PhraseTree()}) {
    tree->translationStored(result.translationId, result.reference, result.term1Id, result.term2Id);
  }
}

void treesFollowRemoved(TDictionary& engine, qint64 translationId) {
  for (ResultTreeModel* tree : {&engine.TermTree(), &engine.PhraseTree()}) tree->translationRemoved(translationId);
}

EntryEditorOutcome runEntryEditor(TDictionary& engine, QWidget* parent, const EntryEditorOptions& options) {
  EntryEditorOutcome outcome;
  // Translation id 0 means a new entry.
  const bool isNew = options.translationId == 0;
  EntryValues prior;
  if (!isNew) {
    try {
      const std::optional<StoredEntry> entry = engine.readEntry(options.translationId);
      // An entry gone from the database returns an empty outcome without opening the dialog.
      if (!entry) return outcome;  // deleted meanwhile: nothing to edit
      prior = entry->values;
    } catch (const Error& e) {
      engine.window().showMessage(QStringLiteral("Upravit záznam"), e.message(), MessageIcon::Error);
      return outcome;
    }
  }

  TFormEdit dialog(engine, parent);
  if (isNew) {
    dialog.hideErrorGroup();
    dialog.setWindowTitle(QStringLiteral("Nový záznam"));
    if (options.initial) dialog.setValues(*options.initial);
  } else {
    dialog.setWindowTitle(QStringLiteral("Upravit záznam"));
    dialog.setValues(prior);
  }
  // Only 0 or 1 locks a side; any other direction value leaves both sides editable.
  if (options.lockedDirection == 0 || options.lockedDirection == 1) dialog.lockSearchedSide(options.lockedDirection);
  const QString caption = isNew ? kNewCaption : kEditCaption;

  for (;;) {
    // Reset every round so a failed earlier attempt does not leave the flag set.
    engine.WriteFailed = false;
    const int result = dialog.exec();
    if (result == TFormEdit::ResultSaveAsError && !isNew) {
      // Reporting an edited entry without storing: the old values with empty corrected ones.
      const QString path = engine.ReportEntryError(reported(prior), ReportedValues{}, dialog.errorDescription(),
                                                   dialog.values().Profession);
      if (path.isEmpty()) continue;  // the message said why; the description is still there
      outcome.reported = true;
      engine.window().showMessage(kReportCaption, engine.errorReportSavedText(path), MessageIcon::Information);
      return outcome;
    }
    // Any other result (cancelled) ends with nothing stored.
    if (result != TFormEdit::ResultOk) return outcome;

    if (isNew) EntryConfirmed = true;
    outcome.values = dialog.values();
    StoreResult stored;
    try {
      stored = engine.storeEntry(outcome.values, options.translationId);
    } catch (const Error& e) {  // no database, a read-only one, a write refused by the file
      engine.WriteFailed = true;
      engine.window().showMessage(caption, e.message(), MessageIcon::Error);
      // The dialog reopens with the user's values still in it.
      continue;
    }
    if (!stored.stored()) {
      engine.window().showMessage(caption, failureText(stored, isNew), MessageIcon::Error);
      continue;
    }
    outcome.stored = true;
    outcome.result = stored;
    treesFollowStored(engine, stored);
    if (!isNew && dialog.autoSaveAsError()) {
      // After an edit is stored, the optional automatic report pairs the old and new values with
      // the old profession.
      const QString path = engine.ReportEntryError(reported(prior), reported(outcome.values),
                                                   dialog.errorDescription(), prior.Profession);
      outcome.reported = !path.isEmpty();
    }
    return outcome;
  }
}

void NewEntry(TDictionary& engine, QWidget* parent) {
  EntryConfirmed = false;
  EntryEditorOptions options;
  // Set explicitly so the dialog always receives default values.
  options.initial = EntryValues{};  // subject dictionary 0, the user's own
  runEntryEditor(engine, parent, options);
}

void EditFocusedEntry(TDictionary& engine, ResultTreeView& tree, QWidget* parent) {
  ResultTreeModel* model = tree.resultModel();
  if (!model) return;
  const TermNodeData* node = model->nodeData(tree.currentIndex());
  // -1 marks rows that are not an entry.
  if (!node || node->TranslationId == -1) return;
  EntryEditorOptions options;
  options.translationId = node->TranslationId;
  // The side locked in the dialog follows the current search direction.
  options.lockedDirection = engine.Direction;
  runEntryEditor(engine, parent, options);
}

void DeleteFocusedEntry(TDictionary& engine, ResultTreeView& tree, QWidget* parent) {
  ResultTreeModel* model = tree.resultModel();
  if (!model) return;
  const TermNodeData* node = model->nodeData(tree.currentIndex());
  if (!node || node->TranslationId == -1) return;
  const qint64 translationId = node->TranslationId;
  try {
    engine.deleteEntry(translationId);
  } catch (const Error& e) {
    engine.window().showMessage(QStringLiteral("Odstranit"), e.message(), MessageIcon::Error);
    // A row another program deleted meanwhile should not stay on screen either.
    try {
      // A failed delete re-reads the entry; if it is gone, the trees drop it, and errors of this
      // check are ignored.
      if (!engine.readEntry(translationId)) treesFollowRemoved(engine, translationId);
    } catch (const Error&) {
    }
    return;
  }
  // Only after a successful delete do the trees drop the row.
  treesFollowRemoved(engine, translationId);
}

}  // namespace tarv
