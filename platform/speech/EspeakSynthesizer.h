#pragma once
// Speech synthesis through espeak-ng into PCM. espeak-ng keeps one synthesiser per process, so every
// call goes through one lock; a call blocks until the utterance is synthesised (a word takes a few
// milliseconds), which is why the window calls it from a thread of its own (SpeechSynthesisThread).
// The text goes in as plain UTF-8 text without the markup flag, so "<break time="9s"/>" is spoken as
// written, never obeyed.
#include <QStringList>

#include "platform/speech/SpeechVoice.h"

namespace tarv::speech {

// Synthesises the utterance. Throws tarv::Error with a Czech message when espeak-ng cannot start
// (no data files) or has no such voice.
PcmAudio synthesize(const Utterance& utterance);

// Whether espeak-ng starts and has this voice; never throws.
bool hasVoice(const QString& voice);

}  // namespace tarv::speech
