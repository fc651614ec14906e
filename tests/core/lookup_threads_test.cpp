// The search threads: the order of their events, progress, stopping, a newer search superseding an
// older one, and the phrase search that the first headword starts.
#include <QSignalSpy>

#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

// The seven headwords give the prefix "hous" three matches (house, housing, house party) and let
// "house" turn up in three phrases. "tree" is a headword that appears in no phrase.
class ThreadsTest : public LookupTest {
 protected:
  void SetUp() override {
    createDatabase({
        {"house", "dům"},
        {"housing", "bydlení"},
        {"big house", "velký dům"},
        {"a house of cards", "domeček z karet"},
        {"white house", "Bílý dům", 5},
        {"house party", "večírek"},
        {"tree", "strom"},
    });
    // The database has to exist before open() connects to it.
    open();
  }

  // Many headwords, so that a search of one letter runs long enough to be stopped or superseded.
  void addMany(QChar first, int count) {
    // Each generated headword begins with the given letter, so a one-letter search of that letter
    // matches all of them.
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
      // The index is padded to six digits, so every name is distinct. For example, 'a' and i = 42
      // give "aw000042" with the translation "slovo 42".
      entries.emplace_back(QString(first) + QStringLiteral("w%1").arg(i, 6, 10, QLatin1Char('0')),
                           QStringLiteral("slovo %1").arg(i));
    }
    addEntries(entries);
  }
};

TEST_F(ThreadsTest, EventsComeInTheirOrder) {
  QStringList order;
  TLookup& lookup = engine->lookup();
  QObject::connect(&lookup, &TLookup::groupStarted, [&] { order << "group start"; });
  QObject::connect(&lookup, &TLookup::groupEnded, [&] { order << "group end"; });
  QObject::connect(&lookup, &TLookup::threadStarted,
                   [&](ResultTreeKind k) { order << (k == ResultTreeKind::Term ? "term start" : "phrase start"); });
  QObject::connect(&lookup, &TLookup::threadEnded,
                   [&](ResultTreeKind k) { order << (k == ResultTreeKind::Term ? "term end" : "phrase end"); });
  // One "house" search runs the term thread and then the phrase thread that its first headword
  // starts.
  search("house");
  // Each of the two threads contributes a start and an end, and the group adds its own start and
  // end, so at least six events arrive. The message prints the whole list if fewer come.
  ASSERT_GE(order.size(), 6) << order.join(", ").toStdString();
  EXPECT_EQ(order.mid(0, 2), (QStringList{"group start", "term start"}));
  EXPECT_EQ(order.last(), QStringLiteral("group end"));
  EXPECT_EQ(order.count("group start"), 1) << "the phrase thread joins the running group";
  EXPECT_LT(order.indexOf("term start"), order.indexOf("phrase start"));
  EXPECT_LT(order.indexOf("phrase start"), order.indexOf("group end"));
  EXPECT_LT(order.indexOf("term end"), order.indexOf("group end"));

  // The window: busy captions and status first, idle ones last; the term tree frozen meanwhile.
  const QStringList& events = window.events;
  // While the search runs, both buttons carry the interrupt caption and the status line reads as
  // busy. At the end they return to their idle captions and the status is cleared.
  EXPECT_EQ(events.mid(0, 3), (QStringList{"caption Start Pře&rušit hledání!",
                                           "caption StartEnhanced Pře&rušit hledání!", "status Hledá se..."}));
  // The term tree (index 0) is frozen at some point during the search, and both trees end
  // unfrozen.
  EXPECT_TRUE(events.contains("frozen 0 1"));
  EXPECT_EQ(events.mid(events.size() - 3), (QStringList{"caption Start N&ajít teď!",
                                                        "caption StartEnhanced Najít podle vzorku!", "status "}));
  EXPECT_EQ(window.imageIndex.value("Start"), 24);
  EXPECT_EQ(window.imageIndex.value("StartEnhanced"), 26);
  EXPECT_FALSE(window.frozen.value(0));
  EXPECT_FALSE(window.frozen.value(1));
}

TEST_F(ThreadsTest, AnyPartSearchNeverFreezesTheTermTree) {
  // The second argument selects a search that matches anywhere in the headword, so "ous" finds the
  // "house" entries. Such a search starts no phrase search and never freezes the term tree.
  search("ous", 2);
  EXPECT_FALSE(window.events.contains("frozen 0 1"));
  EXPECT_EQ(phrases().rowCount(), 0) << "an any-part search lists no phrases";
}

