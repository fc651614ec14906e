// The result trees on the window: typing a word shows its translations, the direction switch finds the
// way back, a click puts the bare word on the clipboard and shows the grammar, the popup menu enables
// what fits the node, the tree commands, expanding within ExpandLevel, typing to find a node, and the
// close while a search runs.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "common/Clipboard.h"
#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

class ResultTreesTest : public SearchWindowTest {
 protected:
  // The view's rectangle of a node, made visible first.
  void doubleClick(ResultTreeView& view, const QModelIndex& index) {
    SearchWindowTest::doubleClick(view.viewport(), pointOf(view, index));
  }
  // Opens the popup menu over a node (the right click selects it first) and reads which tree commands
  // it offers; then closes it again.
  QStringList popupOffers(ResultTreeView& view, const QModelIndex& index) {
    const QPoint at = index.isValid() ? pointOf(view, index) : QPoint(5, view.viewport()->height() - 5);
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    if (!window().TreeviewPopupMenu->isVisible()) emit view.customContextMenuRequested(at);
    EXPECT_TRUE(window().TreeviewPopupMenu->isVisible());
    QStringList offers;
    for (const char* name : {"FindFromTreeview", "AddPhraseFromMenu", "ExpandAll", "CollapseAll"}) {
      if (window().action(QLatin1String(name))->isEnabled()) offers << QLatin1String(name);
    }
    window().TreeviewPopupMenu->hide();
    return offers;
  }
};

