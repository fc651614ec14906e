#pragma once
// Synthesised speech as a WAV file (RIFF, PCM, 16-bit mono), so speech can be heard or checked
// without a sound device.
#include <QByteArray>
#include <QString>

#include "platform/speech/SpeechVoice.h"

namespace tarv::speech {

QByteArray wavBytes(const PcmAudio& audio);

// Writes the file whole or not at all (a staged file renamed into place); throws tarv::Error with a
// Czech message naming the file.
void writeWav(const QString& path, const PcmAudio& audio);

}  // namespace tarv::speech
