/*
 * Reads and writes the system clipboard through Qt, guarded by one check that a graphical
 * application exists and that the caller runs on its thread. Reading turns every failure into
 * empty text, while writing throws tarv::Error.
 */
#include "common/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

#include "common/Error.h"

namespace tarv {
namespace {

// QClipboard exists only with a graphical application and may be touched only by its thread.
QClipboard* usableClipboard() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr || QThread::currentThread() != app->thread()) return nullptr;
  return QGuiApplication::clipboard();
}

}  // namespace

QString ReadClipboardText() {
  try {
    QClipboard* clipboard = usableClipboard();
    return clipboard != nullptr ? clipboard->text(QClipboard::Clipboard) : QString();
  } catch (...) {
    return QString();
  }
}

void WriteClipboardText(const QString& text) {
  QClipboard* clipboard = usableClipboard();
  if (clipboard == nullptr) {
    throw Error(QStringLiteral("Do schránky nelze zapisovat: program nemá přístup ke schránce grafického prostředí."));
  }
  clipboard->setText(text, QClipboard::Clipboard);
}

}  // namespace tarv
