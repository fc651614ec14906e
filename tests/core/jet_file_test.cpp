// Reading Jet (".mdb") files through libmdb, on a real Jet 4 file: the Monitor.mdb example of Debian's
// mrtg-contrib package (GPL-2+), fetched when the test runs; the test is skipped with a message when
// the package cannot be had. Values are checked against mdbtools' own mdb-export.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "dictionary/core/rebuild/JetFile.h"
#include "dictionary/core/rebuild/Rebuild.h"
#include "dictionary/core/rebuild/RebuildSource.h"
#include "tests/core/database_content.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using rebuild::JetFile;
using test::ScratchDir;

// Monitor.mdb from the mrtg-contrib package ($TARVELO_MONITOR_MDB names a copy at hand).
QString monitorMdb(const ScratchDir& dir, QString& why) {
  // A path given in TARVELO_MONITOR_MDB is returned as is, without downloading or checking that it
  // exists.
  const QString given = qEnvironmentVariable("TARVELO_MONITOR_MDB");
  if (!given.isEmpty()) return given;
  QProcess download;
  download.setWorkingDirectory(dir.path());
  // Downloads the package file into the scratch directory without installing it. A failure or a
  // wait over three minutes is reported through why, and the empty path makes each test skip.
  download.start(QStringLiteral("apt-get"), {QStringLiteral("download"), QStringLiteral("mrtg-contrib")});
  if (!download.waitForFinished(180000) || download.exitCode() != 0) {
    why = QStringLiteral("apt-get download mrtg-contrib failed: ") + QString::fromLocal8Bit(download.readAllStandardError());
    return {};
  }
  // The file name carries the package version, so it is found by pattern and the first match is
  // used.
  const QStringList packages = QDir(dir.path()).entryList({QStringLiteral("mrtg-contrib_*.deb")});
  if (packages.isEmpty()) {
    why = QStringLiteral("no package was downloaded");
    return {};
  }
  QProcess unpack;
  // Extracts the package into "x". The result of dpkg-deb is not checked; only whether Monitor.mdb
  // appeared decides.
  unpack.start(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), dir.file(packages[0]), dir.file(QStringLiteral("x"))});
  unpack.waitForFinished(60000);
  const QString path = dir.file(QStringLiteral("x/usr/share/doc/mrtg-contrib/examples/contrib/monitor/Monitor.mdb"));
  if (!QFile::exists(path)) why = QStringLiteral("the package holds no Monitor.mdb");
  return QFile::exists(path) ? path : QString();
}

// The file is fetched once for the whole suite in SetUpTestSuite, and SetUp skips each test while
// path_ is empty. why_ is allocated at static initialisation so monitorMdb can write its reason
// into it.
class MonitorMdb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    path_ = new QString(monitorMdb(*dir_, *why_));
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete path_;
  }
  void SetUp() override {
    if (path_->isEmpty()) GTEST_SKIP() << "Monitor.mdb cannot be had here: " << why_->toStdString();
  }
  static inline ScratchDir* dir_ = nullptr;
  static inline QString* path_ = nullptr;
  static inline QString* why_ = new QString;
};

// mdb-export's first data row of the table, split at commas outside quotes.
QStringList exportedRow(const QString& path, const QString& table) {
  // Returns an empty list when mdb-export fails or is absent, which the caller turns into a skip.
  QProcess exporter;
  exporter.start(QStringLiteral("mdb-export"), {path, table});
  if (!exporter.waitForFinished(30000) || exporter.exitCode() != 0) return {};
  const QStringList lines = QString::fromUtf8(exporter.readAllStandardOutput()).split(QLatin1Char('\n'));
  QStringList cells;
  QString cell;
  bool quoted = false;
  for (const QChar c : lines.value(1)) {
    if (c == QLatin1Char('"')) quoted = !quoted;
    else if (c == QLatin1Char(',') && !quoted) cells << std::exchange(cell, QString());
    else cell += c;
  }
  // The last cell ends without a comma, so it is added after the loop.
  cells << cell;
  return cells;
}

