// The settings dialog, opened from the main window.
#include <QAction>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/SetupForm.h"
#include "dictionary/forms/WindowPlacement.h"

namespace tarv {

void TFormDictionary::SettingsNewExecute() {
  if (!SetupForm) {
    SetupForm = new TSetupForm(*engine_, action(QStringLiteral("ShowDatabaseProperties")), this);
    // Centred once; afterwards the dialog opens where the user last left it.
    placeNewWindow(SetupForm, SetupForm->size().expandedTo(SetupForm->minimumSizeHint()));
  }
  // Modal: the main window takes no input until the dialog is closed in any way.
  SetupForm->exec();
}

}  // namespace tarv
