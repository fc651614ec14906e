// tarvelo's commands run in-process with captured output: exit codes, texts and JSON; and the built
// program itself once, to see that main() passes the command line through.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "cli/Commands.h"
#include "tests/cli/command_run.h"
#include "dictionary/core/Data.h"
#include "tests/core/dictd_fixture.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

using test::row;
using test::ScratchDir;

// A database loaded from a small source, as tarvelo load makes it.
QString loadedDatabase(const ScratchDir& dir) {
  // Three rows, two under subject 1 and one under subject 4, with dog/pes twice under different
  // subjects; the info test counts on exactly these.
  const QString source = test::makeSource(dir, "Testovací", {row("House of Commons", "Dolní sněmovna", 1),
                                                             row("dog", "pes", 1), row("dog", "pes", 4)});
  const QString db = dir.file("t.di7");
  const CommandRun load = tarvelo({"load", source, db, "--name", "Testovací slovník", "--date", "2024-05-06"});
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only return from void functions; the
  // path is returned even after a failed load.
  EXPECT_EQ(load.code, 0) << load.err.toStdString();
  return db;
}

TEST(Tarvelo, HelpAndUsageErrors) {
  const CommandRun help = tarvelo({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.contains("Použití:"));
  EXPECT_EQ(tarvelo({"info", "--help"}).code, 0);

  // Each case pairs arguments with a fragment of the expected message; the empty list stands for
  // no arguments at all.
  struct Case {
    QStringList arguments;
    QString inMessage;
  } cases[] = {
      {{}, "Použití:"},
      {{"frobnicate"}, "Neznámý příkaz"},
      {{"info"}, "Chybí argumenty"},
      {{"info", "a.di7", "b.di7"}, "Nadbytečný argument"},
      {{"add", "a.di7", "dog", "pes", "--colour", "red"}, "Neznámá volba --colour"},
      {{"add", "a.di7", "dog", "pes", "--dict"}, "chybí hodnota"},
      {{"add", "a.di7", "dog", "pes", "--dict", "17"}, "od 0 do 16"},
      {{"add", "a.di7", "dog", "pes", "--json=yes"}, "nemá hodnotu"},
      {{"delete", "a.di7", "x"}, "kladné celé číslo"},
      {{"edit", "a.di7", "0"}, "kladné celé číslo"},
      {{"load", "a", "b", "--date", "6.5.2024"}, "RRRR-MM-DD"},
  };
  for (const Case& c : cases) {
    const CommandRun run = tarvelo(c.arguments);
    // Usage errors exit with 2, apart from the 1 of a command that ran and failed; the joined
    // arguments label a failure.
    EXPECT_EQ(run.code, 2) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(c.inMessage)) << run.err.toStdString();
  }
}

TEST(Tarvelo, LoadAndInfo) {
  ScratchDir dir;
  const QString db = loadedDatabase(dir);

  const CommandRun info = tarvelo({"info", db});
  EXPECT_EQ(info.code, 0) << info.err.toStdString();
  // Empty lines are dropped, so the first five lines are the header fields in a fixed order.
  const QStringList lines = info.out.split('\n', Qt::SkipEmptyParts);
  // Checked before lines[0] to lines[4] are read, so a short output fails here instead of indexing
  // past the list.
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0], "Soubor: " + QFileInfo(db).absoluteFilePath());
  EXPECT_EQ(lines[1], "Verze: 7.0");
  EXPECT_TRUE(lines[2].startsWith("Datum: "));
  EXPECT_EQ(lines[3], "Kombinace: Anglicko-český");
  EXPECT_EQ(lines[4], "Obory:");
  // Subject lines are tab-indented with their counts: subject 1 holds House of Commons and one
  // dog, subject 4 the other dog.
  EXPECT_TRUE(info.out.contains("\tVšeobecný - základní: 2\n"));
  EXPECT_TRUE(info.out.contains("\tTechnický - obecně: 1\n"));

  const CommandRun json = tarvelo({"info", db, "--json"});
  ASSERT_EQ(json.code, 0);
  const QJsonObject object = json.json();
  EXPECT_TRUE(object["ok"].toBool());
  EXPECT_EQ(object["name"].toString(), "Testovací slovník");
  EXPECT_EQ(object["date"].toString(), "2024-05-06");
  // All three rows count, although dog/pes appears twice.
  EXPECT_EQ(object["translations"].toInt(), 3);
  EXPECT_EQ(object["availableDicts"].toString(), "0,1,4");
  EXPECT_EQ(object["lang1"].toObject()["id"].toInt(), 1);
  const QJsonArray subjects = object["subjects"].toArray();
  ASSERT_EQ(subjects.size(), 2);
  // Subjects are expected in ascending order of number, so index 1 is subject 4 with its single
  // row.
  EXPECT_EQ(subjects[1].toObject()["number"].toInt(), 4);
  EXPECT_EQ(subjects[1].toObject()["count"].toInt(), 1);
}

