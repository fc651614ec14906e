/*
 * Builds the starting files of the crash flows with the engine's own writers: a flat source
 * through FlatSourceWriter, a database by loading such a source with rebuild::buildDatabase, and
 * dictd files through writeDictd. writeCrashDatabase writes a temporary source with
 * writeCrashSource, builds "t.di7" from it and then deletes the source.
 */
#include "tests/crash/CrashFixtures.h"

#include <QDir>

#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"
#include "tests/core/dictd_fixture.h"

namespace tarv::test {

QString writeCrashSource(const QString& dir, int rows, const QString& file) {
  const QString path = dir + QLatin1Char('/') + file;
  builtin::FlatSourceWriter writer(path, QStringLiteral("Crash"));
  for (int i = 0; i < rows; ++i) {
    builtin::FlatSourceRow row;
    // Every third row (i = 0, 3, 6, ...) also carries "house", so several rows share that word; i
    // = 3 gives "word 3 house", and i = 4 gives "word 4".
    row.Word1 = i % 3 == 0 ? QStringLiteral("word %1 house").arg(i) : QStringLiteral("word %1").arg(i);
    row.Word2 = QStringLiteral("slovo %1").arg(i);
    // Only every fifth row gets a comment; the other rows keep an empty QString.
    row.Comment = i % 5 == 0 ? QStringLiteral("poznámka %1").arg(i) : QString();
    // Profession runs through 1..16: i = 15 gives 16 and i = 16 gives 1 again.
    row.Profession = 1 + i % 16;
    writer.addRow(row);
  }
  writer.finish();
  return path;
}

QString writeCrashDatabase(const QString& dir, int rows) {
  // The temporary source has a dot name inside dir and is removed once the database has been built
  // from it.
  const QString source = writeCrashSource(dir, rows, QStringLiteral(".start.sqlite"));
  const QString path = dir + QStringLiteral("/t.di7");
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Crash test");
  properties.Date = QDateTime(QDate(2024, 1, 2), QTime(0, 0));
  rebuild::buildDatabase(source, path, properties, false);
  QFile::remove(source);
  return path;
}

QString writeCrashDictd(const QString& dir, int entries, const QString& variant) {
  std::vector<DictdFixtureEntry> list;
  list.push_back({QStringLiteral("00-database-info"), QStringLiteral("Crash English-Czech\n * 2020-03-04 first\n")});
  for (int i = 0; i < entries; ++i) {
    // The number is padded to six digits (i = 42 gives "word000042"), so every headword has the
    // same length and their text order matches their numeric order.
    const QString word = QStringLiteral("word%1").arg(i, 6, 10, QLatin1Char('0'));
    list.push_back({word, QStringLiteral("%1 <n>\nslovo %2 %3\n").arg(word).arg(i).arg(variant)});
  }
  // The variant is part of the base name, so an "old" set and a "new" set can sit in one folder
  // side by side.
  const QString base = dir + QStringLiteral("/eng-ces-") + variant;
  writeDictd(base, list);
  return base;
}

}  // namespace tarv::test
