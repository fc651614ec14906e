#pragma once
// The body of the term search worker: the statement of the search kind over the headword table of the
// searched language, the translation filter, the word-root retries and the case groups. Runs on the
// worker's own connection and hands the headwords on through a HandOver.
#include <QString>

#include "dictionary/core/SearchKeys.h"
#include "dictionary/core/Sqlite.h"
#include "dictionary/core/lookup/HandOver.h"
#include "dictionary/core/lookup/SearchParams.h"

namespace tarv {

// What the term search reads through: the worker's own connection and the search collation of the
// searched language, as the engine's data module knows it (keysCurrent false: the stored sort keys
// came from another collation, so the folded text stands in for them).
struct TermSource {
  db::Connection& connection;
  const SearchKeys& keys;
  bool keysCurrent = true;
};

struct TermSearchOutcome {
  int rows = 0;          // rows of the last statement (TermTotal)
  int handedOver = 0;    // headwords that passed the filter
  QString foundText;     // the working text that found them: the typed one or its word-root shortening
};

class TermSearchJob {
 public:
  // lcid: Windows locale of the searched language; total receives the row count of a beginning search
  // as soon as the first batch has left (the progress bar's scale).
  TermSearchJob(TermSource source, const SearchInputs& inputs, int lcid, RunControl& control, HandOver& handOver,
                std::atomic<int>& total);

  TermSearchOutcome run();

 private:
  struct Row {
    QString term;
    qint64 id = 0;
    QByteArray order;  // sort key (or folded text) for the locale order of equal keys
    int translations = 0;  // visible in the selected dictionaries, as the statement counted them
  };

  // Whether a headword could begin with text (its key is not longer than any headword's).
  bool mayMatch(const QString& text) const;
  // text, or the first shortening by the word root that may find something; empty when none.
  QString fitting(const QString& text) const;
  // Runs the statement for one working text; returns its row count and whether a headword passed.
  int runStatement(const QString& text, bool& found);
  int runAnyPart(const QString& text, bool& found);
  void countBeginning(const QByteArray& lower, const QByteArray& upper);
  // Rows with equal sort keys come in the locale order of their full text when sorting is on.
  void offer(Row&& row, bool& found);
  void releaseTies(bool& found);
  void check(Row&& row, bool& found);

  TermSource source_;
  SearchInputs inputs_;
  int language_;  // 1 or 2
  int lcid_;
  RunControl& control_;
  HandOver& handOver_;
  std::atomic<int>& total_;
  std::vector<Row> ties_;
  class HeadwordGroups* groups_ = nullptr;
};

// The working text of the next word-root retry: without its last (mode 1) or first (mode 2) character;
// a surrogate pair counts as one character. Empty when no retry follows.
QString shortenedText(const QString& text, int wordRoot);

}  // namespace tarv
