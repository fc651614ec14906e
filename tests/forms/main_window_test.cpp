// The main window as built: its action list, menus and bars, the enabling rules of an open and a closed
// database as the widgets show them, the file commands of the "default" profile and the dictionary
// buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QWidgetAction>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include "dictionary/core/Dictionary.h"
#include "profiles/FontStore.h"
#include "profiles/Languages.h"
#include "dictionary/forms/CaptionedPanel.h"
#include "dictionary/forms/Icons.h"
#include "dictionary/forms/StatusBar.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {
namespace {

// Each test starts from cleared settings. Its database files live in the fixture's scratch
// directory and are numbered, so two windows in one test never share a file.
class MainWindowTest : public ::testing::Test {
 protected:
  // Settings are cleared before each test, so profile values written by an earlier test cannot
  // reach the next window.
  void SetUp() override { clearSettings(); }

  // A window on a database with the given subject dictionaries, for the profile of the first argument.
  std::unique_ptr<TFormDictionary> openOn(const QString& available, const QString& firstArgument = {}) {
    // The pre-increment names the files en-cs-1.di7, en-cs-2.di7 and so on.
    const QString path = makeDatabase(scratch_, QStringLiteral("en-cs-%1.di7").arg(++databases_), available);
    // With no first argument the database path itself is passed; otherwise a profile name such as
    // "default" is passed.
    const QString argument = firstArgument.isEmpty() ? path : firstArgument;
    // The profile is registered under the key of the argument that is passed, so the started
    // window finds its database through that key.
    registerProfile(profileKeyForSettings(argument), path);
    return startWindow({argument, QStringLiteral("Zkouška")});
  }

  // Whether the user can use the action: enabled, and on a bar whose button says so too.
  static bool usable(const TFormDictionary& window, const QString& name) {
    QAction* action = window.action(name);
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
      // widgetForAction gives null on a bar that does not show the action, so only bars holding it
      // are checked.
      if (QWidget* button = bar->widgetForAction(action)) {
        // A mismatch between button and action is recorded as a failure without stopping the test,
        // and the action's own state is still returned.
        EXPECT_EQ(button->isEnabled(), action->isEnabled()) << name.toStdString();
      }
    }
    return action->isEnabled();
  }

  ScratchDir scratch_;
  int databases_ = 0;
};

TEST_F(MainWindowTest, HasTheFiftySevenActionsInTheirOrderWithCaptionsAndKeys) {
  auto window = openOn(QStringLiteral("1,2"));
  const QStringList names = window->actionNames();
  // Together with the set check below, this proves that all 57 names differ.
  ASSERT_EQ(names.size(), 57);
  EXPECT_EQ(names.first(), QStringLiteral("Start"));
  EXPECT_EQ(names.last(), QStringLiteral("AutoStartEnhanced"));
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 57);

  struct Case {
    const char* name;
    const char16_t* caption;
    QList<QKeySequence> keys;
    const char16_t* hint;
    bool checkable;
  };
  // Each row pins the caption with its & mnemonic, the full shortcut list in order, the tooltip
  // and whether the action is checkable.
  const Case cases[] = {
      {"Start", u"N&ajít teď!", {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_Escape)}, u"Najít teď!", false},
      {"StartEnhanced", u"Najít podle vzorku!", {QKeySequence(Qt::CTRL | Qt::Key_D)}, u"Najít podle vzorku!", false},
      {"BuildKeywords1", u"BuildKeywords", {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12)}, u"BuildKeywords", false},
      {"AlwaysOnTop", u"Vždy nahoře", {QKeySequence(Qt::CTRL | Qt::Key_T)}, u"Okno slovníku vždy nahoře", true},
      {"SetLanguage1", u"Změna směru slovníku", {QKeySequence(Qt::CTRL | Qt::Key_A)}, u"Změna směru slovníku", true},
      {"SetWordRootRight", u"Vpravo (RT)", {}, u"Hledej základ vpravo (RT)", true},
      {"ShowDatabaseProperties", u"Vlastnosti databáze...", {QKeySequence(Qt::CTRL | Qt::Key_H)},
       u"Vlastnosti aktuální slovníkové databáze...", false},
      {"Select_Deselect", u"Vybrat všechy/žádný", {}, u"Vybrat všechy/žádný", false},
      {"SaveToIni", u"Uložit nastavení", {QKeySequence(Qt::Key_F3)}, u"Uložit nastavení", false},
      {"CopyAndStartEnhanced", u"Spustit v rozšířeném hledání", {QKeySequence(Qt::CTRL | Qt::Key_F)},
       u"Zkopírovat hledaný výraz a spustit Rozšířené hledání", false},
      {"ResetSettings", u"Onovit základní nastavení", {}, u"Onovit základní nastavení", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAction* action = window->action(QLatin1String(c.name));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf16(c.caption));
    // QList equality depends on order, so Start must list Ctrl+S before Escape.
    EXPECT_EQ(action->shortcuts(), c.keys);
    EXPECT_EQ(action->toolTip(), QString::fromUtf16(c.hint));
    EXPECT_EQ(action->isCheckable(), c.checkable);
  }
  EXPECT_FALSE(window->action(QStringLiteral("ResetSettings"))->isVisible());  // hidden and not reachable
  EXPECT_FALSE(window->action(QStringLiteral("ChangePriority"))->isVisible());
  // Every command that a bar or menu shows has a picture.
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      // Separators and actions that carry a widget are skipped, because they draw no picture.
      if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) {
        EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
      }
    }
  }
}

