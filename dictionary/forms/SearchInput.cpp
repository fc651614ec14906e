#include "dictionary/forms/SearchInput.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tarv {

SearchInput::SearchInput(const QString& name, const QString& placeholder, QWidget* parent) : QComboBox(parent) {
  setObjectName(name);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);  // the history decides what goes into the list
  setCompleter(nullptr);
  setDuplicatesEnabled(true);
  setMaxVisibleItems(20);
  setToolTip(placeholder);
  lineEdit()->setPlaceholderText(placeholder);
  setMinimumContentsLength(8);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Keys reach the combo box (the focus holder) and, when sent to it directly, the line edit; both are
  // watched, and mouse presses land on either.
  installEventFilter(this);
  lineEdit()->installEventFilter(this);
}

QStringList SearchInput::items() const {
  QStringList result;
  for (int i = 0; i < count(); ++i) result.append(itemText(i));
  return result;
}

void SearchInput::setItems(const QStringList& newItems) {
  if (newItems == items()) return;
  QLineEdit* edit = lineEdit();
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = edit->selectedText().size();
  const QSignalBlocker blockCombo(this);
  const QSignalBlocker blockEdit(edit);
  clear();
  addItems(newItems);
  setCurrentIndex(-1);
  edit->setText(text);
  if (selectionStart >= 0 && selectionLength > 0) {
    // The cursor sits at the end of the selection it was made from.
    if (cursor == selectionStart) {
      edit->setSelection(selectionStart + selectionLength, -selectionLength);
    } else {
      edit->setSelection(selectionStart, selectionLength);
    }
  } else {
    edit->setCursorPosition(cursor);
  }
}

void SearchInput::setTextQuietly(const QString& text) {
  const QSignalBlocker blockCombo(this);
  const QSignalBlocker blockEdit(lineEdit());
  setCurrentIndex(-1);
  lineEdit()->setText(text);
}

void SearchInput::selectText() { lineEdit()->selectAll(); }

bool SearchInput::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        emit enterPressed(modifiers);
        return true;
      }
      if (key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        emit tabPressed();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      emit mouseActivated();
      break;
    case QEvent::FocusOut: {
      // Leaving the input makes the combo box pick the list item equal to the text and report it as
      // chosen; nothing was chosen, so that report is held back.
      const QSignalBlocker quiet(this);
      if (watched == this) {
        QComboBox::event(event);
      } else {
        lineEdit()->event(event);
      }
      return true;
    }
    case QEvent::FocusIn:
      if (watched == this && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The line edit takes its own focus-in first, so the selection made here stays.
        const bool handled = QComboBox::event(event);
        emit focusEntered();
        return handled;
      }
      break;
    default: break;
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace tarv
