#pragma once
// What the engine asks of the speech character: a window of its own that shows, hides, gestures and
// speaks, and tells the engine when each of those requests is complete. The engine holds it through
// this interface, so it stays free of widgets; the program's character (forms/CharacterAgent) draws
// our own characters and speaks through espeak-ng, and tests put a recording agent in its place.
//
// Every request (show, hide, play, gesture, speak) returns a request number; the agent later calls the
// completion handler with that number, also when the request was stopped or the window went away.
#include <QPoint>
#include <QString>
#include <functional>

namespace tarv {

// One word to speak, with the voice adjustments of its language and character.
struct SpeechLine {
  QString text;       // plain text: nothing in it is read as markup
  int language = 0;   // language index (0 Czech, 1 English, ...)
  int localeId = 0;   // Windows language identifier of the language (1029, 1033, ...)
  int pitch = 0;      // the voice's pitch and speed after the language's adjustments
  int speed = 0;
  bool monotone = false;
};

class SpeechAgent {
 public:
  using CompletionHandler = std::function<void(int request)>;
  virtual ~SpeechAgent() = default;

  // Whether speech can work at all here (a voice, a sound output); checked once at start.
  virtual bool isAvailable() const = 0;
  virtual void setCompletionHandler(CompletionHandler handler) = 0;

  // Loads a character by name and connects it; throws tarv::Error when it cannot.
  virtual void activate(const QString& characterName) = 0;
  virtual void deactivate() = 0;
  virtual bool isActive() const = 0;
  virtual QString characterName() const = 0;

  virtual int show() = 0;
  virtual int hide(bool fast) = 0;
  virtual int play(const QString& animation) = 0;
  virtual int gestureAt(const QPoint& screenPoint) = 0;
  virtual int speak(const SpeechLine& line) = 0;
  virtual void stopAll() = 0;

  virtual void moveTo(const QPoint& topLeft) = 0;
  virtual int width() const = 0;
  // The voice's own pitch and speed (the same scale as SpeechLine's).
  virtual int voicePitch() const = 0;
  virtual int voiceSpeed() const = 0;
  // Sets the voice's language; throws tarv::Error naming the missing voice when there is none.
  virtual void setLanguage(int language) = 0;

  // font: the text of QFont::toString() (empty: the application's font).
  virtual void setBalloon(bool visible, const QString& font) = 0;
  virtual void setSoundEffects(bool on) = 0;
};

}  // namespace tarv