TEST_F(MainWindowTest, MenusAndBarsHoldTheirCommands) {
  auto window = openOn(QStringLiteral("1"));
  QStringList menus;
  // The & marks are removed, so the mnemonics do not enter the comparison.
  for (QAction* menu : window->menuBar()->actions()) menus << menu->text().remove(QLatin1Char('&'));
  EXPECT_EQ(menus, (QStringList{"Slovník", "Výraz", "Možnosti", "Nápověda"}));

  auto namesOn = [](const QList<QAction*>& actions) {
    QStringList names;
    // Separators are written as "|", so their positions in the list are checked too.
    for (QAction* action : actions) names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
  };
  EXPECT_EQ(namesOn(window->menuBar()->actions().at(0)->menu()->actions()),
            (QStringList{"FileOpen", "CompactDatabase", "SystemImport", "|", "ShowDatabaseProperties", "OpenUserDict",
                         "|", "ApplicationClose"}));
  EXPECT_EQ(namesOn(window->TermBar->actions()), (QStringList{"NewTerm", "Edit", "DeleteTerm"}));
  EXPECT_TRUE(namesOn(window->FindBar->actions()).contains(QStringLiteral("SetLanguage2")));
  EXPECT_EQ(window->EditTerm->parentWidget(), window->FindBar);
  EXPECT_EQ(window->PatternTerm->parentWidget(), window->CompareBar);
  EXPECT_EQ(window->toolBarArea(window->DictionariesBar), Qt::RightToolBarArea);
  EXPECT_EQ(window->toolBarArea(window->SettingsBar), Qt::LeftToolBarArea);
  // The Start button drops down the pattern commands.
  auto* start = qobject_cast<QToolButton*>(window->FindBar->widgetForAction(window->action(QStringLiteral("Start"))));
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->menu(), nullptr);
  EXPECT_EQ(namesOn(start->menu()->actions()),
            (QStringList{"ShowCompareToolbar", "CopyAndStartEnhanced", "|", "Sort", "|", "SetWordRootLeft",
                         "SetWordRootRight"}));
  // The panels and the status bar of the layout.
  EXPECT_EQ(window->AdvPanel3->caption(), QStringLiteral("Základní výrazy"));
  EXPECT_EQ(window->AdvPanel4->caption(), QStringLiteral("Slovní spojení a fráze"));
  EXPECT_EQ(window->AdvPanel5->caption(), QStringLiteral("Info"));
  EXPECT_TRUE(window->AdvPanel4->isCollapsible());
  EXPECT_FALSE(window->AdvPanel3->isCollapsible());
  EXPECT_EQ(window->AdvPanel1->caption(), QStringLiteral("anglicky"));
  EXPECT_EQ(window->AdvPanel2->caption(), QStringLiteral("česky"));
  EXPECT_EQ(window->dxStatusBar->panelText(3), QStringLiteral("BG"));
  EXPECT_EQ(window->dxStatusBar->panelText(4), QStringLiteral("LT"));
  EXPECT_TRUE(window->dxStatusBar->termProgress()->isTextVisible());
}

