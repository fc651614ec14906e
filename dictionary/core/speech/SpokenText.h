#pragma once
// The word that is spoken for a result row, and the voice adjustments of each language.
#include <QString>

#include "dictionary/core/speech/SpeechAgent.h"

namespace tarv {

// The row's display text up to the first "|", trailing blanks removed, every "» " removed.
QString spokenText(const QString& nodeText);

// The line for a word of that language spoken by that character: German a little higher, Russian and
// Spanish slower, "Robby" a monotone voice.
SpeechLine speechLine(const QString& text, int language, const QString& characterName, int voicePitch,
                      int voiceSpeed);

}  // namespace tarv
