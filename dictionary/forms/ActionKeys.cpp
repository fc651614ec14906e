#include "dictionary/forms/ActionKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarv {

ActionKeys::ActionKeys(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

// An input accepts the "shortcut override" of the keys it edits with; refusing it for a key that an
// enabled command of the window owns lets the command run instead.
bool ActionKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != window_) return false;
  const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
  for (const QAction* action : window_->actions()) {
    if (action->isEnabled() && action->shortcuts().contains(key)) {
      event->ignore();
      return true;
    }
  }
  return false;
}

}  // namespace tarv