TEST_F(MainWindowTest, AnOpenDatabaseEnablesItsCommandsAndAClosedOneDisablesThem) {
  // These actions need an open database. Each one is checked through usable(), which also checks
  // its bar buttons.
  const QStringList databaseActions = {"Start", "StartEnhanced", "SetLanguage1", "SetLanguage2", "SetWordRootLeft",
                                       "SetWordRootRight", "AutoFromClipboard", "AutoIntoClipboard", "Sort",
                                       "CompactDatabase", "UserImport", "UserExport", "OpenUserDict",
                                       "ShowDatabaseProperties", "NewTerm"};
  // Commands whose windows this program does not have yet stay disabled even with a database.
  const QStringList waiting = {};
  auto window = openOn(QStringLiteral("1,2,5"));
  ASSERT_TRUE(window->engine().IsConnected());
  EXPECT_TRUE(window->EditTerm->isEnabled());
  EXPECT_TRUE(window->PatternTerm->isEnabled());
  for (const QString& name : databaseActions) EXPECT_TRUE(usable(*window, name)) << name.toStdString();
  for (const QString& name : waiting) EXPECT_FALSE(usable(*window, name)) << name.toStdString();
  // Subject dictionary 5 is in this database, so its button is enabled.
  EXPECT_TRUE(window->action(QStringLiteral("DictBtn5"))->isEnabled());
  // The commands that need no database work either way.
  EXPECT_TRUE(usable(*window, QStringLiteral("SaveToIni")));
  EXPECT_TRUE(usable(*window, QStringLiteral("AlwaysOnTop")));

  // The connection flag and the enabling of the database actions are set by two separate calls,
  // and the test makes both.
  window->engine().SetConnected(false);
  window->engine().SetDatabaseActionsEnabled(false);
  EXPECT_FALSE(window->EditTerm->isEnabled());
  EXPECT_FALSE(window->PatternTerm->isEnabled());
  for (const QString& name : databaseActions) EXPECT_FALSE(usable(*window, name)) << name.toStdString();
  // Every dictionary button goes disabled, not just those of the database's subject dictionaries.
  for (int n = 0; n < kDictButtonCount; ++n) EXPECT_FALSE(window->action(QStringLiteral("DictBtn%1").arg(n))->isEnabled());
  EXPECT_TRUE(usable(*window, QStringLiteral("SaveToIni")));
}

// The engine keeps the shared fonts as text; the window makes fonts of them and sizes the tree rows.
TEST_F(MainWindowTest, TheSharedFontsReachTheWidgetsAndSizeTheTreeRows) {
  QFont caption(QStringLiteral("DejaVu Sans"));
  caption.setPixelSize(13);
  caption.setBold(true);
  QFont data(QStringLiteral("DejaVu Serif"));
  data.setPixelSize(20);
  // The first font becomes the window's font, and the second goes to the inputs and trees, as the
  // checks below show.
  writeFontStore({caption, data, {}, {}});
  auto window = openOn(QStringLiteral("1"));
  EXPECT_EQ(window->font().pixelSize(), 13);
  EXPECT_TRUE(window->font().bold());
  EXPECT_EQ(window->EditTerm->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(window->VirtualStringTreeTerm->font().pixelSize(), 20);
  // With a 20-pixel data font, the window and the term tree agree on a row height of 25.
  EXPECT_EQ(window->nodeHeight(), 25);
  EXPECT_EQ(window->VirtualStringTreeTerm->nodeHeight(), 25);
  data.setPixelSize(9);
  // Changing the data font through the engine alone updates the trees at once: 9 pixels gives rows
  // of 16.
  window->engine().SetDataFont(fontText(data));
  EXPECT_EQ(window->VirtualStringTreeKeyword->font().pixelSize(), 9);
  EXPECT_EQ(window->VirtualStringTreeKeyword->nodeHeight(), 16);
  // No font set: the application's font, which keeps following the desktop.
  window->engine().SetDataFont(QString());
  // An empty font text gives a default-built QFont, which is the application's font.
  EXPECT_EQ(window->EditTerm->font(), QFont());
}

TEST_F(MainWindowTest, AMissingDatabaseLeavesTheWindowOpenWithTheStateText) {
  // The path does not exist, so the window has to open without a database.
  registerProfile(QStringLiteral("#nowhere#gone.di7"), QStringLiteral("/nowhere/gone.di7"));
  auto window = startWindow({QStringLiteral("/nowhere/gone.di7")});
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->engine().IsConnected());
  EXPECT_EQ(window->dxStatusBar->panelText(0), QStringLiteral("Soubor databáze neexistuje!"));
  EXPECT_FALSE(window->EditTerm->isEnabled());
  EXPECT_FALSE(window->action(QStringLiteral("Start"))->isEnabled());
}

