/*
 * Writes dictionary entries. storeEntry checks the values, opens a transaction when none is open,
 * inserts or updates the Translation row through writeRow, and then replaces the keyword links of
 * both headwords. Headword IDs come from termId. Depending on termCache_, it tries a per-language
 * hash, then the optional headword filter, then the database, and inserts the text only when all
 * of these miss. addKeyword links English stems before the word itself and runs the afterWord_
 * hook after each one. Constraint errors from the database become a refused WriteOutcome with a
 * user message instead of an exception.
 */
#include "dictionary/core/EntryStore.h"

#include <sqlite3.h>

#include "dictionary/core/EnglishSuffix.h"
#include "dictionary/core/Keywords.h"
#include "profiles/Languages.h"

namespace tarv {

namespace {

// Modified is always written as 1. Slot ?9 carries the kind of the new row, while the update below
// uses the same slot for the row ID, so writeRow binds it differently for the two statements.
constexpr const char* kInsertTranslation =
    "INSERT INTO Translation (Term1, Term2, Comment, Profession, Article1, Article2, Key1, Key2, "
    "Modified, Reference) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1, ?9)";
constexpr const char* kUpdateTranslation =
    "UPDATE Translation SET Term1 = ?1, Term2 = ?2, Comment = ?3, Profession = ?4, Article1 = ?5, "
    "Article2 = ?6, Key1 = ?7, Key2 = ?8, Modified = 1 WHERE ID = ?9";
constexpr const char* kDeleteTranslation = "DELETE FROM Translation WHERE ID = ?1";
constexpr const char* kReferenceOf = "SELECT Reference FROM Translation WHERE ID = ?1";
// Index 0 serves Term1 headwords (Keyword1) and index 1 serves Term2 headwords (Keyword2),
// matching the side value that updateKeywords and addKeyword pass.
constexpr const char* kDeleteLinks[2] = {"DELETE FROM Keyword1 WHERE Term = ?1",
                                         "DELETE FROM Keyword2 WHERE Term = ?1"};
// A pair that is already linked stays as it is.
constexpr const char* kInsertLink[2] = {"INSERT OR IGNORE INTO Keyword1 (Keyword, Term) VALUES (?1, ?2)",
                                        "INSERT OR IGNORE INTO Keyword2 (Keyword, Term) VALUES (?1, ?2)"};

// Texts are stored as empty strings, never as NULL, whatever the caller handed in.
QString stored(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The headword tables of the two texts of an entry of the given kind.
std::pair<int, int> tablesOf(int reference) {
  // Kind 1 keeps both texts in Term1 and kind 2 keeps both in Term2. PairReference and any
  // unexpected value give the ordinary pair. For example, kind 2 gives {2, 2}, so the language-1
  // text is looked up in Term2.
  switch (reference) {
    case Language1Reference: return {1, 1};
    case Language2Reference: return {2, 2};
    default: return {1, 2};
  }
}

// Bounds the memory of a long import; the words that recur come back within a few rows.
constexpr qsizetype kRememberedTerms = 50000;

// Removes each occurrence of the marker followed by one space, so ">> dog" becomes "dog". The rest
// of the text is left as it is.
QString withoutMarker(QString text) { return text.remove(kReferenceMarker + QLatin1Char(' ')); }

// One transaction around a storing flow, unless the caller (a bulk load) already has one open.
class EntryScope {
 public:
  // sqlite3_get_autocommit is nonzero only when no transaction is open on the connection. Only
  // then does the scope start its own. Inside a caller's transaction, commit() does nothing and
  // the caller decides.
  explicit EntryScope(db::Connection& connection) {
    if (sqlite3_get_autocommit(connection.handle())) transaction_.emplace(connection);
  }
  void commit() {
    if (transaction_) transaction_->commit();
  }

 private:
  std::optional<db::Transaction> transaction_;
};

// Pairs a member pointer into EntryValues with the field's name for the message and its column
// width, so checkValues can test all seven texts in one loop.
struct Width {
  const QString EntryValues::*field;
  const char* name;
  int width;
};

// The order decides which over-long field is reported when several are too long.
const Width kWidths[] = {
    {&EntryValues::Word1, "výraz 1", kTermWidth},      {&EntryValues::Word2, "výraz 2", kTermWidth},
    {&EntryValues::Comment, "komentář", kCommentWidth}, {&EntryValues::Article1, "člen 1", kArticleWidth},
    {&EntryValues::Article2, "člen 2", kArticleWidth},  {&EntryValues::Key1, "klíč 1", kKeyWidth},
    {&EntryValues::Key2, "klíč 2", kKeyWidth},
};

}  // namespace

// SQLITE_CONSTRAINT_CHECK is the extended code of a failed CHECK constraint, which is treated as a
// text too long. Every other constraint code gets the duplicate message. The engine's own text is
// appended in parentheses in both cases.
QString refusedRowMessage(const db::DatabaseError& error) {
  if (error.code() == SQLITE_CONSTRAINT_CHECK) {
    return QStringLiteral("Text je delší, než databáze dovoluje! Záznam nebyl uložen.\n (") + error.engineText() +
           QLatin1Char(')');
  }
  return QStringLiteral("Duplicitní hodnoty! Záznam již existuje! \n\n\r (") + error.engineText() + QLatin1Char(')');
}

EntryStore::EntryStore(TFData& data, int lang1Id) : data_(data), lang1Id_(lang1Id) {}

// Lengths are counted in UTF-16 units, as QString::size gives them. For example, a 51-character
// Comment against width 50 returns a message with 50 and 51. An insert passes with empty words,
// because insertTranslation later turns them into StoreStatus::Empty rather than Invalid.
QString EntryStore::checkValues(const EntryValues& values, bool update) {
  for (const Width& w : kWidths) {
    const QString& text = values.*w.field;
    if (text.size() > w.width) {
      return QStringLiteral("Text je příliš dlouhý: %1 smí mít nejvýše %2 znaků, zadaný má %3.")
          .arg(QString::fromUtf8(w.name))
          .arg(w.width)
          .arg(text.size());
    }
  }
  // Profession must lie in 0 to kSubjectCount - 1.
  if (values.Profession < 0 || values.Profession >= kSubjectCount) {
    return QStringLiteral("Číslo slovníku musí být 0 až %1, ne %2.").arg(kSubjectCount - 1).arg(values.Profession);
  }
  if (update && (values.Word1.isEmpty() || values.Word2.isEmpty())) {
    return QStringLiteral("Oba výrazy musí být vyplněny.");
  }
  return QString();
}

// existing is an upper bound taken from the highest ID, not a count.
void EntryStore::filterTerms(qint64 rows) {
  for (int language : {1, 2}) {
    // Reading a headword for the filter costs about a sixteenth of looking one up: a smaller import
    // would spend more on the pass than it saves.
    const qint64 existing = HeadwordFilter::headwordsIn(data_.FConnection, language);
    // For example, with 100,000 existing headwords, 5,000 rows give 80,000 < 100,000, so no filter
    // is built. 10,000 rows give 160,000, so a filter sized for 130,000 texts is built.
    if (rows * 16 < existing) continue;
    // A row brings up to a headword on each side and a few phrase words.
    filters_[language - 1].build(data_.FConnection, language, existing + rows * 3);
  }
}

// A cleared filter reports isBuilt() false and mayHold true, so every text is looked up in the
// database again.
void EntryStore::forgetTerms() {
  for (QHash<QString, qint64>& cache : termIds_) cache.clear();
  for (HeadwordFilter& filter : filters_) filter.clear();
}

// Any table number other than 2 maps to language 1. Headwords use the cache only in Complete mode,
// while keywords (addKeyword) use it in Remembered mode too.
qint64 EntryStore::findOrInsertTerm(int table, const QString& text, bool* inserted) {
  return termId(table == 2 ? 2 : 1, text, termCache_ == TermCache::Complete, inserted);
}

// Works in this order: an empty text gives 0 with no write, an over-long one throws, then the
// cache, then the filter, then a database lookup, and finally an insert.
qint64 EntryStore::termId(int language, const QString& text, bool useCache, bool* inserted) {
  if (inserted) *inserted = false;
  if (text.isEmpty()) return 0;
  // The database would refuse it too, but with its own English words.
  if (text.size() > kTermWidth) {
    throw Error(QStringLiteral("Text je příliš dlouhý: heslo smí mít nejvýše %1 znaků, zadané má %2.")
                    .arg(kTermWidth)
                    .arg(text.size()));
  }
  QHash<QString, qint64>& cache = termIds_[language - 1];
  if (useCache) {
    const auto found = cache.constFind(text);
    if (found != cache.constEnd()) return *found;
  }
  HeadwordFilter& filter = filters_[language - 1];
  // UTF-8 is computed only when a filter exists. Otherwise the empty bytes never matter, because
  // an unbuilt filter's mayHold returns true and its add does nothing.
  const QByteArray utf8 = filter.isBuilt() ? text.toUtf8() : QByteArray();
  // In Complete mode the cache is the whole truth, so a miss goes straight to the insert.
  // Otherwise a filter answer of "certainly absent" skips the lookup.
  if (termCache_ != TermCache::Complete && filter.mayHold(utf8)) {
    // A zero result means the text is not stored, and control falls through to the insert.
    if (const qint64 id = data_.termIdOfText(language, text)) {
      // A word is remembered when it comes the second time: most words of a large import come once.
      if (useCache) {
        // The cache is emptied whole rather than trimmed, which bounds the memory. Words that
        // recur are cached again on their next lookup.
        if (cache.size() >= kRememberedTerms) cache.clear();
        cache.insert(text, id);
      }
      return id;
    }
  }
  const qint64 id = data_.insertTerm(language, text);
  // Keeps the filter in step with the table, so a second occurrence of the same new text in this
  // import is looked up and found instead of being inserted twice.
  filter.add(utf8);
  if (inserted) *inserted = true;
  // In Remembered mode a new text is not cached here. It is cached on its next lookup instead.
  if (useCache && termCache_ == TermCache::Complete) cache.insert(text, id);
  return id;
}

WriteOutcome EntryStore::insertTranslation(const EntryValues& values) {
  WriteOutcome outcome;
  if (values.Word1.isEmpty() || values.Word2.isEmpty()) return outcome;
  outcome.text1 = values.Word1;
  outcome.text2 = values.Word2;
  // Word2 is checked before Word1, so when both carry the marker the row becomes kind 2 and both
  // markers are removed.
  if (outcome.text2.contains(kReferenceMarker)) {
    outcome.reference = Language1Reference;
    outcome.text2 = withoutMarker(outcome.text2);
  }
  if (outcome.text1.contains(kReferenceMarker)) {
    outcome.reference = Language2Reference;
    outcome.text1 = withoutMarker(outcome.text1);
  }
  // A bare marker leaves nothing to link; a row with headword 0 would point nowhere.
  if (outcome.text1.isEmpty() || outcome.text2.isEmpty()) return WriteOutcome{};
  return writeRow(kInsertTranslation, 0, values, outcome);
}

WriteOutcome EntryStore::updateTranslation(qint64 translationId, const EntryValues& values) {
  WriteOutcome outcome;
  outcome.text1 = values.Word1;
  outcome.text2 = values.Word2;
  // storeEntry rejects this case earlier, so this branch covers direct callers. checkValues with
  // update true always returns a non-empty reason here.
  if (values.Word1.isEmpty() || values.Word2.isEmpty()) {
    outcome.failed = true;
    outcome.message = checkValues(values, true);
    return outcome;
  }
  // The stored kind is kept. Markers in the new texts are not treated as markers, so an update
  // cannot change the kind.
  db::Statement& reference = data_.FConnection.cached(kReferenceOf);
  reference.bind(1, translationId);
  if (!reference.step()) {
    outcome.failed = true;
    outcome.message = QStringLiteral("Překlad s ID %1 v databázi není.").arg(translationId);
    return outcome;
  }
  outcome.reference = static_cast<int>(reference.integer(0));
  // Resetting frees the cached statement for its next use.
  reference.reset();
  return writeRow(kUpdateTranslation, translationId, values, outcome);
}

WriteOutcome EntryStore::writeRow(const char* sql, qint64 rowId, const EntryValues& values, WriteOutcome outcome) {
  const auto [table1, table2] = tablesOf(outcome.reference);
  // Headwords are found or inserted before the row is written and outside the try block, so they
  // stay even when the row is refused.
  outcome.term1Id = findOrInsertTerm(table1, outcome.text1, &outcome.term1Inserted);
  outcome.term2Id = findOrInsertTerm(table2, outcome.text2, &outcome.term2Inserted);
  try {
    db::Statement& write = data_.FConnection.cached(sql);
    write.bind(1, outcome.term1Id)
        .bind(2, outcome.term2Id)
        .bind(3, stored(values.Comment))
        .bind(4, values.Profession)
        .bind(5, stored(values.Article1))
        .bind(6, stored(values.Article2))
        .bind(7, stored(values.Key1))
        .bind(8, stored(values.Key2));
    write.bind(9, rowId == 0 ? qint64(outcome.reference) : rowId);  // the kind of a new row, else its ID
    write.execute();
    // lastInsertId is read only for an insert. An update reports the ID it was given.
    outcome.translationId = rowId == 0 ? data_.FConnection.lastInsertId() : rowId;
  } catch (const db::DatabaseError& e) {
    // Only constraint failures are turned into an outcome. Any other database error propagates to
    // the caller.
    if (!e.isConstraint()) throw;
    outcome.failed = true;
    outcome.refused = true;
    // A CHECK failure (a text too long) is refused but is not a duplicate.
    outcome.duplicate = e.code() == SQLITE_CONSTRAINT_UNIQUE || e.code() == SQLITE_CONSTRAINT_PRIMARYKEY;
    outcome.translationId = 0;
    outcome.message = refusedRowMessage(e);
  }
  return outcome;
}

bool EntryStore::deleteTranslation(qint64 translationId) {
  db::Statement& remove = data_.FConnection.cached(kDeleteTranslation);
  remove.bind(1, translationId);
  remove.execute();
  // changes() counts the rows touched by the last statement on this connection, so 0 means no row
  // had that ID.
  return data_.FConnection.changes() > 0;
}

std::optional<StoredEntry> EntryStore::readEntry(qint64 translationId) {
  const std::optional<TranslationRow> row = data_.translation(translationId);
  if (!row) return std::nullopt;
  StoredEntry entry;
  entry.id = row->ID;
  entry.reference = row->Reference;
  entry.term1Id = row->Term1;
  entry.term2Id = row->Term2;
  entry.values.Comment = row->Comment;
  entry.values.Profession = row->Profession;
  entry.values.Article1 = row->Article1;
  entry.values.Article2 = row->Article2;
  entry.values.Key1 = row->Key1;
  entry.values.Key2 = row->Key2;
  // The texts are read from the tables of the row's kind. The marker is not put back into them.
  const auto [table1, table2] = tablesOf(entry.reference);
  entry.values.Word1 = data_.termText(table1, entry.term1Id);
  entry.values.Word2 = data_.termText(table2, entry.term2Id);
  return entry;
}

void EntryStore::updateKeywords(const QString& text, int language, qint64 headwordId, bool newHeadword) {
  if (headwordId <= 0) return;
  // Language 1 selects side 1 (Keyword2). Any other value selects side 0 (Keyword1).
  const int side = language == 1 ? 1 : 0;
  const KeywordPlan plan = planKeywords(text);
  // A text under two characters leaves the existing links untouched. A longer one-word text still
  // removes them and adds none.
  if (!plan.replaceLinks) return;
  // A headword inserted just now has no links, so the delete is skipped.
  if (!newHeadword) {
    db::Statement& removeLinks = data_.FConnection.cached(kDeleteLinks[side]);
    removeLinks.bind(1, headwordId);
    removeLinks.execute();
  }
  for (const QString& word : plan.words) addKeyword(word, side, headwordId);
}

void EntryStore::addKeyword(const QString& word, int language, qint64 phraseId) {
  // Only side 0 (Term1) gets stems. StripEnglishSuffix itself does nothing unless lang1Id_ is
  // English. For example, "walked" first links "walk" and then "walked". A stem that ends up
  // empty, as from the word "s", gets ID 0 and no link.
  if (language == 0) {
    // The stems go first, the shortest first, because each one is stripped again.
    QString stem = word;
    if (StripEnglishSuffix(lang1Id_, stem)) addKeyword(stem, language, phraseId);
  }
  // The same few words recur in thousands of phrases; headwords themselves rarely come twice.
  const qint64 keywordId = termId(language + 1, word, termCache_ != TermCache::Off, nullptr);
  if (keywordId > 0) {
    db::Statement& link = data_.FConnection.cached(kInsertLink[language]);
    link.bind(1, keywordId).bind(2, phraseId);
    link.execute();
  }
  // The hook runs once for every linked word, stems included.
  if (afterWord_) afterWord_();
}

void EntryStore::linkKeywordsOf(const WriteOutcome& outcome, const EntryValues& values) {
  // A cross-reference has both headwords in one language, so both get links of that language.
  const int language1 = outcome.reference == Language2Reference ? 1 : 0;
  const int language2 = outcome.reference == Language1Reference ? 0 : 1;
  // The key text is appended after a space, so its words become keywords even after a one-word
  // headword. With an empty key, the trailing space is trimmed by planKeywords.
  updateKeywords(outcome.text1 + QLatin1Char(' ') + values.Key1, language1, outcome.term1Id, outcome.term1Inserted);
  updateKeywords(outcome.text2 + QLatin1Char(' ') + values.Key2, language2, outcome.term2Id, outcome.term2Inserted);
}

StoreResult EntryStore::storeEntry(const EntryValues& values, qint64 translationId) {
  StoreResult result;
  const bool update = translationId != 0;
  result.message = checkValues(values, update);
  if (!result.message.isEmpty()) {
    result.status = StoreStatus::Invalid;
    return result;
  }

  // The scope opens before any headword is inserted, so headwords, the row and the links share one
  // transaction.
  EntryScope scope(data_.FConnection);
  const WriteOutcome outcome = update ? updateTranslation(translationId, values) : insertTranslation(values);
  result.term1Id = outcome.term1Id;
  result.term2Id = outcome.term2Id;
  result.reference = outcome.reference;
  if (outcome.failed) {
    // Headwords inserted before the refusal stay, like the rows of any statement that succeeded.
    scope.commit();
    result.status = outcome.refused ? StoreStatus::Refused : StoreStatus::Invalid;
    result.duplicate = outcome.duplicate;
    result.message = outcome.message;
    return result;
  }
  // translationId 0 without failed comes only from insertTranslation's empty-text case, which
  // writes nothing.
  if (outcome.translationId == 0) {
    result.status = StoreStatus::Empty;
    result.message = QStringLiteral("Oba výrazy musí být vyplněny; nic nebylo uloženo.");
    return result;
  }
  // Links are written before the commit, so the row and its links are committed together.
  linkKeywordsOf(outcome, values);
  scope.commit();
  result.status = StoreStatus::Stored;
  result.translationId = outcome.translationId;
  return result;
}

}  // namespace tarv
