// The engine's write operations over a real database file: headwords, translations with their
// reference kinds, refusals, and the storing flow with its keyword upkeep.
#include <gtest/gtest.h>

#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::entry;
using test::OpenEngine;
using test::makeStoreDatabase;
using test::RecordingWindow;
using test::ScratchDir;

// Headwords are matched by exact letter case. "Apple" and "apple" get two ids, and looking either
// one up again returns its own id instead of inserting another row.
TEST(FindOrInsertTerm, LetterCaseVariantsAreSeparateHeadwords) {
  OpenEngine db;
  const qint64 upper = db.engine.FindOrInsertTerm("Term1", "Apple");
  const qint64 lower = db.engine.FindOrInsertTerm("Term1", "apple");
  EXPECT_GT(upper, 0);
  EXPECT_GT(lower, 0);
  EXPECT_NE(upper, lower);
  EXPECT_EQ(db.engine.FindOrInsertTerm("Term1", "apple"), lower);
  EXPECT_EQ(db.engine.FindOrInsertTerm("Term1", "Apple"), upper);
  EXPECT_EQ(db.data().termText(1, lower), "apple");
  EXPECT_EQ(db.count("SELECT count(*) FROM Term1"), 2);
  // The other language has its own table.
  EXPECT_EQ(db.count("SELECT count(*) FROM Term2"), 0);
}

// Empty text returns 0 and writes no row. A table that is not a term table throws an Error. 256
// characters are refused with a message, while 255 characters are accepted, so 255 is the limit.
TEST(FindOrInsertTerm, EmptyTextWritesNothingAndUnknownTableIsRefused) {
  OpenEngine db;
  EXPECT_EQ(db.engine.FindOrInsertTerm("Term2", ""), 0);
  EXPECT_EQ(db.count("SELECT count(*) FROM Term2"), 0);
  EXPECT_THROW(db.engine.FindOrInsertTerm("Translation", "x"), Error);
  try {
    db.engine.FindOrInsertTerm("Term1", QString(256, 'w'));
    ADD_FAILURE() << "an over-long headword was taken";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains("nejvýše 255 znaků")) << e.message().toStdString();
  }
  EXPECT_GT(db.engine.FindOrInsertTerm("Term1", QString(255, 'w')), 0);
}

// These texts hold quotes, SQL, LIKE wildcards and accented letters. Each must come back unchanged
// and be found again by its exact text.
TEST(FindOrInsertTerm, QuotesAndSqlTextAreStoredVerbatim) {
  OpenEngine db;
  const QString texts[] = {"say \"hi\"", "it's", "x'); DROP TABLE Term1; --", "%_\\", "Ünïcödé ěščř", "a\"\"b"};
  for (const QString& text : texts) {
    const qint64 id = db.engine.FindOrInsertTerm("Term1", text);
    ASSERT_GT(id, 0) << text.toStdString();
    EXPECT_EQ(db.data().termText(1, id), text);
    EXPECT_EQ(db.engine.FindOrInsertTerm("Term1", text), id) << text.toStdString();
  }
  // The row count equals the number of texts. So no text, for instance "%_\\", was matched to
  // another by a lookup and skipped.
  EXPECT_EQ(db.count("SELECT count(*) FROM Term1"), std::size(texts));
}

// The ">> " marker picks the reference kind. No marker gives kind 0, with the headwords in Term1
// and Term2. A marker in word 2 only gives kind 1, with both headwords in Term1. A marker in word
// 1, or in both words, gives kind 2, with both in Term2. For example, "y >> z" loses its ">> " and
// is stored as "y z".
TEST(InsertTranslation, ReferenceMarkerChoosesTheKind) {
  struct Case {
    QString word1, word2;
    int kind;
    int table;  // where both headwords of a cross-reference live
    QString stored1, stored2;
  } cases[] = {
      {"dog", "pes", 0, 0, "dog", "pes"},
      {"see", ">> look", 1, 1, "see", "look"},
      {">> vidět", "dívat se", 2, 2, "vidět", "dívat se"},
      {">> a", ">> b", 2, 2, "a", "b"},          // both marked: kind 2
      {"x", "y >> z", 1, 1, "x", "y z"},          // every ">> " is removed, wherever it is
      {"q", ">>r", 1, 1, "q", ">>r"},             // without the space the marker stays in the text
  };
  for (const Case& c : cases) {
    // Each case gets a fresh database, so ids and table contents do not carry over between cases.
    OpenEngine db;
    qint64 id1 = -1, id2 = -1;
    db.engine.WriteFailed = false;
    const qint64 id = db.engine.InsertTranslation(entry(c.word1, c.word2), id1, id2);
    ASSERT_GT(id, 0) << c.word1.toStdString();
    EXPECT_FALSE(db.engine.WriteFailed);
    const auto row = db.data().translation(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Reference, c.kind);
    EXPECT_EQ(row->Term1, id1);
    EXPECT_EQ(row->Term2, id2);
    EXPECT_TRUE(row->Modified);
    // A kind-0 translation keeps one headword per language table; a cross-reference keeps both in
    // the one table given by the case.
    const int table1 = c.kind == 0 ? 1 : c.table;
    const int table2 = c.kind == 0 ? 2 : c.table;
    EXPECT_EQ(db.data().termText(table1, id1), c.stored1);
    EXPECT_EQ(db.data().termText(table2, id2), c.stored2);
  }
}

