#pragma once
// The body of the phrase search worker: the phrases that contain one word, through the keyword table of
// the searched language, in the order of their text, filtered like the headwords.
#include "dictionary/core/Sqlite.h"
#include "dictionary/core/lookup/HandOver.h"
#include "dictionary/core/lookup/SearchParams.h"

namespace tarv {

// keywordId: the word whose phrases are listed; returns the row count of the statement (PhraseTotal).
int runPhraseSearch(db::Connection& connection, const SearchInputs& inputs, qint64 keywordId, int lcid, RunControl& control,
                    HandOver& handOver);

}  // namespace tarv
