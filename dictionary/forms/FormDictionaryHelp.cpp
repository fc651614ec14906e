// The main window's help: the context numbers of its parts (F1 opens the page of the focused one) and
// the action "Obsah nápovědy".
#include <QToolBar>

#include "dictionary/forms/FormDictionary.h"
#include "platform/help/HelpContexts.h"
#include "platform/help/HelpWindow.h"

namespace tarv {

void TFormDictionary::connectHelp() {
  help::installContextHelp();
  help::setHelpContext(this, help::Searching);
  help::setHelpContext(VirtualStringTreeTerm, help::TermTree);
  help::setHelpContext(VirtualStringTreeKeyword, help::PhraseTree);
  if (DictionariesBar) help::setHelpContext(DictionariesBar, help::SubjectDictionaries);
}

void TFormDictionary::HelpExecute() { help::showHelp(help::Contents); }

}  // namespace tarv
