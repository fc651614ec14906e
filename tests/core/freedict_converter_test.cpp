// The FreeDict converter: dictd fixtures written by the test become a flat source, read back with SQL.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "common/Error.h"
#include "dictionary/core/Sqlite.h"
#include "dictionary/core/builtin/FreeDictConverter.h"
#include "dictionary/core/builtin/SubjectTagMap.h"
#include "dictionary/core/builtin/TextFit.h"
#include "tests/core/dictd_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::builtin {
namespace {

using test::DictdFixtureEntry;
using test::ScratchDir;

// Each line of the tag map is a tag, a subject dictionary number and an optional label, separated
// by tabs. The "#" line and eko's empty label must both be accepted. EntriesBecomeRows expects the
// label as the comment of a tagged row (hovor → "hovorově"). chem and med share dictionary 9.
const char kTagMap[] =
    "# test map\n"
    "eko\t8\t\teconomy\n"
    "chem\t9\n"
    "bot\t10\n"
    "med\t9\n"
    "amer\t14\n"
    "hovor\t3\thovorově\tcolloquial\n";

// 120 characters is more than the 50 a Comment may hold, so the glossy entry's comment must be
// shortened.
const QString kLongGloss = QString(120, QChar(u'x'));
// This is longer than the 255 characters of Word2 and is made of words, so the cut can fall
// between them.
const QString kLongWord = QStringLiteral("slovo ").repeated(60);  // 360 characters
// Quotes, a statement separator and the table's own name: EntriesBecomeRows expects this headword
// and kSqlTranslation to come back character for character, so they must not change the
// converter's SQL.
const QString kSqlHeadword = QStringLiteral("Robert'); DROP TABLE \"Anglicko-český\";--");
// This also holds the LIKE wildcards % and _ and brackets, which must likewise come back as plain
// text.
const QString kSqlTranslation = QStringLiteral("'x' OR 1=1 -- \"y\" %_ [z]");

// Pairs of an index key and an entry body. The body's first line is the headword with an optional
// part of speech in angle brackets. The following lines are translations with optional [tags],
// parentheses and "Note:" lines. The two 00-database keys are metadata, so 28 pairs give the
// engCesEntries of 26 checked below, and the repeated house still counts as an entry.
std::vector<DictdFixtureEntry> engCesEntries() {
  return {
      {"00-database-info", "Test English-Czech\nChangelog:\n * 2016-01-02 one\n * 2017-11-29 two\n"},
      {"00-database-short", "Test English-Czech ver. 0.1\n"},
      {"house", "house <n>\ndům\n"},
      {"house", "house <v>\nubytovat\n"},
      {"house", "house <n>\ndům\n"},  // the same pair again
      {"a ballpark figure", "a ball-park figure\npřibližný odhad\n"},
      {"inflation", "inflation <n>\n [eko] inflace\n"},
      {"acid", "acid <n>\n [chem] kyselina\n"},
      {"alder", "alder <n>\nolše ([bot.])\n"},
      {"gizmo", "gizmo\n [xyz] udělátko\n"},
      {"ache", "ache\n [hovor] [med] bolení\n"},
      {"wreck", "wreck <n>\n [hovor] troska, ruina\n"},
      {"a", "a\nza (dobu, kus)\n\n"},
      {"abandon", "abandon <v>\nvzdát se\n         Note: čeho\n"},
      {"pack", "pack <n>\nbalík ([pEk])\n\n"},
      {"abortive", "abortive <adj>\nnezdařený (an ~ attempt)\n\n"},
      {"bias sponsor", "bias, sponsor\n [eko] zkreslení, sponzor\n"},
      {"zapper", "zapper\n [amer] přístroj, který zabíjí hmyz\n"},
      {"inch", "inch\npalec (cca 2,54 cm)\n"},
      {"glossy", "glossy\nlesklý (" + kLongGloss + ")\n         Note: o papíru\n"},
      {"long", "long\n" + kLongWord + "\n"},
      {"robert drop table", kSqlHeadword + "\n" + kSqlTranslation + "\n"},
      {"at least", "at least\naspoň\n"},
      {"pity", "a pity <n>\nškoda (ve významu: \\\"to je škoda\\\")\n\n"},
      {"allmusclesnobrains", "all-muscles-no-brains\n\"samý svaly, mozek nikde\" (svalovec)\n"},
      {"rabbit ears", "rabbit ears\n [hovor] uvozovky \", apostrofy\n"},  // a lone quote mark
      {"nephews", "nephews <n, pl>\nsynovci\n"},
      {"nephews", "nephews <pl>\nsynovci\n"},
  };
}

// One metadata key and four entries give cesEngEntries 4. The changelog date 2018-08-04 is newer
// than both English-Czech dates, so it becomes the source date.
std::vector<DictdFixtureEntry> cesEngEntries() {
  return {
      {"00-database-info", "Test Czech-English\n * 2018-08-04 newest\n"},
      {"dům", "dům /ˈduːm/\nhouse, home\n"},
      {"aspoň", "aspoň /ˈaspoɲ/\natleast\n"},
      {"avšak", "avŠak /ˈafʃak/\nbut\n"},
      {"asi", "asi /ˈasi/\n1. about, approximately\n2. probably\n"},
  };
}

// One translation row as read back; profession is the subject dictionary number, 1 for the rows
// the tests expect in the general dictionary.
struct Row {
  QString word2;
  QString comment;
  int profession;
};

// Opens the converted file read-only and answers each question with its own prepared statement,
// binding the asked value as ?1.
class FlatSource {
 public:
  explicit FlatSource(const QString& path) { connection_.open(path, db::OpenMode::ReadOnly); }

