// The main window's commands of the user dictionary: its window, the text import and the export. The
// windows are made when first asked for and live as long as the main window.
#include <QAction>

#include "dictionary/core/Dictionary.h"
#include "profiles/ProfileStore.h"
#include "dictionary/forms/EntryEditor.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/FormImport.h"
#include "dictionary/forms/FormUser.h"
#include "dictionary/forms/UserExport.h"

namespace tarv {

TFormUser* TFormDictionary::userDictionaryWindow() {
  if (!FormUser) {
    FormUser = new TFormUser(*engine_, action(QStringLiteral("UserImport")), action(QStringLiteral("UserExport")), this);
    FormUser->setPlacement(ProfileStore(engine_->ProfileKey).readUserWindowBounds());
    // The same editor as the main window's "Nový" and "Upravit": a new entry starts in the user's own
    // subject dictionary, and the result trees follow whatever was stored.
    FormUser->setEntryEditor([this](QWidget* parent, const UserEntry* entry) {
      EntryEditorOptions options;
      if (entry) {
        options.translationId = entry->id;
      } else {
        EntryConfirmed = false;
        options.initial = EntryValues{};
      }
      return runEntryEditor(*engine_, parent, options).stored;
    });
  }
  return FormUser;
}

TFormImport* TFormDictionary::importWindow() {
  if (!FormImport) {
    FormImport = new TFormImport(*engine_, this);
    // Rows added by an import appear in the user dictionary window when it was opened.
    connect(FormImport, &TFormImport::rowsAdded, this, [this] {
      if (FormUser && FormUser->isVisible()) FormUser->RefreshDataset();
    });
  }
  return FormImport;
}

std::optional<QRect> TFormDictionary::userWindowBounds() const {
  if (!FormUser) return std::nullopt;  // never shown: the stored placement stays
  return FormUser->placement();
}

void TFormDictionary::OpenUserDictExecute() { userDictionaryWindow()->showUserDictionary(); }

void TFormDictionary::UserImportExecute() {
  TFormImport* window = importWindow();
  window->setFont(font());
  const bool userWindowOpen = FormUser && FormUser->isVisible();
  window->exec();
  // The main window comes to the front when the modal window closes; the user dictionary window,
  // which shows what was imported, belongs above it.
  if (userWindowOpen) FormUser->raise();
}

void TFormDictionary::UserExportExecute() {
  // The window the command came from is the dialog's parent; the order is the user dictionary's.
  QWidget* parent = FormUser && FormUser->isActiveWindow() ? static_cast<QWidget*>(FormUser) : this;
  ExportUserDictionary(parent, *engine_, FormUser ? FormUser->sortOrder() : UserSort::None);
}

}  // namespace tarv
