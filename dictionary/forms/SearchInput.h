#pragma once
// A search input of the main window (EditTerm, PatternTerm): an editable combo box whose drop-down list
// holds the history of the searched language. It reports the keys and the mouse press that decide what
// the window searches, and it replaces its list without disturbing the text being typed.
#include <QComboBox>
#include <QStringList>

namespace tarv {

class SearchInput : public QComboBox {
  Q_OBJECT

 public:
  SearchInput(const QString& name, const QString& placeholder, QWidget* parent = nullptr);

  QStringList items() const;
  // Replaces the drop-down list; the text, the cursor and the selection stay as they are and no change of
  // the text is reported.
  void setItems(const QStringList& items);
  // Puts a text into the input without reporting it as typed.
  void setTextQuietly(const QString& text);
  void selectText();

 signals:
  // Enter or Return, with the modifiers held (the keypad flag removed).
  void enterPressed(Qt::KeyboardModifiers modifiers);
  // Tab without modifiers: the input does not pass the focus on by itself.
  void tabPressed();
  // A mouse button went down in the input, before the input handles the press.
  void mouseActivated();
  // The input got the focus (not on the return from its own drop-down list).
  void focusEntered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarv
