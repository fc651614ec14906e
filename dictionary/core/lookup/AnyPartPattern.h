#pragma once
// The pattern of an any-part search turned into GLOB patterns over the folded headword text.
//
// "*" stands for any run of characters, "?" for one character, "+" separates parts that must all occur
// (in any order) and double quotes are dropped. Every other character is literal, also "%", "_", "\" and
// "[": the folded text is matched with GLOB, whose only special characters are written in brackets.
#include <QString>
#include <QStringList>

namespace tarv {

struct AnyPartPattern {
  QStringList globs;      // one "*part*" pattern per part, literals folded and escaped
  int indexedPart = -1;   // the part the trigram index can find (a literal run of 3+ characters), or -1
  QString indexedRun;     // that part's longest literal run, folded: every match holds it
  bool matchesNothing = false;  // a part longer than any headword can be, or one holding U+0000
};

AnyPartPattern parseAnyPartPattern(const QString& text);

// Whether folded matches the GLOB pattern, as SQLite's GLOB would decide.
bool globMatches(const QString& glob, const QString& folded);

}  // namespace tarv
