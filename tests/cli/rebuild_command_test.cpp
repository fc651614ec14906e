// tarvelo rebuild: a Jet source (written by the test fixture) through the command line, its JSON
// result and its log on standard error; and the failures with their exit codes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>

#include "tests/cli/command_run.h"
#include "tests/core/database_content.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/core/jet_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

using test::row;
using test::ScratchDir;

// Builds a two-row flat source and loads it into z.di7, so that each rebuild test starts from an
// existing dictionary. It checks the load with EXPECT_EQ rather than ASSERT_EQ because gtest's
// ASSERT macros need a function returning void. A failed load still returns the path, and the test
// fails later instead.
QString loadedDatabase(const ScratchDir& dir) {
  const QString source = test::makeSource(dir, "Zkouška", {row("cat", "kočka", 1), row("dog", "pes", 1)});
  const QString db = dir.file("z.di7");
  const CommandRun load = tarvelo({"load", source, db, "--name", "Zkouška slovník"});
  EXPECT_EQ(load.code, 0) << load.err.toStdString();
  return db;
}

TEST(TarveloRebuild, FromAJetSource) {
  ScratchDir dir;
  const QString db = loadedDatabase(dir);
  // The Jet table is named "Zkouška" like the loaded dictionary; the Failures test shows that a
  // source whose table has another name is refused with that name in the message. The rows mix
  // German, Cyrillic and Czech letters to check that text passes through unchanged.
  const QString source = test::makeJetSource(
      dir, "Zkouška", {row("Größe", "velikost", 4), row("борщ", "boršč", 4), row("žluťoučký", "yellowish", 0)});

  // Runs only the "pairs" step and asks for JSON, so the perStep object should hold just that
  // step.
  const CommandRun run = tarvelo({"rebuild", db, source, "--steps", "pairs", "--json"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QJsonObject result = run.json();
  EXPECT_EQ(result["sourceFormat"].toString(), "mdb");
  EXPECT_EQ(result["table"].toString(), "Zkouška");
  EXPECT_EQ(result["steps"].toArray(), QJsonArray{"pairs"});
  // The target was made by loadedDatabase, so the rebuild writes into an existing file.
  EXPECT_FALSE(result["newFile"].toBool());
  // All three source rows are expected to be stored.
  EXPECT_EQ(result["perStep"].toObject()["pairs"].toObject()["stored"].toInt(), 3);
  // sizeAfter counts the main file plus its -wal file; QFileInfo gives 0 for a file that does not
  // exist, so the sum also holds when no log is left.
  EXPECT_EQ(result["sizeAfter"].toInteger(), QFileInfo(db).size() + QFileInfo(db + "-wal").size());
  // The log names the source once, then the steps.
  EXPECT_EQ(run.err.count("Soubor: "), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("Tabulka dvojic + klíče...")) << run.err.toStdString();
  EXPECT_EQ(test::integrityVerdict(db), "ok");

  // Reads the file back read-only and counts the exact three pairs, so a change to any character
  // would drop the count below 3.
  db::Connection connection;
  connection.open(db, db::OpenMode::ReadOnly);
  db::Statement stored = connection.prepare("SELECT count(*) FROM TranslationRecord WHERE "
                                            "(Term1Text, Term2Text) IN (VALUES ('Größe', 'velikost'), ('борщ', 'boršč'), "
                                            "('žluťoučký', 'yellowish'))");
  // The count query always returns one row; step() failing would mean the statement itself failed.
  ASSERT_TRUE(stored.step());
  EXPECT_EQ(stored.integer(0), 3);
}

TEST(TarveloRebuild, Failures) {
  ScratchDir dir;
  const QString db = loadedDatabase(dir);
  const QByteArray before = test::contentDigest(db);
  // A valid Jet source whose only table is "Jiný", which does not match the dictionary's table
  // "Zkouška".
  const QString otherTable = test::makeJetSource(dir, "Jiný", {row("a", "b", 1)}, "other.mdb");
  // Exit code 2 marks a bad command line (too few arguments, an unknown step name); code 1 marks a
  // failure while running (a missing source, a wrong table). inMessage must appear in standard
  // error.
  const struct Case {
    QStringList arguments;
    int code;
    QString inMessage;
  } cases[] = {
      {{"rebuild", db}, 2, "Chybí argumenty"},
      {{"rebuild", db, otherTable, "--steps", "pairs,everything"}, 2, "everything"},
      {{"rebuild", db, dir.file("missing.mdb")}, 1, "neexistuje"},
      {{"rebuild", db, otherTable}, 1, "Zkouška"},
  };
  for (const Case& c : cases) {
    // Labels every failure with the argument list of the case that produced it.
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandRun run = tarvelo(c.arguments);
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(run.err.contains(c.inMessage)) << run.err.toStdString();
    EXPECT_EQ(test::contentDigest(db), before);
  }
}

}  // namespace
}  // namespace tarv::cli
