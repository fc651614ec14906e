// The import engine over a real database: subject numbers, counts of added rows, duplicates, invalid
// and empty rows, keyword links of imported phrases, stopping, and an error in the middle of a run.
#include <gtest/gtest.h>

#include "dictionary/core/exchange/TextImport.h"
#include "tests/core/exchange_fixtures.h"
#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::exchangeFixture;
using test::OpenEngine;
using test::writeBytes;

ImportCounts importFile(TDictionary& engine, const QString& path, TextEncoding encoding = TextEncoding::Utf8,
                        const ImportProgress& progress = {}) {
  return importTextFile(engine, scanImportFile(path, encoding), progress);
}

qint64 subjectOf(OpenEngine& db, const QString& word1) {
  db::Statement statement = db.data().FConnection.prepare(
      "SELECT T.Profession FROM Translation T JOIN Term1 ON Term1.ID = T.Term1 WHERE Term1.Term = ?1");
  statement.bind(1, word1);
  return statement.step() ? statement.integer(0) : -1;
}

// The database fails on the headword "boom" of language 2, standing for a full disk.
void failOnBoom(OpenEngine& db) {
  db.data().FConnection.exec(
      "CREATE TRIGGER fail_on_boom BEFORE INSERT ON Term2 WHEN NEW.Term = 'boom' "
      "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
}

// Rows "<word1>N<tab><word2>N" for N from 0 up to count (without number2, word2 stays the same).
QByteArray numberedRows(int count, const QByteArray& word1, const QByteArray& word2, bool number2 = true) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) {
    bytes += word1 + QByteArray::number(i) + '\t' + word2 + (number2 ? QByteArray::number(i) : QByteArray()) + "\r\n";
  }
  return bytes;
}

TEST(TextImport, SubjectCellsAndCounts) {
  OpenEngine db;
  const ImportCounts counts = importFile(db.engine, exchangeFixture("subjects.txt"));
  EXPECT_TRUE(counts.error.isEmpty()) << counts.error.toStdString();
  EXPECT_EQ(counts.total, 7);
  EXPECT_EQ(counts.processed, 7);
  EXPECT_EQ(counts.added, 7);
  EXPECT_EQ(counts.duplicates, 0);
  const std::pair<const char*, int> expected[] = {{"zero", 0},   {"three", 3}, {"fifteen", 15}, {"sixteen", 0},
                                                  {"minus", 0},  {"letter", 0}, {"none", 0}};
  for (const auto& [word, subject] : expected) EXPECT_EQ(subjectOf(db, word), subject) << word;
}

TEST(TextImport, SecondImportCountsOnlyDuplicates) {
  OpenEngine db;
  const QString path = exchangeFixture("two-cells.txt");
  const ImportCounts first = importFile(db.engine, path);
  EXPECT_EQ(first.added, 2);
  const qint64 rows = db.count("SELECT COUNT(*) FROM Translation");
  const ImportCounts second = importFile(db.engine, path);
  EXPECT_EQ(second.added, 0);
  EXPECT_EQ(second.duplicates, 2);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), rows);
}

// Imported phrases get keyword links like entries typed into the editor; a row with an empty text
// stores nothing and is counted apart; a text longer than the column is invalid and named.
TEST(TextImport, KeywordLinksEmptyAndInvalidRows) {
  OpenEngine db;
  const QString path = db.dir.file("mixed.txt");
  writeBytes(path, "red apple\tčervené jablko\tovoce\r\n\tprázdný\r\nalone\t\r\n" + QByteArray(300, 'x') +
                       "\tdlouhý\r\nkey word\tslovo\t\t\t\tspare\r\n");
  const ImportCounts counts = importFile(db.engine, path);
  EXPECT_EQ(counts.added, 2);
  EXPECT_EQ(counts.empty, 2);
  EXPECT_EQ(counts.invalid, 1);
  ASSERT_EQ(counts.invalidRows.size(), 1);
  EXPECT_TRUE(counts.invalidRows[0].startsWith("řádek 4: Text je příliš dlouhý")) << counts.invalidRows[0].toStdString();

  const qint64 apple = db.termId(1, "red apple");
  // The first word of a phrase is no keyword of it.
  EXPECT_EQ(db.keywordsOf(1, apple), (QSet<QString>{"apple"}));
  EXPECT_EQ(db.keywordsOf(2, db.termId(2, "červené jablko")), (QSet<QString>{"jablko"}));
  // Key 1 joins the text of language 1 for its links.
  EXPECT_TRUE(db.keywordsOf(1, db.termId(1, "key word")).contains("spare"));
  // Nothing was linked to a headword 0.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Keyword1 WHERE Term = 0 OR Keyword = 0"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Keyword2 WHERE Term = 0 OR Keyword = 0"), 0);
}

