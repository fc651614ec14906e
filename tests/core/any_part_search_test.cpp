// The any-part search that gives its first rows before it knows the whole result: whatever the size
// of its first page and however far its walk of the sort key index goes, it yields the matches of the
// plain full scan in the same order, each once, with their translation counts; a search stopped or
// interrupted mid-stream leaves its connection ready for the next one; the memory-mapped search
// connection keeps working when a compaction shrinks the file under it.
#include <sqlite3.h>

#include <QFileInfo>

#include "dictionary/core/lookup/AnyPartSearch.h"
#include "dictionary/core/lookup/SearchThread.h"
#include "dictionary/core/lookup/VisibleTranslations.h"
#include "dictionary/core/maintenance/Compaction.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

// Half the headwords hold the run "abc" somewhere (also with accents and in other letter cases, so
// that equal sort keys meet at page borders); the other half begin with "qqv" and hold it nowhere else.
std::vector<Entry> fixtureEntries() {
  const QStringList syllables = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "ze", "po"};
  auto word = [&](int i) { return syllables.at(i % 10) + syllables.at((i / 10) % 10) + syllables.at((i / 100) % 10); };
  std::vector<Entry> entries;
  for (int i = 0; i < 600; ++i) {
    const QString w = word(i);
    const int dict = 1 + i % 4;  // dictionaries 1..4: a selection of some leaves headwords out
    switch (i % 6) {
      case 0: entries.push_back({"abc" + w, "slovo " + w, dict}); break;
      case 1: entries.push_back({w + "abc", "slovo " + w, dict}); break;
      case 2: entries.push_back({w.left(3) + "ábc" + w.mid(3), "slovo " + w, dict}); break;
      case 3: entries.push_back({"qqv" + w + "q", "bez " + w, dict}); break;
      case 4: entries.push_back({"qqv" + w + "x" + w, "jiné " + w, dict}); break;
      default: entries.push_back({"qqv" + w, "začátek " + w, dict}); break;
    }
    if (i % 12 == 0) {
      // Case variants: one sort key, several headwords.
      entries.push_back({"ABC" + w, "velké " + w, dict});
      entries.push_back({"Abc" + w, "první velké " + w, 1 + (i + 1) % 4});
      entries.push_back({"Abc" + w + "q", "s q " + w, dict});
    }
  }
  return entries;
}

struct Found {
  std::vector<qint64> ids;
  std::vector<int> translations;
};

class AnyPartSearchTest : public LookupTest {
 protected:
  void SetUp() override {
    createDatabase(fixtureEntries());
    reader.open(path, db::OpenMode::ReadOnly);
  }

  // Every headword of language 1 read whole, each pattern part tried on it: the result the any-part
  // search must give, in the order of a sorted search (or by ID).
  std::vector<qint64> fullScan(const AnyPartPattern& pattern, bool sorted) {
    db::Statement all = reader.prepare(sorted ? "SELECT ID, Folded FROM Term1 ORDER BY SearchKey, ID"
                                              : "SELECT ID, Folded FROM Term1 ORDER BY ID");
    std::vector<qint64> ids;
    while (all.step()) {
      bool matches = !pattern.matchesNothing;
      for (const QString& glob : pattern.globs) matches = matches && globMatches(glob, all.text(1));
      if (matches) ids.push_back(all.integer(0));
    }
    return ids;
  }

  Found run(const QString& text, bool sorted, DictSet dicts, AnyPartSearch::Limits limits = {},
            const std::function<void(int taken)>& afterTake = {}) {
    const AnyPartPattern pattern = parseAnyPartPattern(text);
    AnyPartSearch search(reader, 0, pattern, sorted, dicts, stop, limits);
    Found found;
    const int rows = search.run([&](AnyPartRow&& row) {
      found.ids.push_back(row.id);
      found.translations.push_back(row.translations);
      if (afterTake) afterTake(static_cast<int>(found.ids.size()));
    });
    EXPECT_EQ(rows, static_cast<int>(found.ids.size()));
    return found;
  }

  bool inAutocommit() { return sqlite3_get_autocommit(reader.handle()) != 0; }

  db::Connection reader;
  std::atomic<bool> stop{false};
};

