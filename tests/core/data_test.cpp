// The dictionary database on real files: creation, the data module's reads and the headword
// search columns.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

#include "dictionary/core/Data.h"
#include "dictionary/core/Schema.h"
#include "tests/support/TestEnvironment.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tarv {
namespace {

// Language IDs as stored in Lang1ID and Lang2ID. The tests below expect them to give the collation
// locales en_US, cs and de.
constexpr int kCzech = 0;
constexpr int kEnglish = 1;
constexpr int kGerman = 2;

// Table 1 is English and table 2 is Czech. The date has seconds, so the ISO text checked later
// shows the full time round-trips.
DatabaseProperties englishCzech() {
  DatabaseProperties p;
  p.LangCombination = 0;
  p.Lang1ID = kEnglish;
  p.Lang2ID = kCzech;
  p.AvailableDicts = QStringLiteral("0,1,3");
  p.Date = QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7));
  p.Name = QStringLiteral("Anglicko-český slovník");
  return p;
}

// Binds ?1 only for a non-null parameter, so queries without placeholders can use the default.
// Returns -1 when no row comes back.
qint64 scalar(db::Connection& connection, const char* sql, const QString& parameter = QString()) {
  db::Statement statement = connection.prepare(sql);
  if (!parameter.isNull()) statement.bind(1, parameter);
  return statement.step() ? statement.integer(0) : -1;
}

// Returns a null QString when the query yields no row.
QString textOf(db::Connection& connection, const char* sql, const QString& parameter = QString()) {
  db::Statement statement = connection.prepare(sql);
  if (!parameter.isNull()) statement.bind(1, parameter);
  return statement.step() ? statement.text(0) : QString();
}

// The fixed Article, Key and Modified values are the ones the record and row tests check column by
// column. The new row's ID comes from lastInsertId.
qint64 insertTranslation(db::Connection& connection, qint64 term1, qint64 term2, int reference, int profession,
                         const QString& comment = QString()) {
  db::Statement insert = connection.prepare(
      "INSERT INTO Translation(Term1, Term2, Reference, Profession, Comment, Article1, Article2, Key1, Key2, "
      "Modified) VALUES (?1, ?2, ?3, ?4, ?5, 'n', 'f', 'k1', 'k2', 1)");
  insert.bind(1, term1).bind(2, term2).bind(3, reference).bind(4, profession).bind(5, comment);
  insert.execute();
  return connection.lastInsertId();
}

// This is FTS5's integrity-check command. With rank 1 it also compares the index against its
// content table, and exec throws on a mismatch.
void checkFtsIntegrity(db::Connection& connection) {
  for (const char* sql : {"INSERT INTO Term1Folded(Term1Folded, rank) VALUES ('integrity-check', 1)",
                          "INSERT INTO Term2Folded(Term2Folded, rank) VALUES ('integrity-check', 1)"}) {
    EXPECT_NO_THROW(connection.exec(sql)) << sql;
  }
}

class DataTest : public ::testing::Test {
 protected:
  // Each test gets a new file, opened read-write. reopen closes first, so switching modes also
  // reads the datasets again.
  void SetUp() override {
    path_ = scratch_.file(QStringLiteral("slovnik.di7"));
    createDictionaryDatabase(path_, englishCzech());
    reopen(db::OpenMode::ReadWrite);
  }

  void reopen(db::OpenMode mode) {
    data_.close();
    data_.openConnection(path_, mode);
    data_.openDatasets();
  }

  test::ScratchDir scratch_;
  QString path_;
  TFData data_;
};

