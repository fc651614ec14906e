// The action list of the main window: one row per command, in the program's order, and the handlers
// bound to them.
#include <QAction>

#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/Icons.h"

namespace tarv {

namespace {

// Bits combined in ActionEntry::flags; createActions tests each one with a bitwise and, so an
// entry may carry several, e.g. Checkable | Hidden | NoHandler is 7 for ShowSearchKindToolbar.
enum ActionFlag : unsigned {
  // The bit goes straight to QAction::setCheckable, so the action keeps a checked state that the
  // engine can set through setActionChecked.
  Checkable = 1,
  // The action is still created, named, registered in actions_ and given its keys; only
  // setVisible(false) is applied to it.
  Hidden = 2,  // in the list but never shown
  // No handler in this program yet: the command's window or feature is not part of it, so the action
  // stays disabled whatever the engine asks, rather than offer a button that does nothing.
  NoHandler = 4,
};

// One row of kActions, turned by createActions into exactly one QAction; every pointer field
// points at a string literal that lives for the whole program.
struct ActionEntry {
  // The object name and the key of actions_; connectHandlers looks actions up by the same string,
  // so renaming a row means changing both tables.
  const char* name;
  // May contain & before a mnemonic letter; when the caption also serves as the tooltip, every &
  // is removed first.
  const char16_t* caption;
  // Each part is read as a QKeySequence in PortableText form, so "Ctrl+S;Esc" gives two keys and
  // "" gives none.
  const char* shortcuts;  // separated by ";"
  const char16_t* hint;   // null: the caption
  const char* image;      // a command picture by name, "#n" for picture n of the toolbar list, null: none
  // An or of ActionFlag bits, 0 for a plain enabled, visible, uncheckable action.
  unsigned flags;
};

// Start and StartEnhanced follow the database's enabling rules; the tree commands follow the tree popup.
const ActionEntry kActions[] = {
    {"Start", u"N&ajít teď!", "Ctrl+S;Esc", nullptr, "search", 0},
    {"StartEnhanced", u"Najít podle vzorku!", "Ctrl+D", nullptr, "searchPattern", 0},
    {"ExpandAll", u"Rozvinout vše", "Ctrl+1", nullptr, "expandAll", 0},
    {"CollapseAll", u"Svinout vše", "Ctrl+2", nullptr, "collapseAll", 0},
    {"FileOpen", u"Otevřít", "", nullptr, "open", 0},
    {"ApplicationClose", u"Konec", "", nullptr, "exit", 0},
    {"Edit", u"Upravit", "Ctrl+E", u"Upravit výraz nebo uložit záznam o chybě", "edit", 0},
    {"DeleteTerm", u"Odstranit", "", nullptr, "delete", 0},
    {"NewTerm", u"Nový", "Ctrl+R", u"Nový výraz do uživatelského slovníku", "newTerm", 0},
    {"Import", u"Import", "", nullptr, "import", NoHandler},
    {"BuildKeywords1", u"BuildKeywords", "Shift+Ctrl+F12", nullptr, "link", 0},
    {"ActivateAgent", u"Výslovnost zapnout/vypnout", "Ctrl+Q", nullptr, "speech", Checkable},
    {"Help", u"Obsah nápovědy", "", nullptr, "help", 0},
    {"Copy", u"Kopírovat", "", nullptr, "copy", NoHandler},
    {"AlwaysOnTop", u"Vždy nahoře", "Ctrl+T", u"Okno slovníku vždy nahoře", "pin", Checkable},
    {"AutoFromClipboard", u"Automaticky ze schránky", "Ctrl+B", nullptr, "fromClipboard", Checkable},
    {"AutoIntoClipboard", u"Automaticky do schránky", "", nullptr, "intoClipboard", Checkable},
    {"Tips", u"Tipy a triky", "", nullptr, "tips", NoHandler},
    {"SetLanguage1", u"Změna směru slovníku", "Ctrl+A", nullptr, "#1", Checkable},
    {"SetLanguage2", u"Změna směru slovníku", "Ctrl+A", nullptr, "#0", Checkable},
    {"SetWordRootLeft", u"Vlevo (LT)", "", u"Hledej základ vlevo (LT)", "rootLeft", Checkable},
    {"SetWordRootRight", u"Vpravo (RT)", "", u"Hledej základ vpravo (RT)", "rootRight", Checkable},
    {"SetSearchKindBeginning", u"Začátek pole (BG)", "", u"Porovnat začátek pole (BG)", nullptr, Checkable},
    {"SetSearchKindEntire", u"Celé pole (WH)", "", nullptr, nullptr, Checkable | NoHandler},
    {"SetSearchKindAny", u"Libovolná část pole (AN)", "", u"Porovnat libovolnou část pole (AN)", nullptr,
     Checkable},
    {"DictionariesToolbarVisible", u"Výběr slovníků", "Ctrl+P",
     u"Zobrazit/skrýt panel nástrojů Výběr slovníků", "dictionaries", Checkable},
    {"SetSelectedDictionaries", u"SetSelectedDictionaries", "", nullptr, nullptr, 0},
    {"SettingsNew", u"Nastavení...", "Ctrl+N", nullptr, "settings", 0},
    {"UserImport", u"Import", "Ctrl+I", u"Import uživatelského slovníku ve formátu TXT", "import", 0},
    {"UserExport", u"Export", "Ctrl+O", u"Export uživatelského slovníku ve formátu TXT", "export", 0},
    {"CompactDatabase", u"Komprimovat databázi", "", nullptr, "compact", 0},
    {"ShowDatabaseProperties", u"Vlastnosti databáze...", "Ctrl+H", u"Vlastnosti aktuální slovníkové databáze...",
     "properties", 0},
    {"FindFromTreeview", u"Najít vybraný!", "", u"Najdi vybraný výraz!", "findSelected", 0},
    {"TarveloOnTheWeb", u"Tarvelo na Webu", "Ctrl+W", nullptr, "web", 0},
    {"AboutTarvelo", u"O produktu Tarvelo", "", nullptr, "about", 0},
    {"ShowMenuToolbar", u"Nabídka", "", nullptr, nullptr, Checkable},
    {"ShowFindToolbar", u"Hledat", "", nullptr, nullptr, Checkable},
    {"ShowSettingsToolbar", u"Nastavení", "", nullptr, nullptr, Checkable},
    {"ShowSearchKindToolbar", u"Volby pro hledání", "", nullptr, nullptr, Checkable | Hidden | NoHandler},
    {"ShowDictionariesToolbar", u"Výběr slovníků", "", nullptr, nullptr, Checkable},
    {"ShowCompareToolbar", u"Rozšířené hledání", "", nullptr, "searchPattern", Checkable},
    {"ShowStatusBar", u"Stavový řádek", "", nullptr, nullptr, Checkable},
    {"RunControlPanel", u"Spustit Ovládací panel", "", nullptr, "controlPanel", 0},
    {"OpenUserDict", u"Uživatelský slovník...", "Ctrl+U", nullptr, "userDictionary", 0},
    {"CircleSearchKind", u"CircleSearchKind", "", nullptr, nullptr, NoHandler},
    {"CircleWordRoot", u"CircleWordRoot", "Ctrl+Z", nullptr, nullptr, NoHandler},
    {"ChangePriority", u"Nejvyšší priorita", "", nullptr, nullptr, Hidden | NoHandler},
    {"AddPhraseFromMenu", u"Slovní spojení a fráze...", "", nullptr, "phrases", 0},
    {"Sort", u"Řadit výsledek", "", u"Řadit výsledek vzestupně", "sort", Checkable},
    {"ShowHistory", u"Zobrazit/Skrýt historii", "", nullptr, "history", Checkable},
    {"Select_Deselect", u"Vybrat všechy/žádný", "", nullptr, nullptr, NoHandler},
    {"SystemImport", u"Import databáze...", "", nullptr, "rebuild", 0},
    {"ShowErrorLog", u"Diagnostika", "", nullptr, "diagnostics", 0},
    {"SaveToIni", u"Uložit nastavení", "F3", nullptr, "save", 0},
    {"CopyAndStartEnhanced", u"Spustit v rozšířeném hledání", "Ctrl+F",
     u"Zkopírovat hledaný výraz a spustit Rozšířené hledání", "copyToPattern", 0},
    {"ResetSettings", u"Onovit základní nastavení", "", nullptr, nullptr, Hidden | NoHandler},
    {"AutoStartEnhanced", u"AutoStartEnhanced", "", nullptr, nullptr, NoHandler},
};

// Resolves an image field to an icon: null gives an empty QIcon, "#n" a numbered toolbar picture,
// anything else a named command picture.
QIcon imageOf(const char* image) {
  if (!image) return {};
  // The text after '#' is read with QByteArray::toInt, so the two direction rows "#1" and "#0" ask
  // for toolbar pictures 1 and 0.
  if (image[0] == '#') return icons::toolbarImage(QByteArray(image + 1).toInt());
  return icons::actionIcon(QLatin1String(image));
}

}  // namespace

// Builds the actions in table order, registers each by name, then binds the handlers;
// connectHandlers finds its actions in actions_, so it has to run after the loop has filled it.
void TFormDictionary::createActions() {
  // Keys already handed to an earlier action anywhere in the table; the first row naming a key
  // keeps it.
  QSet<QKeySequence> taken;
  for (const ActionEntry& entry : kActions) {
    const QString name = QLatin1String(entry.name);
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setText(QString::fromUtf16(entry.caption));
    // With no hint the tooltip is the caption with its ampersands removed, e.g. "N&ajít teď!"
    // becomes "Najít teď!".
    const QString hint = entry.hint ? QString::fromUtf16(entry.hint) : action->text().remove(QLatin1Char('&'));
    action->setToolTip(hint);
    action->setIcon(imageOf(entry.image));
    action->setCheckable(entry.flags & Checkable);
    // Two actions that share a key (the two direction buttons) would make the key ambiguous, so the
    // first one takes it; both switch the direction.
    QList<QKeySequence> keys;
    // SkipEmptyParts makes an empty shortcuts string yield no keys and ignores a stray ';'.
    for (const QString& text : QString::fromLatin1(entry.shortcuts).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QKeySequence key(text, QKeySequence::PortableText);
      // Trace: SetLanguage1 comes first and takes Ctrl+A; for SetLanguage2 the key is already in
      // taken, so its list stays empty although its row names Ctrl+A.
      if (!taken.contains(key)) keys.append(key);
      taken.insert(key);
    }
    action->setShortcuts(keys);
    // WindowShortcut lets a key fire while any widget of the main window has focus, not only the
    // bar showing the action.
    action->setShortcutContext(Qt::WindowShortcut);
    if (entry.flags & Hidden) action->setVisible(false);
    // Such an action starts disabled and is recorded by name in withoutHandler_; none of these
    // names appears in connectHandlers, so triggering one would run nothing.
    if (entry.flags & NoHandler) {
      withoutHandler_.insert(name);
      action->setEnabled(false);
    }
    addAction(action);  // the window owns the shortcuts, whichever bar shows the action
    actions_.insert(name, action);
    // A QHash keeps no order, so actionOrder_ keeps the table's order for actionNames().
    actionOrder_.append(name);
  }
  connectHandlers();
}

// Connects each handled action's triggered signal to its Execute method, with SetLanguage1 and
// SetLanguage2 sharing SetLanguageExecute.
void TFormDictionary::connectHandlers() {
  using Handler = void (TFormDictionary::*)();
  // Handler takes no arguments, so triggered's checked flag is dropped; a handler that needs the
  // checked state has to read it from its action.
  const std::pair<const char*, Handler> handlers[] = {
      {"Start", &TFormDictionary::StartExecute},
      {"StartEnhanced", &TFormDictionary::StartEnhancedExecute},
      {"ExpandAll", &TFormDictionary::ExpandAllExecute},
      {"CollapseAll", &TFormDictionary::CollapseAllExecute},
      {"ShowErrorLog", &TFormDictionary::ShowErrorLogExecute},
      {"ApplicationClose", &TFormDictionary::ApplicationCloseExecute},
      {"FileOpen", &TFormDictionary::FileOpenExecute},
      {"AlwaysOnTop", &TFormDictionary::AlwaysOnTopExecute},
      {"AutoFromClipboard", &TFormDictionary::AutoFromClipboardExecute},
      {"AutoIntoClipboard", &TFormDictionary::AutoIntoClipboardExecute},
      {"SetLanguage1", &TFormDictionary::SetLanguageExecute},
      {"SetLanguage2", &TFormDictionary::SetLanguageExecute},
      {"SetWordRootLeft", &TFormDictionary::SetWordRootLeftExecute},
      {"SetWordRootRight", &TFormDictionary::SetWordRootRightExecute},
      {"SetSearchKindBeginning", &TFormDictionary::SetSearchKindBeginningExecute},
      {"SetSearchKindAny", &TFormDictionary::SetSearchKindAnyExecute},
      {"SetSelectedDictionaries", &TFormDictionary::SetSelectedDictionariesExecute},
      {"Sort", &TFormDictionary::SortExecute},
      {"ShowHistory", &TFormDictionary::ShowHistoryExecute},
      {"TarveloOnTheWeb", &TFormDictionary::TarveloOnTheWebExecute},
      {"AboutTarvelo", &TFormDictionary::AboutTarveloExecute},
      {"RunControlPanel", &TFormDictionary::RunControlPanelExecute},
      {"SaveToIni", &TFormDictionary::SaveToIniExecute},
      {"SettingsNew", &TFormDictionary::SettingsNewExecute},
      {"ActivateAgent", &TFormDictionary::ActivateAgentExecute},
      {"FindFromTreeview", &TFormDictionary::FindFromTreeviewExecute},
      {"AddPhraseFromMenu", &TFormDictionary::AddPhraseFromMenuExecute},
      {"CopyAndStartEnhanced", &TFormDictionary::CopyAndStartEnhancedExecute},
      {"CompactDatabase", &TFormDictionary::CompactDatabaseExecute},
      {"OpenUserDict", &TFormDictionary::OpenUserDictExecute},
      {"UserImport", &TFormDictionary::UserImportExecute},
      {"UserExport", &TFormDictionary::UserExportExecute},
      {"SystemImport", &TFormDictionary::SystemImportExecute},
      {"Help", &TFormDictionary::HelpExecute},
      {"NewTerm", &TFormDictionary::NewTermExecute},
      {"Edit", &TFormDictionary::EditExecute},
      {"DeleteTerm", &TFormDictionary::DeleteTermExecute},
      {"ShowDatabaseProperties", &TFormDictionary::ShowDatabasePropertiesExecute},
      {"BuildKeywords1", &TFormDictionary::BuildKeywords1Execute},
  };
  for (const auto& [name, handler] : handlers) {
    // actions_.value returns null for a name missing from kActions, and connect with a null sender
    // makes no connection, so every name here must match a table row exactly.
    connect(actions_.value(QLatin1String(name)), &QAction::triggered, this, handler);
  }
}

}  // namespace tarv
