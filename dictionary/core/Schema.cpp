#include "dictionary/core/Schema.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "dictionary/core/Data.h"

namespace tarv::schema {

namespace {

// The whole format in creation order. Widths are those of the original text columns; length()
// counts characters. Triggers keep each FTS5 table in step with the Folded column of its headword
// table (external content: the FTS table stores only its index, the text stays in Term1/Term2).
const char* const kCreateStatements[] = {
    R"(CREATE TABLE Properties(
  Version TEXT CHECK(length(Version) <= 50),
  LangCombination INTEGER,
  Lang1ID INTEGER CHECK(Lang1ID BETWEEN 0 AND 255),
  Lang2ID INTEGER CHECK(Lang2ID BETWEEN 0 AND 255),
  AvailableDicts TEXT CHECK(length(AvailableDicts) <= 50),
  Date TEXT,
  Name TEXT CHECK(length(Name) <= 100)))",

    R"(CREATE TABLE Term1(
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Term TEXT NOT NULL CHECK(length(Term) <= 255),
  Gender TEXT CHECK(length(Gender) <= 2),
  SearchKey BLOB,
  Folded TEXT))",
    "CREATE INDEX Term1_Term ON Term1(Term COLLATE NOCASE)",
    "CREATE INDEX Term1_SearchKey ON Term1(SearchKey)",
    "CREATE INDEX Term1_Folded ON Term1(Folded)",
    "CREATE VIRTUAL TABLE Term1Folded USING fts5(Folded, content='Term1', content_rowid='ID', "
    "tokenize='trigram')",
    R"(CREATE TRIGGER Term1_FoldedInsert AFTER INSERT ON Term1 BEGIN
  INSERT INTO Term1Folded(rowid, Folded) VALUES (new.ID, new.Folded);
END)",
    R"(CREATE TRIGGER Term1_FoldedDelete AFTER DELETE ON Term1 BEGIN
  INSERT INTO Term1Folded(Term1Folded, rowid, Folded) VALUES ('delete', old.ID, old.Folded);
END)",
    R"(CREATE TRIGGER Term1_FoldedUpdate AFTER UPDATE OF Folded ON Term1
WHEN old.Folded IS NOT new.Folded BEGIN
  INSERT INTO Term1Folded(Term1Folded, rowid, Folded) VALUES ('delete', old.ID, old.Folded);
  INSERT INTO Term1Folded(rowid, Folded) VALUES (new.ID, new.Folded);
END)",

    R"(CREATE TABLE Term2(
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Term TEXT NOT NULL CHECK(length(Term) <= 255),
  Gender TEXT CHECK(length(Gender) <= 2),
  SearchKey BLOB,
  Folded TEXT))",
    "CREATE INDEX Term2_Term ON Term2(Term COLLATE NOCASE)",
    "CREATE INDEX Term2_SearchKey ON Term2(SearchKey)",
    "CREATE INDEX Term2_Folded ON Term2(Folded)",
    "CREATE VIRTUAL TABLE Term2Folded USING fts5(Folded, content='Term2', content_rowid='ID', "
    "tokenize='trigram')",
    R"(CREATE TRIGGER Term2_FoldedInsert AFTER INSERT ON Term2 BEGIN
  INSERT INTO Term2Folded(rowid, Folded) VALUES (new.ID, new.Folded);
END)",
    R"(CREATE TRIGGER Term2_FoldedDelete AFTER DELETE ON Term2 BEGIN
  INSERT INTO Term2Folded(Term2Folded, rowid, Folded) VALUES ('delete', old.ID, old.Folded);
END)",
    R"(CREATE TRIGGER Term2_FoldedUpdate AFTER UPDATE OF Folded ON Term2
WHEN old.Folded IS NOT new.Folded BEGIN
  INSERT INTO Term2Folded(Term2Folded, rowid, Folded) VALUES ('delete', old.ID, old.Folded);
  INSERT INTO Term2Folded(rowid, Folded) VALUES (new.ID, new.Folded);
