// Rows per second of the flat source loader: a synthetic source with one-word headwords and phrases
// (so the keyword upkeep has work to do) is built into a new database, integrity check included.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "dictionary/core/Sqlite.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"

namespace {

// Every third headword is a phrase of up to four words from a vocabulary of English-looking words with
// endings, so stems are stripped; a sixth of the rows repeat a headword with another translation.
QString makeSource(const QString& path, int rows) {
  static const char* const stems[] = {"walk", "fly", "try", "dress", "class", "house", "common", "give", "up", "smok"};
  static const char* const endings[] = {"", "s", "ed", "ing", "ies"};
  tarv::db::Connection connection;
  connection.open(path, tarv::db::OpenMode::Create);
  connection.exec("PRAGMA journal_mode=OFF");
  connection.exec(
      "CREATE TABLE Bench (Word1 TEXT, Word2 TEXT, Comment TEXT, Article1 TEXT, Article2 TEXT, Key1 TEXT, Key2 TEXT, "
      "Profession INTEGER)");
  tarv::db::Transaction transaction(connection);
  tarv::db::Statement insert =
      connection.prepare("INSERT INTO Bench VALUES (?1, ?2, ?3, '', '', '', '', ?4)");
  for (int i = 0; i < rows; ++i) {
    const int headword = i - i / 6;
    QString word1 = QString::fromLatin1(stems[headword % 10]) + QString::number(headword);
    if (headword % 3 == 0) {
      for (int w = 1; w <= headword % 4 + 1; ++w) {
        word1 += QLatin1Char(' ') + QLatin1String(stems[(headword + w) % 10]) + QLatin1String(endings[(headword + w) % 5]);
      }
    }
    insert.bind(1, word1)
        .bind(2, QStringLiteral("překlad %1 číslo %2").arg(i % 977).arg(i))
        .bind(3, i % 5 == 0 ? QStringLiteral("poznámka") : QString(""))
        .bind(4, i % 7);
    insert.execute();
    insert.reset();
  }
  transaction.commit();
  return path;
}

void BM_BuildDatabase(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString source = makeSource(dir.filePath("source.sqlite"), rows);
  tarv::DatabaseProperties properties;
  properties.Name = QStringLiteral("Bench slovník");
  const QString target = dir.filePath("bench.di7");
  for (auto _ : state) {
    QFile::remove(target);
    const tarv::rebuild::LoadSummary summary = tarv::rebuild::buildDatabase(source, target, properties, false);
    benchmark::DoNotOptimize(summary.translations);
    state.counters["links"] = static_cast<double>(summary.links[0] + summary.links[1]);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BuildDatabase)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
