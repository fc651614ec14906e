/*
 * Opens a flat source database read-only and validates it before a rebuild reads it. The named
 * table must be a stored table with all eight kFlatColumns. An optional Grammar1 table is checked
 * for its two columns, and any problem with it is recorded in grammarProblem_ rather than thrown.
 * After construction the load reads through rowCount, words, rows and the grammar queries, all
 * built by prepare, which turns preparation errors into Czech Errors naming the source table.
 * tableNames is static and opens its own connection.
 */
#include "dictionary/core/rebuild/FlatSource.h"

#include <QDir>
#include <QFileInfo>

#include "dictionary/core/builtin/FlatSourceWriter.h"

namespace tarv::rebuild {

// Column checks ignore case, so a column named word1 also satisfies Word1.
const char* const kFlatColumns[8] = {"Word1", "Word2", "Comment", "Article1", "Article2", "Key1", "Key2", "Profession"};

namespace {
const QString kGrammarTable = QStringLiteral("Grammar1");

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
}  // namespace

FlatSource::FlatSource(const QString& path, const QString& tableName) : path_(path), tableName_(tableName) {
  // isFile is false both for a missing path and for a folder, so either one gives the "does not
  // exist" error.
  if (!QFileInfo(path).isFile()) {
    throw Error(QStringLiteral("Zdrojová databáze %1 neexistuje.").arg(shown(path)));
  }
  if (tableName.isEmpty()) {
    throw Error(QStringLiteral("Název slovníku nezačíná slovem, podle kterého by se našla zdrojová tabulka."));
  }
  try {
    connection_.open(path, db::OpenMode::ReadOnly);
  } catch (const db::DatabaseError& error) {
    throw Error(QStringLiteral("Zdrojovou databázi %1 nelze otevřít: %2").arg(shown(path), error.message()));
  }
  // The name comes from the database's properties, so it only ever appears in SQL as a quoted identifier.
  quotedTable_ = builtin::quoteSqlIdentifier(tableName);

  const QStringList columns = columnsOf(tableName);
  if (columns.isEmpty()) {
    throw Error(QStringLiteral("Zdrojová databáze %1 nemá tabulku „%2“.").arg(shown(path), tableName));
  }
  // A view can compute rows without end (a recursive one never stops), so only a stored table is read.
  if (!isTable(tableName)) {
    throw Error(QStringLiteral("„%1“ ve zdrojové databázi %2 není tabulka, ale pohled nebo jiný objekt. "
                               "Zdrojem může být jen tabulka; uložte řádky do tabulky (CREATE TABLE … AS SELECT …).")
                    .arg(tableName, shown(path)));
  }
  // Every column must be present; the error names the first one missing in kFlatColumns order.
  for (const char* column : kFlatColumns) {
    if (!columns.contains(QLatin1String(column), Qt::CaseInsensitive)) {
      throw Error(QStringLiteral("Zdrojové tabulce „%1“ chybí sloupec %2.").arg(tableName, QLatin1String(column)));
    }
  }

  // When the source table is itself Grammar1, no separate grammar check runs.
  if (tableName.compare(kGrammarTable, Qt::CaseInsensitive) != 0) {
    const QStringList grammarColumns = columnsOf(kGrammarTable);
    // An absent Grammar1 leaves both grammarProblem_ and hasGrammar_ untouched. One that exists
    // but is a view or virtual table is reported and not read.
    if (!grammarColumns.isEmpty() && !isTable(kGrammarTable)) {
      grammarProblem_ = QStringLiteral("Grammar1 není tabulka; gramatické poznámky se nenačtou.");
    } else if (!grammarColumns.isEmpty()) {
      for (const char* column : {"Keyword", "Description"}) {
        // Only the first missing column is reported: with both missing, the note names Keyword.
        if (!grammarColumns.contains(QLatin1String(column), Qt::CaseInsensitive) && grammarProblem_.isEmpty()) {
          grammarProblem_ = QStringLiteral("Tabulce Grammar1 chybí sloupec %1; gramatické poznámky se nenačtou.")
                                .arg(QLatin1String(column));
        }
      }
      // hasGrammar_ is set only on this branch. It is true when both columns were found.
      hasGrammar_ = grammarProblem_.isEmpty();
    }
  }
}

QStringList FlatSource::tableNames(const QString& path) {
  if (!QFileInfo(path).isFile()) throw Error(QStringLiteral("Zdrojová databáze %1 neexistuje.").arg(shown(path)));
  try {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadOnly);
    // The ^ escape makes the underscore literal, so only names starting with sqlite_ are left out.
    // Grammar1 is excluded in any letter case.
    db::Statement tables = connection.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite^_%' ESCAPE '^' "
        "AND name <> 'Grammar1' COLLATE NOCASE ORDER BY name");
    QStringList names;
    while (tables.step()) names << tables.text(0);
    return names;
  } catch (const db::DatabaseError& error) {
    throw Error(QStringLiteral("Zdrojovou databázi %1 nelze otevřít: %2").arg(shown(path), error.message()));
  }
}

// Virtual tables also have type 'table' in sqlite_master, so their CREATE VIRTUAL statement text
// is filtered out. The name match ignores case, like the column checks.
bool FlatSource::isTable(const QString& name) {
  db::Statement statement = connection_.prepare(
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE AND sql NOT LIKE 'CREATE VIRTUAL%'");
  statement.bind(1, name);
  return statement.step() && statement.integer(0) > 0;
}

QStringList FlatSource::columnsOf(const QString& table) {
  db::Statement statement = connection_.prepare("SELECT name FROM pragma_table_info(?1)");
  statement.bind(1, table);
  QStringList columns;
  while (statement.step()) columns << statement.text(0);
  return columns;
}

db::Statement FlatSource::prepare(const QString& sql) {
  try {
    // Only preparation errors are translated here; errors while stepping the returned statement
    // reach the caller unchanged.
    return connection_.prepare(sql.toUtf8().constData());
  } catch (const db::DatabaseError& error) {
    throw Error(QStringLiteral("Zdrojovou tabulku „%1“ nelze číst: %2").arg(tableName_, error.message()));
  }
}

qint64 FlatSource::rowCount() {
  db::Statement count = prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quotedTable_));
  // An empty table still gives a row with 0 from count(*); the fallback only covers a query that
  // returns no row.
  return count.step() ? count.integer(0) : 0;
}

db::Statement FlatSource::words(int language) {
  // Any language other than 2 reads Word1.
  const QString column = language == 2 ? QStringLiteral("Word2") : QStringLiteral("Word1");
  return prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, quotedTable_));
}

db::Statement FlatSource::rows() {
  // Rows come sorted by Profession first, then by both words, with Comment descending within equal
  // word pairs.
  return prepare(QStringLiteral("SELECT Word1, Word2, Comment, Article1, Article2, Key1, Key2, Profession FROM %1 "
                                "ORDER BY Profession, Word1, Word2, Comment DESC")
                     .arg(quotedTable_));
}

// Grammar1 is a fixed name, so unlike the source table it appears in the SQL unquoted.
db::Statement FlatSource::grammar() { return prepare(QStringLiteral("SELECT Keyword, Description FROM Grammar1")); }

qint64 FlatSource::grammarCount() {
  db::Statement count = prepare(QStringLiteral("SELECT count(*) FROM Grammar1"));
  return count.step() ? count.integer(0) : 0;
}

}  // namespace tarv::rebuild