TEST(TextImport, StopKeepsTheRowsBefore) {
  OpenEngine db;
  const QString path = db.dir.file("many.txt");
  QByteArray bytes = numberedRows(50, "word", "slovo");
  writeBytes(path, bytes);
  const ImportCounts counts = importFile(db.engine, path, TextEncoding::Utf8,
                                         [](const ImportCounts& now) { return now.processed < 3; });
  EXPECT_TRUE(counts.stopped);
  EXPECT_EQ(counts.processed, 3);
  EXPECT_EQ(counts.added, 3);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 3);
}

// A database that fails on one row (here a trigger stands for a full disk): the rows before it stay,
// the failing row leaves nothing behind, and the counts and the message say how far it got.
TEST(TextImport, ErrorMidImportKeepsCommittedRows) {
  OpenEngine db;
  failOnBoom(db);
  const QString path = db.dir.file("boom.txt");
  QByteArray bytes = numberedRows(2500, "word", "slovo");
  bytes += "bang\tboom\r\nafter\tpotom\r\n";
  writeBytes(path, bytes);
  const ImportCounts counts = importFile(db.engine, path);
  EXPECT_TRUE(counts.error.contains("disk is full")) << counts.error.toStdString();
  EXPECT_EQ(counts.errorLine, 2501);
  EXPECT_EQ(counts.processed, 2500);
  EXPECT_EQ(counts.added, 2500);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 2500);
  EXPECT_EQ(db.termId(1, "bang"), 0);  // the failing row's first headword went with it
  EXPECT_EQ(db.termId(1, "after"), 0);
}

// The import indexes its headwords for the any-part search once per batch instead of row by row: every
// headword, before, during and after the import, is found through the trigram index, also when an
// error ended the import, and the index keeps following entries stored later.
TEST(TextImport, EveryHeadwordReachesTheTrigramIndex) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "import ended by an error" : "whole import");
    OpenEngine db;
    ASSERT_TRUE(db.engine.storeEntry(test::entry("wordsmith", "kovář slov")).stored());
    if (failing) failOnBoom(db);
    const QString path = db.dir.file("index.txt");
    QByteArray bytes;
    for (int i = 0; i < 4100; ++i) {
      bytes += "word" + QByteArray::number(i) + "\tslovíčko" + QByteArray::number(i) + "\r\n";
      if (i == 2300) bytes += "bang\tboom\r\n";
    }
    writeBytes(path, bytes);
    const ImportCounts counts = importFile(db.engine, path);
    EXPECT_EQ(counts.error.isEmpty(), !failing) << counts.error.toStdString();
    ASSERT_TRUE(db.engine.storeEntry(test::entry("password", "heslíčko")).stored());

    const qint64 words = db.count("SELECT COUNT(*) FROM Term1 WHERE Folded LIKE '%word%'");
    EXPECT_EQ(words, failing ? 2301 + 2 : 4100 + 2);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Term1Folded WHERE Term1Folded MATCH '\"word\"'"), words);
    const qint64 translations = db.count("SELECT COUNT(*) FROM Term2 WHERE Folded LIKE '%lov%'");
    EXPECT_GT(translations, 2300);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Term2Folded WHERE Term2Folded MATCH '\"lov\"'"), translations);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'Term_\\_FoldedInsert' ESCAPE '\\'"), 2);
  }
}

// Every keyword link points at a headword that exists, and the phrase's words are linked.
void expectSoundLinks(OpenEngine& db) {
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Keyword2 WHERE Keyword NOT IN (SELECT ID FROM Term2)"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Keyword2 WHERE Term NOT IN (SELECT ID FROM Term2)"), 0);
}