TEST_F(DataTest, NewDatabaseHasTheFormatAndItsPropertiesRow) {
  const DatabaseProperties expected = englishCzech();
  const DatabaseProperties p = data_.readProperties();
  EXPECT_EQ(p.Version, QStringLiteral("7.0"));
  EXPECT_EQ(p.LangCombination, expected.LangCombination);
  EXPECT_EQ(p.Lang1ID, kEnglish);
  EXPECT_EQ(p.Lang2ID, kCzech);
  EXPECT_EQ(p.AvailableDicts, expected.AvailableDicts);
  EXPECT_EQ(p.Date, expected.Date);
  EXPECT_EQ(p.Name, expected.Name);
  // The date is stored as ISO text without a time zone.
  EXPECT_EQ(textOf(data_.FConnection, "SELECT Date FROM Properties"), QStringLiteral("2024-03-09T14:05:07"));
  EXPECT_EQ(scalar(data_.FConnection, "SELECT count(*) FROM Properties"), 1);
  EXPECT_EQ(scalar(data_.FConnection, "PRAGMA user_version"), schema::kVersion);
  EXPECT_EQ(data_.FConnection.journalMode(), QStringLiteral("wal"));
  EXPECT_EQ(textOf(data_.FConnection, "SELECT Locale FROM SearchKeyInfo WHERE TableName = ?1", "Term1"),
            QStringLiteral("en_US"));
  EXPECT_EQ(textOf(data_.FConnection, "SELECT Locale FROM SearchKeyInfo WHERE TableName = ?1", "Term2"),
            QStringLiteral("cs"));
  EXPECT_TRUE(data_.searchKeysCurrent(1));
  EXPECT_TRUE(data_.searchKeysCurrent(2));
  // Nothing but the database remains of the creation.
  data_.close();
  // The WAL and shared-memory files must be gone once the last connection closes.
  EXPECT_EQ(QDir(scratch_.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("slovnik.di7")});
}

// Our own files pass on one query over sqlite_schema; a file whose objects are the same but written
// otherwise (another tool, other spacing and letter case) is described piece by piece and opens too.
TEST_F(DataTest, TheStructureCheckKnowsOurFilesByTheirTextAndDescribesOthers) {
  EXPECT_EQ(schema::checkStructure(data_.FConnection), schema::Structure::AsCreated);
  // Objects of other programs beside ours change nothing.
  data_.FConnection.exec("CREATE TABLE Notes(Body TEXT); CREATE INDEX Term1_Gender ON Term1(Gender)");
  EXPECT_EQ(schema::checkStructure(data_.FConnection), schema::Structure::AsCreated);
  data_.FConnection.exec(
      "DROP INDEX Grammar1_Keyword; CREATE INDEX grammar1_keyword ON Grammar1 (Keyword  COLLATE nocase)");
  // Same index in different letter case and spacing: no longer a text match, but described as
  // Compatible, and the file still opens read-only.
  EXPECT_EQ(schema::checkStructure(data_.FConnection), schema::Structure::Compatible);
  reopen(db::OpenMode::ReadOnly);
  EXPECT_EQ(data_.grammarNote(QStringLiteral("house")), QString());
  EXPECT_EQ(data_.readProperties().Name, englishCzech().Name);
}

