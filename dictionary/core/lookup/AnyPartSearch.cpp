#include "dictionary/core/lookup/AnyPartSearch.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "dictionary/core/lookup/LookupStatements.h"
#include "dictionary/core/lookup/ResetAfterUse.h"

namespace tarv {

using namespace lookup_sql;

namespace {

// The statements of one search read one state of the file: an entry stored meanwhile is found by all
// of them or by none.
class ReadTransaction {
 public:
  explicit ReadTransaction(db::Connection& connection) : connection_(connection) { connection_.exec("BEGIN"); }
  ~ReadTransaction() {
    // Every statement of the search has been reset by now, so a stop request no longer stands in the
    // way: the connection must not keep an old state for the next search.
    try {
      connection_.exec("COMMIT");
    } catch (...) {
      try {
        connection_.exec("ROLLBACK");
      } catch (...) {
      }
    }
  }
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  db::Connection& connection_;
};

// A match read but not yet passed on (the part of a sorted search the walk did not reach).
struct Pending {
  AnyPartRow row;
  bool nullKey = false;
};

// The order of the sort key index: no key first, then the keys bytewise (SQLite's order of BLOBs),
// equal keys by ID.
bool before(const Pending& a, const Pending& b) {
  if (a.nullKey != b.nullKey) return a.nullKey;
  const QByteArray& x = a.row.key;
  const QByteArray& y = b.row.key;
  const auto common = static_cast<size_t>(std::min(x.size(), y.size()));
  const int byBytes = common > 0 ? std::memcmp(x.constData(), y.constData(), common) : 0;
  if (byBytes != 0) return byBytes < 0;
  if (x.size() != y.size()) return x.size() < y.size();
  return a.row.id < b.row.id;
}

// The run as an FTS5 phrase: between double quotes, an inner one doubled.
QString phraseOf(const QString& run) {
  QString phrase = run;
  phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + phrase + QLatin1Char('"');
}

// Whether an ID is among the candidates: a bit per ID of their range, or a binary search when the
// range is too wide for bits.
class CandidateSet {
 public:
  explicit CandidateSet(const std::vector<qint64>& ids) : ids_(ids) {
    if (ids.empty()) return;
    first_ = ids.front();
    const quint64 range = static_cast<quint64>(ids.back() - first_) + 1;
    if (range > kWidestBits) return;
    bits_.assign(range, false);
    for (qint64 id : ids) bits_[static_cast<size_t>(id - first_)] = true;
  }
  bool contains(qint64 id) const {
    if (ids_.empty() || id < first_ || id > ids_.back()) return false;
    if (!bits_.empty()) return bits_[static_cast<size_t>(id - first_)];
    return std::binary_search(ids_.begin(), ids_.end(), id);
  }

