/*
 * Opens a candidate file read-only to test that it holds the three core dictionary tables. It also
 * runs SQLite's integrity check and then the FTS5 integrity-check command on both headword
 * indexes, turning any failure into an Error with a Czech reason that names the file.
 */
#include "dictionary/core/maintenance/DatabaseCheck.h"

namespace tarv::maintenance {

bool isDictionaryDatabase(const QString& path) {
  try {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadOnly);
    db::Statement tables = connection.prepare(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Properties', 'Translation', 'Term1')");
    // A count of exactly 3 means Properties, Translation and Term1 all exist. A file that fails to
    // open or is not SQLite throws and lands in the catch, giving false.
    return tables.step() && tables.integer(0) == 3;
  } catch (const db::DatabaseError&) {
    return false;
  }
}

void checkDictionaryIntegrity(db::Connection& connection, const QString& what) {
  QString verdict;
  try {
    db::Statement check = connection.prepare("PRAGMA integrity_check");
    // A healthy database returns the single row "ok". A failing query is reported through its
    // error message instead, so in both cases verdict carries the reason shown to the user.
    verdict = check.step() ? check.text(0) : QString();
  } catch (const db::DatabaseError& error) {
    verdict = error.message();
  }
  if (verdict != QLatin1String("ok")) {
    throw Error(QStringLiteral("%1 neprošla kontrolou integrity: %2").arg(what, verdict));
  }
  // The headword search indexes are kept by triggers; a mismatch would show up only as missed hits.
  try {
    // This FTS5 special insert adds no row; it fails when the index disagrees with its content.
    connection.exec("INSERT INTO Term1Folded(Term1Folded) VALUES ('integrity-check')");
    connection.exec("INSERT INTO Term2Folded(Term2Folded) VALUES ('integrity-check')");
  } catch (const db::DatabaseError& error) {
    throw Error(QStringLiteral("%1 má poškozený vyhledávací index: %2").arg(what, error.message()));
  }
}

}  // namespace tarv::maintenance