TEST_F(ResultTreesTest, TypingHouseShowsDumAndTheOtherDirectionFindsHouse) {
  start();
  typeTerm(QStringLiteral("house"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "household"}));
  const QModelIndex house = terms().index(0, 0);
  ASSERT_TRUE(node(QStringLiteral("dům"), house).isValid());
  // The first headword is open on the screen, its grammar shown, its phrases listed.
  EXPECT_TRUE(termTree().isExpanded(house));
  EXPECT_EQ(window().InfoWindow->toPlainText(), QStringLiteral("house [haʊs] n., pl. houses"));
  EXPECT_EQ(headwords(engine().PhraseTree()), QStringList{"open house"});
  // The searched language is bold navy, the other one plain; each has its picture.
  EXPECT_TRUE(terms().data(house, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(terms().data(house, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
  EXPECT_FALSE(terms().data(node(QStringLiteral("dům"), house), Qt::ForegroundRole).isValid());
  EXPECT_FALSE(terms().data(house, Qt::DecorationRole).value<QIcon>().isNull());

  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(engine().Direction, 1);
  EXPECT_EQ(terms().rowCount(), 0);  // the switch empties the trees
  window().EditTerm->setTextQuietly(QString());
  typeTerm(QStringLiteral("dům"));
  ASSERT_TRUE(searched(QStringLiteral("dům")));
  ASSERT_EQ(headwords(terms()), QStringList{"dům"});
  EXPECT_TRUE(node(QStringLiteral("house"), terms().index(0, 0)).isValid());
  EXPECT_TRUE(node(QStringLiteral("building"), terms().index(0, 0)).isValid());
}

TEST_F(ResultTreesTest, AClickPutsTheBareWordOnTheClipboardAndShowsItsGrammar) {
  setProfileValue("ShowArticles", "1");
  start();
  typeTerm(QStringLiteral("house"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  const QModelIndex house = terms().index(0, 0);
  struct Case {
    QModelIndex index;
    const char16_t* shown;
    const char16_t* word;
  };
  const Case cases[] = {
      {node(QStringLiteral("dům"), house), u"dům |m |budova", u"dům"},
      {node(QStringLiteral("home"), house), u"\u00BB home", u"home"},
      {house, u"house", u"house"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.word).toStdString());
    ASSERT_TRUE(c.index.isValid());
    EXPECT_EQ(terms().nodeText(c.index), QString::fromUtf16(c.shown));
    WriteClipboardText(QStringLiteral("jiný text"));
    click(termTree(), c.index);
    EXPECT_EQ(ReadClipboardText(), QString::fromUtf16(c.word));
    EXPECT_EQ(window().ownClipboardText(), QString::fromUtf16(c.word));
  }
  // The grammar panel follows the clicked word: "house" has a note, a Czech word none.
  EXPECT_EQ(window().InfoWindow->toPlainText(), QStringLiteral("house [haʊs] n., pl. houses"));
  click(termTree(), node(QStringLiteral("dům"), house));
  EXPECT_TRUE(window().InfoWindow->toPlainText().isEmpty());

  // A clipboard monitor that writes the program's own text itself gets the word instead.
  QStringList written;
  window().setOwnClipboardWriter([&](const QString& word) { written << word; });
  click(termTree(), house);
  EXPECT_EQ(written, QStringList{"house"});

  // With AutoIntoClipboard off the clipboard stays as it was.
  window().action(QStringLiteral("AutoIntoClipboard"))->trigger();
  ASSERT_FALSE(engine().AutoIntoClipboard);
  WriteClipboardText(QStringLiteral("jiný text"));
  click(termTree(), house);
  EXPECT_EQ(ReadClipboardText(), QStringLiteral("jiný text"));
  EXPECT_EQ(written, QStringList{"house"});
}

TEST_F(ResultTreesTest, ThePopupOffersWhatFitsTheNodeAndTheEntryCommandsFollowTheFocus) {
  start();
  // Nothing found yet: nothing to find, open or close.
  EXPECT_TRUE(popupOffers(termTree(), {}).isEmpty());
  typeTerm(QStringLiteral("h"));
  ASSERT_TRUE(searched(QStringLiteral("h")));
  const QModelIndex house = node(QStringLiteral("house"));
  const QModelIndex hut = node(QStringLiteral("hut"));
  ASSERT_TRUE(house.isValid() && hut.isValid());
  EXPECT_EQ(popupOffers(termTree(), house),
            (QStringList{"FindFromTreeview", "AddPhraseFromMenu", "ExpandAll", "CollapseAll"}));
  EXPECT_EQ(popupOffers(termTree(), node(QStringLiteral("dům"), house)),
            (QStringList{"FindFromTreeview", "ExpandAll", "CollapseAll"}));
  // Between two popups the keys of the tree commands work.
  EXPECT_TRUE(window().action(QStringLiteral("AddPhraseFromMenu"))->isEnabled());

  struct Case {
    QModelIndex index;
    bool edit;
    bool remove;
  };
  termTree().expand(hut);
  const QModelIndex dum = node(QStringLiteral("dům"), house);
  termTree().expand(dum);
  ASSERT_TRUE(terms().rowCount(dum) > 0);
  const Case cases[] = {
      {house, false, false},                                  // a headword
      {dum, true, false},                                     // a translation of subject dictionary 1
      {node(QStringLiteral("chatrč"), hut), true, true},      // one of the user's own dictionary
      {terms().index(0, 0, dum), false, false},               // deeper than a translation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(terms().nodeText(c.index).toStdString());
    termTree().setCurrentIndex(c.index);
    EXPECT_EQ(termTree().canEditFocusedNode(), c.edit);
    EXPECT_EQ(termTree().canDeleteFocusedNode(), c.remove);
    // The entry commands follow the focused node.
    EXPECT_EQ(window().action(QStringLiteral("Edit"))->isEnabled(), c.edit);
    EXPECT_EQ(window().action(QStringLiteral("DeleteTerm"))->isEnabled(), c.remove);
  }
}

TEST_F(ResultTreesTest, TreeCommandsFindTheWordListPhrasesAndOpenOrCloseEverything) {
  start();
  typeTerm(QStringLiteral("hous"));
  ASSERT_TRUE(searched(QStringLiteral("hous")));
  const QModelIndex household = node(QStringLiteral("household"));
  ASSERT_TRUE(household.isValid());
  EXPECT_FALSE(termTree().isExpanded(household));

  termTree().setFocus();
  window().action(QStringLiteral("ExpandAll"))->trigger();  // Ctrl+1
  EXPECT_TRUE(termTree().isExpanded(household));
  EXPECT_TRUE(terms().isExpanded(household));
  window().action(QStringLiteral("CollapseAll"))->trigger();  // Ctrl+2
  EXPECT_FALSE(termTree().isExpanded(terms().index(0, 0)));
  EXPECT_FALSE(termTree().isExpanded(household));

  // The phrases of a chosen headword.
  termTree().setCurrentIndex(household);
  window().action(QStringLiteral("AddPhraseFromMenu"))->trigger();
  ASSERT_TRUE(idle());
  EXPECT_TRUE(headwords(engine().PhraseTree()).isEmpty());
  termTree().setCurrentIndex(node(QStringLiteral("house")));
  window().action(QStringLiteral("AddPhraseFromMenu"))->trigger();
  ASSERT_TRUE(idle());
  EXPECT_EQ(headwords(engine().PhraseTree()), QStringList{"open house"});

  // "Najít vybraný!" looks the focused word up in its own language.
  termTree().expand(household);
  termTree().setCurrentIndex(node(QStringLiteral("domácnost"), household));
  window().action(QStringLiteral("FindFromTreeview"))->trigger();
  EXPECT_EQ(engine().Direction, 1);
  EXPECT_EQ(window().EditTerm->currentText(), QStringLiteral("domácnost"));
  ASSERT_TRUE(searched(QStringLiteral("domácnost")));
  EXPECT_EQ(headwords(terms()), QStringList{"domácnost"});
}

TEST_F(ResultTreesTest, ADoubleClickTogglesANodeWithinTheExpandLevel) {
  setProfileValue("ExpandLevel", "3");
  start();
  typeTerm(QStringLiteral("household"));
  ASSERT_TRUE(searched(QStringLiteral("household")));
  const QModelIndex household = terms().index(0, 0);
  const QModelIndex domacnost = node(QStringLiteral("domácnost"), household);
  ASSERT_TRUE(domacnost.isValid());
  EXPECT_EQ(terms().childrenLoaded(domacnost), -1);
  doubleClick(termTree(), domacnost);  // loads the Czech word's English translations
  EXPECT_TRUE(termTree().isExpanded(domacnost));
  const QModelIndex back = node(QStringLiteral("household"), domacnost);
  ASSERT_TRUE(back.isValid());
  // Level 2 is the last of three: it does not open.
  EXPECT_FALSE(terms().hasChildren(back));
  doubleClick(termTree(), back);
  EXPECT_FALSE(termTree().isExpanded(back));
  doubleClick(termTree(), domacnost);
  EXPECT_FALSE(termTree().isExpanded(domacnost));
  EXPECT_FALSE(terms().isExpanded(domacnost));
}

TEST_F(ResultTreesTest, TypingInTheTreeJumpsToTheFirstVisibleNodeStartingWithIt) {
  start();
  typeTerm(QStringLiteral("h"));
  ASSERT_TRUE(searched(QStringLiteral("h")));
  termTree().setFocus();
  termTree().setCurrentIndex(node(QStringLiteral("hut")));
  type(&termTree(), QStringLiteral("HOUSEH"));
  EXPECT_EQ(termTree().currentIndex(), node(QStringLiteral("household")));
  // Later typing starts over from the top: "d" is the translation of the open first headword "home".
  QTest::qWait(QApplication::keyboardInputInterval() + 200);
  type(&termTree(), QStringLiteral("d"));
  ASSERT_TRUE(termTree().isExpanded(node(QStringLiteral("home"))));
  EXPECT_EQ(termTree().currentIndex(), node(QStringLiteral("domov"), node(QStringLiteral("home"))));
}

TEST_F(ResultTreesTest, ClosingWhileASearchRunsStopsItBeforeTheDatabaseCloses) {
  start();
  engine().SetSearchKind(1);
  window().startSearch(QStringLiteral("h"));
  ASSERT_TRUE(engine().IsSearching());
  window().close();
  EXPECT_FALSE(engine().IsSearching());
  EXPECT_FALSE(engine().IsConnected());
  settle();
  EXPECT_EQ(terms().rowCount(), 0);
  EXPECT_EQ(engine().PhraseTree().rowCount(), 0);
  EXPECT_FALSE(window().IncrementalSearchTimer->isActive());
  EXPECT_FALSE(window().AfterSearchSelectTimer->isActive());
}

TEST_F(ResultTreesTest, AFrozenTreeIsDisabledUntilTheSearchEnds) {
  setProfileValue("UpdateTree", "0");
  start();
  engine().SetSearchKind(1);
  window().startSearch(QStringLiteral("h"));
  EXPECT_TRUE(termTree().isFrozen());
  EXPECT_FALSE(termTree().isEnabled());
  EXPECT_FALSE(termTree().updatesEnabled());
  ASSERT_TRUE(idle());
  EXPECT_FALSE(termTree().isFrozen());
  EXPECT_TRUE(termTree().isEnabled());
  EXPECT_TRUE(termTree().updatesEnabled());
  EXPECT_GT(terms().rowCount(), 0);
  // An any-part search lists as it finds: no freezing.
  engine().SetSearchKind(2);
  window().startSearch(QStringLiteral("ous"));
  EXPECT_FALSE(termTree().isFrozen());
  ASSERT_TRUE(idle());
}

}  // namespace
}  // namespace tarv::test
