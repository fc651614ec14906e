/*
 * Drives an animated character window with synthesized speech. Every call returns a new request
 * number; the request is either queued on the CharacterWindow or, when there is no window or the
 * agent is inactive, completed at once, and each completion goes to handler_. Speech is sent to a
 * synthesis thread, and speakingRequest_ maps each synthesis id to its request; the arriving audio
 * is played, and the window is told how long the speech lasts (0 on failure). activate() must
 * succeed first: it loads the character and creates the synthesis thread and the audio output.
 * setLanguage and the character's name choose the voice.
 */
#include "dictionary/forms/CharacterAgent.h"

#include <QGuiApplication>
#include <QtMath>

#include "common/Error.h"
#include "profiles/FontStore.h"
#include "profiles/Languages.h"
#include "platform/speech/EspeakSynthesizer.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/speech/SpeechSynthesisThread.h"

namespace tarv {

namespace {

// Each character's own voice: espeak-ng pitch (0..100) and speed (words per minute).
struct CharacterVoice {
  const char* name;
  int pitch;
  int speed;
};
const CharacterVoice kVoices[] = {
    {"Peedy", 64, 170}, {"Genie", 52, 165}, {"Claude", 44, 160}, {"Merlin", 34, 150}, {"Robby", 50, 160},
};

const CharacterVoice& voiceOf(const QString& name) {
  for (const CharacterVoice& voice : kVoices) {
    if (name == QLatin1String(voice.name)) return voice;
  }
  // An unknown or empty character name falls back to the second entry, Genie's voice.
  return kVoices[1];
}

// A soft two-note chime for coming and going: rising when the character shows, falling when it hides.
speech::PcmAudio chime(bool rising) {
  speech::PcmAudio audio;
  audio.sampleRate = 22050;
  // 18/100 s at 22050 Hz is 3969 samples; the byte buffer is twice that because each sample is
  // 16-bit.
  const int count = audio.sampleRate * 18 / 100;
  audio.samples.resize(count * 2);
  auto* samples = reinterpret_cast<qint16*>(audio.samples.data());
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / audio.sampleRate;
    const bool second = i > count / 2;
    // Rising gives 660 Hz then 990 Hz; falling swaps them, because `second` flips the comparison.
    const double frequency = (rising != second) ? 660.0 : 990.0;
    // Each note gets its own half-sine envelope, so it fades in from silence and back out; the
    // peak amplitude is 5000.
    const double envelope = qSin(M_PI * (second ? i - count / 2 : i) / (count / 2.0));
    samples[i] = qint16(5000 * envelope * qSin(2 * M_PI * frequency * t));
  }
  return audio;
}

}  // namespace

CharacterAgent::CharacterAgent(QWidget* host) : host_(host) {}

CharacterAgent::~CharacterAgent() {
  handler_ = nullptr;  // the engine is going away with this agent
  if (window_) delete window_.data();
}

