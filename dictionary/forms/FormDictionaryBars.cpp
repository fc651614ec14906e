// Menus, toolbars, the search inputs inside them, the dictionary buttons and the switches of the bars.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "dictionary/core/Dictionary.h"
#include "profiles/Languages.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/Icons.h"
#include "dictionary/forms/SearchInput.h"
#include "dictionary/forms/StatusBar.h"
#include "dictionary/forms/SteadyButtonWidth.h"

namespace tarv {

namespace {

// Adds the named actions in order; "|" adds a separator.
void addItems(QWidget* target, const TFormDictionary& window, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (QLatin1String(name) == QLatin1String("|")) {
      if (auto* menu = qobject_cast<QMenu*>(target)) menu->addSeparator();
      if (auto* bar = qobject_cast<QToolBar*>(target)) bar->addSeparator();
      continue;
    }
    target->addAction(window.action(QLatin1String(name)));
  }
}

// The captions of the find buttons, idle and while a search runs.
const QString kFindCaption = QStringLiteral("Najít teď!");
const QString kFindPatternCaption = QStringLiteral("Najít podle vzorku!");
const QString kStopCaption = QStringLiteral("Přerušit hledání!");

}  // namespace

// Menus are built from action names that the window already holds, so this must run once those
// actions exist. The actions are shared with the toolbars built in createToolbars, which means a
// check mark or enabled state set on one action shows in every place it appears.
void TFormDictionary::createMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  addItems(bar->addMenu(QStringLiteral("&Slovník")), *this,
           {"FileOpen", "CompactDatabase", "SystemImport", "|", "ShowDatabaseProperties", "OpenUserDict", "|",
            "ApplicationClose"});
  // The term menu is kept in a variable because the same menu object is also attached to the tree
  // popup below, so both places list the same actions.
  QMenu* term = bar->addMenu(QStringLiteral("&Výraz"));
  addItems(term, *this, {"NewTerm", "Edit", "DeleteTerm"});
  addItems(bar->addMenu(QStringLiteral("&Možnosti")), *this,
           {"SettingsNew", "SaveToIni", "ShowErrorLog", "|", "RunControlPanel"});
  addItems(bar->addMenu(QStringLiteral("&Nápověda")), *this,
           {"Help", "TarveloOnTheWeb", "|", "AboutTarvelo"});

  // The always-on-top switch of the caption: a pin at the right end of the menu bar.
  auto* pin = new QToolButton(bar);
  pin->setObjectName(QStringLiteral("FormTopmostButton"));
  // setDefaultAction lets the button trigger the action and follow its check state. It also copies
  // the action's tooltip, so the tooltip set next has to come after this call to replace it.
  pin->setDefaultAction(action(QStringLiteral("AlwaysOnTop")));
  pin->setAutoRaise(true);
  pin->setToolTip(QStringLiteral("Vždy nahoře"));
  bar->setCornerWidget(pin, Qt::TopRightCorner);

  TreeviewPopupMenu = new QMenu(this);
  TreeviewPopupMenu->setObjectName(QStringLiteral("TreeviewPopupMenu"));
  // The trailing "|" puts a separator between the tree commands and the term submenu that is added
  // next.
  addItems(TreeviewPopupMenu, *this, {"FindFromTreeview", "AddPhraseFromMenu", "|", "ExpandAll", "CollapseAll", "|"});
  TreeviewPopupMenu->addMenu(term);
  TreeviewPopupMenu->addSeparator();
  TreeviewPopupMenu->addAction(action(QStringLiteral("SettingsNew")));
}

// Every bar gets 16×16 icons and is owned by the window. The object name is the only thing that
// tells two bars with the same title apart.
QToolBar* TFormDictionary::addBar(const QString& name, const QString& title, Qt::ToolBarArea area) {
  auto* bar = new QToolBar(title, this);
  bar->setObjectName(name);
  bar->setIconSize(QSize(16, 16));
  addToolBar(area, bar);
  return bar;
}