  // ORDER BY rowid returns rows in the order the converter inserted them, which is the order each
  // expected Case lists.
  std::vector<Row> translationsOf(const QString& word1) {
    db::Statement query = connection_.prepare(
        "SELECT Word2, Comment, Profession FROM \"Anglicko-český\" WHERE Word1 = ?1 ORDER BY rowid");
    query.bind(1, word1);
    std::vector<Row> rows;
    while (query.step()) rows.push_back({query.text(0), query.text(1), int(query.integer(2))});
    return rows;
  }
  QStringList englishOf(const QString& word2) {
    db::Statement query = connection_.prepare("SELECT Word1 FROM \"Anglicko-český\" WHERE Word2 = ?1 ORDER BY rowid");
    query.bind(1, word2);
    QStringList words;
    while (query.step()) words << query.text(0);
    return words;
  }
  QString grammarOf(const QString& keyword) {
    db::Statement query = connection_.prepare("SELECT Description FROM Grammar1 WHERE Keyword = ?1");
    query.bind(1, keyword);
    return query.step() ? query.text(0) : QStringLiteral("<none>");
  }
  // Reads column 0 of the first row, for aggregate queries such as count(*) that yield exactly one
  // row.
  qint64 count(const char* sql) {
    db::Statement query = connection_.prepare(sql);
    query.step();
    return query.integer(0);
  }

 private:
  db::Connection connection_;
};

// Every test starts with good inputs in its own scratch directory: two dictd dictionaries and the
// tag map, with out() as the SQLite target. A test may call SetUp again to undo damage to the
// inputs.
class FreeDictConverterTest : public ::testing::Test {
 public:
  void SetUp() override {
    test::writeDictd(engCes(), engCesEntries());
    test::writeDictd(cesEng(), cesEngEntries());
    test::writeBytes(tagMap(), kTagMap);
  }
  QString engCes() const { return dir_.file("freedict-eng-ces"); }
  QString cesEng() const { return dir_.file("freedict-ces-eng"); }
  QString tagMap() const { return dir_.file("tags.tsv"); }
  QString out() const { return dir_.file("source.sqlite"); }
  // Runs the conversion without a progress callback and returns its counts.
  FlatSourceInfo convert() { return convertFreeDict(engCes(), cesEng(), tagMap(), out()); }