bool CharacterAgent::canPlaceWindows() {
  // On a Wayland platform the window is told it cannot place itself (the constructor receives
  // !canPlaceWindows()).
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CharacterAgent::isAvailable() const {
  // −1 means not yet checked; the audio and voice check runs once, and its result is cached.
  if (available_ < 0) {
    available_ = speech::SpeechAudio::isAvailable() && speech::hasVoice(speech::voiceOfLanguage(1)) ? 1 : 0;
  }
  return available_ == 1;
}

void CharacterAgent::activate(const QString& characterName) {
  if (!isAvailable()) throw Error(QStringLiteral("Výslovnost není k dispozici."));
  // This creates the window on first use; an unknown character throws before any speech parts are
  // created.
  if (!ensureWindow()->loadCharacter(characterName)) {
    throw Error(QStringLiteral("Postavička „%1“ neexistuje.").arg(characterName));
  }
  if (!synthesis_) {
    synthesis_ = std::make_unique<speech::SpeechSynthesisThread>();
    connect(synthesis_.get(), &speech::SpeechSynthesisThread::synthesized, this, &CharacterAgent::synthesized);
    connect(synthesis_.get(), &speech::SpeechSynthesisThread::failed, this,
            [this](int synthesis, const QString&) {
              // A failed synthesis ends its speaking step with duration 0; take() also drops the
              // mapping.
              if (window_) window_->setSpeechDuration(speakingRequest_.take(synthesis), 0);
            });
  }
  if (!audio_) audio_ = std::make_unique<speech::SpeechAudio>();
  active_ = true;
}

void CharacterAgent::deactivate() {
  if (window_) window_->hideNow();
  if (synthesis_) synthesis_->cancel();
  if (audio_) audio_->stop();
  active_ = false;
}

QString CharacterAgent::characterName() const { return window_ ? window_->characterName() : QString(); }

void CharacterAgent::complete(int request) {
  if (handler_) handler_(request);
}

// A request that cannot reach a window (it was closed) ends at once, so nobody waits for it.
int CharacterAgent::enqueue(CharacterWindow::Step step, const QPoint& target, const QString& text) {
  const int request = nextRequest();
  // When there is no window or the agent is inactive, completion is synchronous, so the handler
  // runs before the caller receives the request number.
  if (!window_ || !active_) {
    complete(request);
    return request;
  }
  window_->enqueue(request, step, target, text);
  return request;
}

CharacterWindow* CharacterAgent::ensureWindow() {
  if (!window_) {
    window_ = new CharacterWindow(host_, !canPlaceWindows());
    connect(window_, &CharacterWindow::completed, this, &CharacterAgent::complete);
  }
  return window_;
}

int CharacterAgent::show() {
  // The chime starts before the show step is queued; a fast hide plays no chime at all.
  if (soundEffects_) playEffect(true);
  return enqueue(CharacterWindow::Step::Show);
}

int CharacterAgent::hide(bool fast) {
  if (soundEffects_ && !fast) playEffect(false);
  return enqueue(fast ? CharacterWindow::Step::HideFast : CharacterWindow::Step::Hide);
}

int CharacterAgent::play(const QString& animation) {
  // The one named animation the program plays: Claude's farewell flourish.
  if (animation != QLatin1String("DoMagic2")) {
    // Every other animation name completes at once without reaching the window.
    const int request = nextRequest();
    complete(request);
    return request;
  }
  return enqueue(CharacterWindow::Step::Magic);
}

int CharacterAgent::gestureAt(const QPoint& screenPoint) {
  return enqueue(CharacterWindow::Step::Gesture, screenPoint);
}

int CharacterAgent::speak(const SpeechLine& line) {
  const int request = nextRequest();
  if (!window_ || !active_ || !synthesis_) {
    complete(request);
    return request;
  }
  speech::Utterance utterance;
  utterance.text = line.text;
  utterance.voice = speech::voiceOfLanguage(language_);
  utterance.pitch = line.pitch;
  utterance.rate = line.speed;
  // Range 0 flattens the intonation for the monotone voice; the others use 50.
  utterance.range = line.monotone ? 0 : 50;
  // The mapping is stored before the window step is queued, so results from the synthesis thread
  // can find their request.
  speakingRequest_.insert(synthesis_->synthesize(utterance), request);
  window_->enqueue(request, CharacterWindow::Step::Speak, {}, line.text);
  return request;
}

void CharacterAgent::synthesized(int synthesis, const speech::PcmAudio& audio) {
  const int request = speakingRequest_.take(synthesis);
  // A synthesis with no entry, for example one cleared by stopAll, yields 0 and its audio is
  // dropped.
  if (!window_ || request == 0) return;
  // If there is no audio output or playback fails, duration 0 still lets the window finish the
  // step.
  const bool playing = audio_ && audio_->play(audio);
  window_->setSpeechDuration(request, playing ? int(audio.durationMs()) : 0);
}

void CharacterAgent::stopAll() {
  if (synthesis_) synthesis_->cancel();
  // After the mapping is cleared, any late synthesized result finds no request and is ignored.
  speakingRequest_.clear();
  if (audio_) audio_->stop();
  if (window_) window_->stopAll();
}

void CharacterAgent::moveTo(const QPoint& topLeft) { ensureWindow()->moveCharacterTo(topLeft); }

int CharacterAgent::voicePitch() const { return voiceOf(characterName()).pitch; }

int CharacterAgent::voiceSpeed() const { return voiceOf(characterName()).speed; }

void CharacterAgent::setLanguage(int language) {
  const QString voice = speech::voiceOfLanguage(language);
  // The check throws before language_ is assigned, so a failed change keeps the previous language.
  if (voice.isEmpty() || !speech::hasVoice(voice)) {
    throw Error(QStringLiteral("Pro výslovnost jazyka %1 chybí hlas syntézy řeči espeak-ng „%2“ (balíček "
                               "espeak-ng-data).")
                    .arg(languageName(language).toLower(), voice.isEmpty() ? QStringLiteral("?") : voice));
  }
  language_ = language;
}

void CharacterAgent::setBalloon(bool visible, const QString& font) {
  ensureWindow()->setBalloon(visible, fontFromText(font));
}

void CharacterAgent::playEffect(bool rising) {
  // Effects sound only after activate() has created the audio output.
  if (audio_) audio_->play(chime(rising));
}

}  // namespace tarv
