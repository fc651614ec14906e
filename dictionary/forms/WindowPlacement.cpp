#include "dictionary/forms/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tarv {

namespace {

constexpr int kWatchTickMs = 100;
constexpr int kWatchTicks = 20;  // the window manager frames a window well within two seconds
const char* const kKeeperName = "FramePlacementKeeper";

QList<QRect> availableScreens() {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
  return screens;
}

QRect primaryAvailable() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->availableGeometry() : QRect();
}

// The frame of a window that the window manager has already framed; null before.
QMargins realFrame(const QWidget* window) {
  if (!window->isVisible() || !window->windowHandle()) return {};
  return window->windowHandle()->frameMargins();
}

bool inNormalState(const QWidget* window) {
  return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Moves a window whose real frame sticks out of its screen back in, once the window manager has framed
// it; gives up quietly on a platform without frames.
class FrameKeeper : public QObject {
 public:
  explicit FrameKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kKeeperName));
    timer_.setInterval(kWatchTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (++ticks_ >= kWatchTicks) {
        deleteLater();
        return;
      }
      check();
    });
    window_->installEventFilter(this);
    if (window_->isVisible()) timer_.start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      ticks_ = 0;
      timer_.start();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void check() {
    if (!window_->isVisible() || !inNormalState(window_)) return;
    const QMargins frame = realFrame(window_);
    if (frame.isNull()) return;
    const QRect client = window_->geometry();
    const QRect screen = screenHolding(client, frame, availableScreens()).value_or(primaryAvailable());
    if (screen.isValid()) {
      const QRect fitted = fitFrameInside(client, frame, screen);
      if (fitted != client) window_->setGeometry(fitted);
    }
    timer_.stop();
    deleteLater();
  }

  QWidget* window_;
  QTimer timer_;
  int ticks_ = 0;
};

// Before the window manager has framed the window its frame is a guess: the title bar is kept on the
// screen, but the window is not shrunk for a frame it may not get; the frame keeper does the rest.
QRect fitGuessedFrameInside(const QRect& client, const QMargins& frame, const QRect& available) {
  if (!available.isValid()) return client;
  QRect outer = QRect(client.topLeft(), client.size().boundedTo(available.size())).marginsAdded(frame);
  const int left = qMax(available.left(), qMin(outer.left(), available.right() - outer.width() + 1));
  const int top = qMax(available.top(), qMin(outer.top(), available.bottom() - outer.height() + 1));
  outer.moveTopLeft(QPoint(left, top));
  return outer.marginsRemoved(frame);
}

// The placement of a window that may not have been framed yet.
QRect fitWindowInside(const QWidget* window, const QRect& client, const QRect& available) {
  if (const QMargins frame = realFrame(window); !frame.isNull()) return fitFrameInside(client, frame, available);
  return fitGuessedFrameInside(client, frameMarginsOf(window), available);
}

void watchFrame(QWidget* window) {
  if (window->findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly)) return;
  new FrameKeeper(window);
}

}  // namespace

QRect fitFrameInside(const QRect& client, const QMargins& frame, const QRect& available) {
  if (!available.isValid()) return client;
  QRect outer = client.marginsAdded(frame);
  const int minWidth = frame.left() + frame.right() + 1;
  const int minHeight = frame.top() + frame.bottom() + 1;
  outer.setWidth(qMax(minWidth, qMin(outer.width(), available.width())));
  outer.setHeight(qMax(minHeight, qMin(outer.height(), available.height())));
  const int left = qBound(available.left(), outer.left(), available.right() - outer.width() + 1);
  const int top = qBound(available.top(), outer.top(), available.bottom() - outer.height() + 1);
  outer.moveTopLeft(QPoint(left, top));
  return outer.marginsRemoved(frame);
}

std::optional<QRect> screenHolding(const QRect& client, const QMargins& frame, const QList<QRect>& screens) {
  const QRect outer = client.marginsAdded(frame);
  std::optional<QRect> best;
  qint64 bestArea = 0;
  for (const QRect& screen : screens) {
    const QRect common = screen.intersected(outer);
    const qint64 area = qint64(common.width()) * common.height();
    if (common.isValid() && area > bestArea) {
      bestArea = area;
      best = screen;
    }
  }
  return best;
}

QMargins frameMarginsOf(const QWidget* window) {
  if (const QMargins frame = realFrame(window); !frame.isNull()) return frame;
  // Another window of the program that is already framed has the frame this one will get.
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isWindow()) continue;
    if (const QMargins frame = realFrame(other); !frame.isNull()) return frame;
  }
  const int border = 4;
  const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return QMargins(border, titleBar + border, border, border);
}

void placeNewWindow(QWidget* window, const QSize& size) {
  const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const QMargins frame = frameMarginsOf(window);
  QRect client(QPoint(0, 0), size.isValid() ? size : window->size());
  QRect outer = client.marginsAdded(frame);
  outer.moveCenter(available.center());
  window->setGeometry(fitWindowInside(window, outer.marginsRemoved(frame), available));
  watchFrame(window);
}

void restoreWindowBounds(QWidget* window, const QRect& client) {
  const QMargins frame = frameMarginsOf(window);
  const QRect screen = screenHolding(client, frame, availableScreens()).value_or(primaryAvailable());
  window->setGeometry(fitWindowInside(window, client, screen));
  watchFrame(window);
}

}  // namespace tarv
