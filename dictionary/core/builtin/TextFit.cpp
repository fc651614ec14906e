#include "dictionary/core/builtin/TextFit.h"

namespace tarv::builtin {

namespace {
const QChar kEllipsis(0x2026);

// A cut before position `at` would split a character the user sees.
bool splitsCharacter(const QString& text, qsizetype at) {
  if (at <= 0 || at >= text.size()) return false;
  return text[at].isLowSurrogate() || text[at].isMark();
}
}  // namespace

QString fitText(const QString& text, int maxLength) {
  if (text.size() <= maxLength) return text;
  if (maxLength <= 0) return QString();
  qsizetype cut = maxLength - 1;  // room for the ellipsis
  while (cut > 0 && splitsCharacter(text, cut)) --cut;
  const qsizetype space = text.lastIndexOf(QLatin1Char(' '), cut);
  if (space > 0 && space >= cut * 2 / 3) cut = space;
  QString head = text.left(cut);
  // A dangling separator before the ellipsis reads as a mistake.
  while (!head.isEmpty() && (head.back().isSpace() || QStringLiteral(",;:-(/").contains(head.back()))) head.chop(1);
  return head + kEllipsis;
}

}  // namespace tarv::builtin