// ">> " counts as empty once the marker is removed. Each case returns 0, leaves WriteFailed clear
// and writes no headword, so emptiness is checked before any term is inserted.
TEST(InsertTranslation, EmptyTextsWriteNothingAndLeaveTheFlag) {
  const EntryValues empties[] = {entry("", "pes"), entry("dog", ""), entry("dog", ">> ")};
  for (const EntryValues& values : empties) {
    OpenEngine db;
    db.engine.WriteFailed = false;
    qint64 id1 = -1, id2 = -1;
    EXPECT_EQ(db.engine.InsertTranslation(values, id1, id2), 0);
    EXPECT_FALSE(db.engine.WriteFailed);
    EXPECT_EQ(db.count("SELECT count(*) FROM Translation"), 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM Term1") + db.count("SELECT count(*) FROM Term2"), 0);
  }
}

// The same pair with the same profession is a duplicate. It returns 0 and sets WriteFailed, but
// shows no message. The out ids still receive the existing headwords.
TEST(InsertTranslation, DuplicateIsRefusedWithWriteFailed) {
  OpenEngine db;
  qint64 a1, a2, b1, b2;
  const qint64 first = db.engine.InsertTranslation(entry("dog", "pes", 1), a1, a2);
  ASSERT_GT(first, 0);
  db.engine.WriteFailed = false;
  EXPECT_EQ(db.engine.InsertTranslation(entry("dog", "pes", 1), b1, b2), 0);
  EXPECT_TRUE(db.engine.WriteFailed);
  // The headwords were found again, not inserted twice.
  EXPECT_EQ(b1, a1);
  EXPECT_EQ(b2, a2);
  EXPECT_TRUE(db.window.messages.isEmpty());
  // The same pair in another subject dictionary, or as a cross-reference, is a different row.
  db.engine.WriteFailed = false;
  // Changing only the profession makes the pair a distinct row, so this insert succeeds.
  EXPECT_GT(db.engine.InsertTranslation(entry("dog", "pes", 2), b1, b2), 0);
  EXPECT_FALSE(db.engine.WriteFailed);
  EXPECT_EQ(db.count("SELECT count(*) FROM Translation"), 2);
}

// A 51-character comment is over the column limit. The insert returns 0, sets WriteFailed and
// leaves the Translation table empty.
TEST(InsertTranslation, OverlongTextIsRefusedByTheDatabase) {
  OpenEngine db;
  EntryValues values = entry("dog", "pes");
  values.Comment = QString(51, QLatin1Char('c'));
  qint64 id1, id2;
  db.engine.WriteFailed = false;
  EXPECT_EQ(db.engine.InsertTranslation(values, id1, id2), 0);
  EXPECT_TRUE(db.engine.WriteFailed);
  EXPECT_EQ(db.count("SELECT count(*) FROM Translation"), 0);
}

// The expected sets show which keywords are linked. From "House of Commons" come "of", "Commons"
// and "Common", with "Commons" also giving "Common", and the key "UK" is added. The first word,
// "House", is not linked, and from the second phrase only "sněmovna" is.
TEST(StoreEntry, StoresAndLinksBothHeadwords) {
  OpenEngine db;
  EntryValues values = entry("House of Commons", "Dolní sněmovna", 1);
  values.Comment = "parlament";
  values.Article2 = "f";
  values.Key1 = "UK";
  const StoreResult result = db.engine.storeEntry(values);
  ASSERT_TRUE(result.stored()) << result.message.toStdString();
  EXPECT_FALSE(db.engine.WriteFailed);
  EXPECT_EQ(db.keywordsOf(1, result.term1Id), (QSet<QString>{"of", "Commons", "Common", "UK"}));
  EXPECT_EQ(db.keywordsOf(2, result.term2Id), (QSet<QString>{"sněmovna"}));
  // The phrase is reachable from the word whatever its letter case.
  bool reachable = false;
  // A lowercase lookup must still reach the phrase stored under "Commons".
  for (qint64 keyword : db.data().termIdsByText(1, "commons")) {
    for (qint64 phrase : db.data().phrasesOfKeyword(1, keyword)) reachable = reachable || phrase == result.term1Id;
  }
  EXPECT_TRUE(reachable);

  // Reading the entry back must return every field as it was stored.
  const auto stored = db.engine.readEntry(result.translationId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->values.Word1, values.Word1);
  EXPECT_EQ(stored->values.Word2, values.Word2);
  EXPECT_EQ(stored->values.Comment, values.Comment);
  EXPECT_EQ(stored->values.Article2, "f");
  EXPECT_EQ(stored->values.Key1, "UK");
  EXPECT_EQ(stored->values.Profession, 1);
}

// Every case is refused before anything is written. Too-long fields, a bad article, or a
// profession outside 0 to 16 give Invalid; an empty word gives Empty. Each case names the field in
// its Czech message.
TEST(StoreEntry, RefusesBeforeWritingAndSaysWhy) {
  struct Case {
    EntryValues values;
    StoreStatus status;
    QString inMessage;
  } cases[] = {
      {[] { auto v = entry("dog", "pes"); v.Comment = QString(51, 'x'); return v; }(), StoreStatus::Invalid, "komentář"},
      {[] { auto v = entry(QString(256, 'w'), "pes"); return v; }(), StoreStatus::Invalid, "výraz 1"},
      {[] { auto v = entry("dog", "pes"); v.Article1 = "mnf"; return v; }(), StoreStatus::Invalid, "člen 1"},
      {[] { auto v = entry("dog", "pes"); v.Key2 = QString(60, 'k'); return v; }(), StoreStatus::Invalid, "klíč 2"},
      {entry("dog", "pes", 17), StoreStatus::Invalid, "0 až 16"},
      {entry("dog", "pes", -1), StoreStatus::Invalid, "0 až 16"},
      {entry("", "pes"), StoreStatus::Empty, "vyplněny"},
  };
  for (const Case& c : cases) {
    OpenEngine db;
    const StoreResult result = db.engine.storeEntry(c.values);
    EXPECT_EQ(result.status, c.status) << c.inMessage.toStdString();
    EXPECT_TRUE(result.message.contains(c.inMessage)) << result.message.toStdString();
    // WriteFailed is set only for the Invalid refusals. An empty entry leaves it clear.
    EXPECT_EQ(db.engine.WriteFailed, c.status == StoreStatus::Invalid);
    // Nothing at all was written, not even a headword.
    EXPECT_EQ(db.count("SELECT count(*) FROM Term1") + db.count("SELECT count(*) FROM Translation"), 0);
  }
}

// A second identical store is Refused and carries the duplicate text as its message prefix.
TEST(StoreEntry, DuplicateGivesTheDuplicateMessage) {
  OpenEngine db;
  ASSERT_TRUE(db.engine.storeEntry(entry("dog", "pes")).stored());
  const StoreResult again = db.engine.storeEntry(entry("dog", "pes"));
  EXPECT_EQ(again.status, StoreStatus::Refused);
  EXPECT_TRUE(db.engine.WriteFailed);
  EXPECT_TRUE(again.message.startsWith("Duplicitní hodnoty! Záznam již existuje! ")) << again.message.toStdString();
  // A later successful store clears the flag, as every flow clears it first.
  EXPECT_TRUE(db.engine.storeEntry(entry("cat", "kočka")).stored());
  EXPECT_FALSE(db.engine.WriteFailed);
}

// A marker in word 2 makes this kind 1, so both phrases are language-1 headwords. "give up" links
// "up", "surrender now" links "now", and Term2 and Keyword2 stay empty.
TEST(StoreEntry, CrossReferenceLinksStayInItsLanguage) {
  OpenEngine db;
  const StoreResult result = db.engine.storeEntry(entry("give up", ">> surrender now"));
  ASSERT_TRUE(result.stored());
  EXPECT_EQ(result.reference, 1);
  // Both are language-1 headwords, so both get Keyword1 links; Keyword2 stays empty.
  EXPECT_EQ(db.keywordsOf(1, result.term1Id), (QSet<QString>{"up"}));
  EXPECT_EQ(db.keywordsOf(1, result.term2Id), (QSet<QString>{"now"}));
  EXPECT_EQ(db.count("SELECT count(*) FROM Keyword2"), 0);
  EXPECT_EQ(db.count("SELECT count(*) FROM Term2"), 0);
}

// Storing with an existing id rewrites that same row. The keyword links are replaced, so "into" is
// linked and "after" no longer is. A comment with quotes is kept as written, and no second row
// appears.
TEST(StoreEntry, UpdateRewritesTheRowAndItsLinks) {
  OpenEngine db;
  const StoreResult first = db.engine.storeEntry(entry("look after", "starat se", 1));
  ASSERT_TRUE(first.stored());
  EntryValues changed = entry("look into", "zkoumat", 3);
  changed.Comment = "\"uvozovky\"";
  const StoreResult updated = db.engine.storeEntry(changed, first.translationId);
  ASSERT_TRUE(updated.stored()) << updated.message.toStdString();
  EXPECT_EQ(updated.translationId, first.translationId);
  const auto row = db.data().translation(first.translationId);
  ASSERT_TRUE(row);
  EXPECT_EQ(db.data().termText(1, row->Term1), "look into");
  EXPECT_EQ(db.data().termText(2, row->Term2), "zkoumat");
  EXPECT_EQ(row->Comment, "\"uvozovky\"");
  EXPECT_EQ(row->Profession, 3);
  EXPECT_EQ(db.keywordsOf(1, updated.term1Id), (QSet<QString>{"into"}));
  EXPECT_EQ(db.count("SELECT count(*) FROM Translation"), 1);
}

// Rewriting b into a's pair is Refused and leaves b's headword as "cat". An empty word is Invalid.
// An id that has no row is Invalid, and the message names the id.
TEST(StoreEntry, UpdateRefusals) {
  OpenEngine db;
  const StoreResult a = db.engine.storeEntry(entry("dog", "pes"));
  const StoreResult b = db.engine.storeEntry(entry("cat", "kočka"));
  ASSERT_TRUE(a.stored() && b.stored());

  StoreResult clash = db.engine.storeEntry(entry("dog", "pes"), b.translationId);
  EXPECT_EQ(clash.status, StoreStatus::Refused);
  EXPECT_TRUE(db.engine.WriteFailed);
  EXPECT_EQ(db.data().termText(1, db.data().translation(b.translationId)->Term1), "cat");

  EXPECT_EQ(db.engine.storeEntry(entry("dog", ""), a.translationId).status, StoreStatus::Invalid);
  const StoreResult missing = db.engine.storeEntry(entry("x", "y"), 9999);
  EXPECT_EQ(missing.status, StoreStatus::Invalid);
  EXPECT_TRUE(missing.message.contains("9999"));
}

// Unlike InsertTranslation, UpdateTranslation shows a duplicate as an error message captioned
// "Uložit".
TEST(UpdateTranslation, DuplicateShowsTheSaveMessage) {
  OpenEngine db;
  qint64 i1, i2;
  db.engine.InsertTranslation(entry("dog", "pes"), i1, i2);
  const qint64 second = db.engine.InsertTranslation(entry("cat", "kočka"), i1, i2);
  db.engine.WriteFailed = false;
  db.engine.UpdateTranslation(second, entry("dog", "pes"), i1, i2);
  EXPECT_TRUE(db.engine.WriteFailed);
  ASSERT_EQ(db.window.messages.size(), 1);
  EXPECT_EQ(db.window.messages[0].caption, "Uložit");
  EXPECT_EQ(db.window.messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(db.window.messages[0].text.startsWith("Duplicitní hodnoty! Záznam již existuje! \n\n\r ("));
}

// Updating a kind-1 row with an unmarked word keeps kind 1. The new word "watch" goes into Term1,
// and Term2 stays empty.
TEST(UpdateTranslation, CrossReferenceKeepsItsKindAndTable) {
  OpenEngine db;
  qint64 i1, i2;
  const qint64 id = db.engine.InsertTranslation(entry("see", ">> look"), i1, i2);
  db.engine.UpdateTranslation(id, entry("see", "watch"), i1, i2);
  const auto row = db.data().translation(id);
  EXPECT_EQ(row->Reference, 1);
  EXPECT_EQ(db.data().termText(1, row->Term2), "watch");
  EXPECT_EQ(db.count("SELECT count(*) FROM Term2"), 0);
}

// The first delete returns true and the second returns false, because the row is gone. The
// headword and its keyword links are left in place.
TEST(DeleteTranslation, RemovesOnlyTheRow) {
  OpenEngine db;
  const StoreResult stored = db.engine.storeEntry(entry("give up", "vzdát se"));
  const qint64 links = db.count("SELECT count(*) FROM Keyword1");
  EXPECT_TRUE(db.engine.DeleteTranslation(stored.translationId));
  EXPECT_FALSE(db.engine.DeleteTranslation(stored.translationId));
  EXPECT_EQ(db.count("SELECT count(*) FROM Translation"), 0);
  EXPECT_EQ(db.data().termText(1, stored.term1Id), "give up");
  EXPECT_EQ(db.count("SELECT count(*) FROM Keyword1"), links);
}

// With DatabaseFileReadOnly set, storeEntry throws an Error saying the file is read-only, before
// any headword is written.
TEST(StoreEntry, ReadOnlyDatabaseGivesAMessage) {
  OpenEngine db;
  // As the engine marks a file it could only open for reading (tests run as root, so permissions
  // cannot make it so).
  db.engine.DatabaseFileReadOnly = true;
  try {
    db.engine.storeEntry(entry("dog", "pes"));
    FAIL() << "a read-only database took a write";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains("jen pro čtení")) << e.message().toStdString();
  }
  EXPECT_EQ(db.count("SELECT count(*) FROM Term1"), 0);
}

// The user's protection and a file that cannot be written are two things: either refuses writes, and
// opening the file never clears the user's choice.
TEST(StoreEntry, EitherProtectionRefusesWrites) {
  // Each case gives the user's protection, the file's unwritability and whether a write is
  // expected. Only the case with neither set is written.
  struct Case {
    bool userProtects, fileUnwritable, written;
  };
  const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.userProtects << c.fileUnwritable);
    ScratchDir dir;
    RecordingWindow window;
    TDictionary engine(&window);
    engine.DatabaseFileReadOnly = c.userProtects;  // as the profile holds it
    engine.SetDataSource(makeStoreDatabase(dir));
    engine.Connect();
    ASSERT_TRUE(engine.IsConnected());
    EXPECT_EQ(engine.DatabaseFileReadOnly, c.userProtects);
    EXPECT_FALSE(engine.DatabaseFileUnwritable);  // a writable file in a scratch folder
    // The scratch file is always writable, so unwritability is set by hand after connecting.
    engine.DatabaseFileUnwritable = c.fileUnwritable;
    EXPECT_EQ(engine.IsWriteProtected(), !c.written);
    bool written = true;
    try {
      engine.storeEntry(entry("dog", "pes"));
    } catch (const Error&) {
      written = false;
    }
    EXPECT_EQ(written, c.written);
  }
}