// The import remembers the headwords of recurring keyword words. Rows rolled back by an error take
// their new words with them, so the rows stored again after it must not link to those gone IDs.
TEST(TextImport, ErrorAfterNewKeywordWordsLeavesNoLinkToAGoneHeadword) {
  OpenEngine db;
  failOnBoom(db);
  const QString path = db.dir.file("words.txt");
  QByteArray bytes = numberedRows(300, "word", "modrý kopeček ");
  bytes += "bang\tboom\r\n";
  writeBytes(path, bytes);
  const ImportCounts counts = importFile(db.engine, path);
  EXPECT_TRUE(counts.error.contains("disk is full")) << counts.error.toStdString();
  EXPECT_EQ(counts.added, 300);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 300);
  expectSoundLinks(db);
  EXPECT_EQ(db.keywordsOf(2, db.termId(2, "modrý kopeček 7")), (QSet<QString>{"kopeček", "7"}));
  // Entries stored after the import link to the same word as the imported ones.
  ASSERT_TRUE(db.engine.storeEntry(test::entry("hill", "zelený kopeček")).stored());
  const qint64 word = db.termId(2, "kopeček");
  ASSERT_NE(word, 0);
  EXPECT_EQ(db.count("SELECT COUNT(DISTINCT Keyword) FROM Keyword2 WHERE Keyword IN "
                     "(SELECT ID FROM Term2 WHERE Term = 'kopeček')"), 1);
}

// Another program may change the database between two batches of a long import (here it removes a
// keyword word the import has met); the import then looks its words up again instead of linking to a
// headword that is gone.
TEST(TextImport, AnotherWriterBetweenBatchesIsNoticed) {
  OpenEngine db;
  const QString path = db.dir.file("long.txt");
  const int rows = kImportBatchRows + 50;
  const QByteArray bytes = numberedRows(rows, "item", "velký kopeček ");
  writeBytes(path, bytes);
  bool removed = false;
  const ImportCounts counts = importFile(db.engine, path, TextEncoding::Utf8, [&](const ImportCounts& now) {
    if (now.processed == kImportBatchRows) {
      db::Connection other;
      other.open(db.path, db::OpenMode::ReadWrite);
      other.exec("DELETE FROM Keyword2 WHERE Keyword IN (SELECT ID FROM Term2 WHERE Term = 'kopeček')");
      other.exec("DELETE FROM Term2 WHERE Term = 'kopeček'");
      removed = true;
    }
    return true;
  });
  ASSERT_TRUE(removed);
  EXPECT_TRUE(counts.error.isEmpty()) << counts.error.toStdString();
  EXPECT_EQ(counts.added, rows);
  expectSoundLinks(db);
  EXPECT_EQ(db.keywordsOf(2, db.termId(2, "velký kopeček " + QString::number(rows - 1))),
            (QSet<QString>{"kopeček", QString::number(rows - 1)}));
}

// While an import runs, the database leaves the checks of lengths and kinds to the import's own rules;
// a value one character too long for its column is still never stored, and once the import is over
// (also one that failed) the database checks every write again.
TEST(TextImport, ValuesBeyondTheColumnWidthsStayOutAndTheDatabaseChecksAgainAfterwards) {
  for (const bool failing : {false, true}) {
    OpenEngine db;
    if (failing) failOnBoom(db);
    const QByteArray fifty(50, 'c');
    // word 1, word 2, comment, article 1, article 2, key 1, key 2, subject
    const QList<QByteArrayList> rows = {
        {"fits", "vejde", fifty, "ab", "cd", fifty, fifty, "0"},
        {"comment", "poznámka", fifty + "c", "", "", "", "", "0"},
        {"article", "člen", "", "abc", "", "", "", "0"},
        {"article2", "člen2", "", "", "abc", "", "", "0"},
        {"key", "klíč", "", "", "", fifty + "k", "", "0"},
        {"key2", "klíč2", "", "", "", "", fifty + "k", "0"},
    };
    QByteArray bytes;
    for (const QByteArrayList& row : rows) bytes += row.join('\t') + "\r\n";
    if (failing) bytes += "bang\tboom\t\t\t\t\t\t0\r\n";
    const QString path = db.dir.file("widths.txt");
    writeBytes(path, bytes);
    const ImportCounts counts = importFile(db.engine, path);
    EXPECT_EQ(counts.added, 1) << failing;
    EXPECT_EQ(counts.invalid, 5) << failing;
    EXPECT_EQ(counts.error.isEmpty(), !failing);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 1);
    EXPECT_EQ(db.count("SELECT length(Comment) + length(Key1) + length(Key2) FROM Translation"), 150);
    EXPECT_THROW(db.data().FConnection.exec("INSERT INTO Translation (Term1, Term2, Reference) VALUES (1, 1, 7)"),
                 db::DatabaseError)
        << failing;
  }
}