 protected:
  ScratchDir dir_;
};

TEST_F(FreeDictConverterTest, PropertiesTableAndCounts) {
  // Keeps the last (done, total) each stage reported; the callback also checks that done never
  // passes total.
  std::map<QString, std::pair<qint64, qint64>> lastProgress;
  const FlatSourceInfo info =
      convertFreeDict(engCes(), cesEng(), tagMap(), out(), [&](const QString& stage, qint64 done, qint64 total) {
        EXPECT_LE(done, total) << stage.toStdString();
        lastProgress[stage] = {done, total};
      });
  EXPECT_EQ(info.properties.Name, "Anglicko-český slovník FreeDict");
  EXPECT_EQ(info.tableName, "Anglicko-český");
  EXPECT_EQ(info.properties.Version, "7.0");
  EXPECT_EQ(info.properties.Lang1ID, 1);
  EXPECT_EQ(info.properties.Lang2ID, 0);
  EXPECT_EQ(info.properties.LangCombination, 0);
  EXPECT_EQ(info.properties.Date.date(), QDate(2018, 8, 4));  // the newest date of both descriptions
  // The English-Czech part gives its short description. The Czech-English part has none, so the
  // title is expected to use the first line of its info text.
  EXPECT_EQ(info.sourceTitle, "Test English-Czech ver. 0.1 + Test Czech-English");
  EXPECT_EQ(info.engCesEntries, 26);
  EXPECT_EQ(info.cesEngEntries, 4);
  // Only gizmo's [xyz] is unknown: [bot.] inside alder's text still counts as bot, and the
  // pronunciation [pEk] is not taken for a tag.
  EXPECT_EQ(info.unknownTags, (QMap<QString, qint64>{{"xyz", 1}}));

  FlatSource source(out());
  EXPECT_EQ(source.count("SELECT count(*) FROM \"Anglicko-český\""), info.rows);
  EXPECT_EQ(source.count("SELECT count(*) FROM Grammar1"), info.grammarNotes);
  qint64 perDictionary = 0;
  // The per-dictionary counts must add up to all rows, so each row falls under exactly one
  // dictionary number.
  for (qint64 n : info.rowsPerDictionary) perDictionary += n;
  EXPECT_EQ(perDictionary, info.rows);
  // Dictionary 8 holds inflation and "bias, sponsor", both tagged [eko].
  EXPECT_EQ(info.rowsPerDictionary[8], source.count("SELECT count(*) FROM \"Anglicko-český\" WHERE Profession = 8"));
  // 1 comes from the untagged rows, 3 from hovor, 8 from eko, 9 from chem and med, 10 from bot and
  // 14 from amer; 0 is expected at the head of the list as well.
  EXPECT_EQ(info.properties.AvailableDicts, "0,1,3,8,9,10,14");
  // Each stage must end on done == total, and exactly three stages must have reported.
  for (const auto& [stage, last] : lastProgress) EXPECT_EQ(last.first, last.second) << stage.toStdString();
  EXPECT_EQ(lastProgress.size(), 3u);
  // A successful build leaves no ".tmp" file beside the target.
  EXPECT_FALSE(QFileInfo::exists(out() + ".tmp"));
  // The summary must report the unknown tag with its count.
  EXPECT_FALSE(conversionSummary(info).filter("[xyz] 1×").isEmpty());
}

TEST_F(FreeDictConverterTest, EntriesBecomeRows) {
  convert();
  FlatSource source(out());
  struct Case {
    QString word1;
    std::vector<Row> rows;
  } cases[] = {
      // the same pair twice is one row; parts of speech differ only in the grammar note
      {"house", {{"dům", "", 1}, {"ubytovat", "", 1}}},
      // the headword as written in the entry, not the index key
      {"a ball-park figure", {{"přibližný odhad", "", 1}}},
      {"a ballpark figure", {}},
      {"inflation", {{"inflace", "", 8}}},
      {"acid", {{"kyselina", "", 9}}},
      {"alder", {{"olše", "", 10}}},            // a known tag inside the text
      {"gizmo", {{"udělátko", "", 1}}},         // an unknown tag goes to the general dictionary
      {"ache", {{"bolení", "hovorově", 9}}},    // the field tag decides, the usage tag labels
      {"wreck", {{"troska", "hovorově", 3}, {"ruina", "hovorově", 3}}},
      {"a", {{"za", "dobu, kus", 1}}},          // no split inside parentheses
      {"abandon", {{"vzdát se", "čeho", 1}}},
      {"pack", {{"balík", "", 1}}},             // the pronunciation is no comment
      {"abortive", {{"nezdařený", "an abortive attempt", 1}}},
      {"bias, sponsor", {{"zkreslení, sponzor", "", 8}}},  // a glossary heading turned round
      {"zapper", {{"přístroj, který zabíjí hmyz", "", 14}}},
      {"inch", {{"palec", "cca 2,54 cm", 1}}},
      {kSqlHeadword, {{kSqlTranslation, "", 1}}},
      {"a pity", {{"škoda", "ve významu: \"to je škoda\"", 1}}},
      {"all-muscles-no-brains", {{"\"samý svaly, mozek nikde\"", "svalovec", 1}}},  // no split inside quotes
      {"rabbit ears", {{"uvozovky \"", "hovorově", 3}, {"apostrofy", "hovorově", 3}}},
  };
  // The ASSERT on the row count ends the test before the index loop could read past the shorter
  // vector.
  for (const Case& c : cases) {
    const std::vector<Row> rows = source.translationsOf(c.word1);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.word1.toStdString();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].word2, c.rows[i].word2) << c.word1.toStdString();
      EXPECT_EQ(rows[i].comment, c.rows[i].comment) << c.word1.toStdString();
      EXPECT_EQ(rows[i].profession, c.rows[i].profession) << c.word1.toStdString();
    }
  }
  // The empty expected comments stand for NULL, so no row may store an empty string.
  EXPECT_EQ(source.count("SELECT count(*) FROM \"Anglicko-český\" WHERE Comment = ''"), 0);  // empty is NULL
}