TEST_F(MonitorMdb, TablesColumnsAndValues) {
  EXPECT_TRUE(rebuild::isJetFile(*path_));
  JetFile jet(*path_);
  EXPECT_EQ(jet.tableNames(), QStringList{"Monitor_Authenticate"});
  // The table is asked for in lower case and must still be found.
  const QStringList columns = jet.columnNames(QStringLiteral("monitor_authenticate"));
  EXPECT_EQ(columns.value(0), "ID");
  EXPECT_TRUE(columns.contains("EMail_Address"));
  EXPECT_EQ(jet.rowCount(QStringLiteral("Monitor_Authenticate")), 1);

  std::vector<std::vector<JetFile::Value>> rows;
  // Returning true asks for the next row.
  jet.readRows(QStringLiteral("Monitor_Authenticate"), columns, [&](const std::vector<JetFile::Value>& values) {
    rows.push_back(values);
    return true;
  });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][columns.indexOf("LinePassword")].text, "12345678");
  EXPECT_EQ(rows[0][columns.indexOf("EMail_Address")].text, "nobody@sunnyline.co.za");
  const QStringList exported = exportedRow(*path_, QStringLiteral("Monitor_Authenticate"));
  if (exported.isEmpty()) GTEST_SKIP() << "mdb-export is not installed";
  ASSERT_EQ(exported.size(), columns.size());
  for (int c = 0; c < columns.size(); ++c) {
    // mdb-export writes dates in its own format; every other column must read the same.
    if (columns[c] == "LastVisit") continue;
    EXPECT_EQ(rows[0][c].text, exported[c]) << columns[c].toStdString();
  }
}

TEST_F(MonitorMdb, WhatTheRebuildCannotUseIsNamed) {
  JetFile jet(*path_);
  // Each case names a table or column the file lacks, and the Error must say which one in Czech.
  struct Case {
    QString table;
    QStringList columns;
    QString reason;
  } cases[] = {
      {"Slovník", {"Word1"}, "nemá tabulku „Slovník“"},
      {"Monitor_Authenticate", {"ID", "Word1"}, "nemá sloupec Word1"},
  };
  for (const Case& c : cases) {
    try {
      jet.readRows(c.table, c.columns, [](const std::vector<JetFile::Value>&) { return true; });
      ADD_FAILURE() << "no error for " << c.table.toStdString();
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().contains(c.reason)) << error.message().toStdString();
    }
  }
  // The rebuild names the first of the eight columns the table lacks, and leaves the dictionary.
  ScratchDir dir;
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Monitor_Authenticate slovník");
  const QString source = test::makeSource(dir, "Monitor_Authenticate", {test::row("a", "b", 1)});
  const QString live = dir.file("live.di7");
  rebuild::buildDatabase(source, live, properties, false);
  const QByteArray before = test::contentDigest(live);
  // A full step list and "pairs" alone must both fail on the missing Word1, and the live
  // dictionary's content digest must still match the one taken before.
  for (const char* steps : {"clear,terms1,terms2,pairs", "pairs"}) {
    try {
      rebuild::rebuildDatabase(live, *path_, rebuild::parseRebuildSteps(steps));
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().contains("nemá sloupec Word1")) << error.message().toStdString();
    }
    EXPECT_EQ(test::contentDigest(live), before);
  }
}

// Files that only look like Jet databases, or not even that, are refused without a crash.
TEST_F(MonitorMdb, DamagedFilesAreRefused) {
  ScratchDir dir;
  QFile whole(*path_);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  // The real file's bytes supply the truncated cases: the first 4096-byte page alone, and half the
  // file plus 100 bytes.
  const QByteArray bytes = whole.readAll();
  struct Case {
    const char* name;
    QByteArray content;
  } cases[] = {
      {"text.mdb", "Word1,Word2\ndog,pes\n"},
      {"header-only.mdb", bytes.left(4096)},
      {"cut.mdb", bytes.left(bytes.size() / 2 + 100)},
      {"empty.mdb", QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile file(dir.file(c.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    file.close();
    // The Error may come from the constructor or from readRows; either way its message must not be
    // empty.
    try {
      JetFile jet(file.fileName());
      jet.readRows(QStringLiteral("Monitor_Authenticate"), {QStringLiteral("ID")},
                   [](const std::vector<JetFile::Value>&) { return true; });
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_FALSE(error.message().isEmpty());
    }
  }
}

}  // namespace
}  // namespace tarv
