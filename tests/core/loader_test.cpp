// Building a dictionary database from a flat source: the steps and their rules on small sources made
// here, bad sources, and that a failed build never touches the file it would replace.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QVariant>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using rebuild::buildDatabase;
using rebuild::LoadCallbacks;
using rebuild::LoadSummary;
using test::kAllColumns;
using test::makeSource;
using test::row;
using test::ScratchDir;
using test::SourceRow;

// Fixed properties: language 1 has id 1, language 2 has id 0, and the date is fixed, so tests
// differ only by name. The source table is looked up by the name's first space-separated word:
// "Test slovník" needs table "Test", and a leading space fails.
DatabaseProperties propertiesNamed(const QString& name) {
  DatabaseProperties p;
  p.Name = name;
  p.Lang1ID = 1;
  p.Lang2ID = 0;
  p.LangCombination = 0;
  p.Date = QDateTime(QDate(2024, 5, 6), QTime(0, 0));
  return p;
}

// SHA-256 of the whole file, or empty when it cannot be opened. It proves that a failed build left
// the target unchanged byte for byte.
QByteArray checksum(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Only the named files remain in the folder: no temporary database is left behind.
// The files of the folder, without the "-wal" and "-shm" that SQLite keeps beside a WAL database while
// a connection is open.
QStringList filesIn(const ScratchDir& dir) {
  // Hidden files are listed too, so a dot-named temporary left behind would still show.
  QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  files.removeIf([](const QString& name) { return name.endsWith("-wal") || name.endsWith("-shm"); });
  return files;
}

struct Built {
  explicit Built(const QString& path) {
    data.openConnection(path, db::OpenMode::ReadOnly);
    data.openDatasets();
  }
  qint64 count(const char* sql) {
    db::Statement statement = data.FConnection.prepare(sql);
    return statement.step() ? statement.integer(0) : -1;
  }
  QString text(const char* sql) {
    db::Statement statement = data.FConnection.prepare(sql);
    return statement.step() ? statement.text(0) : QString("<none>");
  }
  TFData data;
};

TEST(FlatSourceLoader, LoadsHeadwordsTranslationsLinksAndContents) {
  ScratchDir dir;
  const QString source = makeSource(dir, "Anglicko-český",
                                    {row("House of Commons", "Dolní sněmovna", 5, "parlament"), row("dog", "pes", 0),
                                     row("commons", "občina", 5)});
  QStringList log;
  LoadCallbacks callbacks;
  callbacks.log = [&log](const QString& line) { log << line; };
  const QString target = dir.file("en.di7");
  const LoadSummary summary = buildDatabase(source, target, propertiesNamed("Anglicko-český slovník"), false, callbacks);

  // Three rows are read and all three stored; subjects 0 and 5 are present. The log counts one row
  // for subject 0 and two for subject 5.
  EXPECT_EQ(summary.sourceRows, 3);
  EXPECT_EQ(summary.translations, 3);
  EXPECT_EQ(summary.availableDicts, "0,5");
  EXPECT_EQ(log.count("Hotovo"), 4);
  EXPECT_TRUE(log.contains("Tabulka jazyk 1..."));
  EXPECT_TRUE(log.contains(subjectName(0) + ": 1"));
  EXPECT_TRUE(log.contains(subjectName(5) + ": 2"));
  EXPECT_TRUE(log.contains("Zastoupené obory: 0,5"));

  Built db(target);
  const DatabaseProperties properties = db.data.readProperties();
  EXPECT_EQ(properties.AvailableDicts, "0,5");
  EXPECT_EQ(properties.Name, "Anglicko-český slovník");
  EXPECT_EQ(properties.Date.date(), QDate(2024, 5, 6));
  EXPECT_EQ(db.text("PRAGMA integrity_check"), "ok");
  // Every loaded translation is marked Modified = 1.
  EXPECT_EQ(db.count("SELECT count(*) FROM Translation WHERE Modified = 1"), 3);
  EXPECT_EQ(db.text("SELECT Comment FROM Translation WHERE Profession = 5 AND Comment <> ''"), "parlament");
  // The phrase is reachable from its word.
  const auto phrase = db.data.termIdsByText(1, "House of Commons");
  const auto word = db.data.termIdsByText(1, "Commons");
  ASSERT_EQ(phrase.size(), 1u);
  // "Commons" may match more than one headword id, so a link to the phrase from any of them
  // counts.
  bool linked = false;
  for (qint64 id : word) {
    for (qint64 p : db.data.phrasesOfKeyword(1, id)) linked = linked || p == phrase[0];
  }
  EXPECT_TRUE(linked);
  // The full-text index was filled in one go at the end and its triggers are back for later inserts.
  // "House of Commons", "commons" and the keyword headword "Commons".
  EXPECT_EQ(db.count("SELECT count(*) FROM Term1Folded WHERE Term1Folded MATCH 'ommons'"), 3);
  EXPECT_EQ(db.count("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), 6);
  // Only the target and its source remain, so no temporary database was left.
  EXPECT_EQ(filesIn(dir), (QStringList{"en.di7", "source.sqlite"}));
}

// Every row is in subject 4, yet the set also lists 0.
TEST(FlatSourceLoader, AllInOneSubjectDictionary) {
  ScratchDir dir;
  const QString source = makeSource(dir, "Test", {row("a b", "c", 4), row("d", "e", 4)});
  const LoadSummary summary = buildDatabase(source, dir.file("t.di7"), propertiesNamed("Test slovník"), false);
  EXPECT_EQ(summary.availableDicts, "0,4");
}

TEST(FlatSourceLoader, ReferenceMarkerRowsBecomeCrossReferences) {
  ScratchDir dir;
  const QString source = makeSource(dir, "Test", {row(">> vidět", "dívat se", 1), row("see", ">> look", 1)});
  const LoadSummary summary = buildDatabase(source, dir.file("t.di7"), propertiesNamed("Test"), false);
  EXPECT_EQ(summary.translations, 2);
  Built db(dir.file("t.di7"));
  // Step 2 skips the marked language-1 text, and step 4 stores it as a language-2 headword.
  EXPECT_EQ(db.count("SELECT count(*) FROM Term1 WHERE Term LIKE '%vid%'"), 0);
  EXPECT_EQ(db.count("SELECT count(*) FROM Term2 WHERE Term = 'vidět'"), 1);
  // The language-1 marker row becomes a translation with Reference 2 whose Term1 column holds the
  // Term2 id of "vidět", with the ">> " stripped. The language-2 marker gets Reference 1, with
  // Term2 holding the Term1 id of "look".
  EXPECT_EQ(db.count("SELECT Reference FROM Translation WHERE Term1 = (SELECT ID FROM Term2 WHERE Term = 'vidět')"), 2);
  EXPECT_EQ(db.count("SELECT Reference FROM Translation WHERE Term2 = (SELECT ID FROM Term1 WHERE Term = 'look')"), 1);
}

// Each case makes a broken source. The build must throw an Error containing the given fragment,
// and the folder must keep exactly its previous files.
TEST(FlatSourceLoader, BadSourcesGiveAMessageAndCreateNothing) {
  struct Case {
    const char* what;
    std::function<QString(const ScratchDir&)> make;
    QString name;
    QString inMessage;
  } cases[] = {
      {"missing column",
       [](const ScratchDir& d) {
         QStringList columns = kAllColumns;
         columns.removeAll("Key2");
         return makeSource(d, "Test", {row("a", "b")}, columns);
       },
       "Test slovník", "Key2"},
      {"missing table", [](const ScratchDir& d) { return makeSource(d, "Jiná", {row("a", "b")}); }, "Test slovník",
       "„Test“"},
      {"no database",
       [](const ScratchDir& d) {
         // 4096 bytes of 'x' give a file that exists but cannot be opened as a database.
         QFile file(d.file("source.sqlite"));
         file.open(QIODevice::WriteOnly);
         file.write(QByteArray(4096, 'x'));
         return d.file("source.sqlite");
       },
       "Test slovník", "nelze otevřít"},
      {"no file", [](const ScratchDir& d) { return d.file("none.sqlite"); }, "Test slovník", "neexistuje"},
      {"name without a first word", [](const ScratchDir& d) { return makeSource(d, "Test", {row("a", "b")}); },
       " Test", "zdrojová tabulka"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const QString source = c.make(dir);
    const QStringList before = filesIn(dir);
    try {
      buildDatabase(source, dir.file("t.di7"), propertiesNamed(c.name), false);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Error& e) {
      EXPECT_TRUE(e.message().contains(c.inMessage)) << c.what << ": " << e.message().toStdString();
    }
    // An unchanged file list means neither the target nor a temporary file was created.
    EXPECT_EQ(filesIn(dir), before) << c.what;
  }
}

TEST(FlatSourceLoader, OddValuesAreStoredOrCounted) {
  ScratchDir dir;
  const QString quote = "It's \"quoted\"; DROP TABLE Term1; --";
  const QString longTerm = QString(300, QLatin1Char('w'));
  const QString longComment = QString("slovo ").repeated(20);
  const std::vector<SourceRow> rows = {
      // nulls in every optional column: stored with empty texts
      {"null", "nula", {}, {}, {}, {}, {}, 2},
      // a null or empty headword: nothing stored
      {{}, "bez", {}, {}, {}, {}, {}, 2},
      {"", "prázdné", {}, {}, {}, {}, {}, 2},
      // quotes and SQL in every text column
      {quote, quote, "\"c\" 'd' %_", "'", "\"", "k1 ')--", "k2 \";", 3},
      // over-long texts: cut to their columns
      {longTerm, "dlouhé", longComment, "mnf", "fnx", QString(60, 'k'), QString(60, 'l'), 3},
      // dictionary numbers: text that is a number counts, anything else is skipped
      {"text", "číslo", {}, {}, {}, {}, {}, "7"},
      {"nothing", "nic", {}, {}, {}, {}, {}, {}},
      {"word", "slovo", {}, {}, {}, {}, {}, "abc"},
      {"big", "velký", {}, {}, {}, {}, {}, 17},
      {"negative", "záporný", {}, {}, {}, {}, {}, -1},
      // the same pair twice in one dictionary
      {"twice", "dvakrát", {}, {}, {}, {}, {}, 2},
      {"twice", "dvakrát", {}, {}, {}, {}, {}, 2},
  };
  const QString source = makeSource(dir, "Test", rows);
  const LoadSummary summary = buildDatabase(source, dir.file("t.di7"), propertiesNamed("Test slovník"), false);
  // Of the 12 rows, 5 are stored: "null", the quoted row, the long row, "text" with "7", and the
  // first "twice". Two have a null or empty headword. Four have an unusable number: null, "abc",
  // 17 and -1. The second "twice" is a duplicate. Only the long row is cut. The set is "0,2,3,7".
  EXPECT_EQ(summary.sourceRows, 12);
  EXPECT_EQ(summary.translations, 5);
  EXPECT_EQ(summary.skippedEmpty, 2);
  EXPECT_EQ(summary.skippedInvalid, 4);
  EXPECT_EQ(summary.skippedDuplicate, 1);
  EXPECT_EQ(summary.truncatedRows, 1);
  EXPECT_EQ(summary.availableDicts, "0,2,3,7");

  Built db(dir.file("t.di7"));
  EXPECT_EQ(db.text("PRAGMA integrity_check"), "ok");
  // Null optional columns are stored as empty text, never as NULL.
  EXPECT_EQ(db.count("SELECT count(*) FROM Translation WHERE Comment IS NULL OR Key1 IS NULL"), 0);
  // The quote-and-SQL text must come back unchanged as a headword and in every other column.
  const auto quoted = db.data.termIdsByText(1, quote);
  ASSERT_EQ(quoted.size(), 1u);
  const std::vector<TranslationRow> translations = db.data.translationsOfTerm(1, quoted[0]);
  ASSERT_EQ(translations.size(), 1u);
  const TranslationRow& t = translations[0];
  EXPECT_EQ(db.data.termText(2, t.Term2), quote);
  EXPECT_EQ(t.Comment, "\"c\" 'd' %_");
  EXPECT_EQ(t.Article1, "'");
  EXPECT_EQ(t.Article2, "\"");
  EXPECT_EQ(t.Key1, "k1 ')--");
  EXPECT_EQ(t.Key2, "k2 \";");

  const auto cut = db.data.termIdsByText(2, "dlouhé");
  ASSERT_EQ(cut.size(), 1u);
  const TranslationRow longRow = db.data.translationsOfTerm(2, cut[0]).at(0);
  // The 300-character term is cut to at most 255. The 120-character comment is cut to at most 50
  // and ends with the ellipsis U+2026. "mnf" becomes "mn", and the 60-character Key1 ends up
  // exactly 50 long.
  EXPECT_LE(db.data.termText(1, longRow.Term1).size(), 255);
  EXPECT_LE(longRow.Comment.size(), 50);
  EXPECT_TRUE(longRow.Comment.startsWith("slovo slovo"));
  EXPECT_TRUE(longRow.Comment.endsWith(QChar(0x2026)));
  EXPECT_EQ(longRow.Article1, "mn");
  EXPECT_EQ(longRow.Key1.size(), 50);
}

// A table name with quotes, a semicolon and dashes must still work as the source table; the
// properties name begins with it as its first word.
TEST(FlatSourceLoader, TableNameWithQuotesInIt) {
  ScratchDir dir;
  const QString table = "Slo\"v'ník;--";
  const QString source = makeSource(dir, table, {row("a", "b", 1)});
  const LoadSummary summary = buildDatabase(source, dir.file("t.di7"), propertiesNamed(table + " další slova"), false);
  EXPECT_EQ(summary.translations, 1);
}

TEST(FlatSourceLoader, GrammarNotesAreCopied) {
  ScratchDir dir;
  const QString source = makeSource(dir, "Test", {row("run", "běžet", 1)});
  {
    // The inner block closes this connection before the build opens the source.
    db::Connection connection;
    connection.open(source, db::OpenMode::ReadWrite);
    connection.exec("CREATE TABLE Grammar1 (Keyword TEXT, Description TEXT)");
    db::Statement insert = connection.prepare("INSERT INTO Grammar1 VALUES (?1, ?2)");
    insert.bind(1, QString("run")).bind(2, QString("sloveso; ran, run")).execute();
    // The statement is reset so it can be bound again for the second row.
    insert.reset();
    insert.bind(1, QString("мир")).bind(2, QString("podstatné jméno – мир")).execute();
  }
  const LoadSummary summary = buildDatabase(source, dir.file("t.di7"), propertiesNamed("Test"), false);
  EXPECT_EQ(summary.grammarNotes, 2);
  Built db(dir.file("t.di7"));
  EXPECT_EQ(db.data.grammarNote("run"), "sloveso; ran, run");
  EXPECT_EQ(db.data.grammarNote("мир"), "podstatné jméno – мир");
}

// A Grammar1 table without its Description column is named in the log and skipped, while the
// translations still load.
TEST(FlatSourceLoader, IncompleteGrammarTableIsReportedAndSkipped) {
  ScratchDir dir;
  const QString source = makeSource(dir, "Test", {row("run", "běžet", 1)});
  {
    db::Connection connection;
    connection.open(source, db::OpenMode::ReadWrite);
    connection.exec("CREATE TABLE Grammar1 (Keyword TEXT)");
  }
  QStringList log;
  LoadCallbacks callbacks;
  callbacks.log = [&log](const QString& line) { log << line; };
  const LoadSummary summary = buildDatabase(source, dir.file("t.di7"), propertiesNamed("Test"), false, callbacks);
  EXPECT_EQ(summary.translations, 1);
  EXPECT_EQ(summary.grammarNotes, 0);
  EXPECT_TRUE(log.join('\n').contains("Description")) << log.join('\n').toStdString();
}

TEST(FlatSourceLoader, FailedRunLeavesThePreviousFileIntact) {
  ScratchDir dir;
  const QString target = dir.file("t.di7");
  std::vector<SourceRow> many;
  // 3000 rows make the translation step run long enough to be stopped once 2000 are done.
  for (int i = 0; i < 3000; ++i) many.push_back(row(QString("word %1").arg(i), QString("slovo %1").arg(i), 1));
  const QString good = makeSource(dir, "Test", many, kAllColumns, "good.sqlite");
  buildDatabase(good, target, propertiesNamed("Test"), false);
  const QByteArray before = checksum(target);
  const QStringList files = filesIn(dir);

  // A bad source is refused before anything is built.
  QStringList columns = kAllColumns;
  columns.removeAll("Word2");
  const QString bad = makeSource(dir, "Test", {row("a", "b")}, columns, "bad.sqlite");
  // The source lacks Word2 and is refused even with replacing allowed, and the target keeps its
  // checksum.
  EXPECT_THROW(buildDatabase(bad, target, propertiesNamed("Test"), true), Error);
  EXPECT_EQ(checksum(target), before);

  // A run stopped in the middle of the translations.
  LoadCallbacks stopping;
  // Returning false asks the build to stop. It then throws LoadStopped, and the target must still
  // match its checksum.
  stopping.progress = [](rebuild::LoadStep step, qint64 done, qint64) {
    return !(step == rebuild::LoadStep::Translations && done >= 2000);
  };
  EXPECT_THROW(buildDatabase(good, target, propertiesNamed("Test"), true, stopping), rebuild::LoadStopped);
  EXPECT_EQ(checksum(target), before);

  // Without permission to replace, an existing file stays.
  EXPECT_THROW(buildDatabase(good, target, propertiesNamed("Test"), false), Error);
  EXPECT_EQ(checksum(target), before);
  // Since the snapshot, only bad.sqlite has been added, so none of the three runs left a file.
  QStringList expected = files + QStringList{"bad.sqlite"};
  expected.sort();
  EXPECT_EQ(filesIn(dir), expected);
}

// The engine keeps the old target open in WAL mode while a build with replacing allowed swaps in
// the new file. Reconnecting must then see only the new rows, with integrity "ok".
TEST(FlatSourceLoader, ReplacesAnOpenDatabaseButNoOtherFile) {
  ScratchDir dir;
  const QString target = dir.file("t.di7");
  buildDatabase(makeSource(dir, "Test", {row("old", "starý", 1)}, kAllColumns, "a.sqlite"), target, propertiesNamed("Test"),
                false);
  // The engine holds the old database open (in WAL mode) while the new one replaces it.
  test::RecordingWindow window;
  TDictionary engine(&window);
  engine.SetDataSource(target);
  engine.Connect();
  ASSERT_TRUE(engine.IsConnected());
  buildDatabase(makeSource(dir, "Test", {row("new", "nový", 2)}, kAllColumns, "b.sqlite"), target, propertiesNamed("Test"),
                true);
  engine.Disconnect();
  engine.Connect();
  ASSERT_TRUE(engine.IsConnected());
  EXPECT_TRUE(engine.data().termIdsByText(1, "old").empty());
  EXPECT_EQ(engine.data().termIdsByText(1, "new").size(), 1u);
  db::Statement check = engine.data().FConnection.prepare("PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), "ok");
  engine.Disconnect();

  // A file that is not a dictionary database is never overwritten.
  const QString other = dir.file("notes.txt");
  {
    QFile file(other);
    file.open(QIODevice::WriteOnly);
    file.write("my notes");
  }
  try {
    // Reuses b.sqlite, made earlier in this test, as a source that is valid.
    buildDatabase(dir.file("b.sqlite"), other, propertiesNamed("Test"), true);
    ADD_FAILURE() << "replaced a foreign file";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains("není slovníková databáze")) << e.message().toStdString();
  }
  QFile file(other);
  file.open(QIODevice::ReadOnly);
  EXPECT_EQ(file.readAll(), "my notes");
}

}  // namespace
}  // namespace tarv
