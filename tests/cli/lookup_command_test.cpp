// tarvelo lookup and tarvelo phrases: the search of the dictionary program run from the command line.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Commands.h"
#include "cli/LookupCommand.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

// Runs the lookup and phrases commands inside the test process against the database that SetUp
// builds, and captures everything they print so that each test can compare exact text and exit
// codes.
class LookupCommandTest : public LookupTest {
 protected:
  void SetUp() override {
    // The third field is the number that --dicts filters on and that JSON reports as profession
    // (--dicts 3 leaves only housing). The ">> " prefix makes a reference row, which is printed as
    // » home.
    createDatabase({
        {"house", "dům", 1, "budova", "a", "m"},
        {"house", ">> home", 2},
        {"housing", "bydlení", 3},
        {"big house", "velký dům", 1},
        {"home", "domov", 1},
    });
  }

  struct Run {
    // This stays -1 only if neither the command nor a handler below set a code.
    int code = -1;
    QString out;
    QString err;
  };

  Run run(const QString& command, QStringList arguments) {
    // Every run reads the fixture's database. The test's own arguments follow, so the last one is
    // the search text.
    arguments = QStringList{"--db", path} + arguments;
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    // JSON mode is taken from the raw arguments before parsing, so it is already set when
    // parseArguments throws.
    cli::Console console{out, err, arguments.contains("--json")};
    try {
      // Each command has its own syntax. A bad option throws UsageError here, before the command
      // runs.
      const cli::Arguments parsed =
          cli::parseArguments(arguments, command == "lookup" ? cli::lookupSyntax() : cli::phrasesSyntax());
      result.code = command == "lookup" ? cli::commandLookup(parsed, console) : cli::commandPhrases(parsed, console);
    } catch (const cli::UsageError& e) {
      result.code = console.fail(e.message(), cli::kUsage);
    } catch (const Error& e) {
      result.code = console.fail(e.message(), cli::kFailure);
    }
    return result;
  }
};

TEST_F(LookupCommandTest, PrintsTheTreesIndentedByLevel) {
  // The file's digest before and after the run shows that a lookup only reads.
  const QByteArray before = fileDigest(path);
  // The upper-case pattern still finds house and housing. Phrases follow after a blank line and
  // their own heading.
  const Run result = run("lookup", {"HOUS"});
  EXPECT_EQ(result.code, 0) << result.err.toStdString();
  // Children are indented two spaces below their headword. The reference » home comes before the
  // translation dům.
  EXPECT_EQ(result.out, QStringLiteral("house\n  \u00BB home\n  dům |budova\nhousing\n  bydlení\n\n"
                                       "Slovní spojení a fráze:\nbig house\n  velký dům\n"));
  EXPECT_EQ(fileDigest(path), before) << "a lookup wrote to the database";
}

TEST_F(LookupCommandTest, OptionsReachTheSearch) {
  struct Case {
    QStringList arguments;
    QString out;
  };
  // Each case changes one option and shows its effect: ousin finds housing from inside the word,
  // HOUSE with WH gives house but not housing, housex with --root none finds nothing, housingx
  // with LT still reaches housing, and --direction 2 finds dům from dum.
  const Case cases[] = {
      {{"--articles", "--no-phrases", "house"}, "house\n  \u00BB home\n  dům |m |budova\n"},
      {{"--dicts", "3", "hous"}, "housing\n  bydlení\n"},
      {{"--kind", "AN", "ousin"}, "housing\n  bydlení\n"},
      {{"--kind", "WH", "--no-phrases", "HOUSE"}, "house\n  \u00BB home\n  dům |budova\n"},
      {{"--root", "none", "housex"}, ""},
      {{"--root", "LT", "--no-phrases", "housingx"}, "housing\n  bydlení\n"},
      {{"--direction", "2", "--no-phrases", "dum"}, "dům\n  house |budova\n"},
      {{"--expand-level", "1", "--no-phrases", "housi"}, "housing\n"},
  };
  for (const Case& c : cases) {
    const Run result = run("lookup", c.arguments);
    EXPECT_EQ(result.code, 0) << c.arguments.join(' ').toStdString() << result.err.toStdString();
    EXPECT_EQ(result.out, c.out) << c.arguments.join(' ').toStdString();
  }
}