 private:
  static constexpr quint64 kWidestBits = quint64(1) << 26;  // 8 MB of bits at most
  const std::vector<qint64>& ids_;
  qint64 first_ = 0;
  std::vector<bool> bits_;
};

}  // namespace

AnyPartSearch::AnyPartSearch(db::Connection& connection, int slot, const AnyPartPattern& pattern, bool sorted,
                             DictSet dicts, const std::atomic<bool>& stop, Limits limits)
    : connection_(connection),
      slot_(slot),
      pattern_(pattern),
      sorted_(sorted),
      dicts_(dicts),
      limits_(limits),
      stop_(stop) {
  for (const QString& glob : pattern.globs) globs_.push_back(glob.toUtf8());
}

int AnyPartSearch::run(const std::function<void(AnyPartRow&&)>& take) {
  if (pattern_.matchesNothing || pattern_.globs.isEmpty()) return 0;
  return pattern_.indexedPart >= 0 ? runIndexed(take) : runScan(take);
}

db::Statement& AnyPartSearch::bound(const char* sql) {
  db::Statement& statement = connection_.cached(sql);
  statement.bind(kDictsParameter, static_cast<qint64>(dicts_));
  return statement;
}

bool AnyPartSearch::matchingRow(const db::Statement& statement, AnyPartRow& row, int skip) const {
  const QByteArray folded = statement.blob(3);
  for (int i = 0; i < static_cast<int>(globs_.size()); ++i) {
    if (i != skip && sqlite3_strglob(globs_[static_cast<size_t>(i)].constData(), folded.constData()) != 0) {
      return false;
    }
  }
  row.id = statement.integer(0);
  row.term = statement.text(1);
  row.key = statement.blob(2);
  row.translations = static_cast<int>(statement.integer(4));
  return true;
}

int AnyPartSearch::runScan(const std::function<void(AnyPartRow&&)>& take) {
  db::Statement& statement = bound(kAnyPartScan[slot_][sorted_ ? 1 : 0]);
  ResetAfterUse reset(statement);
  statement.bind(1, pattern_.globs.at(0));
  int rows = 0;
  while (!stop_.load() && statement.step()) {
    AnyPartRow row;
    if (!matchingRow(statement, row, 0)) continue;
    ++rows;
    take(std::move(row));
  }
  return rows;
}

std::vector<qint64> AnyPartSearch::candidates() {
  db::Statement& statement = connection_.cached(kAnyPartCandidates[slot_]);
  ResetAfterUse reset(statement);
  statement.bind(1, phraseOf(pattern_.indexedRun));
  std::vector<qint64> ids;
  while (!stop_.load() && statement.step()) ids.push_back(statement.integer(0));
  return ids;
}

int AnyPartSearch::runIndexed(const std::function<void(AnyPartRow&&)>& take) {
  ReadTransaction snapshot(connection_);
  int rows = 0;
  std::vector<qint64> reached;
  if (sorted_) {
    const std::vector<qint64> ids = candidates();
    if (static_cast<int>(ids.size()) >= limits_.walkFrom) reached = walkFirstPage(ids, take, rows);
  }
  db::Statement& statement = bound(kAnyPartRows[slot_]);
  ResetAfterUse reset(statement);
  statement.bind(1, phraseOf(pattern_.indexedRun));
  std::vector<Pending> rest;
  while (!stop_.load() && statement.step()) {
    Pending pending;
    if (std::binary_search(reached.begin(), reached.end(), statement.integer(0)) ||
        !matchingRow(statement, pending.row)) {
      continue;
    }
    if (!sorted_) {
      ++rows;
      take(std::move(pending.row));
      continue;
    }
    pending.nullKey = statement.isNull(2);
    rest.push_back(std::move(pending));
  }
  std::sort(rest.begin(), rest.end(), before);
  for (Pending& pending : rest) {
    if (stop_.load()) break;
    ++rows;
    take(std::move(pending.row));
  }
  return rows;
}

std::vector<qint64> AnyPartSearch::walkFirstPage(const std::vector<qint64>& ids,
                                                 const std::function<void(AnyPartRow&&)>& take, int& rows) {
  const CandidateSet candidates(ids);
  std::vector<qint64> reached;
  db::Statement& walk = connection_.cached(kAnyPartWalk[slot_]);
  ResetAfterUse resetWalk(walk);
  db::Statement& read = connection_.cached(kAnyPartRow[slot_]);
  ResetAfterUse resetRead(read);
  int found = 0;
  int walked = 0;
  while (found < limits_.firstPage && walked < limits_.longestWalk && !stop_.load() && walk.step()) {
    ++walked;
    const qint64 id = walk.integer(0);
    if (!candidates.contains(id)) continue;
    reached.push_back(id);
    read.reset();
    read.bind(1, id).bind(kDictsParameter, static_cast<qint64>(dicts_));
    AnyPartRow row;
    if (!read.step() || !matchingRow(read, row)) continue;
    ++found;
    take(std::move(row));
  }
  rows += found;
  std::sort(reached.begin(), reached.end());
  return reached;
}

}  // namespace tarv
