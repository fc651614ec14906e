#include "tests/crash/CrashFlow.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "dictionary/core/Sqlite.h"

namespace tarv::test {

std::vector<CrashFlow>& crashFlows() {
  static std::vector<CrashFlow> flows;
  return flows;
}

namespace {

void addRows(db::Connection& connection, const char* sql, QCryptographicHash& hash, qint64& rows) {
  db::Statement statement = connection.prepare(sql);
  while (statement.step()) {
    for (int column = 0; column < statement.columnCount(); ++column) {
      hash.addData(statement.text(column).toUtf8());
      hash.addData(QByteArrayView("\x1f", 1));
    }
    hash.addData(QByteArrayView("\x1e", 1));
    ++rows;
  }
}

}  // namespace

QString dictionaryState(const QString& path) {
  if (!QFileInfo::exists(path)) return QStringLiteral("absent");
  try {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadWrite);
    db::Statement check = connection.prepare("PRAGMA integrity_check");
    const QString verdict = check.step() ? check.text(0) : QString();
    if (verdict != QLatin1String("ok")) return QStringLiteral("damaged: ") + verdict;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 translations = 0;
    qint64 other = 0;
    addRows(connection,
            "SELECT t.ID, t.Reference, a.Term, b.Term, t.Comment, t.Profession, t.Article1, t.Article2, t.Key1, t.Key2 "
            "FROM Translation AS t LEFT JOIN Term1 AS a ON a.ID = t.Term1 LEFT JOIN Term2 AS b ON b.ID = t.Term2 "
            "ORDER BY t.ID",
            hash, translations);
    for (const char* sql : {"SELECT ID, Term, Folded FROM Term1 ORDER BY ID", "SELECT ID, Term, Folded FROM Term2 ORDER BY ID",
                            "SELECT Keyword, Term FROM Keyword1 ORDER BY 1, 2", "SELECT Keyword, Term FROM Keyword2 ORDER BY 1, 2",
                            "SELECT Keyword, Description FROM Grammar1 ORDER BY 1, 2",
                            "SELECT Version, LangCombination, Lang1ID, Lang2ID, AvailableDicts, Name FROM Properties"}) {
      addRows(connection, sql, hash, other);
    }
    return QStringLiteral("%1 translations, %2 other rows, %3")
        .arg(translations)
        .arg(other)
        .arg(QString::fromLatin1(hash.result().toHex().left(16)));
  } catch (const Error& error) {
    return QStringLiteral("cannot be read: ") + error.message();
  }
}

}  // namespace tarv::test
