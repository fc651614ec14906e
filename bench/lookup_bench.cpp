// Speed of the lookup on a synthetic database of 1.5 million headwords per language, with the result
// tree shown in a real tree view of the main window (offscreen unless QT_QPA_PLATFORM says otherwise):
//  - beginning search, from StartSearch to the first 30 headwords in the model, after a stop and
//    while typing (the new search supersedes a running search of one letter);
//  - a search of one letter: the longest stretch the user-interface thread was busy, the stretches
//    over one frame (16 ms), the CPU of the whole process, the resident memory afterwards (at once,
//    with the file's pages in the search connections' mapping, and once that has gone);
//  - any-part search with a literal part of three characters: the first 30 headwords and the end, one
//    search after the other and after a pause that unmapped the file.
// Run by hand: build with -DTARVELO_BENCH=ON, then bin/lookup_bench. The first run builds the database.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QFile>
#include <sys/resource.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bench/synthetic_dictionary.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/core/lookup/SearchParams.h"
#include "dictionary/forms/ResultTreeView.h"

namespace {

using namespace tarv;

int headwordCount() {
  const int fromEnvironment = qEnvironmentVariableIntValue("TARVELO_BENCH_HEADWORDS");
  return fromEnvironment > 0 ? fromEnvironment : 1500000;
}

// The part of the main window a search reaches: the term tree, frozen while it fills as the window
// freezes it, 28 rows high, so the first batch is 30 headwords.
class BenchWindow : public DictionaryWindow {
 public:
  ResultTreeView* view = nullptr;
  int treeVisibleRows(int) const override { return 28; }
  void setTreeFrozen(int tree, bool frozen) override {
    if (tree == 0 && view) view->setFrozen(frozen);
  }
  void repaintFrozenTree(int tree) override {
    if (tree == 0 && view) view->repaintFrozen();
  }
};

struct Session {
  BenchWindow window;
  TDictionary engine{&window};
  ResultTreeView view{QStringLiteral("VirtualStringTreeTerm"), 0};
  explicit Session(const QString& path) {
    engine.SetDataSource(path);
    engine.data().openConnection(path, db::OpenMode::ReadOnly);
    engine.data().openDatasets();
    engine.LoadDatabaseProperties();
    engine.UpdateTree = false;
    engine.ShowPhrases = false;
    engine.AfterSearchSelect = false;
    view.setResultModel(engine, engine.TermTree());
    view.setNodeHeight(18);
    view.resize(320, 28 * 18 + 4);
    view.show();
    window.view = &view;
  }
  ~Session() {
    engine.StopSearch();
    window.view = nullptr;
  }
  // Sleeps between events as the program's own event loop does; a busy loop here would take a core
  // from the search threads.
  void waitUntilIdle() {
    while (engine.IsSearching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
};

// How long the search connections keep their mapping of the file where a benchmark waits for it to go
// (the program keeps it longer).
constexpr int kKeepMappingMs = 1000;

// Made and destroyed by main() while the application lives: the trees free their nodes through the
// application's thread pool.
Session* sessionInstance = nullptr;
Session& session() { return *sessionInstance; }

// CPU time of the whole process (every thread), in milliseconds.
double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Resident memory of the process in MB (VmRSS).
// VmRSS counts everything resident; RssAnon only the program's own memory, without the file pages that
// a mapping shares with the kernel's page cache (which the kernel may drop whenever it needs room).
double residentMb(const QByteArray& field = "VmRSS:") {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return 0;
}

// CPU time of the calling thread: unlike the wall clock it does not count the time the thread waited
// for a core, which on a busy machine is most of a gap.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// Starts a search of text; returns when 30 headwords were added or the search ended with fewer.
void startAndWaitForFirst30(Session& s, const QString& text) {
  s.engine.StartSearch(text);
  TSearchParams& params = s.engine.SearchParams();
  while (params.TermsAdded.load() < 30 && s.engine.IsSearching()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void reportPercentiles(benchmark::State& state, const std::string& prefix, const std::vector<double>& times) {
  state.counters[prefix + "p50_ms"] = percentile(times, 0.50);
  state.counters[prefix + "p99_ms"] = percentile(times, 0.99);
}

// Prefixes of real headwords, two to four letters: most list hundreds of headwords or more.
std::vector<QString> prefixes(int n) {
  std::vector<QString> result;
  QRandomGenerator random(7);
  const int count = headwordCount();
  for (int i = 0; i < n; ++i) {
    const QString word = bench::syntheticWord1(static_cast<int>(random.bounded(count)), count);
    result.push_back(word.left(2 + static_cast<int>(random.bounded(3))));
  }
  return result;
}

void BM_BeginningFirst30(benchmark::State& state) {
  Session& s = session();
  s.engine.SetSearchKind(1);
  s.engine.SetWordRoot(0);
  const std::vector<QString> texts = prefixes(200);
  std::vector<double> times;
  size_t next = 0;
  for (auto _ : state) {
    const QString& text = texts[next++ % texts.size()];
    s.engine.StopSearch();
    QElapsedTimer clock;
    clock.start();
    startAndWaitForFirst30(s, text);
    TSearchParams& params = s.engine.SearchParams();
    const double ms = clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(ms / 1000.0);
    // A prefix with fewer headwords measures a whole search instead; it is not counted.
    if (params.TermsAdded.load() >= 30) times.push_back(ms);
  }
  s.engine.StopSearch();
  reportPercentiles(state, "", times);
  state.counters["counted"] = static_cast<double>(times.size());
}
BENCHMARK(BM_BeginningFirst30)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMillisecond);

// A 1 ms timer fires whenever the event loop is free; the longest gap between two firings is the
// longest time the user-interface thread was busy with the search (plus the timer's 1 ms). The gap is
// measured both on the wall clock and as the thread's own CPU time, which does not count the time the
// thread waited for a core on a busy machine.
void BM_OneLetterInTheView(benchmark::State& state) {
  Session& s = session();
  s.engine.SetSearchKind(1);
  s.engine.SetWordRoot(0);
  const QString letters = QStringLiteral("abcdmps");
  std::vector<double> stalls, busy, cpu, overFrame;
  int next = 0;
  double headwords = 0, residentAfterA = 0;
  const double residentAtStart = residentMb();
  double ownAfterA = 0;
  for (auto _ : state) {
    s.engine.StopSearch();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer sinceTick, whole;
    double longest = 0, longestBusy = 0, cpuAtTick = threadCpuMs();
    int frames = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
      sinceTick.restart();
      const double now = threadCpuMs();
      longestBusy = std::max(longestBusy, now - cpuAtTick);
      if (now - cpuAtTick > 16) ++frames;
      cpuAtTick = now;
    });
    const QChar letter = letters.at(next++ % letters.size());
    const double cpuBefore = processCpuMs();
    whole.start();
    s.engine.StartSearch(letter);
    // StartSearch itself is a stretch of the user-interface thread too.
    longest = longestBusy = whole.nsecsElapsed() / 1e6;
    if (longestBusy > 16) ++frames;
    cpuAtTick = threadCpuMs();
    sinceTick.start();
    tick.start();
    s.waitUntilIdle();
    tick.stop();
    state.SetIterationTime(whole.nsecsElapsed() / 1e9);
    stalls.push_back(longest);
    busy.push_back(longestBusy);
    cpu.push_back(processCpuMs() - cpuBefore);
    overFrame.push_back(frames);
    headwords = s.engine.SearchParams().TermsAdded.load();
    if (letter == QLatin1Char('a')) {
      residentAfterA = residentMb();
      ownAfterA = residentMb("RssAnon:");
    }
  }
  state.counters["headwords"] = headwords;
  state.counters["max_stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
  state.counters["median_stall_ms"] = percentile(stalls, 0.5);
  state.counters["max_busy_ms"] = *std::max_element(busy.begin(), busy.end());
  state.counters["busy_over_16ms"] = *std::max_element(overFrame.begin(), overFrame.end());
  state.counters["cpu_ms_p50"] = percentile(cpu, 0.5);
  state.counters["cpu_ms_max"] = *std::max_element(cpu.begin(), cpu.end());
  state.counters["rss_start_MB"] = residentAtStart;
  state.counters["rss_after_a_MB"] = residentAfterA;
  state.counters["anon_after_a_MB"] = ownAfterA;
  // The pages of the file that the search connections' mapping holds count as resident until the
  // mapping goes, some time after the last search (shortened here).
  s.engine.lookup().setMappingKeepTime(kKeepMappingMs);
  QElapsedTimer idle;
  idle.start();
  while (idle.elapsed() < kKeepMappingMs + 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  state.counters["rss_after_idle_MB"] = residentMb();
}
BENCHMARK(BM_OneLetterInTheView)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// Typing: a new search of two to four letters supersedes a running search of one letter (the window's
// timer starts the search of each longer text while the previous one still runs).
void BM_TypingFirst30(benchmark::State& state) {
  Session& s = session();
  s.engine.SetSearchKind(1);
  s.engine.SetWordRoot(0);
  const std::vector<QString> texts = prefixes(200);
  std::vector<double> times;
  size_t next = 0;
  for (auto _ : state) {
    const QString& text = texts[next++ % texts.size()];
    s.engine.StopSearch();
    s.engine.StartSearch(text.left(1));
    TSearchParams& params = s.engine.SearchParams();
    while (params.TermsAdded.load() < 300 && s.engine.IsSearching()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QElapsedTimer clock;
    clock.start();
    startAndWaitForFirst30(s, text);
    const double ms = clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(ms / 1000.0);
    if (params.TermsAdded.load() >= 30) times.push_back(ms);
  }
  s.engine.StopSearch();
  reportPercentiles(state, "", times);
  state.counters["counted"] = static_cast<double>(times.size());
}
BENCHMARK(BM_TypingFirst30)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Literals of three letters, the shortest the trigram index serves.
const QStringList kThreeLetterPatterns = {QStringLiteral("bed"), QStringLiteral("ram"), QStringLiteral("mit"),
                                          QStringLiteral("sap"), QStringLiteral("tig"), QStringLiteral("nev")};

// One any-part search of the next pattern per iteration, after beforeSearch: the first 30 headwords in
// the tree and the whole search. Gives the headwords found per search.
double timeAnyPartSearches(benchmark::State& state, Session& s, const std::function<void()>& beforeSearch) {
  s.engine.SetSearchKind(2);
  std::vector<double> times, first30;
  int next = 0;
  double found = 0;
  for (auto _ : state) {
    s.engine.StopSearch();
    beforeSearch();
    QElapsedTimer clock;
    clock.start();
    startAndWaitForFirst30(s, kThreeLetterPatterns.at(next++ % kThreeLetterPatterns.size()));
    first30.push_back(clock.nsecsElapsed() / 1e6);
    s.waitUntilIdle();
    times.push_back(clock.nsecsElapsed() / 1e6);
    state.SetIterationTime(times.back() / 1000.0);
    found += s.engine.SearchParams().TermsAdded.load();
  }
  reportPercentiles(state, "first30_", first30);
  reportPercentiles(state, "end_", times);
  return found / static_cast<double>(times.size());
}

void BM_AnyPartThreeLetters(benchmark::State& state) {
  state.counters["headwords_avg"] = timeAnyPartSearches(state, session(), [] {});
}
BENCHMARK(BM_AnyPartThreeLetters)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// The same after the program was left alone: the search connections have given up their mapping of
// the file, so the pages are mapped again (page faults) as the search reads them.
void BM_AnyPartAfterIdle(benchmark::State& state) {
  Session& s = session();
  s.engine.lookup().setMappingKeepTime(kKeepMappingMs);
  timeAnyPartSearches(state, s, [] {
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < kKeepMappingMs + 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  });
}
BENCHMARK(BM_AnyPartAfterIdle)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Made before any timing (the first run builds the database), gone before the application.
  auto instance = std::make_unique<Session>(bench::syntheticDatabase(headwordCount()));
  sessionInstance = instance.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sessionInstance = nullptr;
  instance.reset();
  return 0;
}
