/*
 * Removes separator, pattern and control characters from captured text and keeps the rest in
 * order.
 */
#include "dictionary/core/CapturedText.h"

namespace tarv {

QString CleanCapturedText(const QString& text) {
  static const QString removed = QStringLiteral("=/+*%#:;'\\|") + QChar(7) + QChar(9) + QChar(10) + QChar(13) +
                                 QChar(27);
  QString result = text;
  result.removeIf([](QChar c) { return removed.contains(c); });
  return result;
}

}  // namespace tarv
