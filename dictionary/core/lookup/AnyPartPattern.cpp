#include "dictionary/core/lookup/AnyPartPattern.h"

#include <sqlite3.h>

#include "dictionary/core/SearchKeys.h"

namespace tarv {

namespace {

// Folding can make a headword longer ("ﬃ" becomes "ffi"), but never more than three times.
constexpr int kLongestFolded = 3 * 255;  // 255: the width of the Term column

// The trigram index finds only literal runs of at least three characters; a shorter one with
// characters outside ASCII finds nothing at all, so such parts take the plain scan.
constexpr int kTrigram = 3;

struct PartGlob {
  QString glob;
  int longestRun = 0;
  QString longestRunText;
  int minimumLength = 0;
  bool holdsNull = false;
};

bool isGlobSpecial(char32_t c) { return c == U'*' || c == U'?' || c == U'['; }

PartGlob globOfPart(const QString& part) {
  PartGlob result;
  result.glob = QStringLiteral("*");
  int run = 0;
  QString runText;
  auto endRun = [&] {
    if (run > result.longestRun) {
      result.longestRun = run;
      result.longestRunText = runText;
    }
    run = 0;
    runText.clear();
  };
  QString literal;
  auto flushLiteral = [&] {
    if (literal.isEmpty()) return;
    for (char32_t c : SearchKeys::fold(literal).toUcs4()) {
      ++result.minimumLength;
      if (c == 0) result.holdsNull = true;
      if (isGlobSpecial(c)) {
        // FTS5 splits its trigram runs at a bracket, so an escaped character ends a run too.
        endRun();
        result.glob += QLatin1Char('[') + QString::fromUcs4(&c, 1) + QLatin1Char(']');
      } else {
        ++run;
        runText += QString::fromUcs4(&c, 1);
        result.glob += QString::fromUcs4(&c, 1);
      }
    }
    literal.clear();
  };
  for (QChar c : part) {
    if (c == QLatin1Char('*') || c == QLatin1Char('?')) {
      flushLiteral();
      endRun();
      if (c == QLatin1Char('?')) {
        ++result.minimumLength;
        result.glob += QLatin1Char('?');
      } else if (!result.glob.endsWith(QLatin1Char('*'))) {
        result.glob += QLatin1Char('*');
      }
    } else {
      literal += c;
    }
  }
  flushLiteral();
  endRun();
  if (!result.glob.endsWith(QLatin1Char('*'))) result.glob += QLatin1Char('*');
  return result;
}

}  // namespace

AnyPartPattern parseAnyPartPattern(const QString& text) {
  QString rewritten = text;
  rewritten.remove(QLatin1Char('"'));
  QStringList parts = rewritten.split(QLatin1Char('+'), Qt::KeepEmptyParts);
  // A trailing "+" adds no part; a leading one or two in a row add an empty part, which matches all.
  if (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();

  AnyPartPattern pattern;
  int bestRun = 0;
  for (const QString& part : parts) {
    const PartGlob glob = globOfPart(part);
    if (glob.holdsNull || glob.minimumLength > kLongestFolded) pattern.matchesNothing = true;
    if (glob.longestRun >= kTrigram && glob.longestRun > bestRun && !pattern.globs.contains(glob.glob)) {
      bestRun = glob.longestRun;
      pattern.indexedPart = static_cast<int>(pattern.globs.size());
      pattern.indexedRun = glob.longestRunText;
    }
    // "+++" gives many equal parts; each is tested once.
    if (!pattern.globs.contains(glob.glob)) pattern.globs << glob.glob;
  }
  return pattern;
}

bool globMatches(const QString& glob, const QString& folded) {
  return sqlite3_strglob(glob.toUtf8().constData(), folded.toUtf8().constData()) == 0;
}

}  // namespace tarv
