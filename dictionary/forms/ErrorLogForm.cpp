/*
 * Builds the diagnostics window as a top-level window filled edge to edge by one read-only memo.
 * Lines are appended only while the window is visible. The first showLog centres the window on its
 * parent's screen before bringing it to the front.
 */
#include "dictionary/forms/ErrorLogForm.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace tarv {

TErrorLogForm::TErrorLogForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ErrorLogForm"));
  setWindowTitle(QStringLiteral("Diagnostika"));
  ErrorLogMemo = new QPlainTextEdit(this);
  ErrorLogMemo->setObjectName(QStringLiteral("ErrorLogMemo"));
  ErrorLogMemo->setReadOnly(true);  // a log: the user may select and copy, not edit
  ErrorLogMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ErrorLogMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ErrorLogMemo);
  resize(273, 166);
}

void TErrorLogForm::appendDiagnostics(const QString& line) {
  // A line that arrives while the window is hidden is dropped, not buffered, so the memo holds
  // only what came while it was on screen.
  if (!isVisible()) return;
  ErrorLogMemo->appendPlainText(line);
  // Scrolling to the maximum keeps the newest line in view.
  ErrorLogMemo->verticalScrollBar()->setValue(ErrorLogMemo->verticalScrollBar()->maximum());
}

void TErrorLogForm::showLog() {
  if (!placed_) {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
}

}  // namespace tarv
