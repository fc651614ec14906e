#pragma once
// The program's speech character: our own drawings in a window of their own (CharacterWindow), words
// synthesised by espeak-ng on a thread of its own and played through the desktop's sound output. It is
// what the engine's speech operations talk to (SpeechAgent).
//
// Request numbers count up from 1. Speaking is a request that ends when its sound has played (or could
// not be made); every other request ends when its animation does. A missing sound output makes the
// agent unavailable: the engine then keeps speech off and its switch disabled.
#include <QObject>
#include <QPointer>
#include <memory>

#include "dictionary/core/speech/SpeechAgent.h"
#include "dictionary/forms/CharacterWindow.h"

namespace tarv {

namespace speech {
class SpeechAudio;
class SpeechSynthesisThread;
struct PcmAudio;
}  // namespace speech

class CharacterAgent : public QObject, public SpeechAgent {
  Q_OBJECT

 public:
  // host: the main window the character stands beside (or inside, where windows cannot be placed).
  explicit CharacterAgent(QWidget* host);
  ~CharacterAgent() override;

  // Whether this desktop lets a program place its own windows (not so on Wayland).
  static bool canPlaceWindows();

  bool isAvailable() const override;
  void setCompletionHandler(CompletionHandler handler) override { handler_ = std::move(handler); }
  void activate(const QString& characterName) override;
  void deactivate() override;
  bool isActive() const override { return active_; }
  QString characterName() const override;
  int show() override;
  int hide(bool fast) override;
  int play(const QString& animation) override;
  int gestureAt(const QPoint& screenPoint) override;
  int speak(const SpeechLine& line) override;
  void stopAll() override;
  void moveTo(const QPoint& topLeft) override;
  int width() const override { return CharacterWindow::kCharacterSize; }
  int voicePitch() const override;
  int voiceSpeed() const override;
  void setLanguage(int language) override;
  void setBalloon(bool visible, const QString& font) override;
  void setSoundEffects(bool on) override { soundEffects_ = on; }

  CharacterWindow* window() const { return window_; }
  // The sound output: tests and checks watch it receive the words.
  speech::SpeechAudio* audio() const { return audio_.get(); }

 private:
  int nextRequest() { return ++lastRequest_; }
  int enqueue(CharacterWindow::Step step, const QPoint& target = {}, const QString& text = {});
  CharacterWindow* ensureWindow();
  void complete(int request);
  void synthesized(int synthesis, const speech::PcmAudio& audio);
  void playEffect(bool rising);

  QPointer<QWidget> host_;
  QPointer<CharacterWindow> window_;
  std::unique_ptr<speech::SpeechSynthesisThread> synthesis_;
  std::unique_ptr<speech::SpeechAudio> audio_;
  CompletionHandler handler_;
  bool active_ = false;
  bool soundEffects_ = true;
  int lastRequest_ = 0;
  int language_ = 1;
  QHash<int, int> speakingRequest_;  // synthesis number -> request number
  mutable int available_ = -1;
};

}  // namespace tarv
