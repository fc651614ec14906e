#include "dictionary/core/EnglishSuffix.h"

namespace tarv {

namespace {
constexpr int kEnglish = 1;

struct SuffixRule {
  const char* ending;
  const char* replacement;
};

// Tried in this order; the first ending found decides. "s" before "ing" is harmless: a word cannot end
// in both.
constexpr SuffixRule kRules[] = {
    {"ies", "y"}, {"ied", "y"}, {"ed", ""}, {"s", ""}, {"ing", ""},
};
}  // namespace

bool StripEnglishSuffix(int language, QString& word) {
  if (language != kEnglish) return false;
  // Only the very end of the word counts, so a "#" or an ending inside the word changes nothing.
  for (const SuffixRule& rule : kRules) {
    const QLatin1String ending(rule.ending);
    if (word.endsWith(ending)) {
      word.chop(ending.size());
      word += QLatin1String(rule.replacement);
      return true;
    }
  }
  return false;
}

}  // namespace tarv
