/*
 * Answers MATCH and DEFINE by turning each strategy into a run of the term search on the
 * database's searched direction. match() picks the search kind. For substring and
 * regular-expression patterns it also picks a literal run that narrows the candidates, plus a
 * filter that checks each candidate. runSearch() collects the handed-over batches into one vector,
 * capped at the requested count. Database files open on first use and stay open for the lookup's
 * lifetime, keyed by path.
 */
#include "dictionary/core/dict/DictLookup.h"

#include <QRegularExpression>
#include <QSet>

#include "common/Error.h"
#include "dictionary/core/lookup/NodeText.h"
#include "dictionary/core/lookup/TermSearchJob.h"
#include "dictionary/core/lookup/VisibleTranslations.h"

namespace tarv {

namespace {

// Characters with a meaning in an any-part pattern: a literal word avoids them in its candidate search.
bool isPatternSpecial(QChar c) { return c == u'*' || c == u'?' || c == u'+' || c == u'"'; }

// The longest run of characters that the candidate search may take literally; runs shorter than three
// characters leave the trigram index unused, so the whole pattern becomes "*" then.
QString longestLiteralRun(const QString& text, const std::function<bool(int)>& literalAt) {
  QString best, run;
  // The loop goes one step past the end so that a run reaching the end is still compared:
  // "ab*cde?f" gives the runs "ab", "cde" and "f" and returns "cde", while "ab*c" returns "*".
  for (int i = 0; i <= text.size(); ++i) {
    if (i < text.size() && literalAt(i)) {
      run += text.at(i);
      continue;
    }
    if (run.size() > best.size()) best = run;
    run.clear();
  }
  return best.size() >= 3 ? best : QStringLiteral("*");
}

// Runs the term search of the lookup on this thread and collects what it hands over.
std::vector<FoundHeadword> runSearch(db::Connection& connection, const DictDatabase& database, int kind, int wordRoot,
                                     const QString& text, const std::function<bool(const FoundHeadword&)>& keep,
                                     int most) {
  // Each call builds fresh inputs, control and hand-over, so nothing of one search carries over to
  // the next.
  SearchInputs inputs;
  inputs.SearchText = text;
  inputs.Direction = database.direction;
  inputs.SearchKind = kind;
  inputs.WordRoot = wordRoot;
  inputs.Sort = true;
  inputs.LoadChildren = true;
  RunControl control;
  std::vector<FoundHeadword> found;
  HandOver handOver(
      [&](std::shared_ptr<HeadwordBatch> batch) {
        // The pending count drops by the whole batch, including headwords skipped once the limit
        // is reached.
        control.pending.fetch_sub(static_cast<int>(batch->size()));
        for (FoundHeadword& headword : *batch) {
          // Headwords beyond most are not examined, and keep runs only on those still wanted; with
          // no keep function every headword is taken.
          if (static_cast<int>(found.size()) >= most) break;
          if (!keep || keep(headword)) found.push_back(std::move(headword));
        }
        // Reaching the limit sets control.stop, which asks the running search to end rather than
        // produce headwords that would be dropped.
        if (static_cast<int>(found.size()) >= most) control.stop = true;
      },
      control, 512);
  std::atomic<int> total{0};
  TermSearchJob job({connection, database.keys, database.keysCurrent}, inputs, database.lcid, control, handOver, total);
  job.run();
  return found;
}

}  // namespace

const std::vector<DictStrategyInfo>& dictStrategies() {
  // The static is built once, so dictStrategy() can return pointers into it that stay valid for
  // the rest of the program.
  static const std::vector<DictStrategyInfo> strategies = {
      {DictStrategy::Exact, "exact", "Match headwords exactly (case and accents ignored)"},
      {DictStrategy::Prefix, "prefix", "Match prefixes (the default)"},
      {DictStrategy::Substring, "substring", "Match substring occurring anywhere in a headword"},
      {DictStrategy::Regex, "re", "POSIX 1003.2 (modern) regular expressions"},
      {DictStrategy::Lev, "lev", "Match the longest beginning of the word that has headwords"},
  };
  return strategies;
}

const DictStrategyInfo* dictStrategy(const QString& name) {
  // Names compare lowercased, so "PREFIX" also finds prefix; "." is mapped before lowering.
  const QString wanted = name == QLatin1String(".") ? QStringLiteral("prefix") : name.toLower();
  for (const DictStrategyInfo& info : dictStrategies()) {
    if (wanted == QLatin1String(info.name)) return &info;
  }
  return nullptr;
}

db::Connection& DictLookup::connectionOf(const DictDatabase& database) {
  // Keyed by path, so the two databases made from one file (one per direction) share a connection;
  // operator[] inserts an empty pointer on first use, which the check below fills.
  std::unique_ptr<db::Connection>& connection = connections_[database.path];
  if (!connection) {
    connection = std::make_unique<db::Connection>();
    connection->open(database.path, db::OpenMode::ReadOnly);
  }
  return *connection;
}

QStringList DictLookup::match(const DictDatabase& database, DictStrategy strategy, const QString& word, int most) {
  if (word.isEmpty()) return {};
  db::Connection& connection = connectionOf(database);
  std::vector<FoundHeadword> found;
  switch (strategy) {
    // Search kind 0 is exact, 1 prefix and 2 any-part; Lev is the prefix search with wordRoot set
    // to 1.
    case DictStrategy::Exact: found = runSearch(connection, database, 0, 0, word, {}, most); break;
    case DictStrategy::Prefix: found = runSearch(connection, database, 1, 0, word, {}, most); break;
    case DictStrategy::Lev: found = runSearch(connection, database, 1, 1, word, {}, most); break;
    case DictStrategy::Substring: {
      const QString folded = SearchKeys::fold(word);
      // Substring takes the word literally: the candidate search gets its longest run free of *,
      // ?, + and ", and the filter then checks each candidate's folded text for the folded word.
      const QString candidates = longestLiteralRun(word, [&word](int i) { return !isPatternSpecial(word.at(i)); });
      found = runSearch(
          connection, database, 2, 0, candidates,
          [&folded](const FoundHeadword& h) { return SearchKeys::fold(h.text).contains(folded); }, most);
      break;
    }
    case DictStrategy::Regex: {
      const QRegularExpression regex(word, QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption);
      if (!regex.isValid()) throw Error(QStringLiteral("Neplatný regulární výraz: %1").arg(regex.errorString()));
      // A letter counts as literal unless a quantifier may drop it or a backslash gives it a meaning.
      static const QString kMeta = QStringLiteral("\\^$.|?*+()[]{}");
      // "colou?r" drops the u, since the ? may remove it, leaving runs "colo" and "r" and the
      // candidate text "colo"; "\d+x" keeps only the single x and so falls back to "*".
      const QString candidates = longestLiteralRun(word, [&word](int i) {
        const QChar c = word.at(i);
        if (kMeta.contains(c) || isPatternSpecial(c) || !c.isLetterOrNumber()) return false;
        if (i > 0 && word.at(i - 1) == u'\\') return false;
        return !(i + 1 < word.size() && QStringLiteral("?*{").contains(word.at(i + 1)));
      });
      found = runSearch(
          connection, database, 2, 0, candidates,
          [&regex](const FoundHeadword& h) {
            // A headword counts when the pattern matches either its own text or its folded form.
            return regex.match(h.text).hasMatch() || regex.match(SearchKeys::fold(h.text)).hasMatch();
          },
          most);
      break;
    }
  }
  // The limit applies to found headwords, so fewer than most texts may remain once duplicates go;
  // the first occurrence keeps its place in the search order.
  QStringList texts;
  QSet<QString> seen;
  for (const FoundHeadword& headword : found) {
    if (seen.contains(headword.text)) continue;
    seen.insert(headword.text);
    texts << headword.text;
  }
  return texts;
}

std::vector<DictDefinition> DictLookup::define(const DictDatabase& database, const QString& word, int most) {
  if (word.isEmpty()) return {};
  db::Connection& connection = connectionOf(database);
  std::vector<DictDefinition> definitions;
  // Exact search, so each headword equal to word gets its own definition, even when several share
  // a text.
  for (const FoundHeadword& headword : runSearch(connection, database, 0, 0, word, {}, most)) {
    QStringList lines{headword.text};
    for (const ChildRow& child : visibleChildren(connection, database.direction, headword.termId, 0)) {
      lines << QStringLiteral("    ") + nodeDisplayText(child.text, child.data, 1, false, true);
    }
    definitions.push_back({headword.text, lines.join(QLatin1Char('\n'))});
  }
  return definitions;
}

}  // namespace tarv