// The headword carries translationId -1 and a translation a positive ID. The reference keeps » in
// text but not in word.
TEST_F(LookupCommandTest, JsonHoldsEveryNodeValue) {
  const Run result = run("lookup", {"--json", "house"});
  ASSERT_EQ(result.code, 0) << result.err.toStdString();
  const QJsonObject root = QJsonDocument::fromJson(result.out.toUtf8()).object();
  EXPECT_TRUE(root.value("ok").toBool());
  const QJsonArray terms = root.value("terms").toArray();
  ASSERT_EQ(terms.size(), 1);
  const QJsonObject house = terms.at(0).toObject();
  EXPECT_EQ(house.value("text").toString(), QStringLiteral("house"));
  EXPECT_EQ(house.value("lang").toInt(), 1);
  EXPECT_EQ(house.value("translationId").toInt(), -1);
  const QJsonArray children = house.value("children").toArray();
  ASSERT_EQ(children.size(), 2);
  const QJsonObject reference = children.at(0).toObject();
  EXPECT_EQ(reference.value("text").toString(), QStringLiteral("\u00BB home"));
  EXPECT_EQ(reference.value("word").toString(), QStringLiteral("home"));
  EXPECT_TRUE(reference.value("reference").toBool());
  EXPECT_EQ(reference.value("lang").toInt(), 1);
  EXPECT_EQ(reference.value("profession").toInt(), 2);
  const QJsonObject dum = children.at(1).toObject();
  EXPECT_EQ(dum.value("word").toString(), QStringLiteral("dům"));
  EXPECT_EQ(dum.value("article").toString(), QStringLiteral("m"));
  EXPECT_EQ(dum.value("comment").toString(), QStringLiteral("budova"));
  EXPECT_EQ(dum.value("lang").toInt(), 2);
  EXPECT_GT(dum.value("translationId").toInt(), 0);
  EXPECT_TRUE(dum.value("children").toArray().isEmpty());
  EXPECT_EQ(root.value("phrases").toArray().size(), 1);
}

TEST_F(LookupCommandTest, PhrasesOfAWord) {
  // The search is case-blind here too. A word without phrases, like home, gives an empty array and
  // not an error.
  Run result = run("phrases", {"HOUSE"});
  EXPECT_EQ(result.code, 0) << result.err.toStdString();
  EXPECT_EQ(result.out, QStringLiteral("big house\n  velký dům\n"));
  result = run("phrases", {"--json", "home"});
  EXPECT_EQ(QJsonDocument::fromJson(result.out.toUtf8()).object().value("phrases").toArray().size(), 0);
}

TEST_F(LookupCommandTest, BadInputGetsACzechMessage) {
  struct Case {
    QStringList arguments;
    int code;
    QString message;
  };
  // Each case exits with kUsage, and stderr names what is wrong. 99 in --dicts is refused even
  // beside a valid 1.
  const Case cases[] = {
      {{"--kind", "XX", "a"}, cli::kUsage, "Druh hledání"},
      {{"--root", "up", "a"}, cli::kUsage, "Kořen slova"},
      {{"--dicts", "1,99", "a"}, cli::kUsage, "--dicts"},
      {{"--direction", "3", "a"}, cli::kUsage, "--direction"},
      {{""}, cli::kUsage, "Zadejte hledaný text"},
  };
  for (const Case& c : cases) {
    const Run result = run("lookup", c.arguments);
    EXPECT_EQ(result.code, c.code) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
  }
  QString out, err;
  QTextStream outStream(&out), errStream(&err);
  cli::Console console{outStream, errStream};
  // Parsing succeeds on a missing file. The failure comes only when the command opens it, and it
  // is thrown as Error rather than returned as a code.
  const cli::Arguments missing = cli::parseArguments({"--db", dir.file("missing.di7"), "a"}, cli::lookupSyntax());
  EXPECT_THROW(cli::commandLookup(missing, console), Error);
}

}  // namespace
}  // namespace tarv::test
