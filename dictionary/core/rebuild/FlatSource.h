#pragma once
// A flat source: an SQLite file with one table of word pairs from which a dictionary database is
// built. The table is named after the dictionary's name up to its first space and has the columns
// Word1, Word2, Comment, Article1, Article2, Key1, Key2 and Profession; a table Grammar1 (Keyword,
// Description) with grammar notes may lie next to it.
#include <QString>
#include <QStringList>

#include "dictionary/core/Sqlite.h"

namespace tarv::rebuild {

// The columns the loader reads, in the order of FlatSource::rows().
extern const char* const kFlatColumns[8];

class FlatSource {
 public:
  // Opens the file read-only and checks the table and its columns. tarv::Error with a Czech text
  // naming the file, the table or the first missing column.
  FlatSource(const QString& path, const QString& tableName);

  // The tables of a source file that could hold the word pairs (all but Grammar1 and SQLite's own),
  // for a caller that has no dictionary name yet. tarv::Error when the file cannot be read.
  static QStringList tableNames(const QString& path);

  const QString& tableName() const { return tableName_; }
  qint64 rowCount();

  // "SELECT Word1 FROM <table> ORDER BY Word1" for language 1, Word2 for language 2.
  db::Statement words(int language);
  // Every column of kFlatColumns, ordered by Profession, Word1, Word2 and Comment descending.
  db::Statement rows();

  // True when a Grammar1 table with the columns Keyword and Description is there; otherwise
  // grammarProblem() says why not (empty when there is no such table at all).
  bool hasGrammar() const { return hasGrammar_; }
  const QString& grammarProblem() const { return grammarProblem_; }
  db::Statement grammar();  // Keyword, Description
  qint64 grammarCount();

 private:
  QStringList columnsOf(const QString& table);
  bool isTable(const QString& name);
  db::Statement prepare(const QString& sql);

  db::Connection connection_;
  QString path_;
  QString tableName_;
  QString quotedTable_;
  bool hasGrammar_ = false;
  QString grammarProblem_;
};

}  // namespace tarv::rebuild