// The bars are created first and the switches last, because createBarSwitches stores pointers to
// FindBar, CompareBar, SettingsBar and DictionariesBar.
void TFormDictionary::createToolbars() {
  FindBar = addBar(QStringLiteral("FindBar"), QStringLiteral("Hledání"), Qt::TopToolBarArea);
  addItems(FindBar, *this, {"ActivateAgent", "AutoFromClipboard", "|", "SetLanguage1", "SetLanguage2", "|"});
  EditTerm = new SearchInput(QStringLiteral("EditTerm"), QStringLiteral("Hledaný výraz"), this);
  EditTerm->setFixedWidth(140);
  FindBar->addWidget(EditTerm);
  FindBar->addSeparator();
  QAction* start = action(QStringLiteral("Start"));
  FindBar->addAction(start);
  auto* startMenu = new QMenu(this);
  startMenu->setObjectName(QStringLiteral("StartMenu"));
  addItems(startMenu, *this,
           {"ShowCompareToolbar", "CopyAndStartEnhanced", "|", "Sort", "|", "SetWordRootLeft", "SetWordRootRight"});
  // widgetForAction returns the tool button that the bar made for the action. The cast guards
  // against the bar giving back no button, or a widget of another kind.
  if (auto* button = qobject_cast<QToolButton*>(FindBar->widgetForAction(start))) {
    button->setMenu(startMenu);
    // MenuButtonPopup splits the button: a click on the face triggers Start, and the arrow opens
    // startMenu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button receives both the idle caption and the stop caption it switches to while a search
    // runs.
    keepWidthForCaptions(button, {kFindCaption, kStopCaption});
  }

  // The break starts a new row, so CompareBar sits below FindBar instead of beside it.
  addToolBarBreak(Qt::TopToolBarArea);
  CompareBar = addBar(QStringLiteral("CompareBar"), QStringLiteral("Rozšířené hledání"), Qt::TopToolBarArea);
  addItems(CompareBar, *this, {"Sort", "|", "SetWordRootLeft", "SetWordRootRight", "|"});
  PatternTerm = new SearchInput(QStringLiteral("PatternTerm"), QStringLiteral("Hledaný vzorek"), this);
  PatternTerm->setFixedWidth(140);
  CompareBar->addWidget(PatternTerm);
  CompareBar->addSeparator();
  QAction* startEnhanced = action(QStringLiteral("StartEnhanced"));
  CompareBar->addAction(startEnhanced);
  if (auto* button = qobject_cast<QToolButton*>(CompareBar->widgetForAction(startEnhanced))) {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    keepWidthForCaptions(button, {kFindPatternCaption, kStopCaption});
  }

  SettingsBar = addBar(QStringLiteral("SettingsBar"), QStringLiteral("Nastavení"), Qt::LeftToolBarArea);
  addItems(SettingsBar, *this,
           {"AutoFromClipboard", "AutoIntoClipboard", "|", "ShowHistory", "|", "OpenUserDict",
            "ShowDatabaseProperties", "Help", "TarveloOnTheWeb", "RunControlPanel", "|", "SettingsNew", "SaveToIni"});
  TermBar = addBar(QStringLiteral("TermBar"), QStringLiteral("Výraz"), Qt::LeftToolBarArea);
  addItems(TermBar, *this, {"NewTerm", "Edit", "DeleteTerm"});

  DictionariesBar = addBar(QStringLiteral("DictionariesBar"), QStringLiteral("Výběr slovníků"), Qt::RightToolBarArea);
  createDictionaryButtons();
  createBarSwitches();
}

