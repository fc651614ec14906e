#include "platform/speech/EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <optional>

#include "common/Error.h"
#include "common/LibraryFunctions.h"

namespace tarv::speech {

namespace {

QMutex& espeakLock() {
  static QMutex lock;
  return lock;
}

// espeak-ng is loaded when something first speaks, not linked: with it come its sound output libraries
// (PulseAudio, ALSA, D-Bus, X11), which every start of tarvelo would otherwise load for nothing.
struct Espeak {
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&espeak_SetParameter) setParameter = nullptr;
  decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&espeak_Synchronize) synchronize = nullptr;
  int sampleRate = 0;  // 0 when espeak-ng could not start
};

// Loaded and started once per process; nullptr when the library is missing or lacks a function.
const Espeak* espeak() {
  static const std::optional<Espeak> loaded = []() -> std::optional<Espeak> {
    QLibrary library(QStringLiteral("espeak-ng"), 1);
    Espeak e;
    if (!resolveFunction(library, "espeak_Initialize", e.initialize) ||
        !resolveFunction(library, "espeak_SetVoiceByName", e.setVoiceByName) ||
        !resolveFunction(library, "espeak_SetParameter", e.setParameter) ||
        !resolveFunction(library, "espeak_SetSynthCallback", e.setSynthCallback) ||
        !resolveFunction(library, "espeak_Synth", e.synth) ||
        !resolveFunction(library, "espeak_Synchronize", e.synchronize)) {
      return std::nullopt;
    }
    // The data files of the system; espeakINITIALIZE_DONT_EXIT keeps a missing file from ending the
    // program. The library stays loaded to the end of the process (QLibrary does not unload it).
    const int result = e.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    e.sampleRate = result > 0 ? result : 0;
    return e;
  }();
  return loaded ? &*loaded : nullptr;
}

int collect(short* samples, int count, espeak_EVENT* events) {
  if (samples && count > 0 && events && events->user_data) {
    static_cast<QByteArray*>(events->user_data)->append(reinterpret_cast<const char*>(samples), count * 2);
  }
  return 0;  // go on
}

QString unavailableMessage(const Espeak* e) {
  if (!e) {
    return QStringLiteral("Syntéza řeči espeak-ng není k dispozici (chybí knihovna libespeak-ng.so.1, "
                          "balíček libespeak-ng1).");
  }
  return QStringLiteral("Syntéza řeči espeak-ng není k dispozici (chybí balíček espeak-ng-data).");
}

}  // namespace

PcmAudio synthesize(const Utterance& utterance) {
  QMutexLocker locker(&espeakLock());
  const Espeak* e = espeak();
  if (!e || e->sampleRate == 0) throw Error(unavailableMessage(e));
  const int rate = e->sampleRate;
  const QByteArray voice = utterance.voice.toUtf8();
  if (e->setVoiceByName(voice.constData()) != EE_OK) {
    throw Error(QStringLiteral("Syntéze řeči chybí hlas espeak-ng „%1“; doinstalujte jej (balíček espeak-ng-data).")
                    .arg(utterance.voice));
  }
  e->setParameter(espeakRATE, qBound(80, utterance.rate, 450), 0);
  e->setParameter(espeakPITCH, qBound(0, utterance.pitch, 100), 0);
  e->setParameter(espeakRANGE, qBound(0, utterance.range, 100), 0);
  e->setSynthCallback(collect);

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
      e->synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, flags, nullptr, &audio.samples);
  e->synchronize();
  if (result != EE_OK) throw Error(QStringLiteral("Syntéza řeči se nezdařila."));
  return audio;
}

bool hasVoice(const QString& voice) {
  QMutexLocker locker(&espeakLock());
  const Espeak* e = espeak();
  if (!e || e->sampleRate == 0) return false;
  return e->setVoiceByName(voice.toUtf8().constData()) == EE_OK;
}

}  // namespace tarv::speech
