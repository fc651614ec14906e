#pragma once
// Writes a flat source: an SQLite file with one table of word pairs (Word1, Word2, Comment, Article1,
// Article2, Key1, Key2, Profession) named after the dictionary's name up to its first space, and a
// table Grammar1 (Keyword, Description) with the grammar notes of language-1 words. The rebuild loads
// a dictionary database from such a file.
//
// The file is written under a temporary name next to the target and put in place only by finish(), so
// a failed run leaves whatever was there before untouched.
#include <QString>
#include <memory>

#include "dictionary/core/Sqlite.h"

namespace tarv::builtin {

struct FlatSourceRow {
  QString Word1;
  QString Word2;
  QString Comment;  // an empty text is stored as NULL, as are the four below
  QString Article1;
  QString Article2;
  QString Key1;
  QString Key2;
  int Profession = 1;
};

// The flat table's name: the dictionary's name up to its first space ("Anglicko-český slovník" gives
// "Anglicko-český").
QString flatSourceTableName(const QString& dictionaryName);

// An identifier for SQL text: in double quotes with every inner double quote doubled.
QString quoteSqlIdentifier(const QString& name);

class FlatSourceWriter {
 public:
  static constexpr int kRowsPerTransaction = 5000;

  // tarv::Error (Czech) when the temporary file cannot be created or the table name is empty.
  FlatSourceWriter(const QString& outPath, const QString& tableName);
  ~FlatSourceWriter();  // without finish(): the temporary file is removed
  FlatSourceWriter(const FlatSourceWriter&) = delete;
  FlatSourceWriter& operator=(const FlatSourceWriter&) = delete;

  void addRow(const FlatSourceRow& row);
  void addGrammar(const QString& keyword, const QString& description);
  // Commits the last batch, closes the file and moves it over outPath.
  void finish();

  QString temporaryPath() const { return temporaryPath_; }

 private:
  void countStatement();
  [[noreturn]] void fail(const db::DatabaseError& error) const;

  QString outPath_;
  QString temporaryPath_;
  db::Connection connection_;
  db::Statement insertRow_;
  db::Statement insertGrammar_;
  std::unique_ptr<db::Transaction> batch_;
  int inBatch_ = 0;
  bool finished_ = false;
};

}  // namespace tarv::builtin