TEST_F(DataTest, CreationRefusesAnExistingFile) {
  data_.close();
  QFile existing(path_);
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  const QByteArray before = existing.readAll();
  existing.close();
  // Creation must throw, leave the file's bytes as they were, and add no side file: the folder
  // still holds exactly one file.
  EXPECT_THROW(createDictionaryDatabase(path_, englishCzech()), Error);
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), before);
  EXPECT_EQ(QDir(scratch_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(DataTest, LetterCaseVariantsAreSeparateRowsFoundTogether) {
  const qint64 upper = data_.insertTerm(1, QStringLiteral("Land"));
  const qint64 lower = data_.insertTerm(1, QStringLiteral("land"));
  data_.insertTerm(1, QStringLiteral("lands"));
  ASSERT_NE(upper, lower);
  // Lookup ignores letter case, and the IDs come back in insertion order. A longer word such as
  // "lands" is not matched.
  EXPECT_EQ(data_.termIdsByText(1, QStringLiteral("LAND")), (std::vector<qint64>{upper, lower}));
  EXPECT_EQ(data_.termText(1, upper), QStringLiteral("Land"));
  EXPECT_TRUE(data_.termText(1, 999).isNull());

  // Case variants outside ASCII too, but not a different word that only lacks the accents.
  const qint64 cesky = data_.insertTerm(2, QStringLiteral("český"));
  const qint64 Cesky = data_.insertTerm(2, QStringLiteral("Český"));
  data_.insertTerm(2, QStringLiteral("cesky"));
  EXPECT_EQ(data_.termIdsByText(2, QStringLiteral("ČESKÝ")), (std::vector<qint64>{cesky, Cesky}));
  // Empty text finds nothing, and inserting an empty headword returns 0 instead of an ID.
  EXPECT_TRUE(data_.termIdsByText(2, QString()).empty());
  EXPECT_EQ(data_.insertTerm(2, QString()), 0);
}

TEST_F(DataTest, InsertedHeadwordsCarryTheirSearchColumns) {
  const qint64 id = data_.insertTerm(2, QStringLiteral("Dům"));
  db::Statement row = data_.FConnection.prepare("SELECT SearchKey, Folded FROM Term2 WHERE ID = ?1");
  row.bind(1, id);
  ASSERT_TRUE(row.step());
  // For "Dům" the stored key equals the key of its folded text "dum", and Folded holds that
  // lowercase, unaccented form.
  EXPECT_EQ(row.blob(0), data_.searchKeys(2).searchKey(QStringLiteral("dum")));
  EXPECT_EQ(row.text(1), QStringLiteral("dum"));
  // The trigram table follows through its trigger.
  EXPECT_EQ(scalar(data_.FConnection, "SELECT rowid FROM Term2Folded WHERE Folded LIKE ?1", "%dum%"), id);
  data_.FConnection.exec("DELETE FROM Term2");
  EXPECT_EQ(scalar(data_.FConnection, "SELECT count(*) FROM Term2Folded WHERE Folded LIKE ?1", "%dum%"), 0);
  checkFtsIntegrity(data_.FConnection);
}

TEST_F(DataTest, KeywordPairIsStoredOnce) {
  const qint64 phrase = data_.insertTerm(1, QStringLiteral("give up smoking"));
  std::vector<qint64> words;
  for (const char* word : {"give", "up", "smoking"}) words.push_back(data_.insertTerm(1, QString::fromLatin1(word)));
  db::Statement insert = data_.FConnection.prepare("INSERT INTO Keyword1(Keyword, Term) VALUES (?1, ?2)");
  for (qint64 word : words) {
    insert.bind(1, word).bind(2, phrase);
    insert.execute();
    // reset is needed before a prepared statement can be bound and run again.
    insert.reset();
  }
  // keywordsOfPhrase returns the words in the order they were linked.
  EXPECT_EQ(data_.keywordsOfPhrase(1, phrase), words);
  EXPECT_EQ(data_.phrasesOfKeyword(1, words[1]), std::vector<qint64>{phrase});
  insert.bind(1, words[1]).bind(2, phrase);
  try {
    insert.execute();
    ADD_FAILURE() << "a repeated keyword pair was stored";
  } catch (const db::DatabaseError& error) {
    // Inserting the same keyword-phrase pair a second time must fail with a constraint error,
    // which leaves the count at 3.
    EXPECT_TRUE(error.isConstraint()) << error.message().toStdString();
  }
  EXPECT_EQ(scalar(data_.FConnection, "SELECT count(*) FROM Keyword1"), 3);
}

TEST_F(DataTest, GrammarNotesComeBackUnchanged) {
  const QString cyrillic = QStringLiteral("сущ. м. р., мн. ч. «дома́»; Ёж\nвторая строка");
  db::Statement insert = data_.FConnection.prepare("INSERT INTO Grammar1(Keyword, Description) VALUES (?1, ?2)");
  insert.bind(1, QStringLiteral("house")).bind(2, cyrillic);
  insert.execute();
  insert.reset();
  insert.bind(1, QStringLiteral("Bank")).bind(2, QStringLiteral("proper noun"));
  insert.execute();
  insert.reset();
  insert.bind(1, QStringLiteral("bank")).bind(2, QStringLiteral("noun"));
  insert.execute();

  EXPECT_EQ(data_.grammarNote(QStringLiteral("house")), cyrillic);
  // When no row matches exactly, lookup ignores case ("HOUSE" finds "house"). Where both "bank"
  // and "Bank" exist, each case returns its own note.
  EXPECT_EQ(data_.grammarNote(QStringLiteral("HOUSE")), cyrillic);
  EXPECT_EQ(data_.grammarNote(QStringLiteral("bank")), QStringLiteral("noun"));
  EXPECT_EQ(data_.grammarNote(QStringLiteral("Bank")), QStringLiteral("proper noun"));
  EXPECT_TRUE(data_.grammarNote(QStringLiteral("home")).isNull());
  // % is matched literally, not as a LIKE wildcard.
  EXPECT_TRUE(data_.grammarNote(QStringLiteral("hous%")).isNull());
}

TEST_F(DataTest, DuplicateTranslationIsRefusedByTheUniqueKey) {
  const qint64 a = data_.insertTerm(1, QStringLiteral("house"));
  const qint64 b = data_.insertTerm(2, QStringLiteral("dům"));
  insertTranslation(data_.FConnection, a, b, 0, 1);
  try {
    insertTranslation(data_.FConnection, a, b, 0, 1);
    ADD_FAILURE() << "a duplicate translation was stored";
  } catch (const db::DatabaseError& error) {
    EXPECT_TRUE(error.isConstraint());
  }
  // The same pair in another subject dictionary, or as a reference, is another entry.
  EXPECT_NO_THROW(insertTranslation(data_.FConnection, a, b, 0, 0));
  EXPECT_NO_THROW(insertTranslation(data_.FConnection, a, b, 1, 1));
  // The unique key lets the same pair in through a different profession or reference value, so
  // term a ends up with 3 translations.
  EXPECT_EQ(data_.translationsOfTerm(1, a).size(), 3u);
}

TEST_F(DataTest, ColumnWidthsAreEnforced) {
  struct Case {
    const char* sql;
    QString value;
    bool accepted;
  };
  // Limits count characters, not bytes: 255 copies of U+010D (two UTF-8 bytes each) pass, while
  // 256 ASCII letters fail. Each Translation row uses its own term pair, so only the width check
  // can reject it, and it must be a constraint error.
  const Case cases[] = {
      {"INSERT INTO Term1(Term) VALUES (?1)", QString(255, QChar(0x10D)), true},
      {"INSERT INTO Term1(Term) VALUES (?1)", QString(256, QLatin1Char('a')), false},
      {"INSERT INTO Translation(Term1, Term2, Comment) VALUES (1, 1, ?1)", QString(50, QLatin1Char('c')), true},
      {"INSERT INTO Translation(Term1, Term2, Comment) VALUES (2, 2, ?1)", QString(51, QLatin1Char('c')), false},
      {"INSERT INTO Translation(Term1, Term2, Article1) VALUES (3, 3, ?1)", QStringLiteral("mn"), true},
      {"INSERT INTO Translation(Term1, Term2, Article2) VALUES (4, 4, ?1)", QStringLiteral("mnf"), false},
      {"INSERT INTO Translation(Term1, Term2, Key2) VALUES (5, 5, ?1)", QString(51, QLatin1Char('k')), false},
      {"INSERT INTO Properties(Name) VALUES (?1)", QString(101, QLatin1Char('n')), false},
  };
  for (const Case& c : cases) {
    db::Statement statement = data_.FConnection.prepare(c.sql);
    statement.bind(1, c.value);
    if (c.accepted) {
      EXPECT_NO_THROW(statement.execute()) << c.sql << " " << c.value.size();
    } else {
      try {
        statement.execute();
        ADD_FAILURE() << c.sql << " accepted " << c.value.size() << " characters";
      } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.isConstraint());
      }
    }
  }
  // insertTerm goes through the same width limit on Term.
  EXPECT_THROW(data_.insertTerm(1, QString(256, QLatin1Char('a'))), db::DatabaseError);
}

