#include "platform/speech/SpeechVoice.h"

#include <QStringList>

namespace tarv::speech {

namespace {

// The languages in the order of the program's language indexes. espeak-ng finds each voice by its
// language code (a name such as "fr-fr" is not found by espeak_SetVoiceByName).
const char* const kCodes[] = {"cs", "en", "de", "fr", "ru", "es", "pl"};

}  // namespace

QString voiceOfLanguage(int language) {
  if (language < 0 || language >= int(std::size(kCodes))) return {};
  return QLatin1String(kCodes[language]);
}

QString voiceOfCode(const QString& code) { return voiceOfLanguage(int(languageCodes().indexOf(code.toLower()))); }

QStringList languageCodes() {
  QStringList codes;
  for (const char* code : kCodes) codes << QLatin1String(code);
  return codes;
}

}  // namespace tarv::speech
