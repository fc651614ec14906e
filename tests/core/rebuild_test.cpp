// The rebuild of a dictionary database from a source in chosen steps: a whole rebuild builds a new
// file and replaces the live one only whole; single steps add to a database that holds data without
// duplicating it; a stop leaves the old dictionary (whole) or the last committed batch (single steps).
#include <gtest/gtest.h>

#include <QFileInfo>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/rebuild/Rebuild.h"
#include "tests/core/database_content.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using rebuild::parseRebuildSteps;
using rebuild::rebuildDatabase;
using test::row;
using test::ScratchDir;

// The live dictionary: "Zkouška slovník" with a few entries of its own.
QString liveDatabase(const ScratchDir& dir, const std::vector<test::SourceRow>& rows) {
  ScratchDir sourceDir;
  const QString source = test::makeSource(sourceDir, "Zkouška", rows);
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Zkouška slovník");
  properties.Date = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
  const QString path = dir.file("live.di7");
  rebuild::buildDatabase(source, path, properties, false);
  return path;
}

qint64 count(const QString& path, const char* sql) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadOnly);
  db::Statement statement = connection.prepare(sql);
  return statement.step() ? statement.integer(0) : -1;
}

QString availableDicts(const QString& path) {
  TFData data;
  data.openConnection(path, db::OpenMode::ReadOnly);
  return data.readProperties().AvailableDicts;
}

const std::vector<test::SourceRow> kOld = {row("cat", "kočka", 1), row("dog", "pes", 1), row("old", "starý", 3)};
const std::vector<test::SourceRow> kNew = {row("dog", "pes", 0), row("house", "dům", 5), row("Straße", "ulice", 5),
                                           row("борщ", "boršč", 5), row(">> home", "domov", 0), row("home", "domov", 0)};

