// Keyword links of phrases: which words a text yields, the English stems, and the upkeep over a real
// database (replacing, idempotent, one-word texts, suffix forms as headwords), and the rebuild of all
// links.
#include <gtest/gtest.h>

#include "dictionary/core/EnglishSuffix.h"
#include "dictionary/core/Keywords.h"
#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::entry;
using test::OpenEngine;

// Each case calls StripEnglishSuffix with language index 1 and checks both the returned flag and
// the word left behind. The cases show that the ending is cut in place: "flies" becomes "fly",
// "stopped" keeps its double consonant as "stopp", and "series" gives "sery". A word that is
// nothing but an ending ("s", "ing", "ed") is cut to empty and still counts as stripped.
// Upper-case "FLIES" and "s#x" are left as they are.
TEST(StripEnglishSuffix, Endings) {
  struct Case {
    QString word;
    bool stripped;
    QString result;
  } cases[] = {
      {"flies", true, "fly"},   {"tried", true, "try"},   {"stopped", true, "stopp"}, {"going", true, "go"},
      {"class", true, "clas"},  {"series", true, "sery"}, {"s", true, ""},           {"ing", true, ""},
      {"ed", true, ""},         {"dog", false, "dog"},    {"", false, ""},           {"s#x", false, "s#x"},
      {"FLIES", false, "FLIES"},
  };
  for (const Case& c : cases) {
    // The word is copied because StripEnglishSuffix rewrites its argument, and the failure message
    // still needs the original.
    QString word = c.word;
    EXPECT_EQ(StripEnglishSuffix(1, word), c.stripped) << c.word.toStdString();
    EXPECT_EQ(word, c.result) << c.word.toStdString();
  }
  // Only English (language index 1) has endings stripped.
  for (int language : {0, 2, 3, 8}) {
    QString word = "flies";
    EXPECT_FALSE(StripEnglishSuffix(language, word));
    EXPECT_EQ(word, "flies");
  }
}

// A plan says whether a phrase's old links are replaced and which words become keywords. The first
// word is never one: "make up" gives only "up". A lone word ("hello!", "hello") still replaces,
// with no words. A text under two non-blank characters ("a", "x \t ") replaces nothing. A hyphen
// splits words, so "well-known" loses "well". Trailing "." and ";" stay on a word ("dog.",
// "state;").
TEST(PlanKeywords, WordsOfAText) {
  struct Case {
    QString text;
    bool replace;
    QStringList words;
  } cases[] = {
      {"make up", true, {"up"}},
      {"well-known fact", true, {"known", "fact"}},
      {"hello!", true, {}},
      {"hello", true, {}},
      {"a", false, {}},
      {"", false, {}},
      {"x \t ", false, {}},
      {"to give up smoking", true, {"give", "up", "smoking"}},
      {"two  spaces", true, {"spaces"}},
      {"(to) be/have? \"it\", yes", true, {"to", "be", "have", "it", "yes"}},  // a leading "(" counts as the first space
      {"it's a dog.", true, {"a", "dog."}},
      {"U.S.A.: state; land", true, {"state;", "land"}},
  };
  for (const Case& c : cases) {
    const KeywordPlan plan = planKeywords(c.text);
    EXPECT_EQ(plan.replaceLinks, c.replace) << c.text.toStdString();
    EXPECT_EQ(plan.words, c.words) << c.text.toStdString();
  }
}

// For English as language 1, each word is linked both as written and as every shorter form that
// repeated stripping yields. "dressed" gives "dress", "dres" and "dre"; "class" gives "clas" and
// "cla". With German as language 1 nothing is stemmed.
TEST(UpdateKeywords, EnglishStemsAreLinkedToo) {
  struct Case {
    int lang1;
    QString phrase;
    QSet<QString> links;
  } cases[] = {
      {1, "to give up smoking", {"give", "up", "smok", "smoking"}},
      {2, "to give up smoking", {"give", "up", "smoking"}},  // German as language 1: no stems
      {1, "well dressed", {"dre", "dres", "dress", "dressed"}},
      {1, "first class", {"cla", "clas", "class"}},
      {1, "he flies", {"fly", "flies"}},
      {1, "go s", {"s"}},  // the empty stem is no headword
  };
  for (const Case& c : cases) {
    // A fresh database for each case, with its language-1 id taken from the case.
    OpenEngine db(c.lang1);
    const qint64 phrase = db.engine.FindOrInsertTerm("Term1", c.phrase);
    // Side index 0 selects the Term1 and Keyword1 tables; the next test passes 1 for Term2 and
    // Keyword2.
    db.engine.UpdateKeywords(c.phrase, 0, phrase);
    EXPECT_EQ(db.keywordsOf(1, phrase), c.links) << c.phrase.toStdString();
    // Every form became a language-1 headword; none of language 2.
    for (const QString& word : c.links) EXPECT_GT(db.termId(1, word), 0) << word.toStdString();
    // Term2 stays empty and no empty headword is made, so the stem of "s" is never stored.
    EXPECT_EQ(db.count("SELECT count(*) FROM Term2"), 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM Term1 WHERE Term = ''"), 0);
  }
}

// Side index 1 writes only Keyword2, drops the first word "dobré" and stems nothing, even though
// the text is Czech.
TEST(UpdateKeywords, LanguageTwoUsesItsOwnTablesWithoutStems) {
  OpenEngine db;
  const qint64 phrase = db.engine.FindOrInsertTerm("Term2", "dobré ráno lidi");
  db.engine.UpdateKeywords("dobré ráno lidi", 1, phrase);
  EXPECT_EQ(db.keywordsOf(2, phrase), (QSet<QString>{"ráno", "lidi"}));
  EXPECT_EQ(db.count("SELECT count(*) FROM Keyword1"), 0);
}

TEST(UpdateKeywords, ReplacesAndIsIdempotent) {
  OpenEngine db;
  const qint64 phrase = db.engine.FindOrInsertTerm("Term1", "make up");
  db.engine.UpdateKeywords("make up your mind", 0, phrase);
  // The row count after the first call is the baseline; the identical second call must not add
  // rows.
  const qint64 rows = db.count("SELECT count(*) FROM Keyword1");
  db.engine.UpdateKeywords("make up your mind", 0, phrase);
  EXPECT_EQ(db.count("SELECT count(*) FROM Keyword1"), rows);

  // Another text replaces the old links entirely.
  db.engine.UpdateKeywords("make up", 0, phrase);
  EXPECT_EQ(db.keywordsOf(1, phrase), (QSet<QString>{"up"}));

  // A one-word text (after trimming its punctuation) only removes the links.
  db.engine.UpdateKeywords("hello!", 0, phrase);
  EXPECT_TRUE(db.keywordsOf(1, phrase).isEmpty());

  // A text under two characters leaves the links alone.
  db.engine.UpdateKeywords("make up", 0, phrase);
  db.engine.UpdateKeywords("x", 0, phrase);
  EXPECT_EQ(db.keywordsOf(1, phrase), (QSet<QString>{"up"}));

  // Other phrases keep theirs.
  const qint64 other = db.engine.FindOrInsertTerm("Term1", "give up");
  db.engine.UpdateKeywords("give up", 0, other);
  db.engine.UpdateKeywords("hello", 0, phrase);
  EXPECT_EQ(db.keywordsOf(1, other), (QSet<QString>{"up"}));
}

// Both "up" and "Up" exist as headwords. The link from "Going Up" must reuse the one whose letter
// case matches the text, rather than "up" or a new headword.
TEST(UpdateKeywords, ExistingHeadwordIsReusedWithItsLetterCase) {
  OpenEngine db;
  const qint64 lowerUp = db.engine.FindOrInsertTerm("Term1", "up");
  const qint64 upperUp = db.engine.FindOrInsertTerm("Term1", "Up");
  const qint64 phrase = db.engine.FindOrInsertTerm("Term1", "Going Up");
  db.engine.UpdateKeywords("Going Up", 0, phrase);
  const auto keywords = db.data().keywordsOfPhrase(1, phrase);
  ASSERT_EQ(keywords.size(), 1u);
  EXPECT_EQ(keywords[0], upperUp);
  EXPECT_NE(keywords[0], lowerUp);
}

// Links made by storeEntry are recorded, damaged, and then rebuilt. RebuildPhraseLinks must give
// back exactly the recorded set.
TEST(RebuildPhraseLinks, DerivesTheSameLinksAsStoring) {
  OpenEngine db;
  EntryValues keyed = entry("apple", "jablko");
  keyed.Key1 = "red fruit";
  const StoreResult stored[] = {
      db.engine.storeEntry(entry("House of Commons", "Dolní sněmovna", 1)),
      db.engine.storeEntry(entry("to give up smoking", "přestat kouřit", 1)),
      db.engine.storeEntry(keyed),
      db.engine.storeEntry(entry("see", ">> look after")),
  };
  for (const StoreResult& r : stored) ASSERT_TRUE(r.stored()) << r.message.toStdString();
  // Rows are ordered by both columns, so the comparison does not depend on insertion order; each
  // "|" marks the end of one keyword table.
  auto snapshot = [&db] {
    QStringList rows;
    for (const char* sql : {"SELECT Keyword, Term FROM Keyword1 ORDER BY 1, 2", "SELECT Keyword, Term FROM Keyword2 ORDER BY 1, 2"}) {
      db::Statement statement = db.data().FConnection.prepare(sql);
      while (statement.step()) rows << QString("%1-%2").arg(statement.integer(0)).arg(statement.integer(1));
      rows << "|";
    }
    return rows;
  };
  const QStringList expected = snapshot();

  // Lose some links and add a stale one, as an older program might have left them.
  db.data().FConnection.exec("DELETE FROM Keyword1 WHERE Keyword % 2 = 0");
  db.data().FConnection.exec("DELETE FROM Keyword2");
  db.data().FConnection.exec("INSERT INTO Keyword1 (Keyword, Term) VALUES (1, 2)");
  // Checking that the damage really changed the links makes the later equality a proof that the
  // rebuild restored them.
  ASSERT_NE(snapshot(), expected);

  // The recording window answers the confirmation with yes. The messages are then the question and
  // "Hotovo!".
  db.window.yesNoAnswer = true;
  db.engine.RebuildPhraseLinks();
  EXPECT_EQ(snapshot(), expected);
  ASSERT_EQ(db.window.messages.size(), 2);
  EXPECT_EQ(db.window.messages[0].caption, "Aktualizace interních propojek");
  EXPECT_EQ(db.window.messages[0].text, "Opravdu chcete aktualizovat interní propojení frází?");
  EXPECT_EQ(db.window.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(db.window.messages[1].text, "Hotovo!");
}

// Answering no leaves Keyword1 empty, and only the question is shown, with no closing message.
TEST(RebuildPhraseLinks, NoChangesWhenTheUserSaysNo) {
  OpenEngine db;
  ASSERT_TRUE(db.engine.storeEntry(entry("give up", "vzdát se")).stored());
  db.data().FConnection.exec("DELETE FROM Keyword1");
  db.window.yesNoAnswer = false;
  db.engine.RebuildPhraseLinks();
  EXPECT_EQ(db.count("SELECT count(*) FROM Keyword1"), 0);
  EXPECT_EQ(db.window.messages.size(), 1);
}

}  // namespace
}  // namespace tarv