END)",

    R"(CREATE TABLE Translation(
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Reference INTEGER NOT NULL DEFAULT 0 CHECK(Reference IN (0, 1, 2)),
  Term1 INTEGER NOT NULL,
  Term2 INTEGER NOT NULL,
  Comment TEXT CHECK(length(Comment) <= 50),
  Profession INTEGER NOT NULL DEFAULT 0 CHECK(Profession BETWEEN 0 AND 255),
  Article1 TEXT CHECK(length(Article1) <= 2),
  Article2 TEXT CHECK(length(Article2) <= 2),
  Key1 TEXT CHECK(length(Key1) <= 50),
  Key2 TEXT CHECK(length(Key2) <= 50),
  Modified INTEGER NOT NULL DEFAULT 0 CHECK(Modified IN (0, 1))))",
    "CREATE INDEX Translation_Term1 ON Translation(Term1)",
    "CREATE INDEX Translation_Term2 ON Translation(Term2)",
    "CREATE UNIQUE INDEX Translation_Unique ON Translation(Term1, Term2, Reference, Profession)",

    R"(CREATE TABLE Keyword1(
  Keyword INTEGER NOT NULL,
  Term INTEGER NOT NULL,
  PRIMARY KEY(Keyword, Term)) WITHOUT ROWID)",
    "CREATE INDEX Keyword1_Term ON Keyword1(Term)",
    R"(CREATE TABLE Keyword2(
  Keyword INTEGER NOT NULL,
  Term INTEGER NOT NULL,
  PRIMARY KEY(Keyword, Term)) WITHOUT ROWID)",
    "CREATE INDEX Keyword2_Term ON Keyword2(Term)",

    "CREATE TABLE Grammar1(Keyword TEXT, Description TEXT)",
    "CREATE INDEX Grammar1_Keyword ON Grammar1(Keyword COLLATE NOCASE)",

    // A reference row holds two IDs of the same headword table: Reference 1 two Term1 IDs,
    // Reference 2 two Term2 IDs.
    R"(CREATE VIEW TranslationRecord AS SELECT
  t.ID AS ID,
  CASE WHEN t.Reference = 2 THEN (SELECT Term FROM Term2 WHERE ID = t.Term1)
       ELSE (SELECT Term FROM Term1 WHERE ID = t.Term1) END AS Term1Text,
  CASE WHEN t.Reference = 1 THEN (SELECT Term FROM Term1 WHERE ID = t.Term2)
       ELSE (SELECT Term FROM Term2 WHERE ID = t.Term2) END AS Term2Text,
  t.Reference AS Reference,
  t.Profession AS Profession,
  t.Article1 AS Article1,
  t.Article2 AS Article2,
  t.Key1 AS Key1,
  t.Key2 AS Key2,
  t.Comment AS Comment
FROM Translation AS t)",

    R"(CREATE TABLE SearchKeyInfo(
  TableName TEXT PRIMARY KEY,
  Locale TEXT NOT NULL,
  Rules TEXT NOT NULL,
  CollatorVersion TEXT NOT NULL,
  UnicodeVersion TEXT NOT NULL,
  IcuVersion TEXT NOT NULL))",
};

struct IndexShape {
  QString name;
  bool unique = false;
  QStringList columns;  // "Term COLLATE NOCASE"
};

struct TableShape {
  QString name;
  QString type;  // table, view or virtual
  QStringList columns;
  std::vector<IndexShape> indexes;
};

// Everything checkStructure compares; triggers are kept in creation order.
struct Shape {
  std::vector<TableShape> tables;
  std::vector<std::pair<QString, QString>> triggers;  // name, table
};

QStringList indexColumns(db::Connection& connection, const QString& index) {
  db::Statement statement = connection.prepare(
      "SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno");
  statement.bind(1, index);
  QStringList columns;
  while (statement.step()) {
    columns << statement.text(0) + QStringLiteral(" COLLATE ") + statement.text(1).toUpper();
  }
  return columns;
}

// Columns come in declaration (cid) order. A view has no indexes, so its index list stays empty.
// The column lists of the indexes are filled only after all index names have been read.
TableShape describeTable(db::Connection& connection, const QString& name, const QString& type) {
  TableShape table{name, type, {}, {}};
  db::Statement columns = connection.prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
  columns.bind(1, name);
  while (columns.step()) table.columns << columns.text(0);
  db::Statement indexes =
      connection.prepare("SELECT name, \"unique\" FROM pragma_index_list(?1) ORDER BY name");
  indexes.bind(1, name);
  while (indexes.step()) table.indexes.push_back({indexes.text(0), indexes.integer(1) != 0, {}});
  for (IndexShape& index : table.indexes) index.columns = indexColumns(connection, index.name);
  return table;
}

