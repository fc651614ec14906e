#pragma once
// The headwords an any-part search finds, in the order the tree lists them, the first ones before the
// whole result is known.
//
// A pattern with a literal run of three characters asks the trigram index for its candidates (cheap:
// only IDs) and checks each against the whole pattern. Sorted, the order is that of the sort key (equal
// keys by ID), which only the headword rows know: the first page comes from walking the sort key index
// from its start and picking the candidates it meets, the rest from reading the candidates the walk
// did not reach and sorting them. Every candidate the walk passed is met by it, so the two stages
// together give each match once, in one order. Unsorted, the candidates go out in ID order as read.
// A pattern without such a run reads every headword (the sort key index when sorted).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "dictionary/core/Sqlite.h"
#include "dictionary/core/lookup/AnyPartPattern.h"
#include "profiles/Languages.h"

namespace tarv {

struct AnyPartRow {
  QString term;
  qint64 id = 0;
  QByteArray key;        // SearchKey
  int translations = 0;  // visible in the selected dictionaries (the filter of the term search)
};

// How far a sorted search walks the sort key index before it reads and sorts the rest.
struct AnyPartLimits {
  // Matches the walk looks for before the rest is read and sorted: the first screens of a tree.
  int firstPage = 64;
  // Fewer candidates than this are read and sorted at once: that costs less than a walk would.
  int walkFrom = 256;
  // Index entries the walk reads at most (a few milliseconds) when the candidates lie far apart.
  int longestWalk = 40000;
};

class AnyPartSearch {
 public:
  using Limits = AnyPartLimits;

  // slot: 0 searches Term1, 1 Term2; dicts: the selected dictionary set (0: all). stop is asked
  // between rows.
  AnyPartSearch(db::Connection& connection, int slot, const AnyPartPattern& pattern, bool sorted, DictSet dicts,
                const std::atomic<bool>& stop, Limits limits = {});

  // Passes every matching headword to take, in order; returns how many there were.
  int run(const std::function<void(AnyPartRow&&)>& take);

 private:
  int runIndexed(const std::function<void(AnyPartRow&&)>& take);
  int runScan(const std::function<void(AnyPartRow&&)>& take);
  std::vector<qint64> candidates();
  // Walks the sort key index from its start; passes the matches it meets and returns the IDs of the
  // candidates it met, sorted.
  std::vector<qint64> walkFirstPage(const std::vector<qint64>& ids, const std::function<void(AnyPartRow&&)>& take,
                                    int& rows);
  // The row of the statement's columns (ID, Term, SearchKey, Folded, visible translations) when it
  // matches the pattern (all parts but skip).
  bool matchingRow(const db::Statement& statement, AnyPartRow& row, int skip = -1) const;
  db::Statement& bound(const char* sql);

  db::Connection& connection_;
  int slot_;
  const AnyPartPattern& pattern_;
  bool sorted_;
  DictSet dicts_;
  Limits limits_;
  const std::atomic<bool>& stop_;
  std::vector<QByteArray> globs_;  // the pattern's globs in UTF-8, as SQLite's GLOB reads them
};

}  // namespace tarv
