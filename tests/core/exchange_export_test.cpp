// The export of the user dictionary: its lines and cells, the orders of the user dictionary window,
// the two encodings, cross-references, and a failing export that leaves the old file alone.
#include <gtest/gtest.h>

#include <QDir>

#include "dictionary/core/exchange/UserDictionaryExport.h"
#include "tests/core/exchange_fixtures.h"
#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::entry;
using test::OpenEngine;
using test::readBytes;
using test::writeBytes;

ExportResult exportTo(OpenEngine& db, const QString& path, UserSort sort = UserSort::None,
                      TextEncoding encoding = TextEncoding::Utf8) {
  ExportOptions options;
  options.sort = sort;
  options.encoding = encoding;
  options.lang1Id = db.engine.Lang1ID;
  options.lang2Id = db.engine.Lang2ID;
  return exportUserDictionary(db.data(), path, options);
}

void store(OpenEngine& db, const EntryValues& values) {
  const StoreResult result = db.engine.storeEntry(values);
  ASSERT_TRUE(result.stored()) << result.message.toStdString();
}

TEST(ExportCell, QuotesWhatTheReaderWouldChange) {
  const std::pair<QString, QString> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"in \"middle\"", "in \"middle\""},  // only a leading quote starts a quoted cell
      {"\"lead", "\"\"\"lead\""},
      {"a\tb", "\"a\tb\""},
      {"one\r\ntwo", "\"one\r\ntwo\""},
      {"cr\ronly", "\"cr\ronly\""},
      {" space", "\" space\""},  // the reader skips leading spaces of a bare cell
      {"trailing ", "trailing "},
  };
  for (const auto& [value, cell] : cases) EXPECT_EQ(exportCell(value), cell) << value.toStdString();
}

TEST(UserDictionaryExport, LinesCellsAndOrders) {
  OpenEngine db;  // English (1) and Czech (0)
  EntryValues full = entry("zebra", "zebra");
  full.Comment = "zvíře";
  full.Article1 = "a";
  full.Key1 = "k1";
  full.Key2 = "k2";
  store(db, full);
  store(db, entry("chair", "židle"));
  store(db, entry("hat", "čepice"));
  store(db, entry("chair", "křeslo"));
  store(db, entry("other", "jiný", 3));  // not the user's dictionary
  const QString path = db.dir.file("export.txt");

  const struct Case {
    UserSort sort;
    QStringList lines;
  } cases[] = {
      {UserSort::None,
       {"zebra\tzebra\tzvíře\ta\t\tk1\tk2\t0", "chair\tžidle\t\t\t\t\t\t0", "hat\tčepice\t\t\t\t\t\t0",
        "chair\tkřeslo\t\t\t\t\t\t0"}},
      {UserSort::ByLanguage1,
       {"chair\tkřeslo\t\t\t\t\t\t0", "chair\tžidle\t\t\t\t\t\t0", "hat\tčepice\t\t\t\t\t\t0",
        "zebra\tzebra\tzvíře\ta\t\tk1\tk2\t0"}},
      // Czech order: "č" after "c", "ch" after "h", "ř" after "r", "ž" after "z".
      {UserSort::ByLanguage2,
       {"hat\tčepice\t\t\t\t\t\t0", "chair\tkřeslo\t\t\t\t\t\t0", "zebra\tzebra\tzvíře\ta\t\tk1\tk2\t0",
        "chair\tžidle\t\t\t\t\t\t0"}},
  };
  for (const Case& c : cases) {
    const ExportResult result = exportTo(db, path, c.sort);
    EXPECT_EQ(result.rows, 4);
    // CR LF between lines, none after the last, no byte-order mark.
    EXPECT_EQ(QString::fromUtf8(readBytes(path)), c.lines.join("\r\n")) << int(c.sort);
  }
}

TEST(UserDictionaryExport, EmptyDictionaryGivesEmptyFile) {
  OpenEngine db;
  const QString path = db.dir.file("empty.txt");
  writeBytes(path, "old content");
  EXPECT_EQ(exportTo(db, path).rows, 0);
  EXPECT_EQ(readBytes(path), QByteArray());
}

// Cross-references are written with the texts they point to, the referring one behind the marker.
TEST(UserDictionaryExport, CrossReferencesAsTheirTexts) {
  OpenEngine db;
  store(db, entry("colour", ">> color"));
  store(db, entry(">> barva", "barvička"));
  const QString path = db.dir.file("refs.txt");
  exportTo(db, path);
  EXPECT_EQ(QString::fromUtf8(readBytes(path)),
            "colour\t>> color\t\t\t\t\t\t0\r\n>> barva\tbarvička\t\t\t\t\t\t0");
}

TEST(UserDictionaryExport, Windows1250ReplacesAndCounts) {
  OpenEngine db;
  store(db, entry("Straße", "ulice č. 5"));
  store(db, entry("smile " + QString::fromUcs4(U"\U0001F600"), "úsměv"));
  store(db, entry("дом", "dům"));
  const QString path = db.dir.file("cp1250.txt");
  const ExportResult result = exportTo(db, path, UserSort::None, TextEncoding::Windows1250);
  EXPECT_EQ(result.replacedCharacters, 4);  // the emoji and the three Cyrillic letters
  const QByteArray bytes = readBytes(path);
  EXPECT_EQ(bytes, QByteArray("Stra\xDF" "e\tulice \xE8. 5\t\t\t\t\t\t0\r\nsmile ?\t\xFAsm\xECv\t\t\t\t\t\t0\r\n???\td\xF9m\t\t\t\t\t\t0"));
  EXPECT_FALSE(bytes.contains('\x1A'));
}

TEST(UserDictionaryExport, UnwritableTargetLeavesNothing) {
  OpenEngine db;
  store(db, entry("a", "b"));
  const QString missingFolder = db.dir.file("no/such/folder/export.txt");
  EXPECT_THROW(exportTo(db, missingFolder), Error);
  EXPECT_FALSE(QFile::exists(missingFolder));
  // A folder in the way of the target stays a folder, and no temporary file is left beside it.
  const QString folder = db.dir.file("taken");
  QDir().mkpath(folder);
  EXPECT_THROW(exportTo(db, folder), Error);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(QDir(db.dir.path()).entryList(QDir::Files).filter("taken").size(), 0);
}

}  // namespace
}  // namespace tarv
