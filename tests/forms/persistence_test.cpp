// What the window keeps across a restart: the history lists and panel layout ("Storage"), the bar layout
// ("Bars") and its placement, all through the profile in the real settings file; and the close sequence
// that saves the profile and closes the database.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitterHandle>
#include <QToolBar>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/CaptionedPanel.h"
#include "dictionary/forms/PanelSplitter.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {
namespace {

// Reads every row text in order, so a whole list can be compared with one QStringList; an empty
// list gives an empty one.
QStringList itemsOf(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    path_ = makeDatabase(scratch_, QStringLiteral("en-cs.di7"), QStringLiteral("1,2"));
    registerProfile(path_, path_);
  }

  // Each call starts a new window on the same profile and database, so a window started after
  // another was closed reads what that one saved.
  std::unique_ptr<TFormDictionary> start() { return startWindow({path_, QStringLiteral("Zkouška")}); }

  ScratchDir scratch_;
  QString path_;
};

TEST_F(PersistenceTest, HistoryPanelsBarsAndPlacementComeBackAfterARestart) {
  {
    // The first window lives only inside this block and is destroyed at its end, before the second
    // start.
    auto window = start();
    // These bounds come back as the size checked after the restart.
    window->setGeometry(QRect(40, 50, 760, 580));
    window->action(QStringLiteral("ShowHistory"))->trigger();
    ASSERT_TRUE(window->Panel12->isVisible());
    QCoreApplication::processEvents();
    window->Lang1HistoryListBox->addItems({QStringLiteral("house"), QStringLiteral("home")});
    window->Lang2HistoryListBox->addItems({QStringLiteral("dům"), QStringLiteral("žluťoučký")});
    window->Lang1PatternHistory = QStringList{QStringLiteral("h*se")};
    // Checked after the restart together with the collapsed grammar panel and its disabled
    // splitter handle.
    window->Splitter12_345->setPanelSize(150);
    window->AdvPanel5->setCollapsed(true);
    window->action(QStringLiteral("ShowCompareToolbar"))->trigger();  // hide "Rozšířené hledání"
    // Moves the dictionaries bar to the left area; the restarted window must put it there again.
    window->addToolBar(Qt::LeftToolBarArea, window->DictionariesBar);
    QCoreApplication::processEvents();
    // The phrase panel keeps its share of the tree area whenever that changes, so it is sized last.
    window->Panel34->setPanelSize(170);
    QCoreApplication::processEvents();
    // These asserts make sure the state being saved is the one expected after the restart, so a
    // failure there points at saving or loading and not at setup.
    ASSERT_EQ(window->Panel34->panelSize(), 170);
    ASSERT_FALSE(window->CompareBar->isVisible());
    window->close();
  }
  auto window = start();
  // Each history list must come back with the same items in the same order.
  EXPECT_EQ(itemsOf(window->Lang1HistoryListBox), (QStringList{"house", "home"}));
  EXPECT_EQ(itemsOf(window->Lang2HistoryListBox), (QStringList{"dům", "žluťoučký"}));
  EXPECT_EQ(window->Lang1PatternHistory, QStringList{"h*se"});
  EXPECT_TRUE(window->Panel12->isVisible());
  EXPECT_EQ(window->Splitter12_345->panelSize(), 150);
  EXPECT_EQ(window->Panel34->panelSize(), 170);
  EXPECT_TRUE(window->AdvPanel5->isCollapsed());
  EXPECT_FALSE(window->Panel34_5->handle(1)->isEnabled());
  EXPECT_FALSE(window->CompareBar->isVisible());
  EXPECT_FALSE(window->action(QStringLiteral("ShowCompareToolbar"))->isChecked());
  EXPECT_EQ(window->toolBarArea(window->DictionariesBar), Qt::LeftToolBarArea);
  EXPECT_EQ(window->geometry().size(), QSize(760, 580));
  // The term input offers the history of the searched language.
  ASSERT_EQ(window->EditTerm->count(), 2);
  // The first offered item is the first entry of the first language's history list.
  EXPECT_EQ(window->EditTerm->itemText(0), QStringLiteral("house"));
}

