#include "dictionary/core/lookup/PhraseSearchJob.h"

#include <algorithm>
#include <set>

#include "common/LocaleCompare.h"
#include "dictionary/core/lookup/LookupStatements.h"

namespace tarv {

namespace {

// The headwords of the searched language whose text equals the given one's at every level but case
// ("Commons", "commons"): the folded text narrows the rows down through its index.
const char* const kCaseGroup[2] = {
    "SELECT c.ID, c.Term, w.Term FROM Term1 AS w JOIN Term1 AS c ON c.Folded = w.Folded WHERE w.ID = ?1",
    "SELECT c.ID, c.Term, w.Term FROM Term2 AS w JOIN Term2 AS c ON c.Folded = w.Folded WHERE w.ID = ?1",
};

struct Phrase {
  qint64 id = 0;
  QString text;
  QByteArray key;
};

std::vector<qint64> caseGroupOf(db::Connection& connection, int lang, qint64 termId) {
  std::vector<qint64> group{termId};
  db::Statement statement = connection.prepare(kCaseGroup[lang]);
  statement.bind(1, termId);
  while (statement.step()) {
    const qint64 id = statement.integer(0);
    if (id != termId && statement.text(1).compare(statement.text(2), Qt::CaseInsensitive) == 0) {
      group.push_back(id);
    }
  }
  return group;
}

// The phrases of several keywords as one list in search-key order: each statement is already in that
// order, so the next phrase is the smallest of their current rows. A phrase linked to two members of
// the group comes once.
class PhraseMerge {
 public:
  PhraseMerge(db::Connection& connection, int lang, const std::vector<qint64>& keywords) {
    for (const qint64 keyword : keywords) {
      Source source{connection.prepare(lookup_sql::kPhrases[lang]), {}, false};
      source.statement.bind(1, keyword);
      advance(source);
      sources_.push_back(std::move(source));
    }
  }

  bool next(Phrase& phrase) {
    while (nextRow(phrase)) {
      // Rows of equal keys may come in any order of IDs, so a repeat is found among them.
      if (phrase.key != sameKey_) {
        sameKey_ = phrase.key;
        seen_.clear();
      }
      if (seen_.insert(phrase.id).second) return true;
    }
    return false;
  }

 private:
  bool nextRow(Phrase& phrase) {
    Source* smallest = nullptr;
    for (Source& source : sources_) {
      if (!source.has) continue;
      if (!smallest || source.row.key < smallest->row.key ||
          (source.row.key == smallest->row.key && source.row.id < smallest->row.id)) {
        smallest = &source;
      }
    }
    if (!smallest) return false;
    phrase = smallest->row;
    for (Source& source : sources_) {
      while (source.has && source.row.id == phrase.id) advance(source);
    }
    return true;
  }

  struct Source {
    db::Statement statement;
    Phrase row;
    bool has;
  };
  static void advance(Source& source) {
    source.has = source.statement.step();
    if (source.has) source.row = {source.statement.integer(0), source.statement.text(1), source.statement.blob(2)};
  }
  std::vector<Source> sources_;
  QByteArray sameKey_;
  std::set<qint64> seen_;
};

}  // namespace

int runPhraseSearch(db::Connection& connection, const SearchInputs& inputs, qint64 keywordId, int lcid, RunControl& control,
                    HandOver& handOver) {
  const int lang = inputs.Direction == 1 ? 1 : 0;
  PhraseMerge phrases(connection, lang, caseGroupOf(connection, lang, keywordId));
  int rows = 0;
  std::vector<Phrase> ties;
  auto release = [&] {
    // Phrases whose texts are equal at the primary level follow the full order of the language.
    std::stable_sort(ties.begin(), ties.end(),
                     [lcid](const Phrase& a, const Phrase& b) { return CompareLocale(lcid, a.text, b.text) < 0; });
    for (Phrase& phrase : ties) {
      if (control.stop.load()) break;
      FoundHeadword found;
      found.termId = phrase.id;
      found.text = std::move(phrase.text);
      if (inputs.LoadChildren) {
        found.translations = countVisibleTranslations(connection, lang, phrase.id, inputs.SelectedDicts);
        if (found.translations == 0) continue;
      } else if (!hasVisibleTranslations(connection, lang, phrase.id, inputs.SelectedDicts)) {
        continue;
      }
      handOver.add(std::move(found));
    }
    ties.clear();
  };
  Phrase phrase;
  while (!control.stop.load() && phrases.next(phrase)) {
    ++rows;
    if (!ties.empty() && ties.front().key != phrase.key) release();
    ties.push_back(std::move(phrase));
  }
  release();
  handOver.flush();
  return rows;
}

}  // namespace tarv
