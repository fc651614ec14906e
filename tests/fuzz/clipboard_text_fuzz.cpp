// The cleaning of copied text before it becomes a search: whatever comes in, none of the removed
// characters comes out, and everything else stays in its order.
#include "dictionary/core/CapturedText.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarv;
  const QString input = fuzz::textOf(data, size);
  const QString cleaned = CleanCapturedText(input);
  static const QString removed = QStringLiteral("=/+*%#:;'\\|\a\t\n\r\x1b");
  for (QChar c : cleaned) fuzz::expect(!removed.contains(c), "a removed character is left");
  // A subsequence of the input.
  qsizetype at = 0;
  for (QChar c : cleaned) {
    at = input.indexOf(c, at);
    fuzz::expect(at >= 0, "the cleaned text is no part of the input");
    ++at;
  }
  fuzz::expect(CleanCapturedText(cleaned) == cleaned, "cleaning twice changes the text");
  return 0;
}