TEST_F(FreeDictConverterTest, LongTextsAreCutToTheColumnWidths) {
  const FlatSourceInfo info = convert();
  FlatSource source(out());
  // The glossy comment joins the note "o papíru" and the 120-character gloss with "; ". That is
  // well over 50, so the gloss is cut and ends in an ellipsis.
  const std::vector<Row> glossy = source.translationsOf("glossy");
  ASSERT_EQ(glossy.size(), 1u);
  EXPECT_LE(glossy[0].comment.size(), 50);
  // the short note survives, the long gloss is cut
  EXPECT_TRUE(glossy[0].comment.startsWith("o papíru; xxx")) << glossy[0].comment.toStdString();
  EXPECT_TRUE(glossy[0].comment.endsWith(QChar(0x2026)));
  const std::vector<Row> longRows = source.translationsOf("long");
  ASSERT_EQ(longRows.size(), 1u);
  EXPECT_LE(longRows[0].word2.size(), 255);
  EXPECT_TRUE(longRows[0].word2.endsWith(QStringLiteral("slovo…")));  // cut between words
  // Two texts were shortened: glossy's comment and the long Word2.
  EXPECT_EQ(info.shortenedTexts, 2);
}

// fitText returns at most width UTF-16 units with the ellipsis counted in, cutting only at a
// character boundary and, where possible, between words. For "jedna dva tři čtyři" at width 12,
// eleven units plus "…" would end inside "tři", so the cut backs up to "jedna dva…" (10 units).
// For "jedna, dva" at width 8, the cut backs up to "jedna," and drops the comma, leaving 6 units.
TEST(FitText, NeverSplitsACharacter) {
  const QString emoji = QStringLiteral("ab\U0001F600cd");      // a surrogate pair at 2..3
  const QString accent = QStringLiteral("abe\u0301cd");         // e + combining acute at 2..3
  struct Case {
    QString text;
    int width;
    QString expected;
  } cases[] = {
      {"short", 50, "short"},
      {emoji, 4, QStringLiteral("ab…")},  // "ab" + high surrogate would fit 3, but splits the pair
      {emoji, 5, QStringLiteral("ab\U0001F600…")},
      {accent, 4, QStringLiteral("ab…")},
      {"jedna dva tři čtyři", 12, "jedna dva…"},
      {"jedna, dva", 8, "jedna…"},  // no dangling comma before the ellipsis
  };
  // For the accent text at width 4, "abe…" would fit but would part e from its combining acute, so
  // the cluster goes and "ab…" remains.
  for (const Case& c : cases) {
    const QString fitted = fitText(c.text, c.width);
    EXPECT_EQ(fitted, c.expected) << c.text.toStdString() << " / " << c.width;
    EXPECT_LE(fitted.size(), c.width);
  }
}

// Parts of speech become Czech grammar notes keyed by headword. house's <n> and <v> merge into one
// note, with the repeated <n> given once. pack's pronunciation follows after "; výslovnost". inch
// has neither, so it gets no row.
TEST_F(FreeDictConverterTest, GrammarNotesInCzech) {
  convert();
  FlatSource source(out());
  EXPECT_EQ(source.grammarOf("house"), "podstatné jméno, sloveso");
  EXPECT_EQ(source.grammarOf("abortive"), "přídavné jméno");
  EXPECT_EQ(source.grammarOf("pack"), "podstatné jméno; výslovnost [pEk]");
  EXPECT_EQ(source.grammarOf("a pity"), "podstatné jméno");
  EXPECT_EQ(source.grammarOf("nephews"), "podstatné jméno (množné číslo)");  // "<pl>" adds nothing
  EXPECT_EQ(source.grammarOf("inch"), "<none>");  // nothing to say
}

