// The main window as a new user meets it: keys always reach a visible input, the find button keeps its
// place while a search runs, ended searches leave plain bars, the status texts fit, the always-on-top
// switch keeps the native window, Ctrl+C in a tree copies the bare word, and the captions of the other
// windows are their own.
#include <QApplication>
#include <QClipboard>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include "dictionary/forms/ErrorLogForm.h"
#include "dictionary/forms/StatusBar.h"
#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

class FirstUseTest : public SearchWindowTest {
 protected:
  QToolButton* findButton(const char* name) {
    QToolBar* bar = QLatin1String(name) == QLatin1String("Start") ? window().FindBar : window().CompareBar;
    return qobject_cast<QToolButton*>(bar->widgetForAction(window().action(QLatin1String(name))));
  }
};

TEST_F(FirstUseTest, CtrlFWithTheHiddenPatternBarShowsItAndTypingGoesThere) {
  start();
  window().action(QStringLiteral("ShowCompareToolbar"))->trigger();
  ASSERT_FALSE(window().CompareBar->isVisible());
  typeTerm(QStringLiteral("ho"));
  ASSERT_TRUE(idle());

  press(window().EditTerm->lineEdit(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(window().CompareBar->isVisible());
  EXPECT_TRUE(window().action(QStringLiteral("ShowCompareToolbar"))->isChecked());
  ASSERT_TRUE(window().PatternTerm->hasFocus());
  type(QApplication::focusWidget(), QStringLiteral("abc"));
  EXPECT_EQ(window().PatternTerm->currentText(), QStringLiteral("abc"));
}

TEST_F(FirstUseTest, HidingThePatternBarInPatternModeGivesTheKeysToTheTermInput) {
  start();
  press(window().EditTerm->lineEdit(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(idle());
  ASSERT_TRUE(engine().PatternMode);
  window().action(QStringLiteral("ShowCompareToolbar"))->trigger();
  ASSERT_FALSE(window().CompareBar->isVisible());
  EXPECT_FALSE(engine().PatternMode);
  EXPECT_EQ(window().activeInput(), window().EditTerm);
  EXPECT_TRUE(window().EditTerm->hasFocus());

  // Back from another program: the focus goes to the visible term input, not to a list.
  QApplication::setActiveWindow(nullptr);
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(&window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  EXPECT_TRUE(waitUntil([&] { return window().EditTerm->hasFocus(); }, 2000));
}

TEST_F(FirstUseTest, FindButtonsKeepTheirWidthAndPlaceWhileASearchRuns) {
  start();
  // The default window of a new profile (or the window's least width, when that is more).
  const int width = qMax(420, window().minimumSizeHint().width());
  window().resize(420, window().height());
  ASSERT_TRUE(waitUntil([&] { return window().width() == width; })) << window().width();
  QCoreApplication::processEvents();
  QToolButton* find = findButton("Start");
  QToolButton* pattern = findButton("StartEnhanced");
  ASSERT_NE(find, nullptr);
  ASSERT_NE(pattern, nullptr);
  const QRect findIdle = find->geometry();
  const QRect patternIdle = pattern->geometry();
  EXPECT_TRUE(find->isVisible()) << "the find button dropped into the bar's overflow";
  EXPECT_LE(window().FindBar->sizeHint().width(), window().FindBar->width());

  // What the search does to the buttons when it starts, and when it ends.
  DictionaryWindow& asEngineSees = window();
  for (const char* name : {"Start", "StartEnhanced"}) {
    asEngineSees.setActionImageIndex(QLatin1String(name), 56);
    asEngineSees.setActionCaption(QLatin1String(name), QStringLiteral("Pře&rušit hledání!"),
                                  QStringLiteral("Přerušit hledání!"));
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(find->text(), QStringLiteral("Přerušit hledání!"));
  EXPECT_EQ(find->geometry(), findIdle);
  EXPECT_EQ(pattern->geometry(), patternIdle);
  EXPECT_TRUE(find->isVisible()) << "the stop button dropped into the bar's overflow";
  // The longer caption has its room.
  EXPECT_GE(find->width(), find->fontMetrics().horizontalAdvance(find->text()) + find->iconSize().width());

  // A real search, start to end, leaves the buttons where they were.
  typeTerm(QStringLiteral("h"));
  ASSERT_TRUE(searched(QStringLiteral("h")));
  QCoreApplication::processEvents();
  EXPECT_EQ(find->text(), QStringLiteral("Najít teď!"));
  EXPECT_EQ(find->geometry(), findIdle);
  EXPECT_EQ(pattern->geometry(), patternIdle);
}

TEST_F(FirstUseTest, AnEndedSearchLeavesItsCountsOnAPlainBar) {
  start();
  typeTerm(QStringLiteral("house"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  ASSERT_TRUE(waitUntil([&] { return !window().dxStatusBar->termProgress()->text().isEmpty(); }));
  QProgressBar* bar = window().dxStatusBar->termProgress();
  const QColor face = window().dxStatusBar->palette().color(QPalette::Button);
  EXPECT_EQ(bar->palette().color(QPalette::Base), face);
  EXPECT_EQ(bar->palette().color(QPalette::Highlight), face);  // the filled part is not blue
  EXPECT_FALSE(bar->text().isEmpty());                           // the count stays

  // A new search fills the bar in the highlight colour again.
  window().engine().ClearResultTree(window().engine().TermTree());
  EXPECT_EQ(bar->palette().color(QPalette::Highlight), window().dxStatusBar->palette().color(QPalette::Highlight));
}

TEST_F(FirstUseTest, StatusMessagesFitTheirPanelWholeAndLongerOnesShowWholeAsHint) {
  start();
  auto* panel = window().dxStatusBar->findChild<ElidedLabel*>(QStringLiteral("StatusPanel0"));
  ASSERT_NE(panel, nullptr);
  for (const char* message : {"Hledá se...", "Komprimuje se...", "Nesprávná databáze!", "Soubor databáze neexistuje!"}) {
    const QString text = QString::fromUtf8(message);
    window().setStatusText(0, text);
    EXPECT_EQ(panel->text(), text) << message;
    EXPECT_EQ(panel->toolTip(), text);
  }
  const QString path = QStringLiteral("Otevírání databáze /home/uživatel/slovníky/velmi/dlouhá/cesta/en-cs.di7");
  window().setStatusText(0, path);
  EXPECT_NE(panel->text(), path);
  EXPECT_EQ(panel->toolTip(), path);
}

TEST_F(FirstUseTest, AlwaysOnTopKeepsTheNativeWindow) {
  start();
  const WId before = window().winId();
  for (bool on : {true, false, true}) {
    window().action(QStringLiteral("AlwaysOnTop"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window().isAlwaysOnTop(), on);
    EXPECT_EQ(window().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
    EXPECT_EQ(window().winId(), before);
    EXPECT_TRUE(window().isVisible());
  }
}

TEST_F(FirstUseTest, CtrlCInATreeCopiesTheBareWordOfTheFocusedNode) {
  start();
  engine().SetAutoIntoClipboard(false);  // the key copies whether clicks do or not
  typeTerm(QStringLiteral("house"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  const QModelIndex house = node(QStringLiteral("house"));
  ASSERT_TRUE(house.isValid());
  ASSERT_GT(terms().rowCount(house), 0);
  const QModelIndex translation = terms().index(0, 0, house);
  termTree().setFocus();
  termTree().setCurrentIndex(translation);
  const QString word = terms().data(translation, ResultTreeModel::WordRole).toString();
  ASSERT_FALSE(word.isEmpty());
  press(&termTree(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text() == word; }, 2000))
      << QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(window().ownClipboardText(), word);  // the program's own text: not looked up again
}

TEST_F(FirstUseTest, OtherWindowsKeepTheirOwnCaptions) {
  start();
  window().setTitle(QStringLiteral("Můj anglicko-český slovník"));
  EXPECT_EQ(window().windowTitle(), QStringLiteral("Můj anglicko-český slovník"));
  // Qt appends a set application display name to every caption; the program sets none.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  EXPECT_EQ(window().ErrorLog->windowTitle(), QStringLiteral("Diagnostika"));
}

}  // namespace
}  // namespace tarv::test