TEST_F(MainWindowTest, ADamagedDatabaseIsReportedAndTheWindowStaysUsable) {
  const QString path = scratch_.file(QStringLiteral("broken.di7"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 4096 bytes of 'x' are not a database. Two messages are accepted below, so either failure check
  // may be the one that reports it.
  file.write(QByteArray(4096, 'x'));
  file.close();
  registerProfile(profileKeyForSettings(path), path);
  MessageBoxAnswerer answerer;
  auto window = startWindow({path});
  EXPECT_FALSE(window->engine().IsConnected());
  EXPECT_EQ(window->dxStatusBar->panelText(0), QStringLiteral("Nesprávná databáze!"));
  ASSERT_FALSE(answerer.texts.isEmpty());
  EXPECT_TRUE(answerer.texts.first().startsWith(QStringLiteral("Nastaly potíže s otevřením databáze: ")) ||
              answerer.texts.first().startsWith(QStringLiteral("Databáze nemá očekávanou strukturu!")))
      << answerer.texts.first().toStdString();
  // Commands that need no database stay enabled after the failure.
  EXPECT_TRUE(window->action(QStringLiteral("SaveToIni"))->isEnabled());
}

TEST_F(MainWindowTest, FileCommandsBelongToTheDefaultProfileOnly) {
  {
    // This window is destroyed at the end of the scope, before the settings are cleared for the
    // "default" profile.
    auto window = openOn(QStringLiteral("1"));
    EXPECT_FALSE(window->action(QStringLiteral("FileOpen"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("SystemImport"))->isVisible());
  }
  clearSettings();
  auto window = openOn(QStringLiteral("1"), QStringLiteral("default"));
  ASSERT_TRUE(window->engine().IsConnected());
  EXPECT_TRUE(window->action(QStringLiteral("FileOpen"))->isVisible());
  EXPECT_TRUE(window->action(QStringLiteral("FileOpen"))->isEnabled());
  EXPECT_TRUE(window->action(QStringLiteral("SystemImport"))->isVisible());
  window->engine().SetConnected(false);
  window->engine().SetDatabaseActionsEnabled(false);
  EXPECT_TRUE(window->action(QStringLiteral("FileOpen"))->isVisible());
  // Without a connection, FileOpen stays so the user can pick another file, while SystemImport is
  // hidden.
  EXPECT_FALSE(window->action(QStringLiteral("SystemImport"))->isVisible());
}

TEST_F(MainWindowTest, DictionaryButtonsFollowTheDatabaseAndTheSelection) {
  const QString path = makeDatabase(scratch_, QStringLiteral("en-cs.di7"), QStringLiteral("1,2,5"));
  const QString key = profileKeyForSettings(path);
  registerProfile(key, path);
  // The saved selection 2,5,7 names 7, which the database (1,2,5) does not hold.
  ProfileStore(key).writeText(QStringLiteral("SelectedDicts"), QStringLiteral("2,5,7"));
  auto window = startWindow({path});
  auto button = [&](int n) { return window->action(QStringLiteral("DictBtn%1").arg(n)); };
  for (int n = 0; n < kDictButtonCount; ++n) {
    SCOPED_TRACE(n);
    // A button shows only for a subject dictionary that the database holds; its checked state
    // comes separately from the selection.
    const bool held = n == 1 || n == 2 || n == 5;
    EXPECT_EQ(button(n)->isVisible(), held);
    EXPECT_EQ(button(n)->isEnabled(), held);  // a hidden button cannot be used
    EXPECT_EQ(button(n)->text(), QString::number(n));
    EXPECT_EQ(button(n)->toolTip(), subjectName(n));
  }
  EXPECT_TRUE(button(2)->isChecked());
  EXPECT_FALSE(button(1)->isChecked());

  // A click on "1" builds the selection from all buttons; what the database lacks (7) drops out.
  QWidget* one = window->DictionariesBar->widgetForAction(button(1));
  ASSERT_NE(one, nullptr);
  QTest::mouseClick(one, Qt::LeftButton);
  // The click checks 1; 2 and 5 were already checked, and 7 has no button in use, so the selection
  // becomes 1,2,5.
  EXPECT_EQ(window->engine().SelectedDicts, DictSetFromText(QStringLiteral("1,2,5")));
  EXPECT_TRUE(button(1)->isChecked());
  EXPECT_FALSE(button(7)->isChecked());
  // No widget uses button 15's action, so it has no associated objects.
  EXPECT_EQ(button(15)->associatedObjects().size(), 0);  // button 15 is on no bar
}

TEST_F(MainWindowTest, TheSearchShowsInTheFindButtonsAndTheProgressBars) {
  auto window = openOn(QStringLiteral("1"));
  // The calls go through the DictionaryWindow base, the same way the engine reaches the window.
  DictionaryWindow& asEngineSees = *window;
  // Index 56 is the stop picture, as the icon comparison below confirms.
  asEngineSees.setActionImageIndex(QStringLiteral("Start"), 56);
  asEngineSees.setActionCaption(QStringLiteral("Start"), QStringLiteral("Pře&rušit hledání!"),
                                QStringLiteral("Přerušit hledání!"));
  auto* start = qobject_cast<QToolButton*>(window->FindBar->widgetForAction(window->action(QStringLiteral("Start"))));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(window->action(QStringLiteral("Start"))->text(), QStringLiteral("Pře&rušit hledání!"));
  // The button's text and tooltip come from the tooltip text, which has no &.
  EXPECT_EQ(start->text(), QStringLiteral("Přerušit hledání!"));  // a button shows no mnemonic
  EXPECT_EQ(start->toolTip(), QStringLiteral("Přerušit hledání!"));
  EXPECT_EQ(start->icon().pixmap(16).toImage(), icons::actionIcon(QStringLiteral("stop")).pixmap(16).toImage());

  // Bar 1 is the phrase bar; a finished search turns its background to the button face.
  asEngineSees.setProgressScale(1, 40);
  // A value equal to the scale fills the bar.
  asEngineSees.setProgressValue(1, 40);
  asEngineSees.setProgressText(1, QStringLiteral("123"));
  asEngineSees.setProgressColour(1, ProgressColour::ButtonFace);
  QProgressBar* phrases = window->dxStatusBar->phraseProgress();
  EXPECT_EQ(phrases->objectName(), QStringLiteral("PhraseProgress"));
  EXPECT_EQ(phrases->value(), 40);
  EXPECT_EQ(phrases->text(), QStringLiteral("123"));
  // The ButtonFace colour sets the bar's Base colour to the window's Button colour.
  EXPECT_EQ(phrases->palette().color(QPalette::Base), window->palette().color(QPalette::Button));
  EXPECT_EQ(window->dxStatusBar->termProgress()->value(), 0);

  // Clearing the phrase tree resets the phrase bar's value, text and Base colour, while the term
  // bar was never touched.
  window->engine().ClearResultTree(window->engine().PhraseTree());
  EXPECT_EQ(phrases->value(), 0);
  EXPECT_TRUE(phrases->text().isEmpty());
  EXPECT_EQ(phrases->palette().color(QPalette::Base), window->palette().color(QPalette::Base));
}

TEST_F(MainWindowTest, KeysReachTheirCommandsWhileTheTermInputHasTheFocus) {
  auto window = openOn(QStringLiteral("1"));
  // Qt shortcuts fire only in the active window, so the test activates the window and waits for
  // it.
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->EditTerm->setFocus();
  ASSERT_EQ(window->engine().Direction, 0);
  // The key goes to the inner line edit, where Ctrl+A would otherwise select all; reaching the
  // direction switch shows that the window shortcut wins.
  QTest::keyClick(window->EditTerm->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(window->engine().Direction, 1);
  // Switching to direction 1 checks SetLanguage2 and unchecks SetLanguage1, so only one of the two
  // stays checked.
  EXPECT_TRUE(window->action(QStringLiteral("SetLanguage2"))->isChecked());
  EXPECT_FALSE(window->action(QStringLiteral("SetLanguage1"))->isChecked());
  QTest::keyClick(window->EditTerm->lineEdit(), Qt::Key_T, Qt::ControlModifier);
  // Ctrl+T, sent while the input still has the focus, reaches AlwaysOnTop and checks it as well.
  EXPECT_TRUE(window->isAlwaysOnTop());
  EXPECT_TRUE(window->action(QStringLiteral("AlwaysOnTop"))->isChecked());
}

}  // namespace
}  // namespace tarv::test
