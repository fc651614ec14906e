#pragma once
// Answers the modal windows of a flow one after another, the way a user would: each step gets the modal
// window that opened next (a dialog shown again counts as a new one) and does what the user does there.
// The newest living script is the one that acts; a script whose steps are used up closes any further
// window, so a flow that shows one too many does not hang the test.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>

namespace tarv::test {

class ModalScript {
 public:
  using Step = std::function<void(QWidget* modal)>;

  explicit ModalScript(std::initializer_list<Step> steps) : steps_(steps) {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
    previous_ = std::exchange(current(), this);
  }
  ~ModalScript() { current() = previous_; }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;
  // Steps that never ran: a modal window the flow should have shown did not open.
  int pending() const { return static_cast<int>(steps_.size()); }
  QStringList messages;  // texts of the message boxes met on the way

  // A step for a message box: keeps its text and presses the button.
  static Step answer(QMessageBox::StandardButton button = QMessageBox::Ok) {
    return [button](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      QAbstractButton* pressed = box->button(button);
      if (pressed) pressed->click();
      else box->done(button);
    };
  }

 private:
  static ModalScript*& current() {
    static ModalScript* script = nullptr;
    return script;
  }

  void poll() {
    if (current() != this) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) last_ = nullptr;  // a dialog shown again after this is a new step
    if (!modal || modal == last_) return;
    last_ = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) messages << box->text();
    if (steps_.empty()) {  // an unexpected window: close it so the test does not hang
      if (auto* box = qobject_cast<QMessageBox*>(modal)) box->done(QMessageBox::No);
      else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(modal);
  }

  std::deque<Step> steps_;
  QTimer timer_;
  QPointer<QWidget> last_;
  ModalScript* previous_ = nullptr;
};

}  // namespace tarv::test
