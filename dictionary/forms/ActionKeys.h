#pragma once
// The window's command keys come before the editing keys of its inputs: Ctrl+A switches the direction
// even while the term input, which would select its text with it, has the focus.
#include <QObject>

class QWidget;

namespace tarv {

class ActionKeys : public QObject {
  Q_OBJECT

 public:
  // Watches the key events of every widget inside `window`; the window's own actions are the commands.
  explicit ActionKeys(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace tarv
