/*
 * Rebuilds all keyword links. First it collects the keys of every translation that has one,
 * grouped by side and headword. Then, for each language, it reads all headword IDs and texts and
 * runs EntryStore::updateKeywords on each text plus its keys, committing every kBatch headwords.
 * Finally it counts the resulting links.
 */
#include "dictionary/core/PhraseLinks.h"

#include <QHash>
#include <QStringList>
#include <vector>


namespace tarv {

namespace {

constexpr int kBatch = 2000;
constexpr int kProgressStep = 250;

constexpr const char* kHeadwords[2] = {"SELECT ID, Term FROM Term1 ORDER BY ID",
                                       "SELECT ID, Term FROM Term2 ORDER BY ID"};
constexpr const char* kLinkCount[2] = {"SELECT count(*) FROM Keyword1", "SELECT count(*) FROM Keyword2"};
constexpr const char* kKeyedRows =
    "SELECT Reference, Term1, Term2, Key1, Key2 FROM Translation WHERE Key1 <> '' OR Key2 <> ''";

using KeysByHeadword = QHash<qint64, QStringList>;

// Each key is kept once per headword, in the order first met.
void addKey(KeysByHeadword& keys, qint64 headword, const QString& key) {
  if (key.isEmpty()) return;
  QStringList& list = keys[headword];
  if (!list.contains(key)) list.append(key);
}

// The keys of a headword's translations are linked along with its text when an entry is stored; a
// cross-reference keeps both of its headwords in one language.
std::array<KeysByHeadword, 2> collectKeys(db::Connection& connection) {
  std::array<KeysByHeadword, 2> keys;
  db::Statement rows = connection.prepare(kKeyedRows);
  while (rows.step()) {
    const int reference = static_cast<int>(rows.integer(0));
    // Uses the same side mapping as EntryStore::linkKeywordsOf, so the rebuilt links match the
    // ones written when an entry is stored.
    const int side1 = reference == Language2Reference ? 1 : 0;
    const int side2 = reference == Language1Reference ? 0 : 1;
    addKey(keys[side1], rows.integer(1), rows.text(3));
    addKey(keys[side2], rows.integer(2), rows.text(4));
  }
  return keys;
}

}  // namespace

PhraseLinkSummary rebuildPhraseLinks(EntryStore& store, const PhraseLinkProgress& progress) {
  db::Connection& connection = store.data().FConnection;
  const std::array<KeysByHeadword, 2> keys = collectKeys(connection);
  PhraseLinkSummary summary;
  for (int language = 0; language < 2; ++language) {
    // Read first: the upkeep inserts headwords (word stems) while it runs.
    std::vector<std::pair<qint64, QString>> headwords;
    {
      db::Statement rows = connection.prepare(kHeadwords[language]);
      while (rows.step()) headwords.emplace_back(rows.integer(0), rows.text(1));
    }
    const qint64 total = static_cast<qint64>(headwords.size());
    qint64 done = 0;
    while (done < total) {
      // Each batch commits its own transaction, so an interrupted run keeps the batches already
      // done.
      db::Transaction batch(connection);
      const qint64 end = std::min<qint64>(done + kBatch, total);
      for (; done < end; ++done) {
        const auto& [id, text] = headwords[static_cast<size_t>(done)];
        const QStringList& headwordKeys = keys[language].value(id);
        const QString keyed = headwordKeys.isEmpty() ? text : text + QLatin1Char(' ') + headwordKeys.join(QLatin1Char(' '));
        // newHeadword stays false, so the existing links are deleted before new ones are added.
        // Stems inserted as headwords during the run are missing from the list read earlier, so
        // they are not visited.
        store.updateKeywords(keyed, language, id);
        // Progress is reported at done values 0, 250, 500 and so on.
        if (progress && done % kProgressStep == 0) progress(language, done, total);
      }
      batch.commit();
    }
    // The final call always reports total of total, even when a language has no headwords.
    if (progress) progress(language, total, total);
    summary.headwords[language] = total;
    db::Statement count = connection.prepare(kLinkCount[language]);
    if (count.step()) summary.links[language] = count.integer(0);
  }
  return summary;
}

}  // namespace tarv