// The Czech-English bodies split at commas and at numbered senses, and each pair is stored once.
// The entries yield seven pairs: two for dům, one each for aspoň and avšak, and three for asi.
// house–dům and at least–aspoň are already there, so cesEngRows is 5.
TEST_F(FreeDictConverterTest, CzechEnglishEntriesJoinWithoutRepeats) {
  const FlatSourceInfo info = convert();
  FlatSource source(out());
  EXPECT_EQ(source.englishOf("dům"), (QStringList{"house", "home"}));  // house–dům once
  EXPECT_EQ(source.englishOf("aspoň"), (QStringList{"at least"}));    // "atleast" repaired, then a repeat
  EXPECT_EQ(source.englishOf("avšak"), (QStringList{"but"}));         // "avŠak" in the body
  EXPECT_EQ(source.englishOf("asi"), (QStringList{"about", "approximately", "probably"}));
  EXPECT_EQ(info.cesEngRows, 5);
  EXPECT_EQ(info.duplicateRows, 4);  // house–dům twice, nephews–synovci and at least–aspoň once
}

// Each case starts from good inputs and an old target holding "previous source", then damages one
// input. It expects an Error whose Czech message names the damaged file. The old target must stay
// byte for byte, and no ".tmp" may remain.
TEST_F(FreeDictConverterTest, DamagedInputFailsInCzechAndLeavesTheOldOutput) {
  struct Case {
    const char* name;
    std::function<void(const FreeDictConverterTest&)> damage;
    const char* file;     // the file the message must name
    const char* message;  // a part of the Czech message
  } cases[] = {
      {"no tabs", [](auto& t) { test::writeBytes(t.engCes() + ".index", "house A B\n"); }, "freedict-eng-ces.index",
       "chybí oddělovač tabulátor"},
      {"bad base64", [](auto& t) { test::writeBytes(t.engCes() + ".index", "house\tA\tB\nhome\tA@\tB\n"); },
       "freedict-eng-ces.index", "neplatná pozice nebo délka hesla (řádek 2)"},
      {"beyond data", [](auto& t) { test::writeBytes(t.cesEng() + ".index", "dum\tA\tzzzz\n"); },
       "freedict-ces-eng.dict.dz", "leží za koncem"},
      {"empty index", [](auto& t) { test::writeBytes(t.engCes() + ".index", ""); }, "freedict-eng-ces.index",
       "neobsahuje žádná hesla"},
      {"only metadata", [](auto& t) { test::writeBytes(t.engCes() + ".index", "00databaseinfo\tA\tB\n"); },
       "freedict-eng-ces.index", "neobsahuje žádná hesla"},
      {"missing index", [](auto& t) { QFile::remove(t.engCes() + ".index"); }, "freedict-eng-ces.index",
       "neexistuje"},
      {"not gzip", [](auto& t) { test::writeBytes(t.engCes() + ".dict.dz", "house <n>\ndům\n"); },
       "freedict-eng-ces.dict.dz", "není ve formátu gzip"},
      {"truncated gzip",
       [](auto& t) {
         // Removing 12 bytes takes off the 8-byte gzip trailer and part of the compressed data.
         QFile file(t.cesEng() + ".dict.dz");
         file.open(QIODevice::ReadWrite);
         file.resize(file.size() - 12);
       },
       "freedict-ces-eng.dict.dz", "poškozený nebo neúplný"},
      {"missing tag map", [](auto& t) { QFile::remove(t.tagMap()); }, "tags.tsv", "nelze otevřít"},
      {"bad tag map", [](auto& t) { test::writeBytes(t.tagMap(), "eko\t8\nchem\tdevět\n"); }, "tags.tsv",
       "řádek 2: číslo oborového slovníku musí být 1 až 16"},
      {"user dictionary in tag map", [](auto& t) { test::writeBytes(t.tagMap(), "eko\t0\n"); }, "tags.tsv",
       "řádek 1"},
      {"tag twice", [](auto& t) { test::writeBytes(t.tagMap(), "zool\t10\nZool.\t10\n"); }, "tags.tsv",
       "značka „zool“ je uvedena podruhé"},
  };
  for (const Case& c : cases) {
    // Restores the inputs the previous case damaged.
    SetUp();  // fresh, good inputs
    // The placeholder stands for an earlier conversion that a failed run must not replace.
    test::writeBytes(out(), "previous source");
    c.damage(*this);
    try {
      convert();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().contains(c.message)) << c.name << ": " << error.what();
      EXPECT_TRUE(error.message().contains(c.file)) << c.name << ": " << error.what();
    }
    QFile previous(out());
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly)) << c.name;
    EXPECT_EQ(previous.readAll(), "previous source") << c.name;
    EXPECT_FALSE(QFileInfo::exists(out() + ".tmp")) << c.name;
  }
}

