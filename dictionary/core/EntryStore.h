#pragma once
// The write operations on one dictionary database: headwords, translations and the keyword links of
// phrases. The engine (TDictionary), the source loader and tarvelo all store entries through this one
// class, so an entry written by any of them looks the same.
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "dictionary/core/Data.h"
#include "dictionary/core/EntryValues.h"
#include "dictionary/core/HeadwordFilter.h"

namespace tarv {

// What one insert or update of a Translation row did.
struct WriteOutcome {
  qint64 translationId = 0;  // 0 when nothing was written
  qint64 term1Id = 0;
  qint64 term2Id = 0;
  bool term1Inserted = false;  // the headword was new and has no keyword links yet
  bool term2Inserted = false;
  int reference = PairReference;
  QString text1;  // the two texts as stored, without the reference marker
  QString text2;
  bool failed = false;   // nothing was written: refused, or the row to update is gone or incomplete
  bool refused = false;  // the database itself refused the row (a duplicate, a text too long)
  bool duplicate = false;  // refused because the same row exists already
  QString message;       // Czech text for the user when failed
};

// A Translation row read back with its headword texts.
struct StoredEntry {
  qint64 id = 0;
  int reference = PairReference;
  qint64 term1Id = 0;
  qint64 term2Id = 0;
  EntryValues values;
};

class EntryStore {
 public:
  // lang1Id is the language index of language 1: English phrase words also link their stems.
  EntryStore(TFData& data, int lang1Id);

  // Runs after every keyword word; the engine lets the window handle pending events there (and may
  // throw to stop when the database went away meanwhile).
  void setAfterWord(std::function<void()> hook) { afterWord_ = std::move(hook); }
  // For bulk loads into a new, empty database: every headword ID is kept in memory and the memory is
  // the whole truth, so a headword is never looked up in the database. Only correct while nobody else
  // writes headwords.
  void useTermCache() { termCache_ = TermCache::Complete; }
  // For imports into a database that already holds headwords: the keyword words met so far are kept
  // in memory, any other text is still looked up. The caller forgets them (forgetTerms) whenever another
  // connection may have written or its own writes were rolled back.
  void rememberTerms() { termCache_ = TermCache::Remembered; }
  // For an import of about `rows` rows that is large next to the database: one pass over both headword
  // tables lets most new headwords be stored without a look for them first. Dropped by forgetTerms,
  // since another connection's headwords would be missing from it.
  void filterTerms(qint64 rows);
  void forgetTerms();

  // table 1 is Term1, 2 is Term2. The exact text (letter case counts) gives its headword, inserted
  // when missing; an empty text gives 0 and writes nothing. inserted tells whether it was new.
  qint64 findOrInsertTerm(int table, const QString& text, bool* inserted = nullptr);

  // Empty texts (also after removing the marker) write nothing and give translationId 0.
  WriteOutcome insertTranslation(const EntryValues& values);
  // Keeps the row's reference kind: a cross-reference keeps both headwords in its one language.
  WriteOutcome updateTranslation(qint64 translationId, const EntryValues& values);
  // False when there was no such row. Headwords and keyword links stay.
  bool deleteTranslation(qint64 translationId);

  // language 0 links Term1 headwords (table Keyword1), 1 links Term2 headwords (Keyword2). Replaces the
  // links of the headword by those of the text's words; a text under two characters changes nothing.
  // A headword inserted just now has no links to replace (IDs are never reused).
  void updateKeywords(const QString& text, int language, qint64 headwordId, bool newHeadword = false);

  std::optional<StoredEntry> readEntry(qint64 translationId);

  // The whole storing flow of one entry: check, insert (translationId 0) or update, then the keyword
  // links of both headwords. One transaction unless the caller has one open.
  StoreResult storeEntry(const EntryValues& values, qint64 translationId = 0);

  // Empty when the values may be written; otherwise the Czech reason. An update also needs both texts.
  static QString checkValues(const EntryValues& values, bool update);

  TFData& data() { return data_; }

 private:
  void addKeyword(const QString& word, int language, qint64 phraseId);
  // findOrInsertTerm of a language; useCache looks in and fills the remembered headwords.
  qint64 termId(int language, const QString& text, bool useCache, bool* inserted);
  void linkKeywordsOf(const WriteOutcome& outcome, const EntryValues& values);
  WriteOutcome writeRow(const char* sql, qint64 rowId, const EntryValues& values, WriteOutcome outcome);

  TFData& data_;
  int lang1Id_;
  std::function<void()> afterWord_;
  enum class TermCache { Off, Complete, Remembered };
  TermCache termCache_ = TermCache::Off;
  std::array<QHash<QString, qint64>, 2> termIds_;
  std::array<HeadwordFilter, 2> filters_;
};

// The text the user sees when the database refused a Translation row.
QString refusedRowMessage(const db::DatabaseError& error);

}  // namespace tarv
