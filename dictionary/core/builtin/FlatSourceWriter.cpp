/*
 * Writes an SQLite file under outPath + ".tmp" with the flat table and Grammar1, feeding rows
 * through two prepared statements inside transactions of kRowsPerTransaction statements each. The
 * constructor, the inserts and finish() must run in that order: finish() commits the last batch,
 * closes the connection, syncs the file, renames it over the target and syncs the folder, and only
 * then sets finished_. A writer destroyed without a completed finish() drops the batch, statements
 * and connection and deletes the temporary file with its side files. Database errors become
 * tarv::Error naming the temporary file.
 */
#include "dictionary/core/builtin/FlatSourceWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/Error.h"
#include "dictionary/core/DurableFiles.h"

namespace tarv::builtin {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

void removeWithCompanions(const QString& path) {
  // Besides the file itself, the SQLite side files a previous run may have left are removed; a
  // suffix whose file does not exist is simply skipped.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

// An empty text is bound as NULL, so an empty field and a missing one end up the same in the
// table.
void bindOptional(db::Statement& statement, int index, const QString& text) {
  if (text.isEmpty())
    statement.bindNull(index);
  else
    statement.bind(index, text);
}

}  // namespace

// A name without a space gives the whole name; a name that starts with a space gives an empty
// text, which the constructor rejects.
QString flatSourceTableName(const QString& dictionaryName) { return dictionaryName.section(QLatin1Char(' '), 0, 0); }

// For example, a"b becomes "a""b".
QString quoteSqlIdentifier(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

FlatSourceWriter::FlatSourceWriter(const QString& outPath, const QString& tableName)
    : outPath_(outPath), temporaryPath_(outPath + QStringLiteral(".tmp")) {
  if (tableName.isEmpty())
    throw Error(QStringLiteral("Název slovníku neurčuje název zdrojové tabulky (prázdný text před první mezerou)."));
  // Leftovers from an interrupted run are removed first, so the CREATE TABLE statements below
  // never meet tables that already exist.
  removeWithCompanions(temporaryPath_);
  try {
    connection_.open(temporaryPath_, db::OpenMode::Create);
    // The file is thrown away when anything fails, so neither a WAL nor a synchronous disk is needed.
    connection_.exec("PRAGMA journal_mode=DELETE");
    connection_.exec("PRAGMA synchronous=OFF");
    // The name is quoted because it may hold hyphens, accented letters or quote marks.
    const QString table = quoteSqlIdentifier(tableName);
    connection_
        .prepare(QStringLiteral("CREATE TABLE %1 (Word1 TEXT NOT NULL, Word2 TEXT NOT NULL, Comment TEXT, "
                                "Article1 TEXT, Article2 TEXT, Key1 TEXT, Key2 TEXT, Profession INTEGER NOT NULL)")
                     .arg(table)
                     .toUtf8()
                     .constData())
        .execute();
    connection_.exec("CREATE TABLE Grammar1 (Keyword TEXT NOT NULL, Description TEXT)");
    insertRow_ = connection_.prepare(
        QStringLiteral("INSERT INTO %1 (Word1, Word2, Comment, Article1, Article2, Key1, Key2, Profession) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
            .arg(table)
            .toUtf8()
            .constData());
    insertGrammar_ = connection_.prepare("INSERT INTO Grammar1 (Keyword, Description) VALUES (?1, ?2)");
    // From here on, every insert runs inside batch_, which countStatement() replaces after each
    // full batch.
    batch_ = std::make_unique<db::Transaction>(connection_);
  } catch (const db::DatabaseError& error) {
    // The statements are released before the connection is closed, the same order the destructor
    // and finish() keep.
    insertRow_ = db::Statement();
    insertGrammar_ = db::Statement();
    connection_.close();
    removeWithCompanions(temporaryPath_);
    throw Error(QStringLiteral("Zdrojovou databázi %1 nelze vytvořit: %2").arg(shown(temporaryPath_), error.message()));
  }
}

FlatSourceWriter::~FlatSourceWriter() {
  if (finished_) return;
  batch_.reset();
  insertRow_ = db::Statement();
  insertGrammar_ = db::Statement();
  connection_.close();
  removeWithCompanions(temporaryPath_);
}

void FlatSourceWriter::fail(const db::DatabaseError& error) const {
  throw Error(QStringLiteral("Zápis zdrojové databáze %1 selhal: %2").arg(shown(temporaryPath_), error.message()));
}

void FlatSourceWriter::addRow(const FlatSourceRow& row) {
  try {
    insertRow_.bind(1, row.Word1).bind(2, row.Word2);
    bindOptional(insertRow_, 3, row.Comment);
    bindOptional(insertRow_, 4, row.Article1);
    bindOptional(insertRow_, 5, row.Article2);
    bindOptional(insertRow_, 6, row.Key1);
    bindOptional(insertRow_, 7, row.Key2);
    insertRow_.bind(8, row.Profession);
    insertRow_.execute();
    countStatement();
  } catch (const db::DatabaseError& error) {
    fail(error);
  }
}

void FlatSourceWriter::addGrammar(const QString& keyword, const QString& description) {
  try {
    insertGrammar_.bind(1, keyword);
    bindOptional(insertGrammar_, 2, description);
    insertGrammar_.execute();
    countStatement();
  } catch (const db::DatabaseError& error) {
    fail(error);
  }
}

// With 5000 per batch, the 5000th statement commits and opens a fresh transaction with the count
// back at 0; after 12000 statements, 2000 wait in the open batch for finish().
void FlatSourceWriter::countStatement() {
  if (++inBatch_ < kRowsPerTransaction) return;
  batch_->commit();
  batch_.reset();
  batch_ = std::make_unique<db::Transaction>(connection_);
  inBatch_ = 0;
}

void FlatSourceWriter::finish() {
  try {
    // This commits even an empty last batch; fail() never returns, so on an error the rename below
    // never happens.
    batch_->commit();
    batch_.reset();
    insertRow_ = db::Statement();
    insertGrammar_ = db::Statement();
    connection_.close();
  } catch (const db::DatabaseError& error) {
    fail(error);
  }
  // rename() replaces the target in one step: a reader sees the old file or the new one, never a part;
  // the data is on the disk before the name points at it.
  syncFile(temporaryPath_);
  if (std::rename(QFile::encodeName(temporaryPath_).constData(), QFile::encodeName(outPath_).constData()) != 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    throw Error(QStringLiteral("Zdrojovou databázi nelze uložit jako %1: %2").arg(shown(outPath_), reason));
  }
  // Syncing the folder puts the rename itself on the disk.
  syncFolder(QFileInfo(outPath_).absolutePath());
  // The flag is set only after the rename, so any earlier throw still lets the destructor remove
  // the temporary file.
  finished_ = true;
}

}  // namespace tarv::builtin