TEST_F(FreeDictConverterTest, UnwritableTargetFailsWithoutLeftovers) {
  // The parent folder does not exist, so the database cannot be created; neither the target nor
  // its ".tmp" may appear afterwards.
  const QString target = dir_.file("missing-folder/source.sqlite");
  try {
    convertFreeDict(engCes(), cesEng(), tagMap(), target);
    ADD_FAILURE() << "accepted";
  } catch (const Error& error) {
    EXPECT_TRUE(error.message().startsWith("Zdrojovou databázi")) << error.what();
  }
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_FALSE(QFileInfo::exists(target + ".tmp"));
}

// The installed Debian data, when the packages are there.
TEST(FreeDictRealData, BuildsAFlatSourceOfTheWholeDictionary) {
  // Base paths of the installed dictionaries; ".index" and ".dict.dz" are appended to them.
  const QString engCes = QString::fromLatin1(kFreeDictEngCesBase);
  const QString cesEng = QString::fromLatin1(kFreeDictCesEngBase);
  if (!QFileInfo::exists(engCes + ".index") || !QFileInfo::exists(cesEng + ".index"))
    GTEST_SKIP() << "dict-freedict-eng-ces / dict-freedict-ces-eng are not installed";
  ScratchDir dir;
  // Uses the shipped tag map and prints the summary lines to the test output.
  const FlatSourceInfo info = convertFreeDict(engCes, cesEng, defaultSubjectTagMapPath(), dir.file("en-cs.sqlite"));
  for (const QString& line : conversionSummary(info)) std::printf("%s\n", qPrintable(line));

  db::Connection connection;
  connection.open(dir.file("en-cs.sqlite"), db::OpenMode::ReadOnly);
  // On the full data, at least 100000 rows and five distinct dictionary numbers are expected.
  db::Statement rows = connection.prepare("SELECT count(*), count(DISTINCT Profession) FROM \"Anglicko-český\"");
  ASSERT_TRUE(rows.step());
  EXPECT_GT(rows.integer(0), 100000);
  EXPECT_EQ(rows.integer(0), info.rows);
  EXPECT_GE(rows.integer(1), 5);
  // However often house–dům appears in the real data, one row must remain among dictionaries 1 to
  // 16.
  db::Statement house = connection.prepare(
      "SELECT count(*) FROM \"Anglicko-český\" WHERE Word1 = ?1 AND Word2 = ?2 AND Profession BETWEEN 1 AND 16");
  house.bind(1, QStringLiteral("house")).bind(2, QStringLiteral("dům"));
  ASSERT_TRUE(house.step());
  EXPECT_EQ(house.integer(0), 1);
  // No text may exceed the column widths of 255, 255 and 50 characters.
  db::Statement widths = connection.prepare(
      "SELECT max(length(Word1)), max(length(Word2)), max(length(Comment)) FROM \"Anglicko-český\"");
  ASSERT_TRUE(widths.step());
  EXPECT_LE(widths.integer(0), 255);
  EXPECT_LE(widths.integer(1), 255);
  EXPECT_LE(widths.integer(2), 50);
  db::Statement grammar = connection.prepare("SELECT Description FROM Grammar1 WHERE Keyword = ?1");
  grammar.bind(1, QStringLiteral("house"));
  ASSERT_TRUE(grammar.step());
  EXPECT_TRUE(grammar.text(0).contains(QStringLiteral("podstatné jméno")));
}

}  // namespace
}  // namespace tarv::builtin
