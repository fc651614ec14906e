#pragma once
// Which words of a headword text become keyword links of the headword (the phrase search finds a phrase
// through any of its words except the first).
#include <QString>
#include <QStringList>

namespace tarv {

struct KeywordPlan {
  // False for a text of fewer than two characters: the headword's existing links are left alone.
  bool replaceLinks = false;
  // The words to link, in order; empty for a one-word text (its old links are only removed).
  QStringList words;
};

// Punctuation ! " ( ) , - / ? separates words like a space; full stops, apostrophes, colons and
// semicolons stay inside words. The first word of a phrase is never a keyword.
KeywordPlan planKeywords(const QString& text);

}  // namespace tarv
