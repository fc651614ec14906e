#pragma once
// The data module: one connection to a dictionary database (".di7") and the prepared statements that
// stand for the datasets over its tables. The main thread has one; every search worker opens its own,
// read-only, so no statement is shared between threads.
#include <QDateTime>
#include <QString>
#include <vector>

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

// Thrown when the file opens but lacks a table, column or index the program needs.
class StructureError : public Error {
 public:
  using Error::Error;
};

// Creates an empty dictionary database with every table, index, the view TranslationRecord and one
// Properties row. Refuses to overwrite an existing file.
void createDictionaryDatabase(const QString& path, const DatabaseProperties& properties);

class TFData {
 public:
  TFData() = default;
  TFData(const TFData&) = delete;
  TFData& operator=(const TFData&) = delete;

  // Opens the connection only (db::DatabaseError when the file is no SQLite database).
  void openConnection(const QString& path, db::OpenMode mode);
  // Checks tables, columns and indexes, brings the headword search keys up to date when the collation
  // version differs, and prepares the statements. StructureError when something is missing.
  void openDatasets();
  void close();
  bool isOpen() const { return FConnection.isOpen(); }

  DatabaseProperties readProperties();                // first row; StructureError when there is none
  void writeProperties(const DatabaseProperties& p);  // replaces the first row

  // language is 1 or 2 (table Term1 or Term2)
  QString termText(int language, qint64 id);
  std::vector<qint64> termIdsByText(int language, const QString& term);  // case-insensitive, all cases
  qint64 insertTerm(int language, const QString& term);                   // keeps the search keys
  std::vector<TranslationRow> translationsOfTerm(int language, qint64 termId);  // index order
  std::vector<std::pair<int, qint64>> countTotals();  // (Profession, count) ascending

  db::Connection FConnection;
};

}  // namespace tarv