TEST(Tarvelo, LoadRefusalsAndDerivedName) {
  ScratchDir dir;
  const QString source = test::makeSource(dir, "Jediná", {row("a", "b", 1)});
  // Without --name the database takes the name of the source, here Jediná.
  const CommandRun derived = tarvelo({"load", source, dir.file("a.di7"), "--json"});
  EXPECT_EQ(derived.code, 0) << derived.err.toStdString();
  EXPECT_EQ(derived.json()["name"].toString(), "Jediná");
  EXPECT_EQ(derived.json()["translations"].toInt(), 1);

  // An existing database is replaced only on request.
  const CommandRun again = tarvelo({"load", source, dir.file("a.di7"), "--json"});
  // A refused load still prints JSON with ok false, and it exits with 1.
  EXPECT_EQ(again.code, 1);
  EXPECT_FALSE(again.json()["ok"].toBool());
  EXPECT_TRUE(again.json()["error"].toString().contains("již existuje"));
  EXPECT_EQ(tarvelo({"load", source, dir.file("a.di7"), "--replace"}).code, 0);

  // A --name that does not match the source is refused, the message quotes the name, and no b.di7
  // is left behind.
  const CommandRun wrongName = tarvelo({"load", source, dir.file("b.di7"), "--name", "Jiná tabulka"});
  EXPECT_EQ(wrongName.code, 1);
  EXPECT_TRUE(wrongName.err.contains("„Jiná“")) << wrongName.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.file("b.di7")));
}

TEST(Tarvelo, AddEditDelete) {
  ScratchDir dir;
  const QString db = loadedDatabase(dir);

  const CommandRun add = tarvelo({"add", db, "give up smoking", "přestat kouřit", "--comment", "zvyk \"x\"", "--key1", "quit",
                           "--json"});
  ASSERT_EQ(add.code, 0) << add.err.toStdString();
  // toInteger reads the id as 64 bits, the width of the id type.
  const qint64 id = add.json()["id"].toInteger();
  EXPECT_GT(id, 0);
  // Neither --dict nor --reference is given, and both come back as 0.
  EXPECT_EQ(add.json()["dict"].toInt(), 0);
  EXPECT_EQ(add.json()["reference"].toInt(), 0);
  {
    // Read back in a block of its own, so this TFData is destroyed before the next command runs.
    TFData data;
    data.openConnection(db, db::OpenMode::ReadOnly);
    data.openDatasets();
    const auto row = data.translation(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Comment, "zvyk \"x\"");
    EXPECT_EQ(row->Key1, "quit");
    // The keyword upkeep ran: the phrase is linked to its words, their stems and the key.
    QStringList words;
    for (qint64 k : data.keywordsOfPhrase(1, row->Term1)) words << data.termText(1, k);
    // Sorted so the comparison does not depend on the order keywordsOfPhrase returns the keywords
    // in.
    words.sort();
    EXPECT_EQ(words, (QStringList{"quit", "smok", "smoking", "up"}));
  }

  // The same pair added again is a duplicate: exit 1 with the message, and no carriage return in
  // the text.
  const CommandRun duplicate = tarvelo({"add", db, "give up smoking", "přestat kouřit"});
  EXPECT_EQ(duplicate.code, 1);
  EXPECT_TRUE(duplicate.err.contains("Duplicitní hodnoty!")) << duplicate.err.toStdString();
  EXPECT_FALSE(duplicate.err.contains('\r'));

  // A 51-character comment is refused, and the JSON error names the comment.
  const CommandRun tooLong = tarvelo({"add", db, "cat", "kočka", "--comment", QString(51, 'c'), "--json"});
  EXPECT_EQ(tooLong.code, 1);
  EXPECT_TRUE(tooLong.json()["error"].toString().contains("komentář"));

  // Only --dict and --word2 are given; every other field must keep its value.
  const CommandRun edit = tarvelo({"edit", db, QString::number(id), "--dict", "3", "--word2", "skončit s kouřením", "--json"});
  ASSERT_EQ(edit.code, 0) << edit.err.toStdString();
  EXPECT_EQ(edit.json()["id"].toInteger(), id);
  EXPECT_EQ(edit.json()["dict"].toInt(), 3);
  {
    TFData data;
    data.openConnection(db, db::OpenMode::ReadOnly);
    data.openDatasets();
    const auto row = data.translation(id);
    EXPECT_EQ(data.termText(2, row->Term2), "skončit s kouřením");
    EXPECT_EQ(row->Comment, "zvyk \"x\"");  // not given, so kept
    // The --dict value is stored in the Profession column.
    EXPECT_EQ(row->Profession, 3);
  }

  // An id that is not in the database fails with exit 1.
  EXPECT_EQ(tarvelo({"edit", db, "9999", "--comment", "x"}).code, 1);
  const CommandRun remove = tarvelo({"delete", db, QString::number(id), "--json"});
  EXPECT_EQ(remove.code, 0);
  EXPECT_TRUE(remove.json()["deleted"].toBool());
  // Deleting the same id again fails, because the row is gone.
  const CommandRun removeAgain = tarvelo({"delete", db, QString::number(id)});
  EXPECT_EQ(removeAgain.code, 1);
  EXPECT_TRUE(removeAgain.err.contains("v databázi není"));
}

