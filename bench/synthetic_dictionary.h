#pragma once
// A synthetic dictionary database for the benchmarks: headwords built from syllables (English-like in
// language 1, Czech-like with accents in language 2), each pair translated, spread over the subject
// dictionaries. Made once in a cache folder and reused; never committed.
#include <QString>

namespace tarv::bench {

// The file for headwordsPerLanguage headwords per language, made when missing (several minutes for a
// million and a half). The cache folder is $TARVELO_BENCH_CACHE, else the user's cache folder.
QString syntheticDatabase(int headwordsPerLanguage);

// The language-1 headword number i of the synthetic database (0 <= i < count).
QString syntheticWord1(int i, int count);

}  // namespace tarv::bench
