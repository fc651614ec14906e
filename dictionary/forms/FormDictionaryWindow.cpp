// What the engine asks of the main window: messages, status texts, actions, inputs, title and icon, the
// dictionary buttons and the immediate effects of the settings.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "dictionary/core/ClipboardCapture.h"
#include "dictionary/core/Dictionary.h"
#include "profiles/FontStore.h"
#include "profiles/Languages.h"
#include "dictionary/forms/ClipboardMonitor.h"
#include "dictionary/forms/ErrorLogForm.h"
#include "dictionary/forms/CaptionedPanel.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/Icons.h"
#include "dictionary/forms/PanelSplitter.h"
#include "dictionary/forms/ResultTreeView.h"
#include "dictionary/forms/SearchInput.h"
#include "dictionary/forms/StatusBar.h"

namespace tarv {

namespace {

// Each of the four MessageIcon values has its own box icon; any other value falls out of the
// switch and gets no icon.
QMessageBox::Icon boxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Copies the item texts in row order; an empty list gives an empty QStringList.
QStringList itemsOf(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
  return items;
}

}  // namespace

// Modal. The window is the parent only while it is visible, so a message raised before the window
// is shown, or while it is hidden, opens as a top-level box of its own.
void TFormDictionary::showMessage(const QString& caption, const QString& text, MessageIcon icon) {
  QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, isVisible() ? this : nullptr);
  box.exec();
}

// The buttons are relabelled in Czech. Only the Yes button returns true; any other way of closing
// the box counts as No.
bool TFormDictionary::askYesNo(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                  isVisible() ? this : nullptr);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Ano"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
  return box.exec() == QMessageBox::Yes;
}

void TFormDictionary::setStatusText(int panel, const QString& text) { dxStatusBar->setPanelText(panel, text); }

// Runs pending events immediately, so the window can repaint during long engine work; handlers of
// this window may run inside this call.
void TFormDictionary::processEvents() { QCoreApplication::processEvents(); }

// Qt stacks override cursors, so every push needs one restore. busyDepth_ counts the pushes and
// ignores a release that has no push to undo. Example: true, true, false keeps the wait cursor
// until a second false; a further false then does nothing.
void TFormDictionary::setBusyCursor(bool busy) {
  if (busy) {
    ++busyDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    --busyDepth_;
    QApplication::restoreOverrideCursor();
  }
}

