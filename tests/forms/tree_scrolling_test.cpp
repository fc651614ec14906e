// A long result in a real tree view: the first rows show at once, later headwords become rows as the
// view scrolls near the end, and what waits still counts for the progress, expand-all and typing.
#include <QScrollBar>
#include <QTest>

#include "dictionary/forms/ResultTreeView.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

constexpr int kHeadwords = 3000;

QString word(int i) { return QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')); }

class TreeScrollingTest : public LookupTest {
 protected:
  std::unique_ptr<ResultTreeView> view;

  void SetUp() override {
    std::vector<Entry> entries;
    for (int i = 0; i < kHeadwords; ++i) {
      entries.push_back({word(i), QStringLiteral("p%1").arg(i)});
      // Every seventh headword has a second translation, which sorts first.
      if (i % 7 == 0) entries.push_back({word(i), QStringLiteral("a%1").arg(i)});
    }
    createDatabase(entries);
    open();
    view = std::make_unique<ResultTreeView>(QStringLiteral("VirtualStringTreeTerm"), 0);
    view->setResultModel(*engine, terms());
    view->resize(240, 300);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }

  void TearDown() override { view.reset(); }

  // Scrolls to the end until the view asks for nothing more; returns how many times rows grew.
  int scrollToTheEnd() {
    int grew = 0;
    for (int round = 0; round < 100; ++round) {
      const int before = terms().rowCount();
      view->scrollToBottom();
      QCoreApplication::processEvents();
      if (terms().rowCount() == before) break;
      ++grew;
    }
    return grew;
  }
};

TEST_F(TreeScrollingTest, RowsFollowTheScrollingAndEveryHeadwordCounts) {
  search("w");
  const int expectedTranslations = kHeadwords + (kHeadwords + 6) / 7;
  // Only the first rows became rows; the rest waits but counts for the progress.
  EXPECT_EQ(terms().rowCount(), ResultTreeModel::kFirstRows);
  EXPECT_EQ(terms().headwordCount(), kHeadwords);
  EXPECT_EQ(engine->SearchParams().TermsAdded.load(), kHeadwords);
  EXPECT_EQ(engine->SearchParams().TermTranslations.load(), expectedTranslations);
  EXPECT_EQ(window.barText.value(0), QString::number(expectedTranslations));
  EXPECT_TRUE(terms().canShowMore());
  // Scrolling within the first rows asks for nothing.
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(terms().rowCount(), ResultTreeModel::kFirstRows);

  EXPECT_GE(scrollToTheEnd(), 2) << "the rest came in more than one step";
  ASSERT_EQ(terms().rowCount(), kHeadwords);
  EXPECT_FALSE(terms().canShowMore());
  for (int row : {0, 1023, 1024, 2047, 2999}) {
    EXPECT_EQ(terms().nodeText(terms().index(row, 0)), word(row)) << row;
  }
  // A headword shown late opens with its translations, sorted, and counted no second time.
  const QModelIndex late = terms().index(2800, 0);
  EXPECT_EQ(terms().childrenLoaded(late), 2);
  view->expand(late);
  ASSERT_EQ(terms().rowCount(late), 2);
  EXPECT_EQ(terms().nodeText(terms().index(0, 0, late)), QStringLiteral("a2800"));
  EXPECT_EQ(terms().nodeText(terms().index(1, 0, late)), QStringLiteral("p2800"));
  EXPECT_EQ(engine->SearchParams().TermTranslations.load(), expectedTranslations);
}

TEST_F(TreeScrollingTest, ExpandAllReachesHeadwordsShownLater) {
  search("w");
  engine->ExpandAllNodes(terms());
  EXPECT_TRUE(view->isExpanded(terms().index(ResultTreeModel::kFirstRows - 1, 0)));
  terms().showMore();
  const QModelIndex later = terms().index(ResultTreeModel::kFirstRows + 10, 0);
  ASSERT_TRUE(later.isValid());
  EXPECT_TRUE(view->isExpanded(later));
  EXPECT_TRUE(terms().isExpanded(later));
  engine->CollapseAllNodes(terms());
  terms().showMore();
  EXPECT_FALSE(view->isExpanded(terms().index(terms().rowCount() - 1, 0)));
}

TEST_F(TreeScrollingTest, TypingFindsAHeadwordNotShownYet) {
  search("w");
  view->setFocus();
  QTest::keyClicks(view.get(), QStringLiteral("w2500"));
  ASSERT_TRUE(view->currentIndex().isValid());
  EXPECT_EQ(terms().nodeText(view->currentIndex()), QStringLiteral("w2500"));
  EXPECT_GT(terms().rowCount(), 2500);
}

TEST_F(TreeScrollingTest, ANewSearchDropsWhatWaited) {
  search("w");
  ASSERT_GT(terms().waitingCount(), 0);
  search("w29");
  EXPECT_EQ(terms().headwordCount(), 100);
  EXPECT_EQ(terms().waitingCount(), 0);
  EXPECT_EQ(terms().nodeText(terms().index(0, 0)), QStringLiteral("w2900"));
  EXPECT_FALSE(terms().canShowMore());
}

// A stored entry changes how many translations a headword has; a headword whose rows were only counted,
// or that still waits to be shown, must offer the new number when it opens.
TEST_F(TreeScrollingTest, AStoredEntryReachesHeadwordsNotOpenedOrNotShownYet) {
  search("w");
  const QModelIndex counted = terms().index(500, 0);
  ASSERT_EQ(terms().childrenLoaded(counted), 1);
  for (const char* headword : {"w0500", "w2800"}) {
    EntryValues values;
    values.Word1 = QString::fromLatin1(headword);
    values.Word2 = QStringLiteral("b") + values.Word1.mid(1);
    const StoreResult result = engine->storeEntry(values, 0);
    ASSERT_TRUE(result.stored()) << result.message.toStdString();
    terms().translationStored(result.translationId, result.reference, result.term1Id, result.term2Id);
  }
  EXPECT_EQ(terms().childrenLoaded(counted), 2);
  ASSERT_EQ(terms().rowCount(counted), 2);
  EXPECT_EQ(terms().nodeText(terms().index(0, 0, counted)), QStringLiteral("b0500"));
  scrollToTheEnd();
  const QModelIndex late = terms().index(2800, 0);
  ASSERT_EQ(terms().nodeText(late), QStringLiteral("w2800"));
  EXPECT_EQ(terms().childrenLoaded(late), 3);
  ASSERT_EQ(terms().rowCount(late), 3);
  EXPECT_EQ(terms().nodeText(terms().index(1, 0, late)), QStringLiteral("b2800"));
}

TEST_F(TreeScrollingTest, EndGoesToTheLastHeadwordFound) {
  search("w");
  view->setFocus();
  view->setCurrentIndex(terms().index(0, 0));
  QTest::keyClick(view.get(), Qt::Key_End);
  ASSERT_TRUE(view->currentIndex().isValid());
  EXPECT_EQ(terms().nodeText(view->currentIndex()), word(kHeadwords - 1));
  EXPECT_FALSE(terms().canShowMore());
}

}  // namespace
}  // namespace tarv::test
