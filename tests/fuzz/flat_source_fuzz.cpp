// The flat source reader and loader over a source table made from the input: lines are rows, tabs
// separate the eight cells, and a cell's first character chooses its stored type (i integer, r real,
// n NULL, b blob, anything else text), so numbers out of every range, blobs and odd texts reach the
// reader as another program could have stored them. The load either succeeds with counts that add
// up or raises a Czech error.
#include <QFile>

#include "common/Error.h"
#include "dictionary/core/Sqlite.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace tarv;

void bindCell(db::Statement& insert, int index, const QByteArray& cell) {
  const QByteArray rest = cell.mid(1);
  switch (cell.isEmpty() ? 'n' : cell[0]) {
    case 'i': {
      bool ok = false;
      const qint64 value = rest.toLongLong(&ok);
      ok ? insert.bind(index, value) : insert.bind(index, QString::fromUtf8(rest));
      break;
    }
    case 'r': insert.bind(index, rest.toDouble()); break;
    case 'n': insert.bindNull(index); break;
    case 'b': insert.bindBlob(index, rest); break;
    default: insert.bind(index, QString::fromUtf8(cell)); break;
  }
}

void writeSource(const QString& path, const QByteArray& input) {
  db::Connection connection;
  connection.open(path, db::OpenMode::Create);
  connection.exec("CREATE TABLE Fuzz (Word1, Word2, Comment, Article1, Article2, Key1, Key2, Profession)");
  db::Statement insert = connection.prepare("INSERT INTO Fuzz VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  int rows = 0;
  for (const QByteArray& line : input.split('\n')) {
    if (++rows > 64) break;
    const QList<QByteArray> cells = line.split('\t');
    for (int column = 0; column < 8; ++column) bindCell(insert, column + 1, cells.value(column, "n"));
    insert.execute();
    insert.reset();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  static QTemporaryDir folder(fuzz::scratchRoot() + QStringLiteral("/tarvelo-fuzz-flat-XXXXXX"));
  const QString source = folder.filePath(QStringLiteral("source.sqlite"));
  const QString target = folder.filePath(QStringLiteral("t.di7"));
  QFile::remove(source);
  QFile::remove(target);
  writeSource(source, fuzz::bytesOf(data, size));
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Fuzz");
  try {
    const rebuild::LoadSummary summary = rebuild::buildDatabase(source, target, properties, false);
    fuzz::expect(summary.translations + summary.skippedEmpty + summary.skippedDuplicate + summary.skippedInvalid ==
                     summary.sourceRows,
                 "the load summary does not add up");
  } catch (const Error& error) {
    fuzz::expect(!error.message().isEmpty(), "an error without message");
  }
  return 0;
}