void TFormDictionary::createDictionaryButtons() {
  for (int n = 0; n < kDictButtonCount; ++n) {
    const QString name = QStringLiteral("DictBtn%1").arg(n);
    // For n = 3, this gives the action "DictBtn3" with the text "3" and the toolbar image at
    // kSubjectImageBase + 3.
    auto* button = new QAction(QString::number(n), this);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setIcon(icons::toolbarImage(icons::kSubjectImageBase + n));
    button->setToolTip(subjectName(n));
    // A click on any button triggers SetSelectedDictionaries, which reads the check state of every
    // button. A single button therefore never chooses alone.
    connect(button, &QAction::triggered, action(QStringLiteral("SetSelectedDictionaries")), &QAction::trigger);
    // The button has to be in actions_ before the addItems call below, because that call finds
    // each button by its name through action().
    actions_.insert(name, button);
  }
  // The groups of the bar: own and general, conversation, technical, the other fields, military.
  const std::initializer_list<const char*> layout = {"DictBtn0", "DictBtn1", "|", "DictBtn2", "DictBtn3", "|",
                                                     "DictBtn4", "DictBtn5", "DictBtn6", "DictBtn7", "DictBtn8", "|",
                                                     "DictBtn9", "DictBtn10", "DictBtn11", "DictBtn12", "DictBtn14",
                                                     "|", "DictBtn13"};
  addItems(DictionariesBar, *this, layout);
  DictionariesBar->setMovable(true);
  // The bar can be moved, but only between the side areas.
  DictionariesBar->setAllowedAreas(Qt::LeftToolBarArea | Qt::RightToolBarArea);
}

// Each switch shows or hides its bar and keeps the bar's number in the stored list of shown bars; the
// check mark follows the bar however it was shown or hidden.
void TFormDictionary::createBarSwitches() {
  struct Switch {
    const char* action;
    QWidget* bar;
    int flag;  // position in ShowToolbars
  };
  // A flag is the bit in ShowToolbars that showBar sets or clears. Both dictionary switches share
  // bit 5 and the same bar. The flag -1 of CompareBar means its visibility is never stored.
  const Switch switches[] = {
      {"ShowStatusBar", statusBar(), 0},        {"ShowMenuToolbar", menuBar(), 1},
      {"ShowFindToolbar", FindBar, 2},          {"ShowSettingsToolbar", SettingsBar, 3},
      {"ShowDictionariesToolbar", DictionariesBar, 5}, {"DictionariesToolbarVisible", DictionariesBar, 5},
      {"ShowCompareToolbar", CompareBar, -1},
  };
  for (const Switch& s : switches) {
    QAction* toggle = action(QLatin1String(s.action));
    // bar and flag are copied out of the loop element so the lambda captures values. The local
    // array they come from no longer exists by the time a switch is triggered.
    QWidget* bar = s.bar;
    const int flag = s.flag;
    // The bar stored in the action's data lets showBar find every action of a bar and check them
    // together, such as both dictionary switches.
    toggle->setData(QVariant::fromValue(bar));
    connect(toggle, &QAction::triggered, this, [this, bar, flag](bool checked) { showBar(bar, flag, checked); });
    if (auto* toolBar = qobject_cast<QToolBar*>(bar)) {
      // For toolbars, the check mark follows visibility however it changes. The menu bar and the
      // status bar rely on showBar for this instead.
      connect(toolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
    }
    // setChecked does not emit triggered, so setting the initial state here calls no showBar and
    // leaves ShowToolbars as it was.
    toggle->setChecked(true);
  }
}

// The context menu of the bars lists the switch actions, so a bar hidden from it is recorded like
// one hidden from any other menu.
QMenu* TFormDictionary::createPopupMenu() {
  auto* menu = new QMenu(this);
  for (const char* name : {"ShowMenuToolbar", "ShowFindToolbar", "ShowCompareToolbar", "ShowSettingsToolbar",
                           "ShowDictionariesToolbar"}) {
    menu->addAction(action(QLatin1String(name)));
  }
  // TermBar has no switch of its own. Its built-in toggle action shows and hides it without
  // touching ShowToolbars.
  menu->addAction(TermBar->toggleViewAction());
  menu->addSeparator();
  menu->addAction(action(QStringLiteral("ShowStatusBar")));
  return menu;
}

}  // namespace tarv
