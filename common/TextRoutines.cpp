/*
 * Plain string helpers with no shared state. ReplaceChars and DoubleQuotes build on ReplaceText;
 * the others stand alone.
 */
#include "common/TextRoutines.h"

#include <algorithm>

#include <QStringList>

namespace tarv {

QString ReplaceChars(const QString& text, const QString& from, const QString& to) {
  QString result = text;
  for (qsizetype p = 0; p < from.size(); ++p) {
    // Each pass works on the previous result, so with from "ab" and to "bc" the text "a" becomes
    // "b" and then "c".
    const QString replacement = p < to.size() ? QString(to.at(p)) : QString();
    result = ReplaceText(result, QString(from.at(p)), replacement);
  }
  return result;
}

QString ReplaceText(const QString& text, const QString& oldText, const QString& newText) {
  if (oldText.isEmpty()) return text;
  QString result;
  result.reserve(text.size());
  qsizetype rest = 0;
  for (qsizetype found = text.indexOf(oldText, rest, Qt::CaseSensitive); found >= 0;
       found = text.indexOf(oldText, rest, Qt::CaseSensitive)) {
    result += QStringView(text).mid(rest, found - rest);
    result += newText;
    // The search resumes after the whole match, so matches never overlap: replacing "aa" by "b" in
    // "aaa" gives "ba".
    rest = found + oldText.size();
  }
  result += QStringView(text).mid(rest);
  return result;
}

QString GetField(const QString& text, QChar separator, int n) {
  if (n <= 0) return text;
  // Empty fields are kept, so GetField("a;;c", ';', 2) is empty and n = 3 gives "c".
  const QStringList fields = text.split(separator, Qt::KeepEmptyParts);
  return n <= fields.size() ? fields.at(n - 1) : QString();
}

QString DoubleQuotes(const QString& text) {
  return ReplaceText(text, QStringLiteral("\""), QStringLiteral("\"\""));
}

QString TextBefore(const QString& text, QChar stop) {
  const qsizetype at = text.indexOf(stop);
  return at < 0 ? text : text.left(at);
}

QString SeparatorsToSpaces(const QString& text) {
  const auto isSeparator = [](QChar c) {
    switch (c.unicode()) {
      case '!': case '"': case '(': case ')': case ',': case '-': case '/': case '?': return true;
      default: return false;
    }
  };
  // Most texts have none: they are handed back without a copy.
  if (std::none_of(text.cbegin(), text.cend(), isSeparator)) return text;
  QString result = text;
  for (QChar& c : result) {
    if (isSeparator(c)) c = QLatin1Char(' ');
  }
  return result;
}

QString FormatDuration(qint64 seconds) {
  if (seconds < 0) seconds = 0;
  const qint64 hours = seconds / 3600;
  // Minutes are what remains after whole hours: 7199 gives 1 hour and 119 - 60 = 59 minutes, so
  // "1:59:59". Hours have no width limit, so 360000 gives "100:00:00".
  const qint64 minutes = seconds / 60 - hours * 60;
  return QStringLiteral("%1:%2:%3")
      .arg(hours)
      .arg(minutes, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace tarv
