/*
 * Plays queued character requests one at a time on a 60 ms timer: tick advances the first
 * request's counter, and when it reaches ticksOf, finishCurrent removes it, emits completed and
 * startNext prepares the next. With an empty queue tick runs the idle life instead (arm lowering,
 * balloon expiry, blinking), and the timer stops once the character is hidden. Every visible
 * change goes through relayout, which composes the balloon and character into one image, sizes and
 * places the widget so the character stands at characterTopLeft_, and masks the widget to the
 * image's opaque pixels.
 */
#include "dictionary/forms/CharacterWindow.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace tarv {

namespace {

// Durations below are in ticks: growing takes 9 × 60 = 540 ms, the flourish 960 ms, a gesture 360
// ms.
constexpr int kTickMs = 60;
constexpr int kGrowTicks = 9;
constexpr int kMagicTicks = 16;
constexpr int kGestureTicks = 6;
constexpr int kHoldArmsTicks = 30;      // the arm stays raised while the word is spoken
constexpr int kBalloonLingerTicks = 25;  // the word stays readable a moment after the sound
// 100 ticks × 60 ms = 6000 ms.
constexpr int kSpeechWaitTicks = 100;    // a sound that never comes ends the request after 6 s
// Every 70th idle tick (4.2 s) the eyes close for two ticks.
constexpr int kBlinkEveryTicks = 70;
constexpr int kBalloonMaxWidth = 260;
constexpr int kTail = 14;
// The height of the pointing hand in the drawings, less half a row: a character placed at a row's top
// edge stands so that its hand points at the middle of the row.
constexpr int kHandAboveRow = CharacterWindow::kCharacterSize * 46 / 96 - 9;

const QColor kBalloonFill(255, 251, 232);
const QColor kOutline(74, 58, 48);

}  // namespace

CharacterWindow::CharacterWindow(QWidget* host, bool inside)
    : QWidget(inside ? host : nullptr), host_(host), inside_(inside) {
  setObjectName(QStringLiteral("CharacterWindow"));
  if (!inside_) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                   Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Výslovnost"));
  }
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &CharacterWindow::tick);
  // Starts hidden; only a Show request (or stopAll over a queued Show) makes it visible.
  hide();
}

CharacterWindow::~CharacterWindow() {
  // Whoever waits for a request must hear of its end even when the window goes first.
  const QList<Request> pending = queue_;
  // Cleared before the signals go out, so a slot that reaches back into the window already sees an
  // empty queue.
  queue_.clear();
  for (const Request& request : pending) emit completed(request.request);
}

bool CharacterWindow::loadCharacter(const QString& name) {
  const bool loaded = art_.load(name);
  // Relaid out even when loading failed, so the old drawing never stays on screen.
  relayout();
  return loaded;
}

void CharacterWindow::moveCharacterTo(const QPoint& screenTopLeft) {
  // Raised by kHandAboveRow, 96 × 46 / 96 − 9 = 37 px: a row whose top is at y 500 puts the
  // drawing's top at 463.
  QPoint at = screenTopLeft - QPoint(0, kHandAboveRow);
  // The whole character stays on the screen of the point, whatever the main window's position.
  if (const QScreen* screen = QGuiApplication::screenAt(screenTopLeft + QPoint(kCharacterSize / 2, 0))) {
    const QRect area = screen->availableGeometry();
    at.setX(qBound(area.left(), at.x(), area.right() - kCharacterSize));
    at.setY(qBound(area.top(), at.y(), area.bottom() - kCharacterSize));
  }
  characterTopLeft_ = at;
  // Kept apart from the clamped position so characterPosition returns what the caller asked for.
  requestedTopLeft_ = screenTopLeft;
  relayout();
}

void CharacterWindow::setBalloon(bool visible, const QFont& font) {
  balloonVisible_ = visible;
  balloonFont_ = font;
  relayout();
}

int CharacterWindow::ticksOf(const Request& request) const {
  switch (request.step) {
    case Step::Show:
    case Step::Hide:
      return kGrowTicks;
    case Step::HideFast:
      return 1;
    case Step::Magic:
      return kMagicTicks;
    case Step::Gesture:
      return kGestureTicks;
    case Step::Speak:
      // A speech whose length is not known yet may wait 100 ticks; a known length is rounded up to
      // whole ticks, e.g. 1000 ms gives (1000 + 59) / 60 = 17 ticks, and 0 ms still takes one
      // tick.
      return request.durationMs < 0 ? kSpeechWaitTicks : qMax(1, (request.durationMs + kTickMs - 1) / kTickMs);
  }
  return 1;
}

void CharacterWindow::enqueue(int request, Step step, const QPoint& target, const QString& text) {
  queue_.append({request, step, target, text});
  // Only a request that becomes the head is started here; later ones start from finishCurrent.
  // start restarts the timer if it already runs.
  if (queue_.size() == 1) startNext();
  timer_.start();
}