TEST_F(DataTest, TranslationRecordColumnsByPosition) {
  const qint64 see = data_.insertTerm(1, QStringLiteral("see"));
  const qint64 look = data_.insertTerm(1, QStringLiteral("look"));
  const qint64 videt = data_.insertTerm(2, QStringLiteral("vidět"));
  const qint64 divat = data_.insertTerm(2, QStringLiteral("dívat se"));
  // IDs of the two tables overlap on purpose: a reference row must not read the other table.
  ASSERT_EQ(see, videt);
  struct Case {
    qint64 term1;
    qint64 term2;
    int reference;
    QString text1;
    QString text2;
  };
  // Reference decides which table each text column is read from. With reference 0, term2 is read
  // from Term2. With 1, both ends are read from Term1 ("see", "look"). With 2, both are read from
  // Term2, so the shared ID gives "vidět", not "see".
  const Case cases[] = {
      {see, divat, 0, QStringLiteral("see"), QStringLiteral("dívat se")},
      {see, look, 1, QStringLiteral("see"), QStringLiteral("look")},
      {videt, divat, 2, QStringLiteral("vidět"), QStringLiteral("dívat se")},
  };
  for (const Case& c : cases) {
    const qint64 id = insertTranslation(data_.FConnection, c.term1, c.term2, c.reference, 7,
                                        QStringLiteral("pozn. %1").arg(c.reference));
    db::Statement record = data_.FConnection.prepare("SELECT * FROM TranslationRecord WHERE ID = ?1");
    record.bind(1, id);
    ASSERT_TRUE(record.step());
    // The view is read by column position, so exactly these 10 columns, in this order, are
    // expected.
    ASSERT_EQ(record.columnCount(), 10);
    EXPECT_EQ(record.integer(0), id);
    EXPECT_EQ(record.text(1), c.text1) << c.reference;
    EXPECT_EQ(record.text(2), c.text2) << c.reference;
    EXPECT_EQ(record.integer(3), c.reference);
    EXPECT_EQ(record.integer(4), 7);
    EXPECT_EQ(record.text(5), QStringLiteral("n"));
    EXPECT_EQ(record.text(6), QStringLiteral("f"));
    EXPECT_EQ(record.text(7), QStringLiteral("k1"));
    EXPECT_EQ(record.text(8), QStringLiteral("k2"));
    EXPECT_EQ(record.text(9), QStringLiteral("pozn. %1").arg(c.reference));
    EXPECT_FALSE(record.step());
  }
}

