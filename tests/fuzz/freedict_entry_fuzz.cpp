// The parser of one FreeDict entry text and the cleaning of its texts.
#include "dictionary/core/builtin/FreeDictEntry.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarv;
  using namespace tarv::builtin;
  // The first byte chooses the language, so an empty input has nothing to parse.
  if (size < 1) return 0;
  // Built once and shared by every input, from a small tab-separated text, so the parser meets
  // known subject tags.
  static const SubjectTagMap tags = SubjectTagMap::fromText(
      QStringLiteral("eko\t2\tekonomie\t\npol\t7\tpolitika\t\nzool.\t11\tzoologie\t\n"), QStringLiteral("fuzz"));
  // Only the lowest bit of the first byte counts; the rest of the input is the entry text.
  const TextLanguage language = data[0] & 1 ? TextLanguage::Czech : TextLanguage::English;
  const QString body = fuzz::textOf(data + 1, size - 1);
  const FreeDictEntry entry = parseFreeDictEntry(body, QStringLiteral("fallback"), tags, language);
  for (const FreeDictTranslation& translation : entry.translations) {
    // The cleaned texts are dropped: here only a crash or a hang counts.
    for (const FreeDictSense& sense : translation.senses) (void)cleanFreeDictText(sense.word);
  }
  (void)cleanFreeDictText(body);
  return 0;
}
