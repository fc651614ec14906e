#pragma once
// Deriving the keyword links of a whole database again, for databases whose links are missing or stale
// (an older build, rows written by another tool).
#include <functional>

#include "dictionary/core/EntryStore.h"

namespace tarv {

struct PhraseLinkSummary {
  qint64 headwords[2] = {0, 0};  // headwords visited per language
  qint64 links[2] = {0, 0};      // rows of Keyword1 and Keyword2 afterwards
};

// Called every few hundred headwords; language is 0 or 1.
using PhraseLinkProgress = std::function<void(int language, qint64 done, qint64 total)>;

// Runs the keyword upkeep over every headword of both languages with the keys of its translations,
// exactly as storing each entry would, in transactions of a few thousand headwords.
PhraseLinkSummary rebuildPhraseLinks(EntryStore& store, const PhraseLinkProgress& progress);

}  // namespace tarv