TEST_F(AnyPartSearchTest, StreamedResultEqualsTheFullScanAtEveryPageSize) {
  using Limits = AnyPartSearch::Limits;
  const std::vector<Limits> limits = {
      {},                    // as the program runs: the walk from 256 candidates
      {64, 0, 1000000},      // a walk for every pattern
      {100000, 0, 1000000},  // the walk finds everything
      {10, 100000, 40000},   // no walk: all read and sorted
      {7, 0, 5},             // the walk gives up after five index entries
      {3, 0, 200},
  };
  // Through the trigram index (one part, more parts, jokers around the run) and by the plain scan.
  const QStringList patterns = {"abc", "ABC", "abc+q", "q+abc", "a*bc", "abc*q", "bc?l", "qqv", "zzzz", "bc", "c+q"};
  for (const QString& text : patterns) {
    const AnyPartPattern pattern = parseAnyPartPattern(text);
    for (bool sorted : {true, false}) {
      const std::vector<qint64> expected = fullScan(pattern, sorted);
      for (const Limits& limit : limits) {
        const Found found = run(text, sorted, 0, limit);
        EXPECT_EQ(found.ids, expected) << text.toStdString() << (sorted ? " sorted" : " by ID") << ", page "
                                       << limit.firstPage << ", walk from " << limit.walkFrom << " up to "
                                       << limit.longestWalk;
      }
    }
  }
  EXPECT_GT(fullScan(parseAnyPartPattern("abc"), true).size(), 256u) << "the fixture must span several pages";
  EXPECT_TRUE(inAutocommit());
}

// Equal sort keys ("ABC…", "Abc…", "abc…") straddle the end of the first page at some size.
TEST_F(AnyPartSearchTest, EveryPageBorderKeepsTheOrder) {
  const std::vector<qint64> expected = fullScan(parseAnyPartPattern("abc"), true);
  for (int page = 1; page <= 40; ++page) {
    EXPECT_EQ(run("abc", true, 0, {page, 0, 1000000}).ids, expected) << "page " << page;
  }
}

TEST_F(AnyPartSearchTest, RowsCarryTheirVisibleTranslations) {
  for (DictSet dicts : {DictSet(0), dictSetWith(dictSetWith(0, 1), 2), dictSetWith(0, 7)}) {
    const Found found = run("abc", true, dicts, {5, 0, 1000000});
    ASSERT_FALSE(found.ids.empty());
    int visible = 0;
    for (size_t i = 0; i < found.ids.size(); ++i) {
      EXPECT_EQ(found.translations[i], countVisibleTranslations(reader, 0, found.ids[i], dicts)) << found.ids[i];
      if (found.translations[i] > 0) ++visible;
    }
    if (dicts == 0) {
      EXPECT_EQ(visible, static_cast<int>(found.ids.size()));
    }
    if (dicts == dictSetWith(0, 7)) {
      EXPECT_EQ(visible, 0);
    }
  }
}

TEST_F(AnyPartSearchTest, StoppedOrInterruptedMidStreamLeavesTheConnectionReady) {
  const std::vector<qint64> expected = fullScan(parseAnyPartPattern("abc"), true);
  // Stopped in the walk, at its end, and while the rest goes out.
  for (int stopAfter : {1, 4, 5, 30}) {
    stop = false;
    const Found found = run("abc", true, 0, {5, 0, 1000000}, [&](int taken) {
      if (taken == stopAfter) stop = true;
    });
    EXPECT_EQ(found.ids, std::vector<qint64>(expected.begin(), expected.begin() + stopAfter)) << stopAfter;
    EXPECT_TRUE(inAutocommit()) << "a stopped search kept its read transaction";
  }
  stop = false;
  // Interrupted in the walk, and while the rows go out in ID order as they are read.
  for (bool sorted : {true, false}) {
    EXPECT_THROW(run("abc", sorted, 0, {5, 0, 1000000}, [&](int taken) {
                   if (taken == 2) reader.interrupt();
                 }),
                 db::DatabaseError);
    EXPECT_TRUE(inAutocommit()) << "an interrupted search kept its read transaction";
  }

  // The next search sees what was written since: no old state of the file was kept.
  addEntries({{"newabcword", "nové"}});
  const Found after = run("abc", true, 0, {5, 0, 1000000});
  EXPECT_EQ(after.ids.size(), expected.size() + 1);
  EXPECT_EQ(after.ids, fullScan(parseAnyPartPattern("abc"), true));
}

