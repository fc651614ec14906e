#include "platform/speech/EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <QMutex>
#include <QMutexLocker>

#include "common/Error.h"

namespace tarv::speech {

namespace {

QMutex& espeakLock() {
  static QMutex lock;
  return lock;
}

// The sample rate, or 0 when espeak-ng could not start; tried once per process.
int sampleRate() {
  static const int rate = [] {
    // The data files of the system; espeakINITIALIZE_DONT_EXIT keeps a missing file from ending the
    // program.
    const int result = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    return result > 0 ? result : 0;
  }();
  return rate;
}

int collect(short* samples, int count, espeak_EVENT* events) {
  if (samples && count > 0 && events && events->user_data) {
    static_cast<QByteArray*>(events->user_data)->append(reinterpret_cast<const char*>(samples), count * 2);
  }
  return 0;  // go on
}

QString unavailableMessage() {
  return QStringLiteral("Syntéza řeči espeak-ng není k dispozici (chybí balíček espeak-ng-data).");
}

}  // namespace

PcmAudio synthesize(const Utterance& utterance) {
  QMutexLocker locker(&espeakLock());
  const int rate = sampleRate();
  if (rate == 0) throw Error(unavailableMessage());
  const QByteArray voice = utterance.voice.toUtf8();
  if (espeak_SetVoiceByName(voice.constData()) != EE_OK) {
    throw Error(QStringLiteral("Syntéze řeči chybí hlas espeak-ng „%1“; doinstalujte jej (balíček espeak-ng-data).")
                    .arg(utterance.voice));
  }
  espeak_SetParameter(espeakRATE, qBound(80, utterance.rate, 450), 0);
  espeak_SetParameter(espeakPITCH, qBound(0, utterance.pitch, 100), 0);
  espeak_SetParameter(espeakRANGE, qBound(0, utterance.range, 100), 0);
  espeak_SetSynthCallback(collect);

  PcmAudio audio;
  audio.sampleRate = rate;
  // Control characters start espeak-ng's embedded commands (speed, volume, pauses); a word never needs them.
  QString plain = utterance.text;
  for (QChar& c : plain) {
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  const QByteArray text = plain.toUtf8();
  if (text.trimmed().isEmpty()) return audio;
  // Plain text: neither espeakSSML nor espeakPHONEMES, so no part of the word is read as a command.
  const unsigned int flags = espeakCHARS_UTF8;
  const espeak_ERROR result =
      espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, flags, nullptr, &audio.samples);
  espeak_Synchronize();
  if (result != EE_OK) throw Error(QStringLiteral("Syntéza řeči se nezdařila."));
  return audio;
}

bool hasVoice(const QString& voice) {
  QMutexLocker locker(&espeakLock());
  if (sampleRate() == 0) return false;
  return espeak_SetVoiceByName(voice.toUtf8().constData()) == EE_OK;
}

}  // namespace tarv::speech