TEST(Tarvelo, BadDatabaseFiles) {
  ScratchDir dir;
  const CommandRun missing = tarvelo({"info", dir.file("none.di7"), "--json"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.json()["error"].toString().contains("neexistuje"));

  // 8192 bytes of 'j' make a file that exists but is no database.
  QFile junk(dir.file("junk.di7"));
  junk.open(QIODevice::WriteOnly);
  junk.write(QByteArray(8192, 'j'));
  junk.close();
  const CommandRun bad = tarvelo({"add", dir.file("junk.di7"), "a", "b", "--json"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.json()["error"].toString().contains("Nastaly potíže s otevřením databáze"))
      << bad.out.toStdString();
  // The message is on standard error once, not twice.
  EXPECT_EQ(bad.err.count("Nastaly potíže"), 1);
}

TEST(Tarvelo, BuildFromDictdData) {
  ScratchDir dir;
  const QString base = dir.file("eng-ces");
  // A dictd source: the info entry with a dated line and four entries, two of them with bracketed
  // tags.
  test::writeDictd(base, {{"00-database-info", "Test English-Czech\n * 2020-03-04 first\n"},
                          {"house", "house <n>\ndům\n"},
                          {"house of commons", "House of Commons <n>\n [pol] Dolní sněmovna\n"},
                          {"inflation", "inflation <n>\n [eko] inflace\n"},
                          {"wreck", "wreck <n>\ntroska, ruina\n"}});
  const QString out = dir.file("db/en-cs.di7");
  const CommandRun build = tarvelo({"build", "--out", out, "--eng-ces", base, "--ces-eng", "", "--json"});
  ASSERT_EQ(build.code, 0) << build.err.toStdString();
  const QJsonObject result = build.json();
  EXPECT_EQ(result["file"].toString(), out);
  // Only a lower bound on the count is checked.
  EXPECT_GE(result["load"].toObject()["translations"].toInt(), 5);
  // Progress goes to standard error, so the JSON on standard output stays parsable.
  EXPECT_TRUE(build.err.contains("Tabulka dvojic + klíče"));

  const CommandRun info = tarvelo({"info", out, "--json"});
  ASSERT_EQ(info.code, 0);
  EXPECT_EQ(info.json()["version"].toString(), "7.0");
  EXPECT_EQ(info.json()["lang1"].toObject()["id"].toInt(), 1);
  EXPECT_EQ(info.json()["lang2"].toObject()["id"].toInt(), 0);
  EXPECT_EQ(info.json()["combination"].toInt(), 0);

  // Damaged data gives a message and leaves the database as it was.
  test::writeBytes(base + ".dict.dz", "not gzip at all");
  const CommandRun broken = tarvelo({"build", "--out", out, "--eng-ces", base, "--ces-eng", ""});
  EXPECT_EQ(broken.code, 1);
  EXPECT_FALSE(broken.err.isEmpty());
  // The count after the failed build equals the one read before it, so the database was left as it
  // was.
  EXPECT_EQ(tarvelo({"info", out, "--json"}).json()["translations"].toInt(), info.json()["translations"].toInt());
}

TEST(Tarvelo, TheProgramItself) {
  // The program is looked for in the directory of the test binary.
  const QString program = QCoreApplication::applicationDirPath() + "/tarvelo";
  // Skipped rather than failed when the program was not built there.
  if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "tarvelo is not built next to the tests";
  QProcess help;
  help.start(program, {"--help"});
  // Waits at most 30 seconds, so a hanging program fails the test instead of blocking it.
  ASSERT_TRUE(help.waitForFinished(30000));
  EXPECT_EQ(help.exitCode(), 0);
  EXPECT_TRUE(QString::fromUtf8(help.readAllStandardOutput()).contains("Použití:"));

  ScratchDir dir;
  QProcess info;
  info.start(program, {"info", dir.file("none.di7"), "--json"});
  ASSERT_TRUE(info.waitForFinished(30000));
  EXPECT_EQ(info.exitCode(), 1);
  // toBool(true) treats a missing "ok" or output that is not JSON as true, so only an explicit
  // false passes.
  EXPECT_FALSE(QJsonDocument::fromJson(info.readAllStandardOutput()).object()["ok"].toBool(true));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardError()).contains("neexistuje"));
}

}  // namespace
}  // namespace tarv::cli