// The search connections read through a memory map; a compaction copies a smaller file over the
// mapped one (same inode), and the open search connection goes on reading the new content.
TEST_F(AnyPartSearchTest, MappedSearchConnectionSurvivesACompactionThatShrinksTheFile) {
  reader.close();
  WorkerConnection worker;
  db::Connection& mapped = worker.open(path);
  {
    db::Statement size = mapped.prepare("PRAGMA mmap_size");
    ASSERT_TRUE(size.step());
    EXPECT_GT(size.integer(0), 0) << "the search connection reads without a memory map";
  }
  const AnyPartPattern pattern = parseAnyPartPattern("abc");
  auto search = [&](db::Connection& connection) {
    std::vector<qint64> ids;
    AnyPartSearch(connection, 0, pattern, true, 0, stop, {5, 0, 1000000}).run([&](AnyPartRow&& row) {
      ids.push_back(row.id);
    });
    return ids;
  };
  const std::vector<qint64> before = search(mapped);
  ASSERT_FALSE(before.empty());
  {
    // Most headwords go, so the compacted file is much smaller.
    db::Connection writer;
    writer.open(path, db::OpenMode::ReadWrite);
    db::Statement mmap = writer.prepare("PRAGMA mmap_size");
    ASSERT_TRUE(mmap.step());
    EXPECT_EQ(mmap.integer(0), 0) << "a writing connection must not map the file";
    const char* gone = "SELECT ID FROM Term1 WHERE Folded NOT GLOB '*abc*' OR ID % 2 = 0";
    writer.exec(("DELETE FROM Translation WHERE Term1 IN (" + std::string(gone) + ")").c_str());
    writer.exec(("DELETE FROM Keyword1 WHERE Term IN (" + std::string(gone) + ")").c_str());
    writer.exec(("DELETE FROM Term1 WHERE ID IN (" + std::string(gone) + ")").c_str());
  }
  const qint64 sizeBefore = QFileInfo(path).size();
  maintenance::CompactDatabaseFile(path);
  ASSERT_LT(QFileInfo(path).size(), sizeBefore);

  db::Connection& again = worker.open(path);
  EXPECT_EQ(&again, &mapped);
  std::vector<qint64> kept;
  for (qint64 id : before) {
    if (id % 2 != 0) kept.push_back(id);
  }
  EXPECT_EQ(search(again), kept);
  worker.close();
  reader.open(path, db::OpenMode::ReadOnly);
  db::Statement check = reader.prepare("PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), "ok");
}

// Whether the process maps the file itself (not its "-shm").
bool fileMapped(const QString& path) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    if (line.endsWith(QFile::encodeName(path))) return true;
  }
  return false;
}

// The pages a search read stay mapped for the searches that follow, and go some time after the last
// one (shortened here), so that the file does not count as the program's memory.
TEST_F(AnyPartSearchTest, SearchConnectionsUnmapTheFileWhenNoSearchFollows) {
  reader.close();
  open();
  engine->lookup().setMappingKeepTime(300);
  ASSERT_FALSE(fileMapped(path));
  search("abc", 2);
  EXPECT_TRUE(fileMapped(path)) << "the search read without the mapping";
  search("qqv", 1);
  EXPECT_TRUE(waitFor([this] { return !fileMapped(path); }, 10000)) << "the mapping stayed";
  search("abc", 2);
  EXPECT_TRUE(fileMapped(path));
  EXPECT_GT(terms().headwordCount(), 256);
  // Closing the database ends the mapping at once, even one a release has not reached yet.
  engine->lookup().ReleaseConnections();
  EXPECT_FALSE(fileMapped(path));
}

// The engine's search with the walk, the page border and the rest gives what the beginning search
// gives for headwords that only begin with the pattern: the same rows, case groups in locale order,
// and the same translation count on the progress bar.
TEST_F(AnyPartSearchTest, EngineListsTheSameAsTheBeginningSearch) {
  open();
  engine->SetWordRoot(0);
  for (int direction : {0, 1}) for (bool sort : {true, false}) {
    engine->SetDirection(direction);
    engine->Sort = sort;
    const QString text = direction == 0 ? QStringLiteral("qqv") : QStringLiteral("slovo");
    search(text, 1);
    terms().fetchAll();
    const QStringList beginning = headwords(terms());
    const QString beginningCount = window.barText.value(0);
    search(text, 2);
    terms().fetchAll();
    QStringList anyPart = headwords(terms());
    ASSERT_GT(beginning.size(), 256) << "the engine's search must walk and read the rest";
    if (sort) {
      EXPECT_EQ(anyPart, beginning);
    } else {
      QStringList sortedBeginning = beginning;
      sortedBeginning.sort();
      anyPart.sort();
      EXPECT_EQ(anyPart, sortedBeginning);
    }
    EXPECT_EQ(window.barText.value(0), beginningCount);
  }
  EXPECT_TRUE(window.diagnostics.isEmpty()) << window.diagnostics.join('\n').toStdString();
}

}  // namespace
}  // namespace tarv::test
