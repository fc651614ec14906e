// The search inputs: the incremental search and its timer, Enter with and without the incremental
// search, Shift/Ctrl+Enter, the selection after a search, the click that picks the search kind, the find
// commands, and typing while a search runs.
#include <QAction>
#include <QTimer>

#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

using SearchInputTest = SearchWindowTest;

TEST_F(SearchInputTest, TypingSearchesOnceAfterTheLastKeyWithTheNewestText) {
  start();
  QStringList texts;
  QObject::connect(&engine().lookup(), &TLookup::groupStarted, [&] { texts << engine().LastSearchText; });
  typeTerm(QStringLiteral("hous"));
  EXPECT_TRUE(window().IncrementalSearchTimer->isActive());
  EXPECT_EQ(searchCount(), 0);  // keys typed in one go never reach the timer in between
  type(window().EditTerm->lineEdit(), QStringLiteral("e"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  ASSERT_TRUE(idle());
  EXPECT_EQ(texts, QStringList{"house"});
  EXPECT_EQ(engine().SearchKind, 1);
  // Enter with the incremental search on searches nothing more.
  press(window().EditTerm, Qt::Key_Return);
  ASSERT_TRUE(idle());
  EXPECT_EQ(texts, QStringList{"house"});
}

TEST_F(SearchInputTest, WithoutTheIncrementalSearchOnlyEnterSearches) {
  setProfileValue("IncrementalSearch", "0");
  start();
  typeTerm(QStringLiteral("home"));
  EXPECT_FALSE(window().IncrementalSearchTimer->isActive());
  press(window().EditTerm, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(searchCount(), 1);  // at once, not after a delay
  ASSERT_TRUE(searched(QStringLiteral("home")));
  EXPECT_EQ(headwords(terms()), QStringList{"home"});
}

TEST_F(SearchInputTest, ShiftOrCtrlEnterEmptiesTheInputAndSearchesNothing) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    bool empties;
  };
  const Case cases[] = {{Qt::ShiftModifier, true},
                        {Qt::ControlModifier, true},
                        {Qt::ShiftModifier | Qt::ControlModifier, false},
                        {Qt::NoModifier, false}};
  setProfileValue("IncrementalSearch", "0");
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.modifiers));
    window().EditTerm->setTextQuietly(QString());
    typeTerm(QStringLiteral("hut"));
    const int before = searchCount();
    press(window().EditTerm, Qt::Key_Return, c.modifiers);
    ASSERT_TRUE(idle());
    EXPECT_EQ(window().EditTerm->currentText().isEmpty(), c.empties);
    EXPECT_EQ(searchCount() - before, c.empties ? 0 : 1);
  }
}

TEST_F(SearchInputTest, TheTextIsSelectedAfterTheSearchSoTheNextKeyReplacesIt) {
  start();
  typeTerm(QStringLiteral("house"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  QLineEdit* edit = window().EditTerm->lineEdit();
  QTRY_COMPARE_WITH_TIMEOUT(edit->selectedText(), QStringLiteral("house"), 10000);
  EXPECT_FALSE(window().AfterSearchSelectTimer->isActive());
  type(edit, QStringLiteral("hut"));
  EXPECT_EQ(window().EditTerm->currentText(), QStringLiteral("hut"));
  ASSERT_TRUE(searched(QStringLiteral("hut")));
}

TEST_F(SearchInputTest, AClickIntoAnInputPicksTheKindOfTheNextSearch) {
  start();
  QLineEdit* pattern = window().PatternTerm->lineEdit();
  QTest::mouseClick(pattern, Qt::LeftButton, Qt::NoModifier, pattern->rect().center());
  EXPECT_TRUE(engine().PatternMode);
  EXPECT_EQ(engine().SearchKind, 2);
  type(pattern, QStringLiteral("ouse"));
  EXPECT_EQ(searchCount(), 0);  // typing a pattern never searches by itself
  press(pattern, Qt::Key_Return);
  ASSERT_TRUE(searched(QStringLiteral("ouse")));
  EXPECT_EQ(engine().SearchParams().Inputs.SearchKind, 2);
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "household", "open house"}));

  QLineEdit* term = window().EditTerm->lineEdit();
  QTest::mouseClick(term, Qt::LeftButton, Qt::NoModifier, term->rect().center());
  EXPECT_FALSE(engine().PatternMode);
  EXPECT_EQ(engine().SearchKind, 1);
  // Tab leaves the input for the term tree.
  press(window().EditTerm, Qt::Key_Tab);
  EXPECT_TRUE(termTree().hasFocus());
}

