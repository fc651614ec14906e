#include "dictionary/core/lookup/TermSearchJob.h"

#include <algorithm>
#include <climits>

#include "common/LocaleCompare.h"
#include "dictionary/core/lookup/AnyPartSearch.h"
#include "dictionary/core/lookup/HeadwordGroups.h"
#include "dictionary/core/lookup/LookupStatements.h"
#include "dictionary/core/lookup/ResetAfterUse.h"

namespace tarv {

using namespace lookup_sql;

namespace {

// No headword (at most 255 characters) has a longer primary sort key or folded text, so a working text
// beyond these cannot begin one.
constexpr int kLongestKey = 4096;
constexpr int kLongestFolded = 3 * 255;  // the width of the Term column

// Past the last code point: the upper bound of a folded prefix that has none of its own.
QString beyondEveryText() {
  const char32_t last[] = {0x10FFFF, 0x10FFFF};
  return QString::fromUcs4(last, 2);
}

}  // namespace

QString shortenedText(const QString& text, int wordRoot) {
  if (text.isEmpty()) return text;
  if (wordRoot == 1) {
    qsizetype cut = text.size() - 1;
    if (cut > 0 && text.at(cut).isLowSurrogate() && text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut);
  }
  if (wordRoot == 2) {
    const qsizetype from = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
    return text.mid(from);
  }
  return QString();
}

TermSearchJob::TermSearchJob(TermSource source, const SearchInputs& inputs, int lcid, RunControl& control,
                             HandOver& handOver, std::atomic<int>& total)
    : source_(source),
      inputs_(inputs),
      language_(inputs.Direction == 1 ? 2 : 1),
      lcid_(lcid),
      control_(control),
      handOver_(handOver),
      total_(total) {}

TermSearchOutcome TermSearchJob::run() {
  HeadwordGroups groups(
      lcid_, [this](FoundHeadword&& headword) { handOver_.add(std::move(headword)); },
      [this] { return control_.stop.load(); });
  groups_ = &groups;
  QString working = inputs_.SearchText;
  bool found = false;
  int rows = 0;
  while (!found && !working.isEmpty() && !control_.stop.load()) {
    if (inputs_.SearchKind != 2) {
      working = fitting(working);
      if (working.isEmpty()) break;
    }
    rows = inputs_.SearchKind == 2 ? runAnyPart(working, found) : runStatement(working, found);
    releaseTies(found);
    groups.flush();
    if (!found) working = shortenedText(working, inputs_.WordRoot);
  }
  groups_ = nullptr;
  handOver_.flush();
  return {rows, handOver_.delivered(), found ? working : QString()};
}

bool TermSearchJob::mayMatch(const QString& text) const {
  if (source_.keysCurrent) return source_.keys.searchKey(text).size() <= kLongestKey;
  return SearchKeys::fold(text).size() <= kLongestFolded;
}

QString TermSearchJob::fitting(const QString& text) const {
  if (mayMatch(text)) return text;
  const auto size = static_cast<int>(text.size());
  // Every retry between would find nothing, so the word root goes straight to the first text that
  // may find something (keys grow with the text): ten thousand typed characters cost no ten thousand
  // statements.
  if (inputs_.WordRoot == 1) {
    int fits = 0, tooLong = size;
    while (tooLong - fits > 1) {
      const int middle = (fits + tooLong) / 2;
      (mayMatch(text.left(middle)) ? fits : tooLong) = middle;
    }
    if (fits > 0 && text.at(fits - 1).isHighSurrogate()) --fits;
    return text.left(fits);
  }
  if (inputs_.WordRoot == 2) {
    int tooLong = 0, fits = size;
    while (fits - tooLong > 1) {
      const int middle = (fits + tooLong) / 2;
      (mayMatch(text.mid(middle)) ? fits : tooLong) = middle;
    }
    if (fits < size && text.at(fits).isLowSurrogate()) ++fits;
    return text.mid(fits);
  }
  return QString();
}

int TermSearchJob::runStatement(const QString& text, bool& found) {
  const int slot = language_ - 1;
  if (inputs_.SearchKind != 0 && inputs_.SearchKind != 1) return 0;
  const bool beginning = inputs_.SearchKind == 1;
  const bool keysCurrent = source_.keysCurrent;
  db::Connection& connection = source_.connection;
  db::Statement* statement = nullptr;
  QByteArray lower, upper;
  if (keysCurrent) {
    const SearchKeys& keys = source_.keys;
    if (beginning) {
      std::tie(lower, upper) = keys.prefixBounds(text);
      statement = &connection.cached(kBeginning[slot][inputs_.Sort ? 1 : 0]);
      statement->bindBlob(1, lower).bindBlob(2, upper);
    } else {
      statement = &connection.cached(kWhole[slot]);
      statement->bindBlob(1, keys.searchKey(text));
    }
  } else {
    const QString folded = SearchKeys::fold(text);
    if (beginning) {
      auto [from, to] = SearchKeys::foldedPrefixBounds(folded);
      statement = &connection.cached(kBeginningFolded[slot]);
      statement->bind(1, from).bind(2, to.isEmpty() ? beyondEveryText() : to);
    } else {
      statement = &connection.cached(kWholeFolded[slot]);
      statement->bind(1, folded);
    }
  }
  statement->bind(kDictsParameter, static_cast<qint64>(inputs_.SelectedDicts));
  ResetAfterUse guard(*statement);
  int rows = 0;
  bool counted = !(beginning && keysCurrent);
  while (!control_.stop.load() && statement->step()) {
    ++rows;
    offer({statement->text(0), statement->integer(1), statement->blob(2), static_cast<int>(statement->integer(3))},
          found);
    // The total only feeds the progress bar: it is counted once the first screens are on their way.
    if (!counted && handOver_.pastFirstScreens()) {
      counted = true;
      countBeginning(lower, upper);
    }
  }
  return rows;
}

void TermSearchJob::countBeginning(const QByteArray& lower, const QByteArray& upper) {
  db::Statement& count = source_.connection.cached(kBeginningCount[language_ - 1]);
  ResetAfterUse guard(count);
  count.bindBlob(1, lower).bindBlob(2, upper);
  if (count.step()) total_.store(static_cast<int>(std::min<qint64>(count.integer(0), INT_MAX)));
}

int TermSearchJob::runAnyPart(const QString& text, bool& found) {
  // An any-part search never retries with a shorter text.
  found = true;
  const AnyPartPattern pattern = parseAnyPartPattern(text);
  if (pattern.matchesNothing) return 0;
  AnyPartSearch search(source_.connection, language_ - 1, pattern, inputs_.Sort, inputs_.SelectedDicts,
                       control_.stop);
  bool unused = false;
  return search.run([&](AnyPartRow&& row) {
    offer({std::move(row.term), row.id, std::move(row.key), row.translations}, unused);
  });
}

void TermSearchJob::offer(Row&& row, bool& found) {
  if (!inputs_.Sort) {
    check(std::move(row), found);
    return;
  }
  if (!ties_.empty() && ties_.front().order != row.order) releaseTies(found);
  ties_.push_back(std::move(row));
}

void TermSearchJob::releaseTies(bool& found) {
  if (ties_.size() > 1) {
    std::stable_sort(ties_.begin(), ties_.end(),
                     [this](const Row& a, const Row& b) { return CompareLocale(lcid_, a.term, b.term) < 0; });
  }
  for (Row& row : ties_) check(std::move(row), found);
  ties_.clear();
}

void TermSearchJob::check(Row&& row, bool& found) {
  // The statement counted the visible translations: a headword without any is not listed, and the
  // rows of the others are read when their node opens, most never do.
  if (control_.stop.load() || row.translations == 0) return;
  FoundHeadword headword;
  headword.termId = row.id;
  headword.text = std::move(row.term);
  if (inputs_.LoadChildren) headword.translations = row.translations;
  found = true;
  groups_->QueueHeadword(std::move(headword));
}

}  // namespace tarv
