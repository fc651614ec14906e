#pragma once
// The data module: one connection to a dictionary database (".di7") and the prepared statements that
// stand for the datasets over its tables. The main thread has one; every search worker opens its own,
// read-only, so no statement is shared between threads.
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "dictionary/core/SearchKeys.h"
#include "dictionary/core/Sqlite.h"

namespace tarv {

// The one row of Properties.
struct DatabaseProperties {
  QString Version = QStringLiteral("7.0");
  int LangCombination = 0;
  int Lang1ID = 1;
  int Lang2ID = 0;
  QString AvailableDicts;
  QDateTime Date;
  QString Name;
};

// The first Properties row as stored: a number column may hold NULL (no value).
struct StoredProperties {
  QString Version;
  std::optional<int> LangCombination;
  std::optional<int> Lang1ID;
  std::optional<int> Lang2ID;
  QString AvailableDicts;
  QDateTime Date;
  QString Name;
};

// One row of Translation.
struct TranslationRow {
  qint64 ID = 0;
  int Reference = 0;  // 0 pair, 1 cross-reference of two Term1 rows, 2 of two Term2 rows
  qint64 Term1 = 0;
  qint64 Term2 = 0;
  QString Comment;
  int Profession = 0;
  QString Article1;
  QString Article2;
  QString Key1;
  QString Key2;
  bool Modified = false;
};

// A headword row: its ID and text.
struct TermRow {
  qint64 ID = 0;
  QString Term;
};

// Thrown when the file opens but lacks a table, column or index the program needs.
class StructureError : public Error {
 public:
  using Error::Error;
};

// Creates an empty dictionary database with every table, index, the view TranslationRecord and one
// Properties row. Built in a temporary file next to path and renamed into place when complete;
// refuses to overwrite an existing file (Error).
void createDictionaryDatabase(const QString& path, const DatabaseProperties& properties);
// The same into an empty work file that the caller made and later puts in place itself.
void fillDictionaryDatabase(const QString& emptyFile, const DatabaseProperties& properties);

class TFData {
 public:
  TFData() = default;
  TFData(const TFData&) = delete;
  TFData& operator=(const TFData&) = delete;

  // Opens the connection only (db::DatabaseError when the file is no SQLite database or is
  // truncated). Writes nothing into the file.
  void openConnection(const QString& path, db::OpenMode mode);
  // Checks tables, columns and indexes (StructureError when something is missing; nothing is written
  // then), brings the headword search keys up to date when the collation changed and the connection
  // is writable and switches a writable file to WAL. Statements are prepared when first used (on a
  // file made by another writer, all of them at once).
  void openDatasets();
  void close();
  bool isOpen() const { return FConnection.isOpen(); }
  bool isReadOnly() const { return FConnection.isReadOnly(); }

  DatabaseProperties readProperties();                // first row; StructureError when there is none
  std::optional<StoredProperties> readStoredProperties();  // first row as stored; nothing when there is none
  void writeProperties(const DatabaseProperties& p);  // replaces the first row (adds one if none)

  // language is 1 or 2 (table Term1 or Term2)
  QString termText(int language, qint64 id);  // null when there is no such row
  // Every headword equal to term when letter case is ignored ("LAND" finds "Land" and "land"),
  // in ID order.
  std::vector<TermRow> termsByText(int language, const QString& term);
  std::vector<qint64> termIdsByText(int language, const QString& term);
  // The headword with exactly this text (letter case counts), 0 when there is none.
  qint64 termIdOfText(int language, const QString& term);
  // Inserts the headword with its SearchKey and Folded and returns the new ID; an empty text
  // inserts nothing and gives 0. db::DatabaseError (a constraint) for a text over 255 characters.
  qint64 insertTerm(int language, const QString& term);

  // The Translation rows whose Term1 (language 1) or Term2 (language 2) is termId, in index order.
  std::vector<TranslationRow> translationsOfTerm(int language, qint64 termId);
  std::optional<TranslationRow> translation(qint64 id);
  std::vector<std::pair<int, qint64>> countTotals();  // (Profession, count) ascending

  // Keyword links of Keyword1 (language 1) or Keyword2: the phrases that contain a word and the
  // words of a phrase, both ascending by ID.
  std::vector<qint64> phrasesOfKeyword(int language, qint64 keywordId);
  std::vector<qint64> keywordsOfPhrase(int language, qint64 phraseId);

  // The Grammar1 note of a language-1 word: an entry of the same letter case first, else one that
  // differs only in ASCII letter case. Null when there is none.
  QString grammarNote(const QString& word);

  // The collation of the SearchKey column of a headword table (from Properties.Lang1ID/Lang2ID).
  const SearchKeys& searchKeys(int language) const;
  // False while the stored keys of a read-only file were computed by another collation (ICU version
  // or language): its SearchKey cannot be compared with keys computed now, so a beginning search
  // must use the Folded column (SearchKeys::foldedPrefixBounds) instead. On a read-only connection
  // the stored keys are compared at the first call for that language.
  bool searchKeysCurrent(int language);
  // Recomputes stale keys (collation changed) and fills missing ones, in batched transactions;
  // does nothing on a read-only connection. Run by openDatasets and writeProperties.
  void refreshSearchKeys();

  db::Connection FConnection;

 private:
  void loadSearchCollations();
  void refreshSearchKeys(int language);
  // The SearchKey column of the language was computed by the collation of this process.
  bool storedKeysMatch(int language);
  void rewriteKeys(int language, const std::vector<qint64>& ids);
  void prepareStatements();

  std::array<std::optional<SearchKeys>, 2> searchKeys_;
  std::array<std::optional<bool>, 2> keysCurrent_;
};

}  // namespace tarv
