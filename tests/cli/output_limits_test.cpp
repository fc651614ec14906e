// tarvelo's output stays bounded and harmless: a search that matches everything prints a limited
// number of headwords and says so, control characters of stored texts never reach the terminal raw,
// and a source that is not a stored table is refused before any work.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "dictionary/core/Sqlite.h"
#include "tests/cli/command_run.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

using test::row;
using test::ScratchDir;

// Loads the rows through the real load command into t.di7. It uses EXPECT because gtest's ASSERT
// cannot return from a function with a value.
QString databaseOf(const ScratchDir& dir, const std::vector<test::SourceRow>& rows) {
  const QString source = test::makeSource(dir, "Limity", rows);
  const QString db = dir.file("t.di7");
  const CommandRun load = tarvelo({"load", source, db, "--name", "Limity"});
  EXPECT_EQ(load.code, 0) << load.err.toStdString();
  return db;
}

// Counts only unindented lines and stops at the phrase heading, so translations and phrases are
// not counted as headwords.
int headwordLines(const QString& out) {
  int count = 0;
  for (const QString& line : out.split('\n')) {
    if (line == QLatin1String("Slovní spojení a fráze:")) break;
    if (!line.isEmpty() && !line.startsWith(' ')) ++count;
  }
  return count;
}

TEST(OutputLimits, SearchOutputIsCutAndSaysSo) {
  ScratchDir dir;
  std::vector<test::SourceRow> rows;
  // 450 rows, w0000 to w0449, padded to four digits: more than the default of 200.
  for (int i = 0; i < 450; ++i) rows.push_back(row(QString("w%1").arg(i, 4, 10, QChar('0')), QString("s%1").arg(i)));
  const QString db = databaseOf(dir, rows);
  struct Case {
    QStringList options;
    int printed;
    bool cut;
  } cases[] = {
      {{}, 200, true},
      {{"--limit", "10"}, 10, true},
      {{"--limit", "0"}, 450, false},
      {{"--limit", "1000"}, 450, false},
  };
  // Each case runs for "+" and for a lone combining acute accent, U+0301.
  for (const QString& pattern : {QStringLiteral("+"), QString(QChar(0x0301))}) {
    for (const Case& c : cases) {
      QStringList arguments = QStringList{"lookup", "--db", db, "--kind", "AN", "--no-phrases"} + c.options;
      // Index 4 is the value after --kind ("lookup", "--db", db, "--kind", value), switched to BG
      // for the combining mark.
      if (pattern != QLatin1String("+")) arguments[4] = QStringLiteral("BG");
      arguments << pattern;
      const CommandRun plain = tarvelo(arguments);
      ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
      // The lone combining mark matches nothing or everything; either way no more than the limit.
      const int printed = headwordLines(plain.out);
      if (pattern == QLatin1String("+")) {
        EXPECT_EQ(printed, c.printed) << c.options.join(' ').toStdString();
        // A cut listing points on stderr to --limit 0 as the way to see everything.
        EXPECT_EQ(plain.err.contains("--limit 0"), c.cut) << plain.err.toStdString();
      } else {
        EXPECT_LE(printed, c.printed) << c.options.join(' ').toStdString();
      }
      // The operator << appends --json to arguments in place. This is the last use of arguments in
      // this pass.
      const CommandRun json = tarvelo(arguments << "--json");
      ASSERT_EQ(json.code, 0) << json.err.toStdString();
      if (pattern == QLatin1String("+")) {
        // The JSON form gives the same count as its terms array and reports the cut in truncated.
        EXPECT_EQ(json.json()["terms"].toArray().size(), c.printed);
        EXPECT_EQ(json.json()["truncated"].toBool(), c.cut);
      }
    }
  }
}

TEST(OutputLimits, LimitMustBeANumber) {
  const CommandRun run = tarvelo({"lookup", "--limit", "many", "x"});
  EXPECT_EQ(run.code, 2);
}

