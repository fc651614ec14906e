/*
 * Builds the text shown for a result node and recovers the bare word from that text. nodeWord
 * undoes nodeDisplayText: it cuts at the first "|", which the article and comment always follow.
 * compareNodeTexts gives sibling order by putting references ahead of ordinary nodes.
 */
#include "dictionary/core/lookup/NodeText.h"

#include "common/LocaleCompare.h"
#include "common/TextRoutines.h"
#include "dictionary/core/CapturedText.h"

namespace tarv {

namespace {

// Only trailing whitespace goes and leading blanks stay; an empty or all-blank text gives an empty
// string.
QString withoutTrailingBlanks(QString text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  text.truncate(end);
  return text;
}

}  // namespace

QString nodeDisplayText(const QString& termText, const TermNodeData& data, int level, bool expanded,
                        bool showArticles) {
  // A node without a term, such as a default TermNodeData, shows nothing.
  if (data.TermId == 0) return QString();
  QString text = data.IsReference ? kReferencePrefix + termText : termText;
  const bool withArticle = showArticles && !data.Article.isEmpty();
  if (level == 0) {
    if (withArticle) text += QStringLiteral(" |") + data.Article;
    return text;
  }
  if (expanded) return text;
  if (withArticle) text += QStringLiteral(" |") + data.Article;
  if (!data.Comment.isEmpty()) text += QStringLiteral(" |") + data.Comment;
  return text;
}

QString nodeWord(const QString& displayText) {
  // Example: "» house |das" keeps "» house " before the bar, then "» house" once trailing blanks
  // go, and "house" once the prefix is removed.
  QString word = withoutTrailingBlanks(TextBefore(displayText, QLatin1Char('|')));
  word.remove(kReferencePrefix);
  return word;
}

QString clickedWord(const QString& displayText) { return CleanCapturedText(nodeWord(displayText)).trimmed(); }

int compareNodeTexts(int lcid, const QString& first, const QString& second) {
  // Only the prefix's first character is tested, so any text starting with it sorts as a
  // reference.
  const QChar mark = kReferencePrefix.at(0);
  const bool firstIsReference = first.startsWith(mark);
  if (firstIsReference && !second.startsWith(mark)) return -1;
  // Symmetric to the rule above, so that sorting sees a consistent order.
  if (!firstIsReference && second.startsWith(mark)) return 1;
  return CompareLocale(lcid, first, second);
}

}  // namespace tarv
