// The handlers of the window's own commands; each catches what it expects and tells the user.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QSettings>
#include <QUrl>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/AboutBox.h"
#include "dictionary/forms/ControlPanel.h"
#include "dictionary/forms/FormDictionary.h"

namespace tarv {

namespace {

// The maker's web site unless the control panel's settings name another ("Control/WebAddress").
const char kDefaultWebAddress[] = "https://tarvelo.example.org/";

QString webAddress() {
  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  const QString address = settings.value(QStringLiteral("Control/WebAddress")).toString().trimmed();
  return address.isEmpty() ? QString::fromLatin1(kDefaultWebAddress) : address;
}

DictSet toggled(DictSet set, int flag, bool on) {
  const DictSet bit = DictSet(1) << flag;
  return on ? set | bit : set & ~bit;
}

}  // namespace

void TFormDictionary::ApplicationCloseExecute() { close(); }

void TFormDictionary::FileOpenExecute() {
  try {
    engine_->OpenProfileDatabase(true);
  } catch (const Error& error) {
    showMessage(QStringLiteral("Otevřít"), error.message(), MessageIcon::Error);
  }
}

void TFormDictionary::AlwaysOnTopExecute() { engine_->SetAlwaysOnTop(!engine_->AlwaysOnTop); }

void TFormDictionary::AutoFromClipboardExecute() { engine_->SetAutoFromClipboard(!engine_->AutoFromClipboard); }

void TFormDictionary::AutoIntoClipboardExecute() { engine_->SetAutoIntoClipboard(!engine_->AutoIntoClipboard); }

// While a search runs the direction stays; the buttons, which checked themselves, show it again.
void TFormDictionary::SetLanguageExecute() {
  if (engine_->IsSearching()) {
    setActionChecked(QStringLiteral("SetLanguage1"), engine_->Direction == 0);
    setActionChecked(QStringLiteral("SetLanguage2"), engine_->Direction == 1);
    return;
  }
  engine_->SetDirection(engine_->Direction == 0 ? 1 : 0);
}

void TFormDictionary::SetWordRootLeftExecute() { engine_->SetWordRoot(engine_->WordRoot == 1 ? 0 : 1); }

void TFormDictionary::SetWordRootRightExecute() { engine_->SetWordRoot(engine_->WordRoot == 2 ? 0 : 2); }

void TFormDictionary::SetSearchKindBeginningExecute() { engine_->SetSearchKind(1); }

void TFormDictionary::SetSearchKindAnyExecute() { engine_->SetSearchKind(2); }

// The pressed buttons make the selection; the engine keeps only what the database holds and sets the
// buttons from the result. The next search uses it.
void TFormDictionary::SetSelectedDictionariesExecute() {
  DictSet selection = 0;
  for (int n = 0; n < kDictButtonCount; ++n) {
    if (action(QStringLiteral("DictBtn%1").arg(n))->isChecked()) selection = dictSetWith(selection, n);
  }
  engine_->SetSelectedDicts(selection);
}

void TFormDictionary::SortExecute() { engine_->SetSort(!engine_->Sort); }

void TFormDictionary::ShowHistoryExecute() { engine_->SetShowHistory(!engine_->ShowHistory); }

void TFormDictionary::TarveloOnTheWebExecute() {
  const QString address = webAddress();
  if (!QDesktopServices::openUrl(QUrl::fromUserInput(address))) {
    showMessage(QStringLiteral("Tarvelo na Webu"),
                QStringLiteral("Webový prohlížeč se nepodařilo spustit. Adresa: %1").arg(address),
                MessageIcon::Warning);
  }
}

void TFormDictionary::AboutTarveloExecute() { showAboutBox(this); }

void TFormDictionary::RunControlPanelExecute() {
  if (!startControlPanel()) {
    showMessage(QStringLiteral("Spustit Ovládací panel"),
                QStringLiteral("Ovládací panel se nepodařilo spustit: %1")
                    .arg(QDir::toNativeSeparators(controlPanelProgram())),
                MessageIcon::Warning);
  }
}

// Saving on request is a convenience: a failure here changes nothing, the close saves again.
void TFormDictionary::SaveToIniExecute() {
  try {
    engine_->SaveSettings();
  } catch (...) {
  }
  QApplication::beep();
}

void TFormDictionary::showBar(QWidget* bar, int flag, bool visible) {
  bar->setVisible(visible);
  for (QAction* toggle : actions_) {
    // The menu bar and the status bar have no visibility signal of their own.
    if (toggle->data().value<QWidget*>() == bar) toggle->setChecked(visible);
  }
  if (flag >= 0) engine_->SetShowToolbars(toggled(engine_->ShowToolbars, flag, visible));
}

}  // namespace tarv
