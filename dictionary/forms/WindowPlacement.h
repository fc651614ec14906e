#pragma once
// Where a top-level window goes on the screens there are now. Every window of the program that opens on
// its own (main window, entry editor, user dictionary, settings, rebuild, control panel) is placed here.
//
// Qt's geometry() is the client area. The title bar and borders that the window manager adds lie outside
// it, and on X11 their size is known only after the window is mapped (frameGeometry()). A client area put
// at 0,0 therefore leaves the title bar above the screen, where the window can no longer be grabbed. So:
//
// - placeNewWindow() puts a window that has no stored placement in the middle of its parent's screen
//   (or of the primary screen), its frame inside that screen's available geometry.
// - restoreWindowBounds() gives a window the client rectangle a profile stored. It stays where it was
//   when its frame fits the screen it overlaps most; it is moved (and shrunk when larger) into that
//   screen otherwise; a rectangle that lies off every current screen (a removed monitor) goes onto the
//   primary screen.
// - Before the window is shown its frame is estimated (from the frame of another window of the program,
//   or a title bar and a border). Both functions therefore also watch the window for a short time after
//   it is shown: once the window manager has framed it, a frame that still sticks out of the screen is
//   moved in once. A window that is maximised, minimised or full screen is left alone.
//
// The geometry itself is in the two pure functions below, so that it can be checked without screens.
#include <QList>
#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace tarv {

// The client rectangle moved, and shrunk where it is larger, so that the client with its frame lies
// inside `available`.
QRect fitFrameInside(const QRect& client, const QMargins& frame, const QRect& available);

// The available screen rectangle that the framed client overlaps most; nothing when it overlaps none.
std::optional<QRect> screenHolding(const QRect& client, const QMargins& frame, const QList<QRect>& screens);

// The frame the window manager puts around `window`: the real one once the window has been framed,
// else an estimate.
QMargins frameMarginsOf(const QWidget* window);

// A window without a stored placement: `size` (its current size when empty) centred on the screen of its
// parent window, or of the primary screen.
void placeNewWindow(QWidget* window, const QSize& size = QSize());

// A stored client rectangle, kept on the screens there are now.
void restoreWindowBounds(QWidget* window, const QRect& client);

}  // namespace tarv