// Objects of the file in creation order. FTS5 keeps its index in shadow tables that belong to
// the virtual table; they and SQLite's own tables are not part of the format's description.
std::vector<std::pair<QString, QString>> listTables(db::Connection& connection) {
  db::Statement statement = connection.prepare(
      "SELECT l.name, l.type FROM pragma_table_list AS l LEFT JOIN sqlite_schema AS s ON s.name = l.name "
      "WHERE l.schema = 'main' AND l.type IN ('table', 'view', 'virtual') AND l.name NOT LIKE 'sqlite^_%' "
      "ESCAPE '^' ORDER BY s.rowid");
  std::vector<std::pair<QString, QString>> tables;
  while (statement.step()) tables.emplace_back(statement.text(0), statement.text(1));
  return tables;
}

// Each pair is the trigger's name and the table it fires on, in creation order.
std::vector<std::pair<QString, QString>> listTriggers(db::Connection& connection) {
  db::Statement statement =
      connection.prepare("SELECT name, tbl_name FROM sqlite_schema WHERE type = 'trigger' ORDER BY rowid");
  std::vector<std::pair<QString, QString>> triggers;
  while (statement.step()) triggers.emplace_back(statement.text(0), statement.text(1));
  return triggers;
}

// The expected shape is read back from a database built in memory by the same statements, so the
// check can never disagree with what createObjects makes.
const Shape& referenceShape() {
  // The shape is built on the first call and then shared. If building throws, the static stays
  // uninitialised and the next call tries again.
  static const Shape shape = [] {
    // The in-memory database disappears when this connection is destroyed at the end of the
    // lambda; only the copied shape remains.
    db::Connection memory;
    memory.open(QStringLiteral(":memory:"), db::OpenMode::Create);
    createObjects(memory);
    Shape result;
    for (const auto& [name, type] : listTables(memory)) result.tables.push_back(describeTable(memory, name, type));
    result.triggers = listTriggers(memory);
    return result;
  }();
  return shape;
}

// Whether every object of the format is in the file with the very text createObjects gives it. SQLite
// keeps that text in sqlite_schema as written (our statements are already in its normal form), and the
// text alone defines the table, index, view or trigger: such a file has everything the piecewise
// comparison below looks for, which then need not run. Objects of others are allowed, as they are there.
bool madeAsCreated(db::Connection& connection) {
  static const QStringList expected = [] {
    QStringList texts;
    for (const char* statement : kCreateStatements) texts << QString::fromUtf8(statement);
    return texts;
  }();
  QSet<QString> present;
  // Rows whose sql is NULL, such as SQLite's automatic indexes, cannot match any statement and are
  // skipped.
  db::Statement statement = connection.prepare("SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL");
  while (statement.step()) present.insert(statement.text(0));
  // One missing or differently written text sends the caller to the piecewise check. Extra objects
  // never make this false.
  return std::all_of(expected.begin(), expected.end(),
                     [&present](const QString& text) { return present.contains(text); });
}

// A file that has never set user_version reads as 0 and passes. With kVersion 1, a file of version
// 2 throws.
void checkVersion(db::Connection& connection) {
  db::Statement version = connection.prepare("PRAGMA user_version");
  const qint64 fileVersion = version.step() ? version.integer(0) : 0;
  if (fileVersion > kVersion) {
    throw StructureError(
        QStringLiteral("databáze má novější formát (verze %1), než tento program zná (verze %2)")
            .arg(fileVersion)
            .arg(kVersion));
  }
}

// Names the kind of object in the Czech messages; any type other than view or virtual reads as a
// table.
QString typeName(const QString& type) {
  if (type == QLatin1String("view")) return QStringLiteral("pohled");
  if (type == QLatin1String("virtual")) return QStringLiteral("fulltextová tabulka");
  return QStringLiteral("tabulka");
}

// Column names match regardless of letter case, as SQLite identifiers do.
bool containsName(const QStringList& names, const QString& name) {
  return names.contains(name, Qt::CaseInsensitive);
}

