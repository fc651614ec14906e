#pragma once
// The window of the speech character: frameless, above other windows, shaped to the character and its
// speech balloon (a window mask, so no compositor is needed), never taking the focus. Where the desktop
// does not let a program place its windows (Wayland) it is a child of the main window instead and stands
// inside it.
//
// It plays the character's requests one after another: show and hide (the character grows out of and
// sinks into a small cloud), the "DoMagic2" flourish, a gesture towards a point, and speaking (the mouth
// moves for as long as the sound lasts, the word stands in the balloon). Each request ends with
// completed(request), also when it is stopped or the window goes away.
#include <QFont>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "dictionary/forms/CharacterArt.h"

namespace tarv {

class CharacterWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Step { Show, Hide, HideFast, Magic, Gesture, Speak };

  // host: the main window; inside: stand inside it rather than in a window of its own.
  CharacterWindow(QWidget* host, bool inside);
  ~CharacterWindow() override;

  bool loadCharacter(const QString& name);
  QString characterName() const { return art_.name(); }
  static constexpr int kCharacterSize = 96;
  // Places the character as if its top-left corner were at this point (screen coordinates), raised so
  // that its pointing hand is level with a row whose top edge is there; kept on the screen.
  void moveCharacterTo(const QPoint& screenTopLeft);
  QPoint characterPosition() const { return requestedTopLeft_; }
  void setBalloon(bool visible, const QFont& font);
  QString balloonText() const { return balloonText_; }
  CharacterPose pose() const { return pose_; }
  bool isShowing() const { return shown_; }

  // Queues a request; speaking waits for its sound's length (setSpeechDuration) before its mouth moves.
  void enqueue(int request, Step step, const QPoint& target = {}, const QString& text = {});
  void setSpeechDuration(int request, int milliseconds);
  // Ends every queued request at once (each reports completed), stops the mouth and clears the balloon.
  void stopAll();
  // Ends everything and hides without animation.
  void hideNow();

 signals:
  void completed(int request);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Request {
    int request = 0;
    Step step = Step::Show;
    QPoint target;
    QString text;
    int durationMs = -1;  // speaking: -1 until the sound is ready
    int tick = 0;
  };

  void tick();
  void finishCurrent();
  void startNext();
  void relayout();
  QImage composeImage(QRect* characterRect) const;
  int ticksOf(const Request& request) const;

  QPointer<QWidget> host_;
  bool inside_;
  CharacterArt art_;
  QTimer timer_;
  QList<Request> queue_;
  CharacterPose pose_;
  double scale_ = 1.0;  // the character's size while it grows or sinks
  bool shown_ = false;
  QPoint characterTopLeft_;  // where the drawing stands
  QPoint requestedTopLeft_;
  bool balloonVisible_ = true;
  QFont balloonFont_;
  QString balloonText_;
  int balloonTicksLeft_ = 0;
  int idleTicks_ = 0;
  int holdArmsTicks_ = 0;
  QImage image_;
};

}  // namespace tarv
