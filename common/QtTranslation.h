#pragma once
// Qt's own texts (standard buttons, file dialogs, the context menu of inputs) in Czech, as every text
// of the program is: both programs call this once, right after creating their application object.
class QCoreApplication;

namespace tarv {

// Loads Qt's Czech translation ("qtbase_cs" from Qt's translation folder) into the application.
// Returns false when it is not installed; the program then runs with Qt's English texts.
bool installQtTranslation(QCoreApplication& application);

}  // namespace tarv
