// The data module's upkeep of the headword search columns SearchKey and Folded.
#include "dictionary/core/Data.h"
#include "dictionary/core/DataStatements.h"
#include "dictionary/core/Schema.h"

namespace tarv {

using namespace data_sql;

namespace {
// Rows per transaction of a key rebuild: a crash loses at most one batch, which the next writable
// open redoes because the version row is written only after the last batch.
constexpr size_t kBatchRows = 2000;

// The recorded texts are NOT NULL; the root locale and an empty rule set are empty texts.
QString nonNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }
}  // namespace

qint64 TFData::insertTerm(int language, const QString& term) {
  const int slot = schemaSlot(language);
  if (term.isEmpty()) return 0;
  const SearchKeys& keys = searchKeys(language);
  db::Statement& insert = FConnection.cached(kInsertTerm[slot]);
  insert.bind(1, term).bindBlob(2, keys.searchKey(term)).bind(3, SearchKeys::fold(term));
  insert.execute();
  return FConnection.lastInsertId();
}

void TFData::refreshSearchKeys() {
  refreshSearchKeys(1);
  refreshSearchKeys(2);
}

bool TFData::storedKeysMatch(int language) {
  const SearchKeys& keys = searchKeys(language);
  db::Statement info = FConnection.prepare(kSearchKeyInfo);
  info.bind(1, QString::fromLatin1(schema::termTable(language)));
  const bool current = info.step() && info.text(0) == QString::fromLatin1(keys.locale()) &&
                       info.text(1) == keys.rules() && info.text(2) == keys.collatorVersion() &&
                       info.text(3) == SearchKeys::unicodeVersion();
  info.reset();
  return current;
}

bool TFData::searchKeysCurrent(int language) {
  std::optional<bool>& current = keysCurrent_[schemaSlot(language)];
  if (!current) current = storedKeysMatch(language);
  return *current;
}

void TFData::refreshSearchKeys(int language) {
  const int slot = schemaSlot(language);
  // A reader compares the keys when a search of that language first needs them: the collator of a
  // language nobody searches is never opened (a one-shot lookup searches one of the two).
  keysCurrent_[slot].reset();
  if (FConnection.isReadOnly()) return;
  const SearchKeys& keys = searchKeys(language);
  const QString table = QString::fromLatin1(schema::termTable(language));
  const QString collatorVersion = keys.collatorVersion();
  const QString unicodeVersion = SearchKeys::unicodeVersion();
  const bool current = storedKeysMatch(language);
  keysCurrent_[slot] = current;

  db::Statement select = FConnection.prepare(current ? kTermIdsWithoutKey[slot] : kAllTermIds[slot]);
  std::vector<qint64> ids;
  while (select.step()) ids.push_back(select.integer(0));
  select.reset();
  rewriteKeys(language, ids);

  if (!current) {
    db::Transaction transaction(FConnection);
    db::Statement write = FConnection.prepare(kWriteSearchKeyInfo);
    write.bind(1, table)
        .bind(2, nonNull(QString::fromLatin1(keys.locale())))
        .bind(3, nonNull(keys.rules()))
        .bind(4, collatorVersion)
        .bind(5, unicodeVersion)
        .bind(6, SearchKeys::icuVersion());
    write.execute();
    transaction.commit();
    keysCurrent_[slot] = true;
  }
}

void TFData::rewriteKeys(int language, const std::vector<qint64>& ids) {
  const int slot = schemaSlot(language);
  const SearchKeys& keys = searchKeys(language);
  db::Statement read = FConnection.prepare(kTermText[slot]);
  db::Statement update = FConnection.prepare(kUpdateKeys[slot]);
  for (size_t start = 0; start < ids.size(); start += kBatchRows) {
    db::Transaction transaction(FConnection);
    const size_t end = std::min(ids.size(), start + kBatchRows);
    for (size_t i = start; i < end; ++i) {
      read.bind(1, ids[i]);
      if (read.step()) {
        const QString term = read.text(0);
        update.bind(1, ids[i]).bindBlob(2, keys.searchKey(term)).bind(3, SearchKeys::fold(term));
        update.execute();
        update.reset();
      }
      read.reset();
    }
    transaction.commit();
  }
}

}  // namespace tarv
