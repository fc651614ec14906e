// The history of each search input per language: what a search adds, the HistoryMax cut, the list
// choice that leaves the order, the history lists at the left with click and double click, and the
// history that comes back after a restart.
#include <QAction>
#include <QTimer>

#include "dictionary/forms/History.h"
#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

TEST(HistoryWithSearch, NewTextsGoFirstKnownTextsStayAndTheListIsCut) {
  struct Case {
    QStringList items;
    const char16_t* text;
    int most;
    QStringList expected;
  };
  const Case cases[] = {
      {{}, u"dům", 20, {"dům"}},
      {{"home", "house"}, u"hut", 20, {"hut", "home", "house"}},
      {{"home", "house"}, u"house", 20, {"home", "house"}},  // already there: keeps its place
      {{"home", "house"}, u"House", 20, {"House", "home", "house"}},  // letter case counts
      {{"c", "b", "a"}, u"d", 3, {"d", "c", "b"}},
      {{"c", "b", "a"}, u"b", 2, {"c", "b"}},  // a smaller HistoryMax applies at the next search
      {{"a"}, u"b", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    EXPECT_EQ(historyWithSearch(c.items, QString::fromUtf16(c.text), c.most), c.expected);
  }
}

using HistoryTest = SearchWindowTest;

TEST_F(HistoryTest, SearchesGoToTheHistoryOfTheirLanguageAndInput) {
  setProfileValue("IncrementalSearch", "0");
  setProfileValue("HistoryMax", "3");
  start();
  for (const char* word : {"house", "home", "house"}) {
    window().EditTerm->setTextQuietly(QLatin1String(word));
    press(window().EditTerm, Qt::Key_Return);
    ASSERT_TRUE(searched(QLatin1String(word)));
  }
  EXPECT_EQ(itemsOf(window().Lang1HistoryListBox), (QStringList{"home", "house"}));
  EXPECT_EQ(window().EditTerm->items(), (QStringList{"home", "house"}));
  EXPECT_EQ(window().EditTerm->currentText(), QStringLiteral("house"));  // the list leaves the text alone
  for (const char* word : {"hut", "household"}) {
    window().EditTerm->setTextQuietly(QLatin1String(word));
    press(window().EditTerm, Qt::Key_Return);
    ASSERT_TRUE(searched(QLatin1String(word)));
  }
  EXPECT_EQ(window().EditTerm->items(), (QStringList{"household", "hut", "home"}));

  // The other language has a history of its own.
  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(engine().Direction, 1);
  EXPECT_TRUE(window().EditTerm->items().isEmpty());
  window().EditTerm->setTextQuietly(QStringLiteral("dům"));
  press(window().EditTerm, Qt::Key_Return);
  ASSERT_TRUE(searched(QStringLiteral("dům")));
  EXPECT_EQ(itemsOf(window().Lang2HistoryListBox), QStringList{"dům"});
  EXPECT_EQ(itemsOf(window().Lang1HistoryListBox), (QStringList{"household", "hut", "home"}));

  // Patterns have histories of their own as well.
  window().PatternTerm->setTextQuietly(QStringLiteral("*ům"));
  press(window().PatternTerm, Qt::Key_Return);
  ASSERT_TRUE(searched(QStringLiteral("*ům")));
  EXPECT_EQ(window().Lang2PatternHistory, QStringList{"*ům"});
  EXPECT_TRUE(window().Lang1PatternHistory.isEmpty());
  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(window().EditTerm->items(), (QStringList{"household", "hut", "home"}));
  EXPECT_TRUE(window().PatternTerm->items().isEmpty());
}

TEST_F(HistoryTest, AChoiceFromTheListSearchesAfterTheDelayAndKeepsTheOrder) {
  setProfileValue("IncrementalSearch", "0");
  start();
  for (const char* word : {"hut", "home", "house"}) {
    window().EditTerm->setTextQuietly(QLatin1String(word));
    press(window().EditTerm, Qt::Key_Return);
    ASSERT_TRUE(searched(QLatin1String(word)));
  }
  ASSERT_EQ(window().EditTerm->items(), (QStringList{"house", "home", "hut"}));
  // Leaving the input with a text of its list chooses nothing: no search follows.
  const int searches = searchCount();
  window().VirtualStringTreeTerm->setFocus();
  EXPECT_FALSE(window().IncrementalSearchTimer->isActive());
  window().EditTermEnter();
  EXPECT_EQ(searchCount(), searches);
  // The arrow keys walk the list down to "home".
  for (int i = 0; i < 3 && window().EditTerm->currentText() != QLatin1String("home"); ++i) {
    press(window().EditTerm, Qt::Key_Down);
  }
  EXPECT_EQ(window().EditTerm->currentText(), QStringLiteral("home"));
  EXPECT_TRUE(window().IncrementalSearchTimer->isActive());
  ASSERT_TRUE(searched(QStringLiteral("home")));
  EXPECT_EQ(window().EditTerm->items(), (QStringList{"house", "home", "hut"}));
  // A text typed after a choice is a search of its own and goes to the history.
  window().EditTerm->setTextQuietly(QString());
  typeTerm(QStringLiteral("household"));
  press(window().EditTerm, Qt::Key_Return);
  ASSERT_TRUE(searched(QStringLiteral("household")));
  EXPECT_EQ(window().EditTerm->items().value(0), QStringLiteral("household"));
}

TEST_F(HistoryTest, HistoryListsPickTheDirectionAndSearchTheirItems) {
  setProfileValue("ShowHistory", "1");
  start();
  window().Lang1HistoryListBox->addItems({QStringLiteral("house"), QStringLiteral("hut")});
  window().Lang2HistoryListBox->addItems({QStringLiteral("dům")});
  QListWidget* czech = window().Lang2HistoryListBox;
  const QPoint at = czech->visualItemRect(czech->item(0)).center();
  // A double click on a Czech item while searching English switches the direction first.
  doubleClick(czech->viewport(), at);
  EXPECT_EQ(engine().Direction, 1);
  EXPECT_EQ(window().EditTerm->currentText(), QStringLiteral("dům"));
  EXPECT_TRUE(window().EditTerm->hasFocus());
  ASSERT_TRUE(searched(QStringLiteral("dům")));
  EXPECT_EQ(headwords(terms()), QStringList{"dům"});
  ASSERT_TRUE(node(QStringLiteral("house"), terms().index(0, 0)).isValid());
  EXPECT_EQ(czech->selectedItems().size(), 0);  // the focus left the list, and its selection with it

  // A click on the English list searches English from now on.
  QListWidget* english = window().Lang1HistoryListBox;
  QTest::mouseClick(english->viewport(), Qt::LeftButton, Qt::NoModifier,
                    english->visualItemRect(english->item(1)).center());
  EXPECT_EQ(engine().Direction, 0);
  EXPECT_EQ(window().EditTerm->items(), (QStringList{"house", "hut"}));

  // Without the incremental search a double click searches at once.
  engine().IncrementalSearch = false;
  const int before = searchCount();
  doubleClick(english->viewport(), english->visualItemRect(english->item(1)).center());
  EXPECT_EQ(searchCount(), before + 1);
  ASSERT_TRUE(searched(QStringLiteral("hut")));
}

TEST_F(HistoryTest, HistoryComesBackAfterARestart) {
  setProfileValue("IncrementalSearch", "0");
  start();
  for (const char* word : {"home", "house"}) {
    window().EditTerm->setTextQuietly(QLatin1String(word));
    press(window().EditTerm, Qt::Key_Return);
    ASSERT_TRUE(searched(QLatin1String(word)));
  }
  window().PatternTerm->setTextQuietly(QStringLiteral("h*t"));
  press(window().PatternTerm, Qt::Key_Return);
  ASSERT_TRUE(searched(QStringLiteral("h*t")));
  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);
  window().EditTerm->setTextQuietly(QStringLiteral("dům"));
  press(window().EditTerm, Qt::Key_Return);
  ASSERT_TRUE(searched(QStringLiteral("dům")));

  restart();
  EXPECT_EQ(engine().Direction, 1);
  EXPECT_EQ(itemsOf(window().Lang1HistoryListBox), (QStringList{"house", "home"}));
  EXPECT_EQ(itemsOf(window().Lang2HistoryListBox), QStringList{"dům"});
  EXPECT_EQ(window().Lang1PatternHistory, QStringList{"h*t"});
  EXPECT_EQ(window().EditTerm->items(), QStringList{"dům"});  // the searched language's history
  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(window().EditTerm->items(), (QStringList{"house", "home"}));
  EXPECT_EQ(window().PatternTerm->items(), QStringList{"h*t"});
}

}  // namespace
}  // namespace tarv::test
