// The result tree model: node texts, images, expanding with ExpandLevel, expand-all and collapse-all,
// the grammar note of the first headword and the word a click takes.
#include <QColor>
#include <QFont>
#include <QSignalSpy>

#include "dictionary/core/CapturedText.h"
#include "dictionary/core/lookup/NodeText.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

// house has three translations: dům with the comment "budova" and the article "m", domov from
// dictionary 2, and the reference ">> home". house also has a grammar note; each test runs its own
// search.
class TreeTest : public LookupTest {
 protected:
  void SetUp() override {
    createDatabase({
        {"house", "dům", 1, "budova", "a", "m"},
        {"house", "domov", 2},
        {"house", ">> home", 1},
        {"home", "domov", 1},
        {"housing", "bydlení", 1},
    });
    addGrammar("house", "house [haʊs] n., pl. houses");
    open();
  }

  // Matches by nodeWord, so comments and the » of references do not matter; returns an invalid
  // index when no direct child matches.
  QModelIndex child(const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < terms().rowCount(parent); ++row) {
      const QModelIndex index = terms().index(row, 0, parent);
      if (nodeWord(terms().nodeText(index)) == text) return index;
    }
    return {};
  }
};

TEST_F(TreeTest, NodeTextsFollowArticlesCommentsAndExpansion) {
  search("hous");
  // The ">> home" reference is shown as "» home" and sorts before the plain words, as
  // NodeOrderTest checks.
  EXPECT_EQ(lines(terms()), (QStringList{"house", "  \u00BB home", "  domov", "  dům |budova", "housing", "  bydlení"}));
  engine->ShowArticles = true;
  // Turning articles on changes no shown text by itself; refreshTexts rebuilds the texts of the
  // existing nodes.
  terms().refreshTexts();
  const QModelIndex house = terms().index(0, 0);
  const QModelIndex dum = child(house, "dům");
  ASSERT_TRUE(dum.isValid());
  // With articles the article stands between the word and the comment, while WordRole still gives
  // the word alone.
  EXPECT_EQ(terms().nodeText(dum), QStringLiteral("dům |m |budova"));
  EXPECT_EQ(terms().data(dum, ResultTreeModel::WordRole).toString(), QStringLiteral("dům"));
  // An expanded translation shows its term only.
  terms().setExpanded(dum, true);
  EXPECT_EQ(terms().nodeText(dum), QStringLiteral("dům"));
  EXPECT_EQ(terms().data(child(house, "home"), ResultTreeModel::WordRole).toString(), QStringLiteral("home"));
}

TEST_F(TreeTest, FirstHeadwordIsExpandedWithItsGrammarOthersCollapsedButLoaded) {
  search("hous");
  const QModelIndex first = terms().index(0, 0);
  const QModelIndex second = terms().index(1, 0);
  EXPECT_TRUE(terms().isExpanded(first));
  EXPECT_FALSE(terms().isExpanded(second));
  // The collapsed second headword already holds its one translation, bydlení.
  EXPECT_EQ(terms().childrenLoaded(second), 1);
  EXPECT_EQ(window.grammar, QStringLiteral("house [haʊs] n., pl. houses"));
  // An any-part search expands nothing and shows no grammar.
  search("ousi", 2);
  EXPECT_FALSE(terms().isExpanded(terms().index(0, 0)));
  EXPECT_TRUE(window.grammar.isEmpty());
}

