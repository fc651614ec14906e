// tarvelo export and import in-process: the JSON counts, the options, and bad files and options that
// change nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>

#include "tests/cli/command_run.h"
#include "tests/core/store_fixture.h"

namespace tarv::cli {
namespace {

using test::ScratchDir;

// A file that cannot be opened reads as empty bytes, which then fails the caller's comparison.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // An ASSERT in a void helper only leaves the helper, and the test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(TarveloExchange, ExportAndImportWithCounts) {
  ScratchDir dir;
  const QString source = test::makeStoreDatabase(dir, 1, "source.di7");
  // Three rows whose order by the second column differs from the order they are added in.
  for (const auto& [w1, w2] : {std::pair{"zebra", "zebra"}, {"hat", "čepice"}, {"tree", "strom"}}) {
    ASSERT_EQ(tarvelo({"add", source, w1, w2}).code, 0);
  }
  const QString file = dir.file("out.txt");
  const CommandRun exported = tarvelo({"export", source, file, "--sort", "2", "--json"});
  ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
  EXPECT_EQ(exported.json().value("rows").toInt(), 3);
  EXPECT_EQ(exported.json().value("encoding").toString(), "utf-8");
  // Sorted by the second column, hat/čepice comes first; the literal is split after \x8D because a
  // following 'e' would be read as part of the hex escape.
  EXPECT_TRUE(fileBytes(file).startsWith("hat\t\xC4\x8D" "epice\t"));

  const QString target = test::makeStoreDatabase(dir, 1, "target.di7");
  const CommandRun imported = tarvelo({"import", target, file, "--json"});
  ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
  const QJsonObject counts = imported.json();
  // Into the empty target all three rows are added, with nothing skipped.
  EXPECT_EQ(counts.value("added").toInt(), 3);
  EXPECT_EQ(counts.value("duplicates").toInt(), 0);
  EXPECT_EQ(counts.value("invalid").toInt(), 0);
  EXPECT_EQ(counts.value("rows").toInt(), 3);

  const CommandRun again = tarvelo({"import", target, file});
  EXPECT_EQ(again.code, 0);
  // Importing the same file again finds all three rows as duplicates and still exits with 0.
  EXPECT_TRUE(again.out.contains("Přidáno: 0, duplicity: 3")) << again.out.toStdString();
}

TEST(TarveloExchange, BadFilesAndOptionsChangeNothing) {
  ScratchDir dir;
  const QString db = test::makeStoreDatabase(dir);
  const QString bad = dir.file("bad.txt");
  writeFile(bad, "ok\tfine\r\nbroken \xC3(\tx\r\n");
  const CommandRun refused = tarvelo({"import", db, bad, "--json"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_FALSE(refused.json().value("ok").toBool());
  EXPECT_TRUE(refused.err.contains("řádek 2")) << refused.err.toStdString();
  const CommandRun info = tarvelo({"info", db, "--json"});
  // The valid first line was not stored either: a file with a bad line is refused as a whole.
  EXPECT_EQ(info.json().value("translations").toInt(), 0);

  struct Case {
    QStringList arguments;
    int code;
    QString inMessage;
  } cases[] = {
      {{"import", db, bad, "--encoding", "latin2"}, 2, "Neznámé kódování"},
      {{"export", db, dir.file("x.txt"), "--sort", "3"}, 2, "Řazení „3“"},
      {{"import", db, dir.file("missing.txt")}, 1, "nelze otevřít"},
      {{"export", dir.file("missing.di7"), dir.file("x.txt")}, 1, "neexistuje"},
  };
  for (const Case& c : cases) {
    const CommandRun run = tarvelo(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(c.inMessage)) << run.err.toStdString();
  }
  // None of the failed commands created x.txt.
  EXPECT_FALSE(QFile::exists(dir.file("x.txt")));
}

// An error in the middle of an import: the exit code says so, the JSON carries the counts of what was
// stored before it.
TEST(TarveloExchange, ErrorMidImportReportsCounts) {
  ScratchDir dir;
  const QString db = test::makeStoreDatabase(dir);
  {
    TFData data;
    data.openConnection(db, db::OpenMode::ReadWrite);
    // The trigger makes inserting the term boom fail with a database error, so row 3 of the import
    // fails.
    data.FConnection.exec(
        "CREATE TRIGGER fail_on_boom BEFORE INSERT ON Term2 WHEN NEW.Term = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
  }
  const QString file = dir.file("in.txt");
  writeFile(file, "one\tjedna\r\ntwo\tdva\r\nbang\tboom\r\nfour\tčtyři\r\n");
  const CommandRun run = tarvelo({"import", db, file, "--json"});
  EXPECT_EQ(run.code, 1);
  const QJsonObject json = run.json();
  EXPECT_FALSE(json.value("ok").toBool());
  // Rows 1 and 2 were stored before the failure and are counted; processed also stays at 2.
  EXPECT_EQ(json.value("added").toInt(), 2);
  EXPECT_EQ(json.value("processed").toInt(), 2);
  EXPECT_TRUE(json.value("error").toString().contains("řádku 3")) << run.out.toStdString();
  // The database's own error text reaches standard error.
  EXPECT_TRUE(run.err.contains("disk is full"));
}

}  // namespace
}  // namespace tarv::cli
