/*
 * Splits a headword text into keyword words. Separators become spaces, trailing spaces and control
 * characters are cut, and every word after the first is kept.
 */
#include "dictionary/core/Keywords.h"

#include "common/TextRoutines.h"

namespace tarv {

KeywordPlan planKeywords(const QString& text) {
  QString spaced = SeparatorsToSpaces(text);
  while (!spaced.isEmpty() && spaced.back().unicode() <= 32) spaced.chop(1);

  KeywordPlan plan;
  if (spaced.size() < 2) return plan;
  plan.replaceLinks = true;
  const qsizetype firstSpace = spaced.indexOf(QLatin1Char(' '));
  if (firstSpace < 0) return plan;
  plan.words = spaced.mid(firstSpace + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return plan;
}

}  // namespace tarv
