// The translation of an any-part search pattern into GLOB patterns over folded text. Besides not
// crashing: a headword made of a part's own literal pieces must be found by that part's glob, so
// escaping a special character can never hide the very text the user typed.
#include "dictionary/core/SearchKeys.h"
#include "dictionary/core/lookup/AnyPartPattern.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarv;
  if (size > 4096) return 0;
  const QString text = fuzz::textOf(data, size);
  const AnyPartPattern pattern = parseAnyPartPattern(text);
  fuzz::expect(pattern.indexedPart < pattern.globs.size(), "the indexed part is no part");
  if (pattern.matchesNothing || text.contains(QLatin1Char('?'))) return 0;

  QString rewritten = text;
  rewritten.remove(QLatin1Char('"'));
  for (const QString& part : rewritten.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
    // The pieces between stars, each folded as the pattern folds it, make a text the part must find.
    QString headword;
    for (const QString& piece : part.split(QLatin1Char('*'), Qt::SkipEmptyParts)) headword += SearchKeys::fold(piece);
    if (headword.contains(QChar(0))) continue;
    bool found = false;
    for (const QString& glob : pattern.globs) found = found || globMatches(glob, headword);
    fuzz::expect(found, "a part does not find its own text");
  }
  return 0;
}
