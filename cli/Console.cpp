/*
 * Writes through a Console's two streams: result lines only outside JSON mode, the JSON object
 * only inside it, and messages always to standard error. Every write is flushed at once, so
 * results and messages stay in order with the progress output.
 */
#include "cli/Console.h"

#include <QJsonDocument>

#include "cli/TerminalText.h"

namespace tarv::cli {

void Console::line(const QString& text) {
  if (json) return;
  out << terminalSafe(text) << '\n';
  out.flush();
}

void Console::lines(const QStringList& texts) {
  if (json) return;
  for (const QString& text : texts) out << terminalSafe(text) << '\n';
  out.flush();
}

void Console::message(const QString& text) {
  err << terminalSafe(text, /*keepNewlines=*/true) << '\n';
  err.flush();
}

void Console::result(QJsonObject object) {
  if (!json) return;
  // Inserted after the caller's keys, so "ok" is always true here.
  object.insert(QStringLiteral("ok"), true);
  out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
  out.flush();
}

int Console::fail(const QString& text, int exitCode, bool alreadyShown) {
  if (!alreadyShown) message(text);
  if (json) {
    // Written directly instead of through result(), which would set "ok" to true.
    QJsonObject object{{QStringLiteral("ok"), false}, {QStringLiteral("error"), text}};
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    out.flush();
  }
  return exitCode;
}

void ConsoleWindow::showMessage(const QString& caption, const QString& text, MessageIcon icon) {
  // The engine's texts may carry the carriage returns of the message boxes.
  QString clean = text;
  // Carriage returns are removed before the text is stored, so lastMessage() returns the same
  // cleaned text.
  clean.remove(QLatin1Char('\r'));
  lastMessage_ = clean;
  console_.message(caption.isEmpty() ? clean : caption + QStringLiteral(": ") + clean);
}

}  // namespace tarv::cli