TEST_F(TreeTest, ImagesAndBoldFollowLanguageLevelAndState) {
  search("house");
  const QModelIndex house = terms().index(0, 0);
  const QModelIndex domov = child(house, "domov");
  EXPECT_EQ(terms().data(house, ResultTreeModel::ImageIndexRole).toInt(), 1);  // Lang1ID, English
  EXPECT_EQ(terms().data(domov, ResultTreeModel::ImageIndexRole).toInt(), 8 + 2);  // dictionary 2
  terms().setExpanded(domov, true);
  // An expanded translation stands for its own term, so its image changes from the dictionary to
  // the term's language.
  EXPECT_EQ(terms().data(domov, ResultTreeModel::ImageIndexRole).toInt(), 0);  // Lang2ID, Czech
  EXPECT_TRUE(terms().data(house, ResultTreeModel::BoldRole).toBool());
  EXPECT_FALSE(terms().data(domov, ResultTreeModel::BoldRole).toBool());
  // The look comes from the view (the engine links no desktop library); only the searched language has it.
  EXPECT_FALSE(terms().data(house, Qt::FontRole).isValid());
  QFont bold;
  bold.setBold(true);
  terms().setSearchedLanguageLook(bold, QColor(0, 0, 128));
  EXPECT_TRUE(terms().data(house, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(terms().data(house, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
  EXPECT_FALSE(terms().data(domov, Qt::FontRole).isValid());
  EXPECT_FALSE(terms().data(domov, Qt::ForegroundRole).isValid());
  // A reference names a term in the searched language, so it is bold like the headword, while
  // domov is not.
  EXPECT_TRUE(terms().data(child(house, "home"), ResultTreeModel::BoldRole).toBool()) << "a reference keeps the language";
}

TEST_F(TreeTest, ExpandLevelBoundsTheDepth) {
  struct Case {
    int level;
    int headwordChildren;   // children of "house" after the search, -1 not loaded
    bool translationOpens;  // a translation may load its own translations
  };
  // At level 1 the headword loads no children and cannot be expanded; at level 2 it loads its
  // three translations but they cannot open; at level 3 a translation loads its own translations
  // too.
  const Case cases[] = {{1, -1, false}, {2, 3, false}, {3, 3, true}};
  for (const Case& c : cases) {
    engine->ExpandLevel = c.level;
    search("house");
    const QModelIndex house = terms().index(0, 0);
    EXPECT_EQ(terms().childrenLoaded(house), c.headwordChildren) << c.level;
    EXPECT_EQ(terms().expandNode(house), c.level > 1) << c.level;
    if (c.level < 2) continue;
    const QModelIndex domov = child(house, "domov");
    EXPECT_EQ(terms().canFetchMore(domov), c.translationOpens) << c.level;
    EXPECT_EQ(terms().expandNode(domov), c.translationOpens) << c.level;
    if (c.translationOpens) {
      // domov translates back to house and home, in the other language's order.
      EXPECT_EQ(terms().childrenLoaded(domov), 2);
      EXPECT_EQ(terms().nodeText(terms().index(0, 0, domov)), QStringLiteral("home"));
      EXPECT_FALSE(terms().canFetchMore(terms().index(0, 0, domov))) << "level 2 is the last of three";
    }
  }
}

// Expand-all hands the loaded headwords to the view in one signal and marks them expanded, but
// reads nothing: domov stays unloaded and the translation counter does not move.
TEST_F(TreeTest, ExpandAllOpensLoadedNodesAndReadsNothing) {
  search("hous");
  QSignalSpy opened(&terms(), &ResultTreeModel::expandAllRequested);
  QSignalSpy collapsed(&terms(), &ResultTreeModel::collapseAllRequested);
  const int translationsBefore = engine->SearchParams().TermTranslations.load();
  engine->ExpandAllNodes(terms());
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).value<QModelIndexList>().size(), 2);  // the two headwords
  EXPECT_TRUE(terms().isExpanded(terms().index(1, 0)));
  EXPECT_EQ(terms().childrenLoaded(child(terms().index(0, 0), "domov")), -1) << "expand-all loaded rows";
  EXPECT_EQ(engine->SearchParams().TermTranslations.load(), translationsBefore);
  EXPECT_FALSE(engine->ExpandingAll);
  engine->CollapseAllNodes(terms());
  EXPECT_EQ(collapsed.count(), 1);
  EXPECT_FALSE(terms().isExpanded(terms().index(0, 0)));
}

TEST_F(TreeTest, NodesWithoutDataAndClearing) {
  // An invalid index gives language 0, profession 1, term 0 and no text.
  EXPECT_EQ(terms().nodeLang({}), 0);
  EXPECT_EQ(terms().nodeProfession({}), 1);
  EXPECT_EQ(terms().nodeTermId({}), 0);
  EXPECT_TRUE(terms().nodeText({}).isEmpty());
  const QModelIndex added = engine->AddResultNode(terms(), {}, TermNodeData::headword(0, 0));
  EXPECT_TRUE(engine->GetNodeText(terms(), added).isEmpty()) << "term ID 0 has no text";
  search("house");
  EXPECT_GT(terms().rowCount(), 0);
  // Clearing empties the rows, the grammar note and the first progress colour, which goes back to
  // Window.
  engine->ClearResultTree(terms());
  EXPECT_EQ(terms().rowCount(), 0);
  EXPECT_TRUE(window.grammar.isEmpty());
  EXPECT_EQ(window.colour.value(0), ProgressColour::Window);
}

TEST_F(TreeTest, HandAddedHeadwordLoadsThroughTheEngineConnection) {
  engine->ShowPhrases = false;  // no phrase search, whose group start would reset the counters
  const qint64 house = engine->data().termIdsByText(1, "house").at(0);
  engine->AddTermResult(house);
  EXPECT_EQ(lines(terms()), (QStringList{"house", "  \u00BB home", "  domov", "  dům |budova"}));
  // 3 is the number of house's translations read for the added headword.
  EXPECT_EQ(engine->SearchParams().TermTranslations.load(), 3);
}

// Headwords past the first rows wait as IDs and read their texts when they become rows; a tree that
// keeps every text (the command line's) shows the texts the search found without reading them again.
TEST_F(LookupTest, TreeThatKeepsEveryTextReadsNoHeadwordTwice) {
  std::vector<Entry> entries;
  // 100 headwords more than the first rows, so 100 wait as IDs; five zero-padded digits keep text
  // order the same as number order, word00000 first.
  const int count = ResultTreeModel::kFirstRows + 100;
  for (int i = 0; i < count; ++i) entries.push_back({QStringLiteral("word%1").arg(i, 5, 10, QLatin1Char('0')), "slovo"});
  createDatabase(entries);
  for (bool keep : {false, true}) {
    open();
    if (keep) terms().keepEveryText();
    search("word");
    ASSERT_EQ(terms().headwordCount(), count);
    ASSERT_GT(terms().waitingCount(), 0);
    {
      // Texts read from now on are told apart from those the search found.
      TFData data;
      data.openConnection(path, db::OpenMode::ReadWrite);
      // Every term gets the prefix "read again ", so a text read after the search shows it and a
      // text kept from the search does not.
      data.FConnection.exec("UPDATE Term1 SET Term = 'read again ' || Term");
    }
    terms().fetchAll();
    const QStringList shown = headwords(terms());
    ASSERT_EQ(shown.size(), count);
    EXPECT_EQ(shown.first(), QStringLiteral("word00000"));
    EXPECT_EQ(shown.last(), keep ? QStringLiteral("word%1").arg(count - 1, 5, 10, QLatin1Char('0'))
                                 : QStringLiteral("read again word%1").arg(count - 1, 5, 10, QLatin1Char('0')));
    // Without keeping texts, exactly the 100 waiting headwords are read again; with keeping, none
    // are.
    EXPECT_EQ(shown.filter(QStringLiteral("read again")).size(), keep ? 0 : count - ResultTreeModel::kFirstRows);
    engine.reset();
    TFData data;
    data.openConnection(path, db::OpenMode::ReadWrite);
    // substr from position 12 drops the 11 characters of "read again ": "read again word00005"
    // becomes "word00005", so the keeping pass starts from the same texts.
    data.FConnection.exec("UPDATE Term1 SET Term = substr(Term, 12) WHERE Term LIKE 'read again %'");
  }
}

TEST(NodeTextTest, WordOfADisplayText) {
  struct Case {
    QString display;
    QString word;
    QString clicked;
  };
  // nodeWord cuts at " |", drops a leading "» " and trailing spaces; clickedWord also drops
  // characters such as / : ; and leading spaces, so "a/b: c;" becomes "ab c".
  const Case cases[] = {
      {"Haus |n |Gebäude", "Haus", "Haus"},
      {"\u00BB home  |x", "home", "home"},
      {"a/b: c;", "a/b: c;", "ab c"},
      {"  spaced  ", "  spaced", "spaced"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nodeWord(c.display), c.word) << c.display.toStdString();
    EXPECT_EQ(clickedWord(c.display), c.clicked) << c.display.toStdString();
  }
}

TEST(CapturedTextTest, RemovesTheSixteenCharacters) {
  // Eleven printable characters and five control characters (bell, tab, line feed, carriage
  // return, escape) make the sixteen.
  const QString all = QStringLiteral("=/+*%#:;'\\|") + QChar(7) + QChar(9) + QChar(10) + QChar(13) + QChar(27);
  EXPECT_EQ(CleanCapturedText(QStringLiteral("a") + all + QStringLiteral("b")), QStringLiteral("ab"));
  EXPECT_EQ(CleanCapturedText(QStringLiteral("house;")), QStringLiteral("house"));
  // The apostrophe is among them, so "don't" loses it, while ? ! - ( ) " [ ] stay.
  EXPECT_EQ(CleanCapturedText(QStringLiteral("don't stop")), QStringLiteral("dont stop"));
  EXPECT_EQ(CleanCapturedText(QStringLiteral("keep ?!-()\"[]")), QStringLiteral("keep ?!-()\"[]"));
}

TEST(NodeOrderTest, ReferencesFirstThenLocaleOrder) {
  const int czech = localeId(0);
  // A reference comes first in both orders of the arguments, even before a word that sorts earlier
  // in the alphabet.
  EXPECT_LT(compareNodeTexts(czech, QStringLiteral("\u00BB zed"), QStringLiteral("auto")), 0);
  EXPECT_GT(compareNodeTexts(czech, QStringLiteral("auto"), QStringLiteral("\u00BB zed")), 0);
  EXPECT_LT(compareNodeTexts(czech, QStringLiteral("hrad"), QStringLiteral("chata")), 0) << "ch follows h in Czech";
  EXPECT_LT(compareNodeTexts(czech, QStringLiteral("čaj"), QStringLiteral("dům")), 0);
}

}  // namespace
}  // namespace tarv::test
