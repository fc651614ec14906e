/*
 * Keeps the flow registry and turns a database into one comparable text. dictionaryState checks
 * that the file exists, then its integrity, then counts translations and appends a digest prefix;
 * any Error thrown on the way becomes the text itself.
 */
#include "tests/crash/CrashFlow.h"

#include <QFileInfo>

#include "dictionary/core/Sqlite.h"
#include "tests/core/database_content.h"

namespace tarv::test {

std::vector<CrashFlow>& crashFlows() {
  // This is a function-local static, so registrations made by static initialisers in other files
  // find it constructed, whatever order those files initialise in.
  static std::vector<CrashFlow> flows;
  return flows;
}

QString dictionaryState(const QString& path) {
  if (!QFileInfo::exists(path)) return QStringLiteral("absent");
  try {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadWrite);
    db::Statement check = connection.prepare("PRAGMA integrity_check");
    // When the check returns no row, the verdict stays empty, and that counts as damaged too.
    const QString verdict = check.step() ? check.text(0) : QString();
    if (verdict != QLatin1String("ok")) return QStringLiteral("damaged: ") + verdict;
    db::Statement count = connection.prepare("SELECT COUNT(*) FROM Translation");
    // -1 stands for a count that returned no row.
    const qint64 translations = count.step() ? count.integer(0) : -1;
    // Only the first 16 characters of the digest go into the text.
    return QStringLiteral("%1 translations, %2").arg(translations).arg(QString::fromLatin1(contentDigest(connection).left(16)));
  } catch (const Error& error) {
    return QStringLiteral("cannot be read: ") + error.message();
  }
}

}  // namespace tarv::test
