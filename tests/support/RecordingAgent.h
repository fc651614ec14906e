#pragma once
// A speech character that remembers what the engine asked of it, in order, so tests can check the text
// rules and the switching without a sound device. It completes each request at once unless told to
// hold the hides (a character whose window never reports back).
#include <QList>
#include <QStringList>

#include "common/Error.h"
#include "profiles/Languages.h"
#include "dictionary/core/speech/SpeechAgent.h"

namespace tarv::test {

class RecordingAgent : public SpeechAgent {
 public:
  bool available = true;
  bool holdHides = false;      // hides never complete
  bool failActivate = false;
  QList<int> missingLanguages;  // setLanguage throws for these
  QStringList calls;            // "activate Genie", "show", "hide", "hide fast", "play DoMagic2", ...
  QList<SpeechLine> spoken;
  QList<QPoint> moves;
  QList<QPoint> gestures;
  bool balloon = false;
  bool soundEffects = false;
  QString balloonFont;

  bool isAvailable() const override { return available; }
  void setCompletionHandler(CompletionHandler handler) override { handler_ = std::move(handler); }
  void activate(const QString& name) override {
    calls << QStringLiteral("activate ") + name;
    if (failActivate) throw Error(QStringLiteral("Postavička nejde načíst."));
    name_ = name;
    active_ = true;
  }
  void deactivate() override {
    calls << QStringLiteral("deactivate");
    active_ = false;
  }
  bool isActive() const override { return active_; }
  QString characterName() const override { return name_; }
  int show() override { return request(QStringLiteral("show")); }
  int hide(bool fast) override {
    const int r = ++last_;
    calls << (fast ? QStringLiteral("hide fast") : QStringLiteral("hide"));
    if (!holdHides && handler_) handler_(r);
    return r;
  }
  int play(const QString& animation) override { return request(QStringLiteral("play ") + animation); }
  int gestureAt(const QPoint& at) override {
    gestures << at;
    return request(QStringLiteral("gesture"));
  }
  int speak(const SpeechLine& line) override {
    spoken << line;
    return request(QStringLiteral("speak ") + line.text);
  }
  void stopAll() override { calls << QStringLiteral("stop"); }
  void moveTo(const QPoint& at) override { moves << at; }
  int width() const override { return 80; }
  int voicePitch() const override { return 100; }
  int voiceSpeed() const override { return 150; }
  void setLanguage(int language) override {
    calls << QStringLiteral("language %1").arg(language);
    if (missingLanguages.contains(language)) {
      throw Error(QStringLiteral("Chybí hlas espeak-ng „%1“.").arg(languageName(language)));
    }
  }
  void setBalloon(bool visible, const QString& font) override {
    balloon = visible;
    balloonFont = font;
  }
  void setSoundEffects(bool on) override { soundEffects = on; }

  // Completes a held request, as the character's window would later.
  void complete(int r) {
    if (handler_) handler_(r);
  }
  int lastRequest() const { return last_; }

 private:
  int request(const QString& call) {
    calls << call;
    const int r = ++last_;
    if (handler_) handler_(r);
    return r;
  }
  CompletionHandler handler_;
  bool active_ = false;
  QString name_;
  int last_ = 0;
};

}  // namespace tarv::test