// A window that runs user actions while the keyword upkeep hands it control.
class BusyWindow : public test::RecordingWindow {
 public:
  std::function<void()> onEvents;
  // The action is moved out before it runs. Any processEvents call made during the action then
  // finds onEvents empty, and the action runs only once.
  void processEvents() override {
    if (onEvents) {
      auto action = std::move(onEvents);
      action();
    }
  }
};

// A store started from inside the outer store's keyword upkeep throws an error mentioning
// "zapisuje". The outer store still completes, and "cat" is never written.
TEST(StoreEntry, WriteDuringKeywordUpkeepIsRefused) {
  test::ScratchDir dir;
  BusyWindow window;
  TDictionary engine(&window);
  engine.SetDataSource(test::makeStoreDatabase(dir));
  engine.Connect();
  QString nestedError;
  window.onEvents = [&] {
    try {
      engine.storeEntry(entry("cat", "kočka"));
    } catch (const Error& e) {
      nestedError = e.message();
    }
  };
  const StoreResult outer = engine.storeEntry(entry("give up smoking", "přestat kouřit"));
  EXPECT_TRUE(outer.stored());
  EXPECT_TRUE(nestedError.contains("zapisuje")) << nestedError.toStdString();
  EXPECT_TRUE(engine.data().termsByText(1, "cat").empty());
}

// Disconnecting during the keyword upkeep makes storeEntry throw. After reconnecting, the
// integrity check passes and Translation has no rows, so the half-written entry was rolled back.
TEST(StoreEntry, DatabaseClosedDuringKeywordUpkeepStopsCleanly) {
  test::ScratchDir dir;
  BusyWindow window;
  TDictionary engine(&window);
  const QString path = test::makeStoreDatabase(dir);
  engine.SetDataSource(path);
  engine.Connect();
  window.onEvents = [&] { engine.Disconnect(); };
  EXPECT_THROW(engine.storeEntry(entry("give up smoking", "přestat kouřit")), Error);
  // The half-done entry was rolled back and the file is sound.
  engine.Connect();
  ASSERT_TRUE(engine.IsConnected());
  db::Statement check = engine.data().FConnection.prepare("PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), "ok");
  db::Statement rows = engine.data().FConnection.prepare("SELECT count(*) FROM Translation");
  ASSERT_TRUE(rows.step());
  EXPECT_EQ(rows.integer(0), 0);
}

}  // namespace
}  // namespace tarv
