// The search inputs: keys, mouse and focus of the term and pattern inputs, the incremental search and
// after-search-select timers, the history of each input per language, the history lists at the left and
// the find commands.
#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/History.h"
#include "dictionary/forms/ResultTreeView.h"
#include "dictionary/forms/SearchInput.h"
#include "platform/KeyboardLayout.h"

namespace tarv {

namespace {

QStringList itemsOf(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
  return items;
}

void setList(QListWidget* list, const QStringList& items) {
  if (itemsOf(list) == items) return;
  list->clear();
  list->addItems(items);
}

}  // namespace

void TFormDictionary::connectSearchInputs() {
  connect(EditTerm, &QComboBox::editTextChanged, this, &TFormDictionary::EditTermChange);
  connect(EditTerm, &QComboBox::activated, this, &TFormDictionary::EditTermSelect);
  connect(EditTerm, &SearchInput::enterPressed, this, &TFormDictionary::EditTermKeyEnter);
  connect(PatternTerm, &SearchInput::enterPressed, this, &TFormDictionary::PatternTermKeyEnter);
  for (SearchInput* input : {EditTerm, PatternTerm}) {
    connect(input, &SearchInput::tabPressed, this, [this] { VirtualStringTreeTerm->setFocus(Qt::TabFocusReason); });
    connect(input, &SearchInput::focusEntered, this, [this, input] { inputEntered(input); });
  }
  connect(EditTerm, &SearchInput::mouseActivated, this, &TFormDictionary::EditTermMouseActivate);
  connect(PatternTerm, &SearchInput::mouseActivated, this, &TFormDictionary::PatternTermMouseActivate);

  connect(CompareBar, &QToolBar::visibilityChanged, this, &TFormDictionary::CompareBarVisibilityChanged);
  connect(IncrementalSearchTimer, &QTimer::timeout, this, &TFormDictionary::IncrementalSearchTimerTimer);
  connect(AfterSearchSelectTimer, &QTimer::timeout, this, &TFormDictionary::AfterSearchSelectTimerTimer);

  const std::pair<QListWidget*, int> lists[] = {{Lang1HistoryListBox, 0}, {Lang2HistoryListBox, 1}};
  for (const auto& [list, direction] : lists) {
    const int d = direction;
    connect(list, &QListWidget::itemClicked, this, [this, d] { HistoryListBoxClick(d); });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, d](QListWidgetItem* item) { HistoryListBoxDblClick(d, item); });
    list->installEventFilter(this);
  }
}