void CharacterWindow::setSpeechDuration(int request, int milliseconds) {
  for (Request& queued : queue_) {
    if (queued.request == request) {
      queued.durationMs = qMax(0, milliseconds);
      // The tick count restarts so the mouth's timing begins when the sound is ready, not when the
      // request began waiting; every queued entry with this number is updated.
      queued.tick = 0;
    }
  }
}

void CharacterWindow::startNext() {
  if (queue_.isEmpty()) return;
  Request& current = queue_.first();
  // Sets up the state a request needs on the tick it becomes the head of the queue.
  switch (current.step) {
    case Step::Show:
      shown_ = true;
      // The character starts at a tenth of its size inside the cloud, in the default pose.
      scale_ = 0.1;
      pose_ = {};
      pose_.puff = true;
      relayout();
      show();
      raise();
      break;
    case Step::Gesture: {
      const int middle = characterTopLeft_.x() + kCharacterSize / 2;
      // A target left of the character's middle raises the left arm; a target at or right of it
      // raises the right one.
      pose_.arms = current.target.x() < middle ? CharacterPose::Left : CharacterPose::Right;
      // This countdown only runs in the idle branch of tick, so the arm stays up 30 ticks after
      // the queue empties.
      holdArmsTicks_ = kHoldArmsTicks;
      break;
    }
    case Step::Speak:
      balloonText_ = current.text;
      // Cancels a lingering earlier word so its countdown cannot clear this new text.
      balloonTicksLeft_ = 0;
      relayout();
      break;
    default:
      break;
  }
}

void CharacterWindow::finishCurrent() {
  if (queue_.isEmpty()) return;
  // Removed before completed is emitted, so a slot that enqueues sees the queue without it; the
  // next request starts only after the signal.
  const Request done = queue_.takeFirst();
  switch (done.step) {
    case Step::Hide:
    case Step::HideFast:
      shown_ = false;
      balloonText_.clear();
      hide();
      break;
    case Step::Show:
      // The final state is set outright rather than left to the last tick's values.
      scale_ = 1.0;
      pose_.puff = false;
      break;
    case Step::Magic:
      pose_ = {};
      break;
    case Step::Speak:
      pose_.mouthOpen = false;
      // The spoken word stays in the balloon for 25 idle ticks (1.5 s) after the sound.
      balloonTicksLeft_ = kBalloonLingerTicks;
      break;
    default:
      break;
  }
  relayout();
  emit completed(done.request);
  startNext();
}

void CharacterWindow::tick() {
  if (!queue_.isEmpty()) {
    Request& current = queue_.first();
    const int total = ticksOf(current);
    ++current.tick;
    // Progress runs from 1/total to 1: for Show, tick 6 of 9 gives 0.67 (scale 0.70, cloud still
    // on), tick 7 gives 0.78 and the cloud goes.
    const double progress = double(current.tick) / total;
    switch (current.step) {
      case Step::Show:
        scale_ = 0.1 + 0.9 * progress;
        pose_.puff = progress < 0.7;
        break;
      case Step::Hide:
        // The size never drops below a tenth; the cloud appears from tick 3 of 9 (0.33 > 0.3).
        scale_ = qMax(0.1, 1.0 - 0.9 * progress);
        pose_.puff = progress > 0.3;
        pose_.eyesClosed = true;
        break;
      case Step::Magic:
        pose_.arms = CharacterPose::Magic;
        // The eyes change every three ticks: closed on ticks 3–5, open on 6–8, and so on.
        pose_.eyesClosed = (current.tick / 3) % 2 == 1;
        break;
      case Step::Speak:
        // While the length is unknown the mouth is left as it is; afterwards it is open on ticks
        // 1, 4–5, 8–9… and closed on the last tick.
        if (current.durationMs >= 0) pose_.mouthOpen = (current.tick / 2) % 2 == 0 && current.tick < total;
        break;
      default:
        break;
    }
    relayout();
    // A request whose last tick is this one finishes now, and the next starts in the same tick.
    if (current.tick >= total) finishCurrent();
    return;
  }
  // Idle: the arm comes down, the word fades, now and then a blink.
  bool changed = false;
  if (holdArmsTicks_ > 0 && --holdArmsTicks_ == 0) {
    pose_.arms = CharacterPose::Rest;
    changed = true;
  }
  if (balloonTicksLeft_ > 0 && --balloonTicksLeft_ == 0) {
    balloonText_.clear();
    changed = true;
  }
  ++idleTicks_;
  // idleTicks_ is never reset, so blinks follow the count across requests; this also reopens eyes
  // a Hide or the flourish closed.
  const bool blink = idleTicks_ % kBlinkEveryTicks < 2;
  if (blink != pose_.eyesClosed) {
    pose_.eyesClosed = blink;
    changed = true;
  }
  if (changed) relayout();
  // A shown character keeps its timer running for blinks and countdowns; only a hidden one stops
  // it.
  if (!shown_) timer_.stop();
}

void CharacterWindow::stopAll() {
  // Every pending request reports completed in queue order, after the visual state is reset.
  const QList<Request> pending = queue_;
  queue_.clear();
  const bool wasShowing = shown_;
  pose_.mouthOpen = false;
  pose_.puff = false;
  scale_ = 1.0;
  balloonText_.clear();
  for (const Request& request : pending) {
    // A stopped hide still hides: the character must not linger after "off".
    if (request.step == Step::Hide || request.step == Step::HideFast) shown_ = false;
    // The last Show or Hide in the queue decides: [Hide, Show] leaves the character shown.
    if (request.step == Step::Show) shown_ = true;
    emit completed(request.request);
  }
  // Visibility is touched only when the outcome differs from the state before.
  if (wasShowing != shown_) setVisible(shown_);
  relayout();
}

void CharacterWindow::hideNow() {
  stopAll();
  // stopAll may leave it shown when a Show was queued, so it is hidden explicitly afterwards.
  shown_ = false;
  hide();
}

QImage CharacterWindow::composeImage(QRect* characterRect) const {
  const QRect character(0, 0, kCharacterSize, kCharacterSize);
  QRect balloon;
  QRect textRect;
  // A balloon needs balloons switched on, a word, and a shown character.
  const bool withBalloon = balloonVisible_ && !balloonText_.isEmpty() && shown_;
  if (withBalloon) {
    const QFontMetrics metrics(balloonFont_);
    textRect = metrics.boundingRect(QRect(0, 0, kBalloonMaxWidth, 400), Qt::TextWordWrap | Qt::AlignCenter,
                                    balloonText_);
    // 12 px padding on each side with a 56 px minimum width, and 7 px above and below; the same
    // margins place the text at drawing time.
    const int width = qMax(textRect.width() + 24, 56);
    const int height = textRect.height() + 14;
    // Above the head, reaching to the left, so the rows to the right stay readable.
    balloon = QRect(character.right() + 12 - width, character.top() - kTail - height, width, height);
  }
  const QRect all = withBalloon ? character.united(balloon).adjusted(-2, -2, 2, 2) : character;
  // The union has a 2 px margin for the 2 px outline; the shift moves its negative top-left to the
  // image origin, e.g. (−2, −46) becomes (0, 0) with shift (2, 46).
  const QPoint shift = -all.topLeft();
  QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(shift);

  if (withBalloon) {
    QPainterPath path;
    path.addRoundedRect(QRectF(balloon).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // QRect(0, 0, 96, 96).center().x() is 47, so the tip is at x 53; the tail runs from the
    // balloon's bottom down to y 6 on the head.
    const double tipX = character.center().x() + 6;
    QPainterPath tail;
    tail.moveTo(tipX - 14, balloon.bottom() - 1);
    tail.lineTo(tipX + 2, balloon.bottom() - 1);
    tail.lineTo(tipX - 4, character.top() + 6);
    tail.closeSubpath();
    // Joined into one path so the outline goes round balloon and tail together without a line
    // across the join.
    path = path.united(tail);
    painter.setPen(QPen(kOutline, 2));
    painter.setBrush(kBalloonFill);
    painter.drawPath(path);
    painter.setPen(kOutline);
    painter.setFont(balloonFont_);
    painter.drawText(balloon.adjusted(12, 7, -12, -7), Qt::TextWordWrap | Qt::AlignCenter, balloonText_);
  }

  if (art_.isLoaded()) {
    // Grows from and sinks to the feet.
    const int side = qMax(8, int(kCharacterSize * scale_));
    // Bottom-aligned and centred, so the character grows from and sinks to its feet.
    const QRect target(character.center().x() - side / 2, character.bottom() + 1 - side, side, side);
    // Always rendered at full size and scaled while drawing, so the art's cache holds one size per
    // pose; the const_cast is needed because frame fills that cache.
    const QImage frame = const_cast<CharacterArt&>(art_).frame(pose_, QSize(kCharacterSize, kCharacterSize));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
  }
  painter.end();
  // The character's rectangle inside the image, used by relayout to put it at characterTopLeft_.
  if (characterRect) *characterRect = character.translated(shift);
  return image;
}

void CharacterWindow::relayout() {
  QRect characterRect;
  image_ = composeImage(&characterRect);
  // Screen top-left of the window is the character's place minus its offset in the image; the
  // inside variant converts it to host coordinates.
  QPoint topLeft = characterTopLeft_ - characterRect.topLeft();
  if (inside_ && host_) topLeft = host_->mapFromGlobal(topLeft);
  setGeometry(QRect(topLeft, image_.size()));
  // Pixels the character does not cover are not part of the window, so no compositor is needed.
  QImage alpha = image_.createAlphaMask(Qt::ThresholdAlphaDither | Qt::AvoidDither);
  QBitmap mask = QBitmap::fromImage(alpha);
  if (!mask.isNull()) setMask(mask);
  update();
}

void CharacterWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Source mode copies the image with its alpha instead of blending over what was painted before.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image_);
}

}  // namespace tarv