TEST(Rebuild, StepsOnADatabaseThatHoldsData) {
  struct Case {
    const char* steps;
    qint64 translations, terms1, terms2;
    const char* available;
    bool newFile;
  } cases[] = {
      // Everything: a new dictionary from the source alone; the cross-reference ">> home" links two
      // language-2 words, so "home" becomes a language-2 headword as well.
      {"clear,terms1,terms2,pairs,compact", 6, 5, 6, "0,5", true},
      {"clear,terms1,terms2,pairs", 6, 5, 6, "0,5", true},
      // Only the pairs on the old dictionary: "dog – pes" in subject 0 is new beside the one in 1.
      {"pairs", 9, 7, 8, "0,1,3,5", false},
      // Only headwords: the old ones stay once, the new ones come, no translation is added.
      {"terms1", 3, 7, 3, "0,1,3", false},
      {"terms1,terms2", 3, 7, 7, "0,1,3", false},
      {"clear", 0, 0, 0, "0", true},
      {"clear,compact", 0, 0, 0, "0", true},
      // Emptied and loaded again from the pairs alone: every headword comes through the pairs.
      {"clear,pairs", 6, 5, 6, "0,5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    ScratchDir dir;
    const QString path = liveDatabase(dir, kOld);
    const QString source = test::makeSource(dir, "Zkouška", kNew);
    QStringList log;
    rebuild::LoadCallbacks callbacks;
    callbacks.log = [&](const QString& line) { log << line; };
    const rebuild::RebuildReport report = rebuildDatabase(path, source, parseRebuildSteps(c.steps), callbacks);
    EXPECT_EQ(report.newFile, c.newFile);
    EXPECT_EQ(count(path, "SELECT count(*) FROM Translation"), c.translations);
    EXPECT_EQ(count(path, "SELECT count(*) FROM Term1"), c.terms1);
    EXPECT_EQ(count(path, "SELECT count(*) FROM Term2"), c.terms2);
    EXPECT_EQ(count(path, "SELECT count(*) FROM (SELECT Term FROM Term1 GROUP BY Term HAVING count(*) > 1)"), 0);
    EXPECT_EQ(availableDicts(path), c.available);
    EXPECT_EQ(test::integrityVerdict(path), "ok");
    EXPECT_EQ(log.value(0), "Soubor: " + source);
    EXPECT_EQ(log.value(1), "Modul: Zkouška");
    EXPECT_EQ(log.last(), "Import databáze je ukončen.");
    EXPECT_TRUE(log.contains("Zastoupené obory: " + QString(c.available)));
  }
}

TEST(Rebuild, TheTranslationsStepAloneCreatesEveryHeadwordOnAnEmptyDictionary) {
  ScratchDir dir;
  const QString path = liveDatabase(dir, {});
  const QString source = test::makeSource(dir, "Zkouška", kNew);
  rebuildDatabase(path, source, parseRebuildSteps("pairs"));
  EXPECT_EQ(count(path, "SELECT count(*) FROM Translation"), 6);
  EXPECT_EQ(count(path, "SELECT count(*) FROM Term1 WHERE Term = 'Straße'"), 1);
  EXPECT_EQ(count(path, "SELECT count(*) FROM Term1 WHERE Term = 'борщ'"), 1);
  EXPECT_EQ(count(path, "SELECT count(*) FROM Term2 WHERE Term = 'boršč'"), 1);
  // ">> home" in Word1 is no headword of language 1: the row links two language-2 words.
  EXPECT_EQ(count(path, "SELECT count(*) FROM Term1 WHERE Term LIKE '%>>%'"), 0);
  EXPECT_EQ(count(path, "SELECT count(*) FROM Translation WHERE Reference = 2"), 1);
}

TEST(Rebuild, AStoppedWholeRebuildLeavesTheOldDictionary) {
  ScratchDir dir;
  const QString path = liveDatabase(dir, kOld);
  const QByteArray before = test::contentDigest(path);
  std::vector<test::SourceRow> many;
  for (int i = 0; i < 12000; ++i) many.push_back(row(QString("word %1").arg(i), QString("slovo %1").arg(i), 2));
  const QString source = test::makeSource(dir, "Zkouška", many);
  rebuild::LoadCallbacks callbacks;
  callbacks.progress = [](rebuild::LoadStep step, qint64 done, qint64) {
    return !(step == rebuild::LoadStep::Translations && done >= 6000);
  };
  EXPECT_THROW(rebuildDatabase(path, source, {}, callbacks), rebuild::LoadStopped);
  EXPECT_EQ(test::contentDigest(path), before);
  // Nothing of the unfinished build is left beside the file.
  EXPECT_EQ(QDir(dir.path()).entryList({".live.di7*"}, QDir::Files | QDir::Hidden), QStringList());

  // Single steps keep what was committed: whole batches, nothing in between.
  EXPECT_THROW(rebuildDatabase(path, source, parseRebuildSteps("pairs"), callbacks), rebuild::LoadStopped);
  EXPECT_EQ(count(path, "SELECT count(*) FROM Translation"), 3 + rebuild::kRowsPerTransaction);
  EXPECT_EQ(test::integrityVerdict(path), "ok");
}

TEST(Rebuild, BadInputIsRefusedAndTheDictionaryStays) {
  ScratchDir dir;
  const QString path = liveDatabase(dir, kOld);
  const QByteArray before = test::contentDigest(path);
  const QString wrongTable = test::makeSource(dir, "Jiná", kNew, test::kAllColumns, "wrong.sqlite");
  const QString noColumn = test::makeSource(dir, "Zkouška", {{"a", "b"}}, {"Word1", "Word2"}, "columns.sqlite");
  const QString text = dir.file("text.mdb");
  {
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Word1\tWord2\n");
  }
  struct Case {
    QString source;
    const char* steps;
    QString reason;
  } cases[] = {
      {dir.file("missing.sqlite"), "pairs", "neexistuje"},
      {wrongTable, "clear,terms1,terms2,pairs", "Zkouška"},
      {noColumn, "terms1", "Comment"},
      {text, "pairs", "nelze otevřít"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.toStdString());
    try {
      rebuildDatabase(path, c.source, parseRebuildSteps(c.steps));
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().contains(c.reason)) << error.message().toStdString();
    }
    EXPECT_EQ(test::contentDigest(path), before);
  }
  EXPECT_THROW(parseRebuildSteps("pairs,everything"), Error);
  EXPECT_THROW(parseRebuildSteps(""), Error);
}

}  // namespace
}  // namespace tarv
