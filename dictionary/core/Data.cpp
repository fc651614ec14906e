/*
 * Implements TFData's queries with one pattern throughout. Each method fetches a cached prepared
 * statement, binds its parameters, steps the rows into result structs and resets the statement so
 * the next call can reuse it. The language argument picks one of two statement variants through
 * schemaSlot. openDatasets requires an open connection and runs the structure check, collation
 * loading, WAL switch and key refresh in that order. writeProperties updates the Properties row or
 * inserts one, in a single transaction.
 */
#include "dictionary/core/Data.h"

#include <algorithm>
#include <stdexcept>

#include "dictionary/core/DataStatements.h"
#include "dictionary/core/Schema.h"

namespace tarv {

using namespace data_sql;

namespace {

// The text form of Properties.Date as written; the readers parse it back with Qt::ISODate.
constexpr const char* kDateFormat = "yyyy-MM-ddTHH:mm:ss";

// Column indexes 0 to 10 must match the select list of the translation statements; any nonzero
// Modified value counts as true.
TranslationRow translationFrom(const db::Statement& row) {
  TranslationRow t;
  t.ID = row.integer(0);
  t.Reference = static_cast<int>(row.integer(1));
  t.Term1 = row.integer(2);
  t.Term2 = row.integer(3);
  t.Comment = row.text(4);
  t.Profession = static_cast<int>(row.integer(5));
  t.Article1 = row.text(6);
  t.Article2 = row.text(7);
  t.Key1 = row.text(8);
  t.Key2 = row.text(9);
  t.Modified = row.integer(10) != 0;
  return t;
}

// Steps to the end collecting column 0; resetting the statement is left to the caller.
std::vector<qint64> ids(db::Statement& statement) {
  std::vector<qint64> result;
  while (statement.step()) result.push_back(statement.integer(0));
  return result;
}

}  // namespace

void TFData::openConnection(const QString& path, db::OpenMode mode) {
  // Closing first also drops the previous file's search keys and key-currency state.
  close();
  FConnection.open(path, mode);
}

void TFData::openDatasets() {
  if (!FConnection.isOpen()) throw Error(QStringLiteral("Databáze není otevřená."));
  const schema::Structure structure = schema::checkStructure(FConnection);
  // Collations come before refreshSearchKeys, which computes keys with them, and after
  // checkStructure, because they are read from Properties.
  loadSearchCollations();
  if (!FConnection.isReadOnly()) FConnection.enableWal();
  refreshSearchKeys();
  // Statements are prepared when first used (an open of one lookup needs few of them), except on a
  // file whose objects differ from ours in their text: there every one is tried now, so that a file
  // that passed the check but still cannot run one fails at opening and not in the middle of a search.
  if (structure != schema::Structure::AsCreated) prepareStatements();
}

void TFData::close() {
  FConnection.close();
  // Emptied slots make searchKeys() throw until the next openDatasets.
  for (auto& keys : searchKeys_) keys.reset();
  keysCurrent_ = {};
}

void TFData::prepareStatements() {
  for (int slot = 0; slot < 2; ++slot) {
    for (const char* sql : {kTermText[slot], kTermsByFolded[slot], kTermsByText[slot], kTermIdOfText[slot],
                            kInsertTerm[slot], kTranslationsOfTerm[slot], kPhrasesOfKeyword[slot],
                            kKeywordsOfPhrase[slot]}) {
      // cached() prepares and keeps the statement, so an unrunnable one fails here at opening.
      FConnection.cached(sql);
    }
  }
  for (const char* sql : {kTranslationById, kCountTotals, kGrammarNote, kReadProperties}) FConnection.cached(sql);
}

DatabaseProperties TFData::readProperties() {
  db::Statement& row = FConnection.cached(kReadProperties);
  if (!row.step()) throw StructureError(QStringLiteral("tabulka Properties nemá žádný řádek"));
  DatabaseProperties p;
  p.Version = row.text(0);
  p.LangCombination = static_cast<int>(row.integer(1));
  p.Lang1ID = static_cast<int>(row.integer(2));
  p.Lang2ID = static_cast<int>(row.integer(3));
  p.AvailableDicts = row.text(4);
  p.Date = QDateTime::fromString(row.text(5), Qt::ISODate);
  p.Name = row.text(6);
  // Only the first row is read; the reset frees the cached statement for its next use.
  row.reset();
  return p;
}

std::optional<StoredProperties> TFData::readStoredProperties() {
  db::Statement& row = FConnection.cached(kReadProperties);
  if (!row.step()) {
    row.reset();
    return std::nullopt;
  }
  // NULL becomes nullopt here, whereas readProperties would read it as a number.
  auto number = [&row](int column) -> std::optional<int> {
    if (row.isNull(column)) return std::nullopt;
    return static_cast<int>(row.integer(column));
  };
  StoredProperties p;
  p.Version = row.text(0);
  p.LangCombination = number(1);
  p.Lang1ID = number(2);
  p.Lang2ID = number(3);
  p.AvailableDicts = row.text(4);
  p.Date = QDateTime::fromString(row.text(5), Qt::ISODate);
  p.Name = row.text(6);
  row.reset();
  return p;
}

void TFData::writeProperties(const DatabaseProperties& p) {
  auto bindAll = [&p](db::Statement& statement) {
    statement.bind(1, p.Version)
        .bind(2, p.LangCombination)
        .bind(3, p.Lang1ID)
        .bind(4, p.Lang2ID)
        .bind(5, p.AvailableDicts)
        .bind(6, p.Date.isValid() ? p.Date.toString(QLatin1String(kDateFormat)) : QString())
        .bind(7, p.Name);
  };
  // The update and the fallback insert commit together or not at all.
  db::Transaction transaction(FConnection);
  db::Statement& update = FConnection.cached(kUpdateProperties);
  bindAll(update);
  update.execute();
  // No row was changed, so the table holds no row to replace and one is inserted.
  if (FConnection.changes() == 0) {
    db::Statement& insert = FConnection.cached(kInsertProperties);
    bindAll(insert);
    insert.execute();
  }
  transaction.commit();
  // Another language means another collation for its headword table.
  if (searchKeys_[0]) {
    loadSearchCollations();
    refreshSearchKeys();
  }
}

QString TFData::termText(int language, qint64 id) {
  db::Statement& statement = FConnection.cached(kTermText[schemaSlot(language)]);
  statement.bind(1, id);
  QString text = statement.step() ? statement.text(0) : QString();
  statement.reset();
  return text;
}

std::vector<TermRow> TFData::termsByText(int language, const QString& term) {
  const int slot = schemaSlot(language);
  std::vector<TermRow> found;
  // An empty term returns nothing without querying.
  if (term.isEmpty()) return found;
  // Folded finds the case variants of every script; the Term index (ASCII case only) also finds rows
  // whose Folded another program left empty.
  auto collect = [&](const char* sql, const QString& value) {
    db::Statement& statement = FConnection.cached(sql);
    statement.bind(1, value);
    while (statement.step()) {
      const qint64 id = statement.integer(0);
      const QString text = statement.text(1);
      // A row found by both queries is kept once.
      const bool known = std::any_of(found.begin(), found.end(), [id](const TermRow& r) { return r.ID == id; });
      // Only rows equal to term when letter case is ignored are kept, so extra rows a query may
      // return are filtered out.
      if (!known && text.compare(term, Qt::CaseInsensitive) == 0) found.push_back({id, text});
    }
    statement.reset();
  };
  collect(kTermsByFolded[slot], SearchKeys::fold(term));
  collect(kTermsByText[slot], term);
  // The two queries append their rows one after the other, so sorting restores ID order.
  std::sort(found.begin(), found.end(), [](const TermRow& a, const TermRow& b) { return a.ID < b.ID; });
  return found;
}

std::vector<qint64> TFData::termIdsByText(int language, const QString& term) {
  std::vector<qint64> result;
  for (const TermRow& row : termsByText(language, term)) result.push_back(row.ID);
  return result;
}

qint64 TFData::termIdOfText(int language, const QString& term) {
  // 0 serves both for an empty term and for no match.
  if (term.isEmpty()) return 0;
  db::Statement& statement = FConnection.cached(kTermIdOfText[schemaSlot(language)]);
  statement.bind(1, term);
  const qint64 id = statement.step() ? statement.integer(0) : 0;
  statement.reset();
  return id;
}

std::vector<TranslationRow> TFData::translationsOfTerm(int language, qint64 termId) {
  db::Statement& statement = FConnection.cached(kTranslationsOfTerm[schemaSlot(language)]);
  statement.bind(1, termId);
  std::vector<TranslationRow> rows;
  while (statement.step()) rows.push_back(translationFrom(statement));
  statement.reset();
  return rows;
}

std::optional<TranslationRow> TFData::translation(qint64 id) {
  db::Statement& statement = FConnection.cached(kTranslationById);
  statement.bind(1, id);
  std::optional<TranslationRow> row;
  if (statement.step()) row = translationFrom(statement);
  statement.reset();
  return row;
}

std::vector<std::pair<int, qint64>> TFData::countTotals() {
  db::Statement& statement = FConnection.cached(kCountTotals);
  std::vector<std::pair<int, qint64>> totals;
  while (statement.step()) totals.emplace_back(static_cast<int>(statement.integer(0)), statement.integer(1));
  statement.reset();
  return totals;
}

std::vector<qint64> TFData::phrasesOfKeyword(int language, qint64 keywordId) {
  db::Statement& statement = FConnection.cached(kPhrasesOfKeyword[schemaSlot(language)]);
  statement.bind(1, keywordId);
  std::vector<qint64> result = ids(statement);
  statement.reset();
  return result;
}

std::vector<qint64> TFData::keywordsOfPhrase(int language, qint64 phraseId) {
  db::Statement& statement = FConnection.cached(kKeywordsOfPhrase[schemaSlot(language)]);
  statement.bind(1, phraseId);
  std::vector<qint64> result = ids(statement);
  statement.reset();
  return result;
}

QString TFData::grammarNote(const QString& word) {
  db::Statement& statement = FConnection.cached(kGrammarNote);
  statement.bind(1, word);
  QString note;
  bool exact = false;
  // For the word "haus" with rows "Haus" then "haus", the note of "Haus" is kept provisionally,
  // then replaced by that of "haus", and the loop stops at that exact match.
  while (!exact && statement.step()) {
    exact = statement.text(0) == word;
    // A NULL note becomes an empty but non-null string, so an entry without a note stays distinct
    // from no entry at all.
    if (exact || note.isNull()) note = statement.isNull(1) ? QStringLiteral("") : statement.text(1);
  }
  statement.reset();
  return note;
}

const SearchKeys& TFData::searchKeys(int language) const {
  const auto& keys = searchKeys_[schemaSlot(language)];
  // Thrown before openDatasets and after close.
  if (!keys) throw Error(QStringLiteral("Databáze není otevřená."));
  return *keys;
}

void TFData::loadSearchCollations() {
  // A file without a Properties row is read with the engine's default languages.
  DatabaseProperties properties;
  db::Statement& row = FConnection.cached(kReadProperties);
  if (row.step()) {
    properties.Lang1ID = static_cast<int>(row.integer(2));
    properties.Lang2ID = static_cast<int>(row.integer(3));
  }
  row.reset();
  // emplace replaces any earlier collation with one built from the language ID.
  searchKeys_[0].emplace(properties.Lang1ID);
  searchKeys_[1].emplace(properties.Lang2ID);
}

}  // namespace tarv
