// The rebuild from a Jet (".mdb") source, on Jet 4 files written by the test fixture: first mdbtools'
// own tools must read them as written (so the fixture is a real Jet file, not one only our reader
// accepts), then a dictionary rebuilt from one must hold every text exactly, Czech, German and
// Russian letters included, and the same dictionary as a rebuild from the same rows in SQLite.
#include <gtest/gtest.h>

#include <QProcess>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/rebuild/JetFile.h"
#include "dictionary/core/rebuild/Rebuild.h"
#include "tests/core/database_content.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/core/jet_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::row;
using test::ScratchDir;
using test::SourceRow;

SourceRow fullRow(const QString& w1, const QString& w2, const QString& comment, const QString& a1, const QString& a2,
                  const QString& k1, const QString& k2, int profession) {
  return {w1, w2, comment, a1, a2, k1, k2, profession};
}

// Czech, German and Russian in every text column, nulls, quotes and commas, and a cross-reference.
const std::vector<SourceRow> kPairs = {
    fullRow("Straße", "ulice", "něm. „ß“, čárka", "e", "ž", "Größe Maß", "velikost, míra", 5),
    fullRow("Übermut", "rozpustilost", "\"pozor\"", "r", "ů", "ÄÖÜ äöü", "ěščřžýáíéůú", 5),
    fullRow("борщ", "boršč", "рус. щи, ёж", "ё", "č", "Щука", "štika", 7),
    fullRow("žluťoučký kůň", "yellow horse", "úpěl ďábelské ódy", "ď", "Ť", "ŽLUŤOUČKÝ", "Ёлка", 0),
    row("dog", "pes", 0),
    row("Ёж", "ježek", 7),
    row(">> home", "domov", 0),
    row("home", "domov", 0),
};

QString shownValue(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// What an mdbtools program prints; the test fails when it cannot run (scripts/setup installs mdbtools).
QString runTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  EXPECT_TRUE(tool.waitForFinished(30000)) << program.toStdString() << " did not run";
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// mdb-export's CSV: cells in double quotes with doubled quotes inside, numbers and nulls bare.
std::vector<QStringList> parseCsv(const QString& text) {
  std::vector<QStringList> rows;
  QStringList cells;
  QString cell;
  bool quoted = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
      else if (c == '"') quoted = false;
      else cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells << std::exchange(cell, QString());
    } else if (c == '\n') {
      cells << std::exchange(cell, QString());
      rows.push_back(std::exchange(cells, QStringList()));
    } else {
      cell += c;
    }
  }
  return rows;
}

std::vector<SourceRow> manyPairs(int count) {
  std::vector<SourceRow> rows = kPairs;
  for (int i = 0; i < count; ++i) {
    rows.push_back(row(QString("Wort %1 größer").arg(i), QString("slovo %1 větší").arg(i), i % 9,
                       QString("слово %1").arg(i)));
  }
  return rows;
}

