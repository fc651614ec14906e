// Error reports: the 14 fields of a line, the UTF-16LE file without a byte-order mark, where it goes,
// the Czech messages of a file that cannot be written, and many writers killed at random moments
// leaving only whole lines.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include "common/Error.h"
#include "dictionary/core/report/ErrorReport.h"
#include "tests/core/store_fixture.h"

namespace tarv::test {
namespace {

QStringList readLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  QString text(bytes.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    text[i] = QChar(static_cast<char16_t>(static_cast<uchar>(bytes[2 * i]) | static_cast<uchar>(bytes[2 * i + 1]) << 8));
  }
  QStringList lines = text.split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

ErrorReport sample() {
  ErrorReport report;
  report.title = QStringLiteral("Anglicko-český");
  report.date = QDate(2007, 3, 5);
  report.profession = 3;
  report.before = {QStringLiteral("house"), QString(), QStringLiteral("dům"), QStringLiteral("m"), QStringLiteral("budova")};
  report.after = report.before;
  report.description = QStringLiteral("překlep");
  return report;
}

TEST(ErrorReportLine, FieldsFollowWhatChanged) {
  const struct {
    const char* what;
    ReportedValues after;
    QStringList changed;  // fields 9 to 13
  } cases[] = {
      {"nothing changed (the Uložit button)", sample().before, {"", "", "", "", ""}},
      {"only the comment", {"house", "", "dům", "m", "stavba"}, {"", "", "", "", "stavba"}},
      // A removed article cannot show: the new value is empty either way.
      {"both texts, an article removed", {"House", "", "domek", "", "budova"}, {"House", "", "domek", "", ""}},
      // The five new values of "Uložit" are empty: the fields stay empty, they do not wipe the old ones.
      {"five empty values", {}, {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorReport report = sample();
    report.after = c.after;
    const QString line = errorReportLine(report);
    ASSERT_TRUE(line.endsWith(QStringLiteral("\r\n")));
    const QStringList fields = line.chopped(2).split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 14);
    EXPECT_EQ(fields.mid(0, 8), (QStringList{"Anglicko-český", "5.3.2007", "3", "house", "", "dům", "m", "budova"}));
    EXPECT_EQ(fields.mid(8, 5), c.changed);
    EXPECT_EQ(fields[13], QStringLiteral("překlep"));
  }
}

// A tab or a line break typed into a value would break the line into more fields or lines.
TEST(ErrorReportLine, TabsAndLineBreaksInValuesBecomeSpaces) {
  ErrorReport report = sample();
  report.description = QStringLiteral("a\tb\r\nc\nd");
  report.after.Comment = QStringLiteral("x\ty");
  const QString line = errorReportLine(report);
  EXPECT_EQ(line.count(QLatin1Char('\t')), 13);
  EXPECT_EQ(line.count(QLatin1Char('\n')), 1);
  EXPECT_EQ(line.count(QLatin1Char('\r')), 1);
  const QStringList fields = line.chopped(2).split(QLatin1Char('\t'));
  EXPECT_EQ(fields[12], QStringLiteral("x y"));
  EXPECT_EQ(fields[13], QStringLiteral("a b  c d"));
}

TEST(ErrorReportFile, FirstReportCreatesTheFileInUtf16WithoutByteOrderMark) {
  ScratchDir dir;
  const QString path = dir.file(QStringLiteral("chyby.txt"));
  appendErrorReport(path, errorReportLine(sample()));
  ErrorReport second = sample();
  second.description = QStringLiteral("ещё 𝄞");  // Cyrillic and a character outside the BMP
  appendErrorReport(path, errorReportLine(second));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray head = file.read(4);
  EXPECT_EQ(head, QByteArray("A\0n\0", 4)) << "the title's first character, no byte-order mark";
  const QStringList lines = readLines(path);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].split(QLatin1Char('\t')).size(), 14);
  EXPECT_EQ(lines[1].split(QLatin1Char('\t')).last(), QStringLiteral("ещё 𝄞"));
}

TEST(ErrorReportFile, FileThatCannotBeOpenedGivesTheMessageAndStaysAsItWas) {
  ScratchDir dir;
  // A folder where the file should be fails for every user, root included.
  const QString blocked = dir.file(QStringLiteral("chyby.txt"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  try {
    appendErrorReport(blocked, errorReportLine(sample()));
    FAIL() << "a folder cannot take a report";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Vyskytl se problém s otevřením souboru %1.\n\n\r (").arg(blocked)))
        << e.message().toStdString();
  }
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  const QString readOnly = dir.file(QStringLiteral("ro.txt"));
  appendErrorReport(readOnly, errorReportLine(sample()));
  const QByteArray before = [&] { QFile f(readOnly); f.open(QIODevice::ReadOnly); return f.readAll(); }();
  ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
  EXPECT_THROW(appendErrorReport(readOnly, errorReportLine(sample())), Error);
  QFile after(readOnly);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

TEST(ErrorReportFile, ProgramFolderWhenWritableElseTheUsersDataFolder) {
  ScratchDir dir;
  EXPECT_EQ(errorReportPath(dir.path()), dir.file(QStringLiteral("chyby.txt")));
  EXPECT_TRUE(isProgramFolderReport(errorReportPath(dir.path()), dir.path()));
  const QString missing = dir.file(QStringLiteral("no-such-folder"));
  const QString dataPath = errorReportPath(missing);
  EXPECT_EQ(QFileInfo(dataPath).absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  EXPECT_TRUE(QFileInfo(QFileInfo(dataPath).absolutePath()).isDir()) << "the data folder is made";
  EXPECT_FALSE(isProgramFolderReport(dataPath, missing));
}

// A writer killed in the middle of a line leaves part of it; the next writer cuts that part off first.
TEST(ErrorReportFile, PartOfALineLeftByAKilledWriterIsCutOffByTheNext) {
  ScratchDir dir;
  const QString path = dir.file(QStringLiteral("chyby.txt"));
  appendErrorReport(path, errorReportLine(sample()));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray("A\0n\0g\0", 5));  // two characters and a half
  }
  appendErrorReport(path, errorReportLine(sample()));
  const QStringList lines = readLines(path);
  ASSERT_EQ(lines.size(), 2);
  for (const QString& line : lines) EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 14);
}

TEST(ErrorReportEngine, EngineWritesTitleOfDirectionOneAndTellsWhere) {
  OpenEngine open;
  open.engine.ProgramDir = open.dir.path() + QLatin1Char('/');
  const ReportedValues before{"house", "", "dům", "m", "budova"};
  const QString path = open.engine.ReportEntryError(before, {"house", "", "dům", "m", "stavba"}, "popis", 1);
  ASSERT_EQ(path, open.dir.file(QStringLiteral("chyby.txt")));
  const QStringList fields = readLines(path).value(0).split(QLatin1Char('\t'));
  ASSERT_EQ(fields.size(), 14);
  EXPECT_EQ(fields[0], directionTitle(1, 0));
  EXPECT_EQ(fields[1], QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
  EXPECT_EQ(fields[12], QStringLiteral("stavba"));
  EXPECT_TRUE(open.engine.errorReportSavedText(path).contains(QStringLiteral("ve složce programu")));
  // A program folder that is gone: the report goes to the data folder and the text says so.
  open.engine.ProgramDir = open.dir.file(QStringLiteral("gone/"));
  const QString elsewhere = open.engine.ReportEntryError(before, before, "popis", 1);
  EXPECT_TRUE(open.engine.errorReportSavedText(elsewhere).contains(QStringLiteral("datové složce")));
  open.window.messages.clear();
  // A file that cannot be written: the engine shows the message with its caption.
  open.engine.ProgramDir = open.dir.path() + QLatin1Char('/');
  QFile::remove(path);
  ASSERT_TRUE(QDir().mkpath(path));
  EXPECT_TRUE(open.engine.ReportEntryError(before, before, "popis", 1).isEmpty());
  ASSERT_EQ(open.window.messages.size(), 1);
  EXPECT_EQ(open.window.messages[0].caption, QStringLiteral("Evidence chybného výrazu"));
}

// ---- Many writers at once, killed at random moments

constexpr char kChildVariable[] = "TARVELO_REPORT_WRITER";

// Runs only inside a child started by the test below: appends numbered lines until it is killed.
TEST(ErrorReportWriter, AppendUntilKilled) {
  const QString target = qEnvironmentVariable(kChildVariable);
  if (target.isEmpty()) GTEST_SKIP() << "run by ManyWritersKilledLeaveOnlyWholeLines";
  ErrorReport report = sample();
  // Long enough to span a page boundary of the file now and then.
  report.description = QString(1500, QChar(u'ř'));
  for (int n = 0;; ++n) {
    report.profession = n % 17;
    report.before.Word1 = QStringLiteral("pid%1-%2").arg(getpid()).arg(n);
    appendErrorReport(target, errorReportLine(report));
  }
}

TEST(ErrorReportFile, ManyWritersKilledLeaveOnlyWholeLines) {
  ScratchDir dir;
  const QString path = dir.file(QStringLiteral("chyby.txt"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QLatin1String(kChildVariable), path);
  environment.insert(QStringLiteral("TMPDIR"), dir.path());  // the killed children's own temporary folders go with it
  const int rounds = qEnvironmentVariableIntValue("TARVELO_CRASH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("TARVELO_CRASH_ROUNDS") : 3;
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 3; ++i) {
      auto process = std::make_unique<QProcess>();
      process->setProcessEnvironment(environment);
      process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ErrorReportWriter.AppendUntilKilled")});
      ASSERT_TRUE(process->waitForStarted());
      writers.push_back(std::move(process));
    }
    QThread::msleep(100 + QRandomGenerator::global()->bounded(300));
    for (auto& writer : writers) {
      ::kill(static_cast<pid_t>(writer->processId()), SIGKILL);
      writer->waitForFinished();
      QThread::usleep(QRandomGenerator::global()->bounded(2000));
    }
  }
  appendErrorReport(path, errorReportLine(sample()));  // the next report after the kills
  const QStringList lines = readLines(path);
  ASSERT_GT(lines.size(), rounds);
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 14) << line.left(60).toStdString();
    EXPECT_TRUE(fields[13] == QStringLiteral("překlep") || fields[13] == QString(1500, QChar(u'ř')));
  }
}

}  // namespace
}  // namespace tarv::test