TEST_F(SearchInputTest, FindButtonsSearchOrStopAndCopyToThePatternSearch) {
  setProfileValue("IncrementalSearch", "0");
  start();
  typeTerm(QStringLiteral("hous"));
  QAction* start = window().action(QStringLiteral("Start"));
  // Esc is a key of Start: it searches when nothing runs...
  press(window().EditTerm, Qt::Key_Escape);
  EXPECT_TRUE(engine().IsSearching());
  EXPECT_EQ(start->text(), QStringLiteral("Pře&rušit hledání!"));
  // ...and stops a running search, after which the buttons read as before.
  start->trigger();
  EXPECT_FALSE(engine().IsSearching());
  EXPECT_EQ(start->text(), QStringLiteral("N&ajít teď!"));
  EXPECT_EQ(window().action(QStringLiteral("StartEnhanced"))->text(), QStringLiteral("Najít podle vzorku!"));

  window().EditTerm->setTextQuietly(QStringLiteral("ousehol"));
  window().action(QStringLiteral("CopyAndStartEnhanced"))->trigger();
  EXPECT_EQ(window().PatternTerm->currentText(), QStringLiteral("ousehol"));
  EXPECT_TRUE(engine().PatternMode);
  EXPECT_TRUE(window().PatternTerm->hasFocus());
  ASSERT_TRUE(searched(QStringLiteral("ousehol")));
  EXPECT_EQ(engine().SearchKind, 2);
  EXPECT_EQ(headwords(terms()), QStringList{"household"});
  // After the search the pattern input, the active one, has its text selected.
  QTRY_COMPARE_WITH_TIMEOUT(window().PatternTerm->lineEdit()->selectedText(), QStringLiteral("ousehol"), 10000);
}

TEST_F(SearchInputTest, TheDirectionStaysWhileASearchRuns) {
  start();
  engine().SetSearchKind(1);
  window().startSearch(QStringLiteral("h"));
  ASSERT_TRUE(engine().IsSearching());
  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(engine().Direction, 0);
  EXPECT_TRUE(window().action(QStringLiteral("SetLanguage1"))->isChecked());
  EXPECT_FALSE(window().action(QStringLiteral("SetLanguage2"))->isChecked());
  ASSERT_TRUE(idle());
  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(engine().Direction, 1);
}

// Many headwords keep a search busy while the user types on; whatever the searches were doing, the tree
// ends with the newest text's headwords only.
TEST_F(SearchInputTest, TypingWhileASearchRunsEndsWithTheNewestText) {
  std::vector<std::u16string> words;
  std::vector<DictionaryRow> rows;
  for (int i = 0; i < 3000; ++i) {
    words.push_back(QStringLiteral("ab%1").arg(i, 4, 10, QLatin1Char('0')).toStdU16String());
  }
  for (int i = 0; i < 3000; ++i) rows.push_back({words[i].c_str(), u"slovo", 1});
  addRows(rows);
  start();
  typeTerm(QStringLiteral("a"));
  ASSERT_TRUE(waitUntil([&] { return searchCount() == 1; }));
  type(window().EditTerm->lineEdit(), QStringLiteral("b"));
  ASSERT_TRUE(waitUntil([&] { return searchCount() == 2; }));
  type(window().EditTerm->lineEdit(), QStringLiteral("1"));
  ASSERT_TRUE(searched(QStringLiteral("ab1")));
  ASSERT_TRUE(idle());
  settle();
  const QStringList found = headwords(terms());
  EXPECT_EQ(found.size(), 1000);
  for (const QString& word : found) ASSERT_TRUE(word.startsWith(QStringLiteral("ab1"))) << word.toStdString();
}

}  // namespace
}  // namespace tarv::test