// "hous" finds three headwords with one translation each. So the added count, the translation
// count and the total all reach 3, and bar 0 ends at scale 3, value 3 with the text "3".
TEST_F(ThreadsTest, ProgressBarsEndFullWithTheTranslationCount) {
  search("hous");
  const TSearchParams& params = engine->SearchParams();
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "house party", "housing"}));
  EXPECT_EQ(params.TermsAdded.load(), 3);
  EXPECT_EQ(params.TermTranslations.load(), 3);
  EXPECT_EQ(params.TermTotal.load(), 3);
  EXPECT_EQ(window.scale.value(0), 3);
  EXPECT_EQ(window.value.value(0), 3);
  EXPECT_EQ(window.barText.value(0), QStringLiteral("3"));
  EXPECT_EQ(window.colour.value(0), ProgressColour::ButtonFace);
  // A headword in no phrase: the phrase bar is full and shows 0.
  search("tree");
  EXPECT_EQ(phrases().rowCount(), 0);
  EXPECT_EQ(window.scale.value(1), 1);
  EXPECT_EQ(window.value.value(1), 1);
  EXPECT_EQ(window.barText.value(1), QStringLiteral("0"));
}

TEST_F(ThreadsTest, FirstHeadwordListsItsPhrasesFiltered) {
  search("house");
  // Each phrase is followed by its translation, indented by two spaces.
  EXPECT_EQ(lines(phrases()), (QStringList{"a house of cards", "  domeček z karet", "big house", "  velký dům",
                                           "white house", "  Bílý dům"}));
  EXPECT_FALSE(phrases().isExpanded(phrases().index(0, 0))) << "phrase nodes stay collapsed";
  // Narrowing the dictionary set drops "white house", the only entry created with a third value.
  engine->SetSelectedDicts(dictSetWith(0, 1));
  search("house");
  EXPECT_EQ(headwords(phrases()), (QStringList{"a house of cards", "big house"}));
  // With phrases switched off and the old list cleared, a new search leaves the phrase tree empty.
  engine->ShowPhrases = false;
  engine->ClearResultTree(phrases());
  search("house");
  EXPECT_EQ(phrases().rowCount(), 0);
}

TEST_F(ThreadsTest, PhraseSearchOfAnotherHeadwordReplacesTheList) {
  engine->ShowPhrases = false;
  search("hous");
  // The second phrase search starts at once and supersedes the first. The empty result for "tree"
  // must replace the list, so none of the three "house" phrases survive.
  engine->StartPhraseSearch(terms().nodeTermId(terms().index(0, 0)));
  engine->StartPhraseSearch(engine->data().termIdsByText(1, "tree").at(0));
  ASSERT_TRUE(waitFor([this] { return !engine->IsSearching(); }));
  EXPECT_EQ(phrases().rowCount(), 0);
  // Run alone, the phrase search of the first headword, "house", lists its three phrases.
  engine->StartPhraseSearch(terms().nodeTermId(terms().index(0, 0)));
  ASSERT_TRUE(waitFor([this] { return !engine->IsSearching(); }));
  EXPECT_EQ(phrases().rowCount(), 3);
}

TEST_F(ThreadsTest, StopKeepsWhatWasFoundAndNothingLandsAfterwards) {
  // With 20000 headwords under one letter, the search runs long enough to be stopped partway.
  addMany(QLatin1Char('a'), 20000);
  engine->StartSearch("a");
  ASSERT_TRUE(waitFor([this] { return terms().rowCount() > 0 || !engine->IsSearching(); }));
  // The stop takes effect before the call returns; IsSearching is already false on the next line.
  engine->StopSearch();
  EXPECT_FALSE(engine->IsSearching());
  const int kept = terms().rowCount();
  EXPECT_GT(kept, 0);
  // Anything the stopped worker still had queued must be discarded rather than added to the tree.
  settle();
  EXPECT_EQ(terms().rowCount(), kept) << "a headword landed after the stop";
  EXPECT_EQ(window.caption.value("Start"), QStringLiteral("N&ajít teď!"));
  EXPECT_EQ(window.colour.value(0), ProgressColour::ButtonFace);
}