TEST(JetFixture, MdbToolsAndOurReaderReadWhatItWrites) {
  struct Case {
    const char* name;
    QString table;
    std::vector<SourceRow> rows;
  } cases[] = {
      {"a few pairs", "Zkouška", kPairs},
      {"pairs over many pages", "Slovník", manyPairs(1500)},
      {"no pairs", "Prázdný", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const QString path = test::makeJetSource(dir, c.table, c.rows);
    EXPECT_EQ(runTool("mdb-ver", {path}).trimmed(), "JET4");
    EXPECT_EQ(runTool("mdb-tables", {"-1", path}).trimmed(), c.table);

    const std::vector<QStringList> exported = parseCsv(runTool("mdb-export", {path, c.table}));
    ASSERT_EQ(exported.size(), c.rows.size() + 1);
    EXPECT_EQ(exported[0], test::kAllColumns);
    for (size_t r = 0; r < c.rows.size(); ++r) {
      QStringList expected;
      for (const QVariant& value : c.rows[r]) expected << shownValue(value);
      ASSERT_EQ(exported[r + 1], expected) << "row " << r;
    }

    rebuild::JetFile jet(path);
    EXPECT_EQ(jet.tableNames(), QStringList{c.table});
    EXPECT_EQ(jet.columnNames(c.table), test::kAllColumns);
    EXPECT_EQ(jet.rowCount(c.table), qint64(c.rows.size()));
    size_t r = 0;
    jet.readRows(c.table, test::kAllColumns, [&](const std::vector<rebuild::JetFile::Value>& values) {
      for (size_t column = 0; column < values.size(); ++column) {
        EXPECT_EQ(values[column].text, shownValue(c.rows[r][column])) << "row " << r << " column " << column;
        EXPECT_EQ(values[column].null, c.rows[r][column].isNull()) << "row " << r << " column " << column;
      }
      ++r;
      return true;
    });
    EXPECT_EQ(r, c.rows.size());
  }
}

QString liveDatabase(const ScratchDir& dir, const QString& file, const std::vector<SourceRow>& rows) {
  ScratchDir sourceDir;
  const QString source = test::makeSource(sourceDir, "Zkouška", rows);
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Zkouška slovník");
  properties.Date = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
  const QString path = dir.file(file);
  rebuild::buildDatabase(source, path, properties, false);
  return path;
}

// Every source row that is no cross-reference, as the dictionary holds it: the seven texts and the
// subject number, through the view the lookups read.
std::vector<QStringList> storedPairs(const QString& path) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadOnly);
  db::Statement rows = connection.prepare(
      "SELECT Term1Text, Term2Text, Comment, Article1, Article2, Key1, Key2, Profession FROM TranslationRecord "
      "WHERE Reference = 0 ORDER BY Term1Text, Term2Text, Profession");
  std::vector<QStringList> pairs;
  while (rows.step()) {
    QStringList pair;
    for (int column = 0; column < 8; ++column) pair << (rows.isNull(column) ? QString() : rows.text(column));
    pairs.push_back(pair);
  }
  return pairs;
}

TEST(JetSource, ARebuiltDictionaryHoldsEveryTextExactly) {
  const std::vector<SourceRow> old = {row("cat", "kočka", 1), row("old", "starý", 3)};
  for (const char* steps : {"clear,terms1,terms2,pairs,compact", "pairs"}) {
    SCOPED_TRACE(steps);
    ScratchDir dir;
    const QString fromJet = liveDatabase(dir, "jet.di7", old);
    const QString fromSqlite = liveDatabase(dir, "sqlite.di7", old);
    const QString jetSource = test::makeJetSource(dir, "Zkouška", kPairs);
    const QString sqliteSource = test::makeSource(dir, "Zkouška", kPairs);

    const rebuild::RebuildReport report = rebuild::rebuildDatabase(fromJet, jetSource, rebuild::parseRebuildSteps(steps));
    rebuild::rebuildDatabase(fromSqlite, sqliteSource, rebuild::parseRebuildSteps(steps));
    EXPECT_EQ(report.sourceFormat, "mdb");
    EXPECT_EQ(report.tableName, "Zkouška");
    EXPECT_EQ(report.summary.translations, qint64(kPairs.size()));
    EXPECT_EQ(test::integrityVerdict(fromJet), "ok");

    // The same dictionary as from the same rows in SQLite, whatever the source format.
    EXPECT_EQ(test::contentDigest(fromJet), test::contentDigest(fromSqlite));

    const std::vector<QStringList> stored = storedPairs(fromJet);
    for (const SourceRow& source : kPairs) {
      if (source[0].toString().startsWith(">>")) continue;
      QStringList expected;
      for (const QVariant& value : source) expected << shownValue(value);
      EXPECT_NE(std::find(stored.begin(), stored.end(), expected), stored.end()) << expected.join('|').toStdString();
    }
  }
}

}  // namespace
}  // namespace tarv
