/*
 * Prepares what the character says. The row text is cut down to its spoken part, and the voice's
 * pitch and speed get per-language adjustments.
 */
#include "dictionary/core/speech/SpokenText.h"

#include "profiles/Languages.h"

namespace tarv {

namespace {

constexpr int kGerman = 1031;
constexpr int kRussian = 1049;
constexpr int kSpanish = 3082;
constexpr int kPitchRaise = 20;
constexpr int kSpeedDrop = 40;

}  // namespace

QString spokenText(const QString& nodeText) {
  // Only the part before the first '|' is spoken: "Haus » house|x" becomes "Haus house" after the
  // chop and the removal below.
  QString text = nodeText.section(QLatin1Char('|'), 0, 0);
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  text.remove(QStringLiteral("» "));
  return text;
}

SpeechLine speechLine(const QString& text, int language, const QString& characterName, int voicePitch,
                      int voiceSpeed) {
  SpeechLine line;
  line.text = text;
  line.language = language;
  line.localeId = localeId(language);
  line.pitch = voicePitch;
  line.speed = voiceSpeed;
  if (line.localeId == kGerman) line.pitch += kPitchRaise;
  // A voice speed of 150 becomes 110 for Russian or Spanish, and German raises the pitch by 20.
  if (line.localeId == kRussian || line.localeId == kSpanish) line.speed -= kSpeedDrop;
  // Only the character named Robby speaks in a monotone.
  line.monotone = characterName == QLatin1String("Robby");
  return line;
}

}  // namespace tarv