TEST_F(ThreadsTest, NewerSearchWinsAndNoStaleNodeLands) {
  addMany(QLatin1Char('a'), 20000);
  addMany(QLatin1Char('b'), 300);
  QStringList landed;
  bool second = false;
  // Only top-level rows inserted after the second search starts are recorded. Child rows, which
  // have a valid parent, are skipped.
  QObject::connect(&terms(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex& parent, int first, int last) {
    if (!second || parent.isValid()) return;
    for (int row = first; row <= last; ++row) landed << terms().nodeText(terms().index(row, 0));
  });
  engine->StartSearch("a");
  waitFor([this] { return terms().rowCount() > 0; });
  second = true;
  engine->StartSearch("b");
  ASSERT_TRUE(waitFor([this] { return !engine->IsSearching(); }));
  settle();
  // The 300 generated 'b' headwords plus "big house" make 301. If any of them started with 'a', a
  // node from the superseded search would have landed.
  EXPECT_EQ(landed.size(), 301);  // with "big house"
  EXPECT_TRUE(std::all_of(landed.begin(), landed.end(), [](const QString& t) { return t.startsWith('b'); }));
  EXPECT_EQ(terms().rowCount(), 301);
}

TEST_F(ThreadsTest, SearchSeesRowsWrittenSinceTheLastSearch) {
  // The first search finds nothing. After a row is written, the next search must find it, so
  // nothing from the earlier search may hide the new row.
  search("zebra");
  EXPECT_EQ(terms().rowCount(), 0);
  addEntries({{"zebra", "zebra"}});
  search("zebra");
  EXPECT_EQ(headwords(terms()), (QStringList{"zebra"}));
}

TEST_F(ThreadsTest, DirectionChangeStopsAndClearsTheTrees) {
  addMany(QLatin1Char('a'), 5000);
  engine->StartSearch("a");
  // Changing direction while a search runs stops it before the call returns and clears both trees.
  // The later settle() checks that no batch from the stopped worker arrives afterwards.
  engine->SetDirection(1);
  EXPECT_FALSE(engine->IsSearching());
  EXPECT_EQ(terms().rowCount(), 0);
  EXPECT_EQ(phrases().rowCount(), 0);
  settle();
  EXPECT_EQ(terms().rowCount(), 0);
}

TEST_F(ThreadsTest, ClosingTheDatabaseEndsTheSearchAndEmptiesTheTrees) {
  addMany(QLatin1Char('a'), 5000);
  engine->StartSearch("a");
  // Disconnecting works like a direction change: the search ends at once and the term tree stays
  // empty.
  engine->SetConnected(false);
  EXPECT_FALSE(engine->IsSearching());
  EXPECT_EQ(terms().rowCount(), 0);
  settle();
  EXPECT_EQ(terms().rowCount(), 0);
}

// A worker far ahead of the user-interface thread waits for it; a stop must end that wait, also when
// nothing is drained any more.
TEST(HandOverTest, StopEndsTheWaitOfAWorkerThatIsFarAhead) {
  RunControl control;
  std::atomic<int> delivered{0};
  // The callback counts delivered headwords. Nothing in this test drains the batches.
  HandOver handOver([&](std::shared_ptr<HeadwordBatch> batch) { delivered += static_cast<int>(batch->size()); },
                    control, 30);
  std::atomic<bool> returned{false};
  std::unique_ptr<QThread> worker(QThread::create([&] {
    // The loop checks the stop flag before each add, so a stopped worker leaves early. While the
    // hand-over is blocked, though, only requestStop can free it.
    for (int i = 0; i < 100000 && !control.stop.load(); ++i) handOver.add({i + 1, QStringLiteral("slovo"), 1});
    handOver.flush();
    returned = true;
  }));
  worker->start();
  // Nothing takes the batches, so the worker ends up waiting for the user-interface thread.
  ASSERT_TRUE(waitFor([&] { return control.pending.load() > 4096; }));
  EXPECT_FALSE(returned.load());
  control.requestStop();
  // The worker gets 10 seconds to return after the stop; still waiting past that fails the test.
  EXPECT_TRUE(worker->wait(10000)) << "the stopped worker kept waiting";
  EXPECT_TRUE(returned.load());
  // Fewer than all 100000 delivered shows that the loop ended because of the stop, not because it
  // ran out of items.
  EXPECT_LT(delivered.load(), 100000);
}

}  // namespace
}  // namespace tarv::test