TEST(TerminalSafety, StoredControlCharactersArePrintedEscaped) {
  ScratchDir dir;
  const QString db = databaseOf(dir, {row("plain", "prostý")});
  // An ESC colour sequence and a newline in the word, and a BEL in the translation, each stored
  // through add.
  const QString coloured = QStringLiteral("red\x1b[31m word");
  const QString broken = QStringLiteral("two\nlines");
  for (const QString& word : {coloured, broken}) {
    const CommandRun add = tarvelo({"add", db, word, QStringLiteral("zlý\x07 text")});
    ASSERT_EQ(add.code, 0) << add.err.toStdString();
    EXPECT_FALSE(add.out.contains(QChar(0x1b)));
    EXPECT_FALSE(add.out.contains(QChar(0x07)));
  }
  // "*" with kind AN lists every headword, so the plain output must show all three texts escaped
  // as \e, \n and \x07.
  const CommandRun plain = tarvelo({"lookup", "--db", db, "--kind", "AN", "*"});
  ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
  EXPECT_FALSE(plain.out.contains(QChar(0x1b)));
  EXPECT_FALSE(plain.out.contains(QChar(0x07)));
  EXPECT_TRUE(plain.out.contains(QStringLiteral("red\\e[31m word"))) << plain.out.toStdString();
  EXPECT_TRUE(plain.out.contains(QStringLiteral("two\\nlines"))) << plain.out.toStdString();
  EXPECT_TRUE(plain.out.contains(QStringLiteral("zlý\\x07 text"))) << plain.out.toStdString();

  // JSON carries the texts as they are stored.
  const CommandRun json = tarvelo({"lookup", "--db", db, "--kind", "AN", "*", "--json"});
  ASSERT_EQ(json.code, 0);
  QStringList texts;
  // The texts are joined with "|" so that one contains() checks all the headwords at once.
  for (const QJsonValue& node : json.json()["terms"].toArray()) texts << node.toObject()["text"].toString();
  EXPECT_TRUE(texts.join('|').contains(coloured)) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.join('|').contains(broken));
}

struct RefusedSource {
  const char* name;
  // Each sql leaves the name Limity pointing at something other than a stored table. inMessage is
  // the fragment expected on stderr.
  const char* sql;  // turns the source's table "Limity" into something else
  const char* inMessage;
};

TEST(LoadSources, OnlyAStoredTableIsLoaded) {
  // The view's recursive CTE has no end, so its rows never run out. Load has to refuse it by kind,
  // not by reading it.
  const RefusedSource cases[] = {
      {"recursive view",
       "ALTER TABLE Limity RENAME TO Rows; CREATE VIEW Limity AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
       "SELECT i + 1 FROM n) SELECT 'w' || i AS Word1, 's' || i AS Word2, NULL AS Comment, NULL AS Article1, "
       "NULL AS Article2, NULL AS Key1, NULL AS Key2, 1 AS Profession FROM n",
       "není tabulka"},
  };
  for (const RefusedSource& c : cases) {
    ScratchDir dir;
    const QString source = test::makeSource(dir, "Limity", {row("a", "b")});
    {
      // Inside the block, so the connection object is gone before tarvelo opens the file.
      db::Connection connection;
      connection.open(source, db::OpenMode::ReadWrite);
      connection.exec(c.sql);
    }
    const CommandRun named = tarvelo({"load", source, dir.file("t.di7"), "--name", "Limity"});
    EXPECT_EQ(named.code, 1) << c.name;
    EXPECT_TRUE(named.err.contains(QString::fromUtf8(c.inMessage))) << named.err.toStdString();
    // The refusal comes before any work, so no target file is created.
    EXPECT_FALSE(QFile::exists(dir.file("t.di7")));
  }
}

TEST(LoadSources, SubjectNumbersOutOfRangeAreSkipped) {
  ScratchDir dir;
  // Subjects 1 and "3.0" are whole numbers in range. 1e10, -1e300 and 2.5 are not, so they are
  // skipped: 2 translations, 3 skipped.
  const QString source = test::makeSource(
      dir, "Limity",
      {row("a", "b", 1), row("c", "d", "1e10"), row("e", "f", "-1e300"), row("g", "h", "2.5"), row("i", "j", "3.0")});
  const CommandRun load = tarvelo({"load", source, dir.file("t.di7"), "--name", "Limity", "--json"});
  ASSERT_EQ(load.code, 0) << load.err.toStdString();
  EXPECT_EQ(load.json()["translations"].toInt(), 2);
  EXPECT_EQ(load.json()["skippedInvalid"].toInt(), 3);
}

}  // namespace
}  // namespace tarv::cli
