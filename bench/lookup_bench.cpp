// Speed of the lookup on a synthetic database of 1.5 million headwords per language:
//  - beginning search, from StartSearch to the first 30 headwords with their translations in the model;
//  - the longest stall of the event loop while a search of one letter runs to its end;
//  - any-part search with a literal part of three or more characters, to its end.
// Run by hand: build with -DTARVELO_BENCH=ON, then bin/lookup_bench. The first run builds the database.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/synthetic_dictionary.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/core/lookup/SearchParams.h"

namespace {

using namespace tarv;

int headwordCount() {
  const int fromEnvironment = qEnvironmentVariableIntValue("TARVELO_BENCH_HEADWORDS");
  return fromEnvironment > 0 ? fromEnvironment : 1500000;
}

// A main window whose trees show 28 rows, so the first batch is 30 headwords.
class BenchWindow : public DictionaryWindow {
 public:
  int treeVisibleRows(int) const override { return 28; }
};

struct Session {
  BenchWindow window;
  TDictionary engine{&window};
  explicit Session(const QString& path) {
    engine.SetDataSource(path);
    engine.data().openConnection(path, db::OpenMode::ReadOnly);
    engine.data().openDatasets();
    engine.LoadDatabaseProperties();
    engine.UpdateTree = false;
    engine.ShowPhrases = false;
    engine.AfterSearchSelect = false;
  }
  // Sleeps between events as the program's own event loop does; a busy loop here would take a core
  // from the search threads.
  void waitUntilIdle() {
    while (engine.IsSearching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
};

Session& session() {
  static Session instance(bench::syntheticDatabase(headwordCount()));
  return instance;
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
    s.engine.StartSearch(text);
    TSearchParams& params = s.engine.SearchParams();
    while (params.TermsAdded.load() < 30 && s.engine.IsSearching()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(ms / 1000.0);
    // A prefix with fewer headwords measures a whole search instead; it is not counted.
    if (params.TermsAdded.load() >= 30) times.push_back(ms);
  }
  s.engine.StopSearch();
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["counted"] = static_cast<double>(times.size());
}
BENCHMARK(BM_BeginningFirst30)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMillisecond);

// A 1 ms timer fires whenever the event loop is free; the longest gap between two firings is the
// longest time the user-interface thread was busy with the search (plus the timer's 1 ms).
void BM_OneLetterLongestStall(benchmark::State& state) {
  Session& s = session();
  s.engine.SetSearchKind(1);
  s.engine.SetWordRoot(0);
  const QString letters = QStringLiteral("abcdmps");
  std::vector<double> stalls, busy;
  int next = 0;
  double headwords = 0;
  for (auto _ : state) {
    s.engine.StopSearch();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer sinceTick, whole;
    double longest = 0, longestBusy = 0, cpuAtTick = threadCpuMs();
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
      sinceTick.restart();
      const double cpu = threadCpuMs();
      longestBusy = std::max(longestBusy, cpu - cpuAtTick);
      cpuAtTick = cpu;
    });
    whole.start();
    s.engine.StartSearch(letters.at(next++ % letters.size()));
    // StartSearch itself is a stretch of the user-interface thread too.
    longest = longestBusy = whole.nsecsElapsed() / 1e6;
    cpuAtTick = threadCpuMs();
    sinceTick.start();
    tick.start();
    s.waitUntilIdle();
    tick.stop();
    state.SetIterationTime(whole.nsecsElapsed() / 1e9);
    stalls.push_back(longest);
    busy.push_back(longestBusy);
    headwords = s.engine.SearchParams().TermsAdded.load();
  }
  state.counters["headwords"] = headwords;
  state.counters["max_stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
  state.counters["median_stall_ms"] = percentile(stalls, 0.5);
  state.counters["max_busy_ms"] = *std::max_element(busy.begin(), busy.end());
}
BENCHMARK(BM_OneLetterLongestStall)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_AnyPartLiteral(benchmark::State& state) {
  Session& s = session();
  s.engine.SetSearchKind(2);
  const QStringList patterns = {QStringLiteral("bedo"), QStringLiteral("rame"), QStringLiteral("mito"),
                                QStringLiteral("sapo"), QStringLiteral("tiga"), QStringLiteral("neve")};
  std::vector<double> times;
  int next = 0;
  double found = 0;
  for (auto _ : state) {
    s.engine.StopSearch();
    QElapsedTimer clock;
    clock.start();
    s.engine.StartSearch(patterns.at(next++ % patterns.size()));
    s.waitUntilIdle();
    times.push_back(clock.nsecsElapsed() / 1e6);
    state.SetIterationTime(times.back() / 1000.0);
    found += s.engine.SearchParams().TermsAdded.load();
  }
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["headwords_avg"] = found / static_cast<double>(times.size());
}
BENCHMARK(BM_AnyPartLiteral)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  session();  // builds the database before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