TEST_F(PersistenceTest, AMaximisedWindowKeepsItsNormalBoundsAndComesBackMaximised) {
  {
    auto window = start();
    // The first close saves these normal bounds while the window is not maximised.
    window->setGeometry(QRect(30, 30, 700, 520));
    window->close();
  }
  {
    auto window = start();
    window->showMaximized();
    // Maximising goes through the window system, so the test waits for it before closing.
    ASSERT_TRUE(waitUntil([&] { return window->isMaximized(); }));
    window->close();
  }
  ProfileStore store(path_);
  // After a maximised close the stored state is expected to read 3, while width and height still
  // hold the normal bounds 700x520 rather than the maximised size.
  EXPECT_EQ(store.readInt(QStringLiteral("FormDictionaryState"), 0), 3);
  EXPECT_EQ(store.readInt(QStringLiteral("FormDictionaryWidth"), 0), 700);
  EXPECT_EQ(store.readInt(QStringLiteral("FormDictionaryHeight"), 0), 520);
  auto window = start();
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(window->normalGeometry().size(), QSize(700, 520));  // what a later restore returns to
}

TEST_F(PersistenceTest, MenuAndStatusBarVisibilityAreKeptWithTheBars) {
  {
    auto window = start();
    window->action(QStringLiteral("ShowStatusBar"))->trigger();
    window->action(QStringLiteral("ShowMenuToolbar"))->trigger();
    // One trigger hides each bar, so both start shown.
    EXPECT_FALSE(window->statusBar()->isVisible());
    EXPECT_FALSE(window->menuBar()->isVisible());
    // The stored list of shown bars follows the switches: 0 status bar, 1 menu bar.
    EXPECT_FALSE(dictSetHas(window->engine().ShowToolbars, 0));
    EXPECT_FALSE(dictSetHas(window->engine().ShowToolbars, 1));
    window->close();
  }
  auto window = start();
  EXPECT_FALSE(window->statusBar()->isVisible());
  EXPECT_FALSE(window->menuBar()->isVisible());
  EXPECT_FALSE(window->action(QStringLiteral("ShowStatusBar"))->isChecked());
  EXPECT_FALSE(window->action(QStringLiteral("ShowMenuToolbar"))->isChecked());
}

TEST_F(PersistenceTest, ClosingSavesTheProfileAndClosesTheDatabase) {
  auto window = start();
  // The window must hold an open database, otherwise the later check that closing disconnects
  // proves nothing.
  ASSERT_TRUE(window->engine().IsConnected());
  // Each of these four actions changes a profile value that is read back from the store below.
  window->action(QStringLiteral("SetLanguage2"))->trigger();
  window->action(QStringLiteral("SetWordRootRight"))->trigger();
  window->action(QStringLiteral("Sort"))->trigger();
  window->action(QStringLiteral("AlwaysOnTop"))->trigger();
  window->InfoWindow->setPlainText(QStringLiteral("gramatika"));
  window->close();
  EXPECT_FALSE(window->engine().IsConnected());
  // Closing also empties the grammar panel that was filled just before.
  EXPECT_TRUE(window->InfoWindow->toPlainText().isEmpty());

  ProfileStore store(path_);
  // Every default passed here differs from the expected value, so a key that closing never wrote
  // fails the check.
  EXPECT_EQ(store.readInt(QStringLiteral("Direction"), -1), 1);
  EXPECT_EQ(store.readInt(QStringLiteral("WordRoot"), -1), 2);
  EXPECT_FALSE(store.readBool(QStringLiteral("Sort"), true));
  EXPECT_TRUE(store.readBool(QStringLiteral("AlwaysOnTop"), false));
  EXPECT_EQ(store.readText(QStringLiteral("DataSource")), path_);
  // Only non-emptiness is checked for the stored panel layout and bar layout.
  EXPECT_FALSE(store.readStorage().isEmpty());
  EXPECT_FALSE(store.readBarLayout().isEmpty());
}

TEST_F(PersistenceTest, SaveToIniWritesTheProfileWhileTheWindowRuns) {
  auto window = start();
  window->action(QStringLiteral("ShowHistory"))->trigger();
  window->action(QStringLiteral("SaveToIni"))->trigger();
  // A new ProfileStore reads the settings file itself, so this shows the profile was written while
  // the window still runs with its database connected.
  EXPECT_TRUE(ProfileStore(path_).readBool(QStringLiteral("ShowHistory"), false));
  EXPECT_TRUE(window->engine().IsConnected());
}

}  // namespace
}  // namespace tarv::test
