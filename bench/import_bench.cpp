// Rows per second of the text import into a copy of the built-in database (build/en-cs.di7, or the
// file named by TARVELO_BENCH_DB): 100,000 rows of one-word headwords and phrases, through the same
// storing flow as the editor, keyword links included. The first pass over the file is timed apart.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/exchange/TextImport.h"

namespace {

QString builtInDatabase() {
  if (qEnvironmentVariableIsSet("TARVELO_BENCH_DB")) return qEnvironmentVariable("TARVELO_BENCH_DB");
  const QDir programDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
  for (const QString& candidate : {programDir.filePath("../en-cs.di7"), QStringLiteral("build/en-cs.di7")}) {
    if (QFile::exists(candidate)) return candidate;
  }
  return QString();
}

// Every third headword is a phrase of two to four words, so the keyword upkeep has work to do; a
// sixth of the rows repeat a headword with another translation; none is in the built-in data.
QString makeFile(const QString& path, int rows) {
  static const char* const stems[] = {"walk", "fly", "try", "dress", "class", "house", "common", "give", "up", "smok"};
  static const char* const endings[] = {"", "s", "ed", "ing", "ies"};
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  for (int i = 0; i < rows; ++i) {
    const int headword = i - i / 6;
    QString word1 = QString::fromLatin1(stems[headword % 10]) + QStringLiteral("x%1").arg(headword);
    if (headword % 3 == 0) {
      for (int w = 1; w <= headword % 3 + 1; ++w) {
        word1 += QLatin1Char(' ') + QLatin1String(stems[(headword + w) % 10]) + QLatin1String(endings[(headword + w) % 5]);
      }
    }
    const QString word2 = QStringLiteral("překlad %1 číslo %2").arg(i % 977).arg(i);
    const QString comment = i % 5 == 0 ? QStringLiteral("poznámka") : QString();
    file.write(QStringList{word1, word2, comment, "", "", "", "", "0"}.join('\t').toUtf8() + "\r\n");
  }
  return path;
}

void BM_ImportText(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const QString source = builtInDatabase();
  if (source.isEmpty()) {
    state.SkipWithError("no built-in database: build it with tarvelo build, or set TARVELO_BENCH_DB");
    return;
  }
  QTemporaryDir dir;
  const QString text = makeFile(dir.filePath("rows.txt"), rows);
  const QString target = dir.filePath("copy.di7");
  double added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
      state.SkipWithError("cannot copy the built-in database");
      return;
    }
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    tarv::TDictionary engine;
    engine.SetDataSource(target);
    engine.Connect();
    if (!engine.IsConnected()) {
      state.SkipWithError("cannot open the copy");
      return;
    }
    const tarv::ImportFileInfo info = tarv::scanImportFile(text, tarv::TextEncoding::Utf8);
    state.ResumeTiming();
    const tarv::ImportCounts counts = tarv::importTextFile(engine, info);
    state.PauseTiming();
    if (!counts.error.isEmpty()) state.SkipWithError(counts.error.toUtf8().constData());
    added = double(counts.added);
    engine.Disconnect();
    state.ResumeTiming();
  }
  state.counters["added"] = added;
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ImportText)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ScanFile(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString text = makeFile(dir.filePath("rows.txt"), rows);
  for (auto _ : state) {
    const tarv::ImportFileInfo info = tarv::scanImportFile(text, tarv::TextEncoding::Utf8);
    benchmark::DoNotOptimize(info.rows);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.SetBytesProcessed(state.iterations() * QFileInfo(text).size());
}
BENCHMARK(BM_ScanFile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
