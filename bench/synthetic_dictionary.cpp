/*
 * Builds a synthetic dictionary file in a cache folder, once for each headword count, and returns
 * its path; later calls find the file and return at once. Headwords are derived from their number
 * alone by wordOf, so syntheticWord1 lets a benchmark rebuild any language-1 headword without
 * opening the file. The database is written under a .part name in transactions of 20,000 headwords
 * and renamed only after the whole loop, so a file at the final path comes from a build that ran
 * to its end.
 */
#include "bench/synthetic_dictionary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>

#include "dictionary/core/Data.h"

namespace tarv::bench {

namespace {

const char* const kSyllables1[] = {
    "a",   "ab",  "ac",  "ad",  "al",  "an",  "ar",  "as",  "at",  "ba", "be", "bi",  "bo",  "ca",  "ce",  "co",
    "da",  "de",  "di",  "do",  "en",  "er",  "es",  "fa",  "fe",  "fo", "ga", "ge",  "go",  "ha",  "he",  "ho",
    "in",  "is",  "la",  "le",  "li",  "lo",  "ma",  "me",  "mi",  "mo", "na", "ne",  "no",  "or",  "pa",  "pe",
    "po",  "ra",  "re",  "ri",  "ro",  "sa",  "se",  "so",  "ta",  "te", "ti", "to",  "un",  "ve",  "wa",  "zo",
};
const char* const kSyllables2[] = {
    "a",  "bá", "be", "bí", "ce", "ča", "če", "dá", "de", "dů", "e",  "fa", "há", "he", "ch", "i",
    "já", "je", "ka", "ké", "ko", "la", "lé", "lo", "má", "me", "mě", "na", "ně", "no", "o",  "pa",
    "pé", "po", "ra", "ře", "ří", "ro", "sa", "se", "ší", "so", "ta", "té", "ťo", "to", "u",  "ú",
    "va", "ve", "vý", "za", "ze", "ži", "zo", "ňa", "ou", "st", "tr", "kr", "pl", "br", "dr", "šk",
};
// wordOf takes each syllable as a remainder modulo 64, so both tables must hold exactly 64
// entries, which the asserts check.
constexpr int kSyllableCount = 64;
static_assert(sizeof kSyllables1 / sizeof *kSyllables1 == kSyllableCount);
static_assert(sizeof kSyllables2 / sizeof *kSyllables2 == kSyllableCount);

// Every number below 64^4 gets four syllables; a multiplier spreads neighbouring numbers over the
// whole alphabet, so prefixes are as frequent as the syllables make them.
QString wordOf(int i, int count, const char* const* syllables, quint32 multiplier) {
  // The multipliers are odd, so numbers below 2^24 give different values of mixed; each syllable
  // is one base-64 digit of it, lowest first. Example: i 0 gives mixed 12345, whose digits are 57,
  // 0, 3 and 0.
  const quint32 mixed = (static_cast<quint32>(i) * multiplier + 12345u) % (1u << 24);
  QString word;
  quint32 rest = mixed;
  // Above 64^3 = 262,144 headwords, three syllables could not give each number its own sequence,
  // so four are used; with three, only the low 18 bits of mixed count.
  const int parts = count > 262144 ? 4 : 3;
  for (int p = 0; p < parts; ++p) {
    word += QString::fromUtf8(syllables[rest % kSyllableCount]);
    rest /= kSyllableCount;
  }
  return word;
}

}  // namespace

QString syntheticWord1(int i, int count) { return wordOf(i, count, kSyllables1, 2654435761u); }

QString syntheticDatabase(int count) {
  QString folder = qEnvironmentVariable("TARVELO_BENCH_CACHE");
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tarvelo-bench");
  }
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/synthetic-%1.di7").arg(count);
  // An existing file is returned as it is, whatever its content; only the count is in its name.
  if (QFile::exists(path)) return path;

  std::fprintf(stderr, "building %s ...\n", qPrintable(path));
  QElapsedTimer clock;
  clock.start();
  const QString partial = path + QStringLiteral(".part");
  // Leftovers of an interrupted build, with their journal side files, are removed first.
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(partial + QLatin1String(suffix));
  DatabaseProperties properties;
  properties.Lang1ID = 1;
  properties.Lang2ID = 0;
  properties.AvailableDicts = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  properties.Name = QStringLiteral("Synthetic");
  createDictionaryDatabase(partial, properties);
  {
    TFData data;
    data.openConnection(partial, db::OpenMode::ReadWrite);
    data.openDatasets();
    data.FConnection.exec("PRAGMA synchronous = OFF");
    db::Statement translation = data.FConnection.prepare(
        "INSERT INTO Translation(Term1, Term2, Profession, Comment) VALUES (?1, ?2, ?3, ?4)");
    constexpr int kBatch = 20000;
    for (int start = 0; start < count; start += kBatch) {
      db::Transaction transaction(data.FConnection);
      for (int i = start; i < std::min(count, start + kBatch); ++i) {
        const qint64 id1 = data.insertTerm(1, syntheticWord1(i, count));
        const qint64 id2 = data.insertTerm(2, wordOf(i, count, kSyllables2, 2246822519u));
        translation.bind(1, id1).bind(2, id2).bind(3, 1 + i % 16);
        if (i % 7 == 0) translation.bind(4, QStringLiteral("pozn."));
        translation.execute();
        translation.reset();
        // Every third headword has a second translation, so nodes have siblings to sort.
        if (i % 3 == 0 && i + 1 < count) {
          // Index i + count lies past the numbers of the first translations, so another word is
          // drawn for the second one.
          const qint64 other = data.insertTerm(2, wordOf(i + count, count, kSyllables2, 2246822519u));
          translation.bind(1, id1).bind(2, other).bind(3, 1 + (i / 3) % 16);
          translation.execute();
          translation.reset();
        }
      }
      transaction.commit();
      // Batches start at multiples of 20,000, so progress is printed every tenth batch, starting
      // with the first.
      if (start % 200000 == 0) std::fprintf(stderr, "  %d headwords, %.0f s\n", start, clock.elapsed() / 1000.0);
    }
    // The write-ahead log is folded into the main file and emptied before the rename, which moves
    // only the main file.
    data.FConnection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    data.FConnection.exec("ANALYZE");
  }
  QFile::rename(partial, path);
  std::fprintf(stderr, "built in %.0f s\n", clock.elapsed() / 1000.0);
  return path;
}

}  // namespace tarv::bench
