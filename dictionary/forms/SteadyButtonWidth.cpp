/*
 * Fixes a tool button's width at the widest of a list of captions by attaching a helper object
 * that is both the button's child and its event filter. The helper measures once when it is made
 * and again whenever the button's font or style changes. For each measurement it puts every
 * caption on the button in turn, reads the size hint, and then restores the caption that was
 * shown.
 */
#include "dictionary/forms/SteadyButtonWidth.h"

#include <QEvent>
#include <QToolButton>

namespace tarv {

namespace {

class CaptionWidthKeeper : public QObject {
 public:
  CaptionWidthKeeper(QToolButton* button, const QStringList& captions)
      : QObject(button), button_(button), captions_(captions) {
    button->installEventFilter(this);
    apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The applying_ flag keeps apply from being entered again while it swaps the button's texts.
    if (watched == button_ && !applying_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
      apply();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // The button measures each caption itself, with its icon, arrow and margins; its own text comes back.
  void apply() {
    applying_ = true;
    const QString shown = button_->text();
    button_->setMinimumWidth(0);
    button_->setMaximumWidth(QWIDGETSIZE_MAX);
    // Measuring starts from the shown caption, so it fits even when it is not in the list.
    int widest = button_->sizeHint().width();
    for (const QString& caption : std::as_const(captions_)) {
      button_->setText(caption);
      widest = qMax(widest, button_->sizeHint().width());
    }
    button_->setText(shown);
    button_->setFixedWidth(widest);
    applying_ = false;
  }

  QToolButton* button_;
  QStringList captions_;
  bool applying_ = false;
};

}  // namespace

void keepWidthForCaptions(QToolButton* button, const QStringList& captions) {
  // The helper is the button's child, so it is deleted with the button; a null button is ignored.
  if (button) new CaptionWidthKeeper(button, captions);
}

}  // namespace tarv