// The dialog starts at the current file when there is one, and at startFolder otherwise. Only
// existing .di7 files can be picked. Returns nullopt when cancelled or when nothing was chosen,
// and the first selected path otherwise.
std::optional<QString> TFormDictionary::askDatabaseFile(const QString& currentFile, const QString& startFolder) {
  QFileDialog dialog(this, QStringLiteral("Otevřít"), currentFile.isEmpty() ? startFolder : currentFile,
                     QStringLiteral("Soubory slovníků (*.di7)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setSizeGripEnabled(true);
  if (!currentFile.isEmpty()) dialog.selectFile(currentFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// An action named in withoutHandler_ stays disabled whatever is asked. A name with no action is
// ignored, as in the setters below.
void TFormDictionary::setActionEnabled(const QString& name, bool enabled) {
  if (QAction* target = action(name)) target->setEnabled(enabled && !withoutHandler_.contains(name));
}

void TFormDictionary::setActionVisible(const QString& name, bool visible) {
  if (QAction* target = action(name)) target->setVisible(visible);
}

void TFormDictionary::setActionChecked(const QString& name, bool checked) {
  if (QAction* target = action(name)) target->setChecked(checked);
}

// The index picks an image from the toolbar image set.
void TFormDictionary::setActionImageIndex(const QString& name, int index) {
  if (QAction* target = action(name)) target->setIcon(icons::toolbarImage(index));
}

// Both search inputs are switched together, so neither can be used while the other is locked.
void TFormDictionary::setSearchInputsEnabled(bool enabled) {
  EditTerm->setEnabled(enabled);
  PatternTerm->setEnabled(enabled);
}

void TFormDictionary::setHistoryCaptions(const QString& language1, const QString& language2) {
  AdvPanel1->setCaption(language1);
  AdvPanel2->setCaption(language2);
}

// The profile's title is this window's caption alone. The program sets no application display name: Qt
// would append it to the caption of every window ("Diagnostika — ...").
void TFormDictionary::setTitle(const QString& title) { setWindowTitle(title); }

// The icon goes to this window and becomes the application default, so windows without an icon of
// their own show it too.
void TFormDictionary::setLangCombIcon(int pictureIndex) {
  const QIcon icon = icons::langCombIcon(pictureIndex);
  setWindowIcon(icon);
  QApplication::setWindowIcon(icon);
}

// Direction 0 selects the first language's histories; any other value, for example 1, selects the
// second language's.
void TFormDictionary::setDirectionHistory(int direction) {
  EditTerm->setItems(itemsOf(direction == 0 ? Lang1HistoryListBox : Lang2HistoryListBox));
  PatternTerm->setItems(direction == 0 ? Lang1PatternHistory : Lang2PatternHistory);
}

// The trees' models belong to the engine, which empties them itself.
void TFormDictionary::clearResults() {
  InfoWindow->clear();
  dxStatusBar->resetProgress();
}

// The button is found by name: n = 3 looks up "DictBtn3". A number with no such action is ignored.
void TFormDictionary::setDictButtonVisible(int n, bool visible) {
  if (QAction* button = action(QStringLiteral("DictBtn%1").arg(n))) button->setVisible(visible);
}

void TFormDictionary::setDictButtonPressed(int n, bool pressed) {
  if (QAction* button = action(QStringLiteral("DictBtn%1").arg(n))) button->setChecked(pressed);
}

void TFormDictionary::setDictButtonEnabled(int n, bool enabled) {
  if (QAction* button = action(QStringLiteral("DictBtn%1").arg(n))) button->setEnabled(enabled);
}

void TFormDictionary::setDictButtonHint(int n, const QString& hint) {
  if (QAction* button = action(QStringLiteral("DictBtn%1").arg(n))) button->setToolTip(hint);
}

// Standard bars follow the desktop; the Office 2003 look gives the bars a soft gradient; the XP look
// flat bars without a handle frame.
void TFormDictionary::setToolbarStyle(int style) {
  // Any style other than 1 or 2 gives an empty sheet, which clears the sheet set by an earlier
  // style. Only toolbars that already exist as children receive the sheet.
  toolbarStyle_ = style;
  QString sheet;
  if (style == 1) {
    sheet = QStringLiteral(
        "QToolBar { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 palette(light), stop:1 palette(button)); }");
  } else if (style == 2) {
    sheet = QStringLiteral("QToolBar { border: none; background: palette(window); }");
  }
  for (QToolBar* bar : findChildren<QToolBar*>()) bar->setStyleSheet(sheet);
}

void TFormDictionary::setCaptionFont(const QString& font) { setFont(fontFromText(font)); }

// The caption font is set on the window first, and the data widgets then get the data font
// explicitly, so they keep it instead of inheriting the caption font. The row height is derived
// from the data font, kept in nodeHeight_ and given to both trees.
void TFormDictionary::setDataFont(const QString& dataText, const QString& captionText) {
  const QFont dataFont = fontFromText(dataText);
  const QFont captionFont = fontFromText(captionText);
  const int nodeHeight = dataNodeHeight(dataFont);
  setFont(captionFont);
  for (QWidget* widget : std::initializer_list<QWidget*>{EditTerm, PatternTerm, VirtualStringTreeTerm,
                                                         VirtualStringTreeKeyword, Lang1HistoryListBox,
                                                         Lang2HistoryListBox, InfoWindow}) {
    widget->setFont(dataFont);
  }
  dxStatusBar->setProgressFont(captionFont);
  nodeHeight_ = nodeHeight;
  VirtualStringTreeTerm->setNodeHeight(nodeHeight);
  VirtualStringTreeKeyword->setNodeHeight(nodeHeight);
}

// Both inputs get the same fixed width, so they stay aligned.
void TFormDictionary::setEditTermWidth(int width) {
  EditTerm->setFixedWidth(width);
  PatternTerm->setFixedWidth(width);
}

// Zero or negative counts become 1, so the drop-down list always shows at least one line.
void TFormDictionary::setHistoryShown(int lines) {
  EditTerm->setMaxVisibleItems(qMax(1, lines));
  PatternTerm->setMaxVisibleItems(qMax(1, lines));
}

void TFormDictionary::setHistoryPanelVisible(bool visible) { Panel12->setVisible(visible); }

void TFormDictionary::setIncrementalSearchInterval(int ms) { IncrementalSearchTimer->setInterval(ms); }

void TFormDictionary::setAfterSearchSelectInterval(int ms) { AfterSearchSelectTimer->setInterval(ms); }

// Qt's setWindowFlag() recreates a shown window (a new native window, hidden and shown again). The
// flag goes to the existing native window instead, which the platform changes in place (on X11 the
// window manager's "above" state); a window not created yet takes it when it is.
void TFormDictionary::setAlwaysOnTop(bool onTop) {
  // Nothing is done when the window is already in the requested state, so the native window is not
  // touched needlessly.
  if (isAlwaysOnTop() == onTop) return;
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  // A native window exists here. overrideWindowFlags updates the widget's own record without
  // recreating the window, and the platform window then receives the same flags.
  if (testAttribute(Qt::WA_WState_Created) && windowHandle()) {
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
  } else {
    setWindowFlags(flags);
  }
}

bool TFormDictionary::isAlwaysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TFormDictionary::setActionCaption(const QString& name, const QString& caption, const QString& hint) {
  if (QAction* target = action(name)) {
    target->setText(caption);
    target->setToolTip(hint);
  }
}

// The maximum is at least 1, so a scale of 0 becomes 1. A bar number the status bar does not know
// is ignored.
void TFormDictionary::setProgressScale(int bar, int scale) {
  if (QProgressBar* target = dxStatusBar->progress(bar)) target->setMaximum(qMax(1, scale));
}

void TFormDictionary::setProgressValue(int bar, int value) {
  // The value is clamped to 0..maximum: with a maximum of 100, a value of 150 shows as 100 and -5
  // shows as 0.
  if (QProgressBar* target = dxStatusBar->progress(bar)) target->setValue(qBound(0, value, target->maximum()));
}

void TFormDictionary::setProgressText(int bar, const QString& text) {
  if (QProgressBar* target = dxStatusBar->progress(bar)) target->setFormat(text);
}

// Only ButtonFace turns the bar's background on; any other colour turns it off.
void TFormDictionary::setProgressColour(int bar, ProgressColour colour) {
  dxStatusBar->setProgressBackground(bar, colour == ProgressColour::ButtonFace);
}

void TFormDictionary::showGrammarText(const QString& text) { InfoWindow->setPlainText(text); }

// Only a minimized window is restored; a maximized or normal window keeps its state.
void TFormDictionary::restoreMinimizedApplication() {
  if (isMinimized()) showNormal();
}

// The setting is stored even when the monitor does not exist yet.
void TFormDictionary::setClipboardMonitorEnabled(bool enabled) {
  clipboardMonitor_ = enabled;
  if (ElClipboardMonitor) ElClipboardMonitor->setEnabled(enabled);
}

void TFormDictionary::appendDiagnostics(const QString& line) {
  if (ErrorLog) ErrorLog->appendDiagnostics(line);
}

// The route depends on the pattern-mode and incremental-search settings. In each case the captured
// text is set quietly and the matching step is then called directly: a pattern search, a term
// search, or EditTermChange instead of an immediate search.
void TFormDictionary::ElClipboardMonitorChange(const QString& text) {
  switch (captureRoute(engine_->PatternMode, engine_->IncrementalSearch)) {
    case CaptureRoute::PatternSearch:
      PatternTerm->setTextQuietly(text);
      startSearch(text);
      break;
    case CaptureRoute::TermInputChange:
      EditTerm->setTextQuietly(text);
      EditTermChange();
      break;
    case CaptureRoute::TermSearch:
      EditTerm->setTextQuietly(text);
      startSearch(text);
      break;
  }
}

// ErrorLog is used without a null check here, unlike in appendDiagnostics.
void TFormDictionary::ShowErrorLogExecute() { ErrorLog->showLog(); }

}  // namespace tarv