// Each expected index gets at most one issue, checked in order: presence, then uniqueness, then
// columns. Indexes present only in the file are not reported. The column lists are compared as
// comma-joined text, so column order counts: "Term1,Term2" differs from "Term2,Term1".
void compareIndexes(const TableShape& expected, const TableShape& actual, QStringList& issues) {
  for (const IndexShape& index : expected.indexes) {
    const IndexShape* found = nullptr;
    for (const IndexShape& candidate : actual.indexes) {
      if (candidate.name.compare(index.name, Qt::CaseInsensitive) == 0) found = &candidate;
    }
    if (!found) {
      issues << QStringLiteral("chybí index %1 tabulky %2").arg(index.name, expected.name);
    } else if (found->unique != index.unique) {
      // The message states the file's side: an index the format makes unique is reported as not
      // unique, and the reverse.
      issues << QStringLiteral("index %1 %2").arg(
          index.name, index.unique ? QStringLiteral("není jedinečný") : QStringLiteral("je jedinečný"));
    } else if (found->columns.join(',').compare(index.columns.join(','), Qt::CaseInsensitive) != 0) {
      issues << QStringLiteral("index %1 má sloupce %2 místo %3")
                    .arg(index.name, found->columns.join(", "), index.columns.join(", "));
    }
  }
}

}  // namespace

// Any number other than 1 or 2 throws std::invalid_argument, not the program's own Error.
const char* termTable(int language) {
  if (language == 1) return "Term1";
  if (language == 2) return "Term2";
  throw std::invalid_argument("language must be 1 or 2");
}

// The order of the list matters: each index, FTS table, trigger and the view come after the tables
// they name. The first failing statement throws and the rest never run.
void createObjects(db::Connection& connection) {
  for (const char* statement : kCreateStatements) connection.exec(statement);
  connection.exec("PRAGMA user_version = 1");
  static_assert(kVersion == 1, "the PRAGMA above writes kVersion");
}

Structure checkStructure(db::Connection& connection) {
  if (madeAsCreated(connection)) {
    checkVersion(connection);
    return Structure::AsCreated;
  }
  const Shape& expected = referenceShape();
  QStringList issues;
  std::vector<std::pair<QString, QString>> present = listTables(connection);
  for (const TableShape& table : expected.tables) {
    QString actualType;
    // If several names differ only in case, the last one listed decides the type.
    for (const auto& [name, type] : present) {
      if (name.compare(table.name, Qt::CaseInsensitive) == 0) actualType = type;
    }
    // A missing object gives a single issue; its columns and indexes are then skipped, so it does
    // not add a string of follow-up issues.
    if (actualType.isEmpty()) {
      issues << QStringLiteral("chybí %1 %2").arg(typeName(table.type), table.name);
      continue;
    }
    // A wrong kind of object, for example a plain table where the view is expected, is reported
    // and not described further.
    if (actualType != table.type) {
      issues << QStringLiteral("%1 není %2").arg(table.name, typeName(table.type));
      continue;
    }
    TableShape actual;
    try {
      actual = describeTable(connection, table.name, table.type);
    } catch (const db::DatabaseError& error) {
      issues << QStringLiteral("%1 %2 nelze číst (%3)").arg(typeName(table.type), table.name, error.message());
      continue;
    }
    // Only the expected columns are looked for: extra columns, column types and CHECK constraints
    // are not compared.
    for (const QString& column : table.columns) {
      if (!containsName(actual.columns, column)) {
        issues << QStringLiteral("chybí sloupec %1.%2").arg(table.name, column);
      }
    }
    compareIndexes(table, actual, issues);
  }
  // A trigger counts as found only when both its name and its table match, each ignoring letter
  // case.
  const auto triggers = listTriggers(connection);
  for (const auto& [name, table] : expected.triggers) {
    bool found = false;
    for (const auto& [actualName, actualTable] : triggers) {
      found = found || (actualName.compare(name, Qt::CaseInsensitive) == 0 &&
                        actualTable.compare(table, Qt::CaseInsensitive) == 0);
    }
    if (!found) issues << QStringLiteral("chybí spouštěč %1 tabulky %2").arg(name, table);
  }
  // With 11 issues, the message lists the first 8 and ends with "a dalších 3", all joined by "; ".
  if (!issues.isEmpty()) {
    constexpr int kShown = 8;
    const qsizetype total = issues.size();
    if (total > kShown) {
      issues = issues.mid(0, kShown);
      issues << QStringLiteral("a dalších %1").arg(total - kShown);
    }
    throw StructureError(issues.join(QStringLiteral("; ")));
  }
  // The version is checked only after the structure passes, so a newer file that also lacks
  // objects is reported by its missing objects.
  checkVersion(connection);
  return Structure::Compatible;
}

}  // namespace tarv::schema