bool TFormDictionary::eventFilter(QObject* watched, QEvent* event) {
  // A history list shows no selection once the focus has left it.
  if (event->type() == QEvent::FocusOut &&
      (watched == Lang1HistoryListBox || watched == Lang2HistoryListBox)) {
    static_cast<QListWidget*>(watched)->clearSelection();
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- The term input

void TFormDictionary::EditTermChange() {
  // A typed text is a search of its own, whatever was chosen from the list before.
  skipHistory_ = false;
  if (!engine_) return;
  if (engine_->IncrementalSearch) IncrementalSearchTimer->start();
  if (engine_->AfterSearchSelect) AfterSearchSelectTimer->start();
}

// Shift+Enter or Ctrl+Enter empties the input; any other Enter makes the search a beginning search, and
// searches at once when the incremental search does not.
void TFormDictionary::EditTermKeyEnter(Qt::KeyboardModifiers modifiers) {
  if (modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier) {
    EditTerm->setEditText(QString());
    return;
  }
  engine_->SetSearchKind(1);
  if (!engine_->IncrementalSearch) startSearch(EditTerm->currentText());
}

// A text chosen from the list is searched after the delay even without the incremental search, and
// leaves the history as it is.
void TFormDictionary::EditTermSelect() {
  IncrementalSearchTimer->start();
  skipHistory_ = true;
}

void TFormDictionary::EditTermMouseActivate() {
  engine_->SetPatternMode(false);
  engine_->SetSearchKind(1);
}

void TFormDictionary::EditTermEnter() { enterInput(EditTerm); }

// ---- The pattern input: typing never searches by itself

void TFormDictionary::PatternTermKeyEnter() {
  engine_->SetSearchKind(2);
  startSearch(PatternTerm->currentText());
}

void TFormDictionary::PatternTermMouseActivate() {
  engine_->SetPatternMode(true);
  engine_->SetSearchKind(2);
}

void TFormDictionary::PatternTermEnter() { enterInput(PatternTerm); }

// The input that keys go to: the pattern input in pattern mode, unless its bar is hidden.
SearchInput* TFormDictionary::activeInput() const {
  return engine_ && engine_->PatternMode && PatternTerm->isVisibleTo(this) ? PatternTerm : EditTerm;
}

// Hiding the bar "Rozšířené hledání" ends the pattern mode: the keys go back to the term input.
void TFormDictionary::CompareBarVisibilityChanged(bool visible) {
  if (visible || !engine_ || !engine_->PatternMode || isMinimized()) return;
  engine_->SetPatternMode(false);
  engine_->SetSearchKind(1);
  if (isActiveWindow()) EditTermEnter();
}

// Focus, select and the keyboard layout of the search language, once: the focus event that follows
// must not do the same again.
void TFormDictionary::enterInput(SearchInput* input) {
  if (!input->isEnabled()) return;
  enteringInput_ = true;
  input->setFocus(Qt::OtherFocusReason);
  enteringInput_ = false;
  input->selectText();
  activateKeyboardLayout();
}

// The focus came into an input some other way (click, Tab, the window's activation).
void TFormDictionary::inputEntered(SearchInput* input) {
  if (enteringInput_ || !input->isEnabled()) return;
  input->selectText();
  activateKeyboardLayout();
}

// The profile keeps the layout of each language; a layout the desktop lacks is no error.
void TFormDictionary::activateKeyboardLayout() {
  if (!engine_ || !engine_->AutoChangeKB) return;
  tarv::activateKeyboardLayout(engine_->Direction == 0 ? engine_->Lang1KB : engine_->Lang2KB);
}

// ---- Timers and searches

void TFormDictionary::startSearch(const QString& text) {
  IncrementalSearchTimer->stop();
  engine_->StartSearch(text);
}

void TFormDictionary::IncrementalSearchTimerTimer() {
  IncrementalSearchTimer->stop();
  engine_->SetSearchKind(1);
  startSearch(EditTerm->currentText());
}

void TFormDictionary::AfterSearchSelectTimerTimer() {
  AfterSearchSelectTimer->stop();
  activeInput()->selectText();
}

void TFormDictionary::restartAfterSearchSelectTimer() { AfterSearchSelectTimer->start(); }

void TFormDictionary::StartExecute() {
  if (engine_->IsSearching()) {
    engine_->StopSearch();
    return;
  }
  engine_->SetSearchKind(1);
  startSearch(EditTerm->currentText());
}

void TFormDictionary::StartEnhancedExecute() {
  if (engine_->IsSearching()) {
    engine_->StopSearch();
    return;
  }
  engine_->SetSearchKind(2);
  startSearch(PatternTerm->currentText());
}

// The pattern input lives in the bar "Rozšířené hledání": the bar comes up first, so that the keys typed
// next go to an input the user sees.
void TFormDictionary::CopyAndStartEnhancedExecute() {
  engine_->StopSearch();
  if (CompareBar->isHidden()) showBar(CompareBar, -1, true);
  PatternTerm->setTextQuietly(EditTerm->currentText());
  PatternTermEnter();
  engine_->SetPatternMode(true);
  StartEnhancedExecute();
}

// ---- History

void TFormDictionary::addSearchToHistory(bool pattern) {
  const int most = engine_->HistoryMax;
  if (pattern) {
    const QStringList items = historyWithSearch(PatternTerm->items(), PatternTerm->currentText(), most);
    PatternTerm->setItems(items);
    (engine_->Direction == 0 ? Lang1PatternHistory : Lang2PatternHistory) = items;
    return;
  }
  if (skipHistory_) {
    skipHistory_ = false;
    return;
  }
  const QStringList items = historyWithSearch(EditTerm->items(), EditTerm->currentText(), most);
  EditTerm->setItems(items);
  setList(engine_->Direction == 0 ? Lang1HistoryListBox : Lang2HistoryListBox, items);
}

// A click picks the list's language as the searched one. The results of the current direction stay
// when it already is that language.
void TFormDictionary::HistoryListBoxClick(int direction) {
  if (engine_->Direction != direction) engine_->SetDirection(direction);
}

void TFormDictionary::HistoryListBoxDblClick(int direction, QListWidgetItem* item) {
  if (!item) return;
  const QString text = item->text();
  if (engine_->Direction != direction) {
    engine_->StopSearch();
    engine_->SetDirection(direction);
  }
  EditTerm->setTextQuietly(text);
  if (engine_->IncrementalSearch) {
    EditTermChange();
  } else {
    startSearch(text);
  }
  EditTermEnter();
}

}  // namespace tarv