TEST_F(DataTest, TranslationsComeInIndexOrderAndCountPerSubject) {
  const qint64 house = data_.insertTerm(1, QStringLiteral("house"));
  std::vector<qint64> expected;
  // Professions 5, 0, 5 and 16 for "house". The "home" row below adds one more 5, so countTotals
  // gives 0 once, 5 three times and 16 once.
  for (int profession : {5, 0, 5, 16}) {
    const qint64 czech = data_.insertTerm(2, QStringLiteral("slovo %1").arg(expected.size()));
    expected.push_back(insertTranslation(data_.FConnection, house, czech, 0, profession));
  }
  insertTranslation(data_.FConnection, data_.insertTerm(1, QStringLiteral("home")), 1, 0, 5);
  std::vector<qint64> seen;
  for (const TranslationRow& row : data_.translationsOfTerm(1, house)) {
    seen.push_back(row.ID);
    EXPECT_EQ(row.Term1, house);
    EXPECT_EQ(row.Article1, QStringLiteral("n"));
    EXPECT_TRUE(row.Modified);
  }
  EXPECT_EQ(seen, expected);
  // expected[1] is used because the first Czech word also belongs to the "home" translation. The
  // second Czech word has just the one translation, with profession 0.
  const auto second = data_.translationsOfTerm(2, data_.translation(expected[1])->Term2);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].Profession, 0);
  EXPECT_FALSE(data_.translation(9999).has_value());
  EXPECT_EQ(data_.countTotals(), (std::vector<std::pair<int, qint64>>{{0, 1}, {5, 3}, {16, 1}}));
}