qint64 headwordsNamed(OpenEngine& db, int language, const QString& text) {
  db::Statement statement = db.data().FConnection.prepare(language == 1 ? "SELECT COUNT(*) FROM Term1 WHERE Term = ?1"
                                                                        : "SELECT COUNT(*) FROM Term2 WHERE Term = ?1");
  statement.bind(1, text);
  return statement.step() ? statement.integer(0) : -1;
}

// A large import looks up only the headwords that may exist. Every one that does must still be found,
// however it was written, while another letter case stays another headword.
TEST(TextImport, ALargeImportFindsEveryHeadwordThatExists) {
  OpenEngine db;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(db.engine.storeEntry(test::entry(QStringLiteral("house %1").arg(i), QStringLiteral("dům %1").arg(i))).stored());
  }
  db.data().FConnection.exec("INSERT INTO Term2(Term) VALUES ('žluťoučký kůň')");  // another program's row
  const QString path = db.dir.file("again.txt");
  QByteArray bytes = numberedRows(40, "house ", "budova ");
  bytes += "horse\tžluťoučký kůň\r\nHouse 1\tDům 1\r\n";
  writeBytes(path, bytes);
  const ImportCounts counts = importFile(db.engine, path);
  EXPECT_TRUE(counts.error.isEmpty()) << counts.error.toStdString();
  EXPECT_EQ(counts.added, 42);
  const std::pair<int, const char*> once[] = {{1, "house 0"}, {1, "house 39"}, {2, "žluťoučký kůň"},
                                              {1, "House 1"}, {2, "Dům 1"},    {2, "dům 1"}, {2, "budova 7"}};
  for (const auto& [language, text] : once) EXPECT_EQ(headwordsNamed(db, language, QString::fromUtf8(text)), 1) << text;
  EXPECT_NE(db.termId(1, "House 1"), db.termId(1, "house 1"));
}

// Another program may also add a headword between two batches that the rest of the file names; the
// import then uses that headword instead of adding a second one of the same text.
TEST(TextImport, AHeadwordAddedBetweenBatchesIsUsed) {
  OpenEngine db;
  const QString path = db.dir.file("late.txt");
  QByteArray bytes = numberedRows(kImportBatchRows, "item", "kus ");
  bytes += numberedRows(20, "late", "nové slovo", false);
  writeBytes(path, bytes);
  qint64 added = 0;
  const ImportCounts counts = importFile(db.engine, path, TextEncoding::Utf8, [&](const ImportCounts& now) {
    if (now.processed == kImportBatchRows) {
      db::Connection other;
      other.open(db.path, db::OpenMode::ReadWrite);
      other.exec("INSERT INTO Term2(Term, Folded) VALUES ('nové slovo', 'nove slovo')");
      added = other.lastInsertId();
    }
    return true;
  });
  ASSERT_NE(added, 0);
  EXPECT_TRUE(counts.error.isEmpty()) << counts.error.toStdString();
  EXPECT_EQ(counts.added, kImportBatchRows + 20);
  EXPECT_EQ(headwordsNamed(db, 2, QStringLiteral("nové slovo")), 1);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation WHERE Term2 = (SELECT ID FROM Term2 WHERE Term = 'nové slovo')"), 20);
}

TEST(TextImport, ChangedFileOrReadOnlyDatabaseWritesNothing) {
  OpenEngine db;
  const QString path = db.dir.file("change.txt");
  writeBytes(path, "a\tb\r\n");
  const ImportFileInfo info = scanImportFile(path, TextEncoding::Utf8);
  writeBytes(path, "a\tb\r\nc\td\r\n");
  EXPECT_THROW(importTextFile(db.engine, info), Error);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 0);

  db.engine.DatabaseFileReadOnly = true;
  EXPECT_THROW(importTextFile(db.engine, scanImportFile(path, TextEncoding::Utf8)), Error);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 0);
}

}  // namespace
}  // namespace tarv
