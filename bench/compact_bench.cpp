// Time of a compaction: the built-in English–Czech dictionary with half of its translations deleted,
// and the synthetic dictionary of 1.5 million headwords per language (made on its first run by the
// lookup benchmark's generator and kept in the cache folder). Each run compacts a fresh copy.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/synthetic_dictionary.h"
#include "dictionary/core/Sqlite.h"
#include "dictionary/core/maintenance/Compaction.h"

namespace {

QString builtinDatabase() {
  const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../en-cs.di7"));
  const QString given = qEnvironmentVariable("TARVELO_BUILTIN_DB");
  return given.isEmpty() ? beside : given;
}

// A copy with every second translation deleted, so that there is space to give back.
QString withGaps(const QString& from, const QString& to) {
  QFile::remove(to);
  QFile::copy(from, to);
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
  tarv::db::Connection connection;
  connection.open(to, tarv::db::OpenMode::ReadWrite);
  connection.exec("PRAGMA journal_mode=WAL");
  connection.exec("DELETE FROM Translation WHERE ID % 2 = 0");
  connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  return to;
}

void compactCopies(benchmark::State& state, const QString& original) {
  if (!QFileInfo::exists(original)) {
    state.SkipWithError("the database is missing (tarvelo build, or the lookup benchmark's synthetic one)");
    return;
  }
  QTemporaryDir dir;
  const QString prepared = withGaps(original, dir.filePath(QStringLiteral("prepared.di7")));
  const QString work = dir.filePath(QStringLiteral("work.di7"));
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(work + QLatin1String(suffix));
    QFile::copy(prepared, work);
    state.ResumeTiming();
    const tarv::maintenance::CompactionResult result = tarv::maintenance::CompactDatabaseFile(work);
    state.counters["MB_before"] = result.sizeBefore / 1e6;
    state.counters["MB_after"] = result.sizeAfter / 1e6;
  }
}

void BM_CompactBuiltin(benchmark::State& state) { compactCopies(state, builtinDatabase()); }
BENCHMARK(BM_CompactBuiltin)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompactSynthetic(benchmark::State& state) {
  compactCopies(state, tarv::bench::syntheticDatabase(1500000));
}
BENCHMARK(BM_CompactSynthetic)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
