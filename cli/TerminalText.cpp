/*
 * Escapes C0 controls other than the tab, DEL and C1 controls as visible backslash sequences,
 * optionally keeping newlines, and returns text with none of them unchanged.
 */
#include "cli/TerminalText.h"

namespace tarv::cli {

namespace {

// A tab moves the cursor and nothing else, and the program's own lines use it for indenting.
bool isControl(char16_t c) { return (c < 0x20 && c != u'\t') || c == 0x7f || (c >= 0x80 && c <= 0x9f); }

QString escaped(char16_t c) {
  switch (c) {
    case u'\n': return QStringLiteral("\\n");
    case u'\t': return QStringLiteral("\\t");
    case u'\r': return QStringLiteral("\\r");
    case 0x1b: return QStringLiteral("\\e");
    default: break;
  }
  const QString digits = QString::number(int(c), 16).toUpper();
  return c < 0x80 ? QStringLiteral("\\x") + digits.rightJustified(2, QLatin1Char('0'))
                  : QStringLiteral("\\u") + digits.rightJustified(4, QLatin1Char('0'));
}

}  // namespace

QString terminalSafe(const QString& text, bool keepNewlines) {
  qsizetype first = 0;
  while (first < text.size() && !(isControl(text[first].unicode()) && !(keepNewlines && text[first] == u'\n'))) ++first;
  if (first == text.size()) return text;
  QString safe = text.left(first);
  for (qsizetype i = first; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (isControl(c) && !(keepNewlines && c == u'\n')) {
      safe += escaped(c);
    } else {
      safe += text[i];
    }
  }
  return safe;
}

}  // namespace tarv::cli
