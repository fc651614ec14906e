#include "dictionary/core/lookup/PhraseSearchJob.h"

#include <algorithm>

#include "common/LocaleCompare.h"
#include "dictionary/core/lookup/LookupStatements.h"

namespace tarv {

namespace {

struct Phrase {
  qint64 id = 0;
  QString text;
  QByteArray key;
};

}  // namespace

int runPhraseSearch(db::Connection& connection, const SearchInputs& inputs, qint64 keywordId, int lcid, RunControl& control,
                    HandOver& handOver) {
  const int lang = inputs.Direction == 1 ? 1 : 0;
  db::Statement statement = connection.prepare(lookup_sql::kPhrases[lang]);
  statement.bind(1, keywordId);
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
        found.children = visibleChildren(connection, lang, phrase.id, inputs.SelectedDicts);
        found.childrenLoaded = true;
        if (found.children.empty()) continue;
      } else if (!hasVisibleTranslations(connection, lang, phrase.id, inputs.SelectedDicts)) {
        continue;
      }
      handOver.add(std::move(found));
    }
    ties.clear();
  };
  while (!control.stop.load() && statement.step()) {
    ++rows;
    Phrase phrase{statement.integer(0), statement.text(1), statement.blob(2)};
    if (!ties.empty() && ties.front().key != phrase.key) release();
    ties.push_back(std::move(phrase));
  }
  release();
  handOver.flush();
  return rows;
}

}  // namespace tarv