TEST_F(DataTest, WrittenPropertiesReplaceTheFirstRowAndRekeyAChangedLanguage) {
  const qint64 id = data_.insertTerm(1, QStringLiteral("Straße"));
  DatabaseProperties p = englishCzech();
  p.Lang1ID = kGerman;
  p.Name = QStringLiteral("Německo-český");
  // An invalid date must be read back as invalid.
  p.Date = QDateTime();
  data_.writeProperties(p);
  EXPECT_EQ(scalar(data_.FConnection, "SELECT count(*) FROM Properties"), 1);
  reopen(db::OpenMode::ReadOnly);
  const DatabaseProperties read = data_.readProperties();
  EXPECT_EQ(read.Lang1ID, kGerman);
  EXPECT_EQ(read.Name, p.Name);
  EXPECT_FALSE(read.Date.isValid());
  // Still current after reopening read-only, so the rekey to German happened during
  // writeProperties, not at open. "Straße" is now keyed as "strasse".
  EXPECT_TRUE(data_.searchKeysCurrent(1));
  EXPECT_EQ(data_.searchKeys(1).locale(), QByteArray("de"));
  EXPECT_EQ(textOf(data_.FConnection, "SELECT Locale FROM SearchKeyInfo WHERE TableName = ?1", "Term1"),
            QStringLiteral("de"));
  db::Statement key = data_.FConnection.prepare("SELECT SearchKey FROM Term1 WHERE ID = ?1");
  key.bind(1, id);
  ASSERT_TRUE(key.step());
  EXPECT_EQ(key.blob(0), data_.searchKeys(1).searchKey(QStringLiteral("strasse")));
}

TEST_F(DataTest, StaleCollationVersionRebuildsTheKeys) {
  std::vector<qint64> ids;
  for (int i = 0; i < 2500; ++i) ids.push_back(data_.insertTerm(2, QStringLiteral("Dům %1").arg(i)));
  // Keys of an older ICU: a different version and keys that no longer match.
  data_.FConnection.exec("UPDATE SearchKeyInfo SET CollatorVersion = '1.0.0.0' WHERE TableName = 'Term2'");
  // Every Term2 key and fold is made stale. The Term1 row added below has no search columns at
  // all.
  data_.FConnection.exec("UPDATE Term2 SET SearchKey = x'01', Folded = 'stale'");
  // A row another program added without the search columns.
  data_.FConnection.exec("INSERT INTO Term1(Term) VALUES ('Lands')");

  reopen(db::OpenMode::ReadOnly);
  // A read-only connection cannot rebuild, so Term2 stays stale. Term1 counts as current, since
  // its collator version still matches.
  EXPECT_FALSE(data_.searchKeysCurrent(2));
  EXPECT_TRUE(data_.searchKeysCurrent(1));
  // Still found by text on a read-only connection, through the Term index.
  EXPECT_EQ(data_.termIdsByText(1, QStringLiteral("lands")).size(), 1u);
  EXPECT_EQ(scalar(data_.FConnection, "SELECT count(*) FROM Term2 WHERE Folded = 'stale'"), 2500);

  reopen(db::OpenMode::ReadWrite);
  // Opening read-write rebuilds every row's key and fold. It also fills the Term1 row that lacked
  // them, as the check for "Lands" below shows.
  EXPECT_TRUE(data_.searchKeysCurrent(2));
  const SearchKeys& keys = data_.searchKeys(2);
  EXPECT_EQ(textOf(data_.FConnection, "SELECT CollatorVersion FROM SearchKeyInfo WHERE TableName = ?1", "Term2"),
            keys.collatorVersion());
  db::Statement rows = data_.FConnection.prepare("SELECT Term, SearchKey, Folded FROM Term2 ORDER BY ID");
  int checked = 0;
  while (rows.step()) {
    EXPECT_EQ(rows.blob(1), keys.searchKey(rows.text(0)));
    EXPECT_EQ(rows.text(2), SearchKeys::fold(rows.text(0)));
    ++checked;
  }
  EXPECT_EQ(checked, 2500);
  EXPECT_EQ(textOf(data_.FConnection, "SELECT Folded FROM Term1 WHERE Term = 'Lands'"), QStringLiteral("lands"));
  // "dum 12" matches the numbers 12, 120–129 and 1200–1299: 1 + 10 + 100 = 111.
  EXPECT_EQ(scalar(data_.FConnection, "SELECT count(*) FROM Term2Folded WHERE Folded LIKE ?1", "%dum 12%"), 111);
  checkFtsIntegrity(data_.FConnection);
}

