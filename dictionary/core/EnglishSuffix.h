#pragma once
// English inflection endings cut off a phrase's words, so that "flies" in a phrase is also found from
// "fly". The rules are deliberately crude: they only add extra keyword links, never remove one.
#include <QString>

namespace tarv {

// language is the language index of the dictionary's language 1; only English (1) is stripped.
// Removes the first matching ending of "ies" (-> "y"), "ied" (-> "y"), "ed", "s", "ing" from the end of
// word and returns true; returns false and leaves word alone when none matches.
bool StripEnglishSuffix(int language, QString& word);

}  // namespace tarv
