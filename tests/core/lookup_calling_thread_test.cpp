// A search run on the calling thread through the engine's own connection (what tarvelo does for its one
// search) gives the same trees, totals and messages as the same search on the worker threads.
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

struct Outcome {
  QStringList terms;
  QStringList phrases;
  QStringList errors;
  QString status;
  int termTotal = 0;
};

class CallingThreadTest : public LookupTest {
 protected:
  void SetUp() override {
    std::vector<Entry> entries = {
        {"house", "dům"},
        {"House", "Dům", 1, "rod"},
        {"household", "domácnost"},
        {"house arrest", "domácí vězení"},
        {"house of cards", "domeček z karet"},
        {"white house", "bílý dům"},
        {"bank", "banka"},
        {"Bank", "břeh"},
        {"law", "zákon", 3},
        {"law", "právo", 5},
        {"mouse", "myš", 5},
    };
    // Enough headwords of one beginning for many hand-overs of the later, large batches.
    for (int i = 0; i < 1500; ++i) {
      entries.push_back({QStringLiteral("word%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("slovo %1").arg(i)});
    }
    createDatabase(entries);
  }

  Outcome run(bool onCallingThread, const QString& text, int kind, int direction, int wordRoot) {
    SearchWindow searchWindow;
    TDictionary dictionary(&searchWindow);
    dictionary.SetDataSource(path);
    dictionary.OpenForReadingOnly = true;
    dictionary.SetConnected(true);
    EXPECT_TRUE(dictionary.IsConnected());
    dictionary.UpdateTree = false;
    dictionary.SetSelectedDicts(0);
    dictionary.lookup().setSearchOnCallingThread(onCallingThread);
    dictionary.SetDirection(direction);
    dictionary.SetWordRoot(wordRoot);
    dictionary.SetSearchKind(kind);
    dictionary.StartSearch(text);
    EXPECT_TRUE(waitFor([&] { return !dictionary.IsSearching(); })) << "the search did not end";
    Outcome outcome;
    for (ResultTreeModel* tree : {&dictionary.TermTree(), &dictionary.PhraseTree()}) tree->fetchAll();
    outcome.terms = lines(dictionary.TermTree());
    outcome.phrases = lines(dictionary.PhraseTree());
    outcome.errors = dictionary.lookup().searchErrors();
    outcome.status = searchWindow.status.value(0);
    outcome.termTotal = dictionary.lookup().params().TermTotal.load();
    return outcome;
  }
};

TEST_F(CallingThreadTest, GivesTheTreesOfTheWorkerThreads) {
  struct Case {
    QString text;
    int kind;
    int direction = 0;
    int wordRoot = 1;
  };
  const Case cases[] = {
      {"house", 1},          // beginning, with the phrases of the first headword
      {"HOUSE", 0},          // whole field
      {"ouse", 2},           // any part
      {"word", 1},           // many batches
      {"wor?1*", 2},         // a pattern
      {"housexyz", 1},       // a word-root retry, told in the status bar
      {"dům", 1, 1},         // the other direction
      {"qqq", 1, 0, 0},      // nothing found
  };
  for (const Case& c : cases) {
    const Outcome threads = run(false, c.text, c.kind, c.direction, c.wordRoot);
    const Outcome calling = run(true, c.text, c.kind, c.direction, c.wordRoot);
    const std::string name = c.text.toStdString();
    EXPECT_EQ(calling.terms, threads.terms) << name;
    EXPECT_EQ(calling.phrases, threads.phrases) << name;
    EXPECT_EQ(calling.errors, threads.errors) << name;
    EXPECT_EQ(calling.status, threads.status) << name;
    EXPECT_EQ(calling.termTotal, threads.termTotal) << name;
  }
  // The cases do show something: every headword of the many, each with its translation.
  EXPECT_EQ(run(true, "word", 1, 0, 1).terms.size(), 3000);
  EXPECT_FALSE(run(true, "house", 1, 0, 1).phrases.isEmpty());
}

// A command that prints only the first headwords stops the search from the tree's signal, while the
// search itself is still adding nodes on the same thread.
TEST_F(CallingThreadTest, StopsWhenAskedFromTheTreesSignal) {
  TDictionary dictionary(&window);
  dictionary.SetDataSource(path);
  dictionary.OpenForReadingOnly = true;
  dictionary.SetConnected(true);
  ASSERT_TRUE(dictionary.IsConnected());
  TLookup& lookup = dictionary.lookup();
  lookup.setSearchOnCallingThread(true);
  ResultTreeModel& tree = dictionary.TermTree();
  bool asked = false;
  QObject::connect(&tree, &ResultTreeModel::headwordsAppended, &tree, [&] {
    if (tree.headwordCount() <= 100 || asked) return;
    asked = true;
    lookup.RequestStop();
  });
  dictionary.SetSearchKind(1);
  dictionary.StartSearch(QStringLiteral("word"));
  ASSERT_TRUE(waitFor([&] { return !dictionary.IsSearching(); }));
  EXPECT_TRUE(asked);
  EXPECT_GT(tree.headwordCount(), 100);
  EXPECT_LT(tree.headwordCount(), 1500);
  EXPECT_TRUE(lookup.searchErrors().isEmpty());

  // A newer search replaces one that has not run yet; only its headwords are shown.
  asked = true;
  dictionary.StartSearch(QStringLiteral("word"));
  dictionary.StartSearch(QStringLiteral("bank"));
  ASSERT_TRUE(waitFor([&] { return !dictionary.IsSearching(); }));
  settle();
  EXPECT_EQ(headwords(tree), (QStringList{"bank", "Bank"}));
}

}  // namespace
}  // namespace tarv::test