// A search worker reads through its own read-only connection while the user-interface thread writes.
TEST_F(DataTest, WorkerReadsWhileTheMainConnectionWrites) {
  data_.insertTerm(2, QStringLiteral("dům"));
  std::atomic<bool> writing{true};
  std::atomic<int> failures{0};
  std::atomic<int> reads{0};
  std::thread worker([&] {
    try {
      TFData reader;
      reader.openConnection(path_, db::OpenMode::ReadOnly);
      reader.openDatasets();
      // The writer only adds "Dunaj" rows, which fall inside the "DU" prefix range. So the count
      // must never fall between reads, and "DŮM" must always find exactly one row.
      const auto [lower, upper] = reader.searchKeys(2).prefixBounds(QStringLiteral("DU"));
      db::Statement range = reader.FConnection.prepare(
          "SELECT count(*) FROM Term2 WHERE SearchKey BETWEEN ?1 AND ?2");
      qint64 last = 0;
      do {
        range.bindBlob(1, lower).bindBlob(2, upper);
        if (!range.step() || range.integer(0) < last) ++failures;
        last = range.integer(0);
        range.reset();
        if (reader.termIdsByText(2, QStringLiteral("DŮM")).size() != 1) ++failures;
        ++reads;
      } while (writing || reads < 3);
    } catch (const Error& error) {
      ADD_FAILURE() << error.what();
      ++failures;
    }
  });
  // 20 batches of 50 rows, each committed as its own transaction, so the reader sees the count
  // grow in steps.
  for (int batch = 0; batch < 20; ++batch) {
    db::Transaction transaction(data_.FConnection);
    for (int i = 0; i < 50; ++i) data_.insertTerm(2, QStringLiteral("Dunaj %1-%2").arg(batch).arg(i));
    transaction.commit();
  }
  writing = false;
  worker.join();
  EXPECT_EQ(failures, 0);
  EXPECT_GE(reads, 3);
}

TEST_F(DataTest, ReadOnlyConnectionRefusesWrites) {
  data_.insertTerm(1, QStringLiteral("land"));
  reopen(db::OpenMode::ReadOnly);
  EXPECT_TRUE(data_.isReadOnly());
  EXPECT_EQ(data_.termIdsByText(1, QStringLiteral("Land")).size(), 1u);
  // A read-only connection still finds rows, but both insertTerm and writeProperties throw
  // db::DatabaseError.
  EXPECT_THROW(data_.insertTerm(1, QStringLiteral("lane")), db::DatabaseError);
  EXPECT_THROW(data_.writeProperties(englishCzech()), db::DatabaseError);
}

}  // namespace
}  // namespace tarv
