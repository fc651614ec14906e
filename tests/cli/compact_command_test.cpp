// tarvelo compact: the result lines and JSON, the progress on standard error and the failures.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "tests/cli/command_run.h"
#include "tests/core/database_content.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

using test::ScratchDir;

QString loadedDatabase(const ScratchDir& dir) {
  std::vector<test::SourceRow> rows;
  // 400 rows, with i % 3 spreading them over subjects 0, 1 and 2.
  for (int i = 0; i < 400; ++i) rows.push_back(test::row(QString("word %1").arg(i), QString("slovo %1 č").arg(i), i % 3));
  const QString source = test::makeSource(dir, "Zkouška", rows);
  const QString db = dir.file("z.di7");
  const CommandRun load = tarvelo({"load", source, db, "--name", "Zkouška"});
  EXPECT_EQ(load.code, 0) << load.err.toStdString();
  return db;
}

TEST(TarveloCompact, CompactsAndReportsSizes) {
  ScratchDir dir;
  const QString db = loadedDatabase(dir);
  // A digest of the content before compaction; after both runs it must still be the same.
  const QByteArray content = test::contentDigest(db);

  const CommandRun plain = tarvelo({"compact", db});
  EXPECT_EQ(plain.code, 0) << plain.err.toStdString();
  EXPECT_TRUE(plain.out.contains("Velikost po komprimaci: ")) << plain.out.toStdString();
  // Progress steps go to standard error, while the size line goes to standard output.
  EXPECT_TRUE(plain.err.contains("Komprimace databáze")) << plain.err.toStdString();
  EXPECT_TRUE(plain.err.contains("Nahrazení databáze")) << plain.err.toStdString();

  const CommandRun json = tarvelo({"compact", db, "--json"});
  EXPECT_EQ(json.code, 0) << json.err.toStdString();
  const QJsonObject result = json.json();
  EXPECT_TRUE(result["ok"].toBool());
  EXPECT_EQ(result["file"].toString(), QFileInfo(db).absoluteFilePath());
  EXPECT_GT(result["sizeBefore"].toInteger(), 0);
  // The reported size includes the -wal file; QFileInfo gives size 0 for a file that does not
  // exist, so the check holds with or without one.
  EXPECT_EQ(result["sizeAfter"].toInteger(), QFileInfo(db).size() + QFileInfo(db + "-wal").size());
  EXPECT_EQ(result["attempts"].toInt(), 1);
  EXPECT_TRUE(result.contains("seconds"));
  EXPECT_EQ(test::contentDigest(db), content);
}

TEST(TarveloCompact, Failures) {
  ScratchDir dir;
  const struct Case {
    QStringList arguments;
    int code;
    QString inMessage;
  } cases[] = {
      {{"compact"}, 2, "Chybí argumenty"},
      {{"compact", dir.file("missing.di7")}, 1, "neexistuje"},
      {{"compact", dir.file("missing.di7"), "--json"}, 1, "neexistuje"},
  };
  // Missing arguments exit with 2 and a missing file with 1; with --json the message must appear
  // both on standard error and in the JSON error.
  for (const Case& c : cases) {
    const CommandRun run = tarvelo(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(c.inMessage)) << run.err.toStdString();
    if (c.arguments.contains("--json")) {
      EXPECT_FALSE(run.json()["ok"].toBool());
      EXPECT_TRUE(run.json()["error"].toString().contains(c.inMessage));
    }
  }
}

}  // namespace
}  // namespace tarv::cli
