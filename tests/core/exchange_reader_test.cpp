// The reader of tab-separated files and the first pass of the import: every quirk of real files
// (byte-order mark, CESU-8, quoted cells, Windows-1250, mixed line ends) and every kind of bad file,
// which must give a Czech message naming the line instead of rows.
#include <gtest/gtest.h>

#include <QFile>

#include "dictionary/core/exchange/ImportFile.h"
#include "tests/core/exchange_fixtures.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::exchangeFixture;
using test::ScratchDir;
using test::writeBytes;

std::vector<QStringList> readAll(const QString& path, TextEncoding encoding) {
  std::vector<QStringList> rows;
  TabSeparatedReader reader(path, encoding);
  TextRow row;
  while (reader.next(row)) rows.push_back(row.cells);
  return rows;
}

QString errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.message();
  }
  return QString();
}

TEST(TabSeparatedReader, FixturesReadAsTheirTexts) {
  const QString emoji = QString::fromUcs4(U"\U0001F600");
  struct Case {
    const char* file;
    TextEncoding encoding;
    std::vector<QStringList> rows;
  } cases[] = {
      {"utf8-bom.txt", TextEncoding::Utf8, {{"house", "dům"}, {"cat", "kočka"}}},
      // An old export wrote the emoji as two three-byte halves; a new one as four bytes. Both read alike.
      {"cesu8-supplementary.txt", TextEncoding::Utf8, {{"smile", "smích " + emoji}, {"grin", QString::fromUcs4(U"\U0001F601")}}},
      {"quoted-tab.txt",
       TextEncoding::Utf8,
       {{"tab\there", "say \"hi\"", "line one\r\nline two"}, {"plain", "leading spaces skipped", "trailing kept  "}}},
      {"windows-1250.txt",
       TextEncoding::Windows1250,
       {{"žluťoučký kůň", "yellow horse", "pěl ďábelské ódy"}, {"ŘÍZEK", "schnitzel"}}},
      // CR, LF and CR LF all end a line; lines without any character are no rows.
      {"line-ends-mixed.txt", TextEncoding::Utf8, {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}},
      {"two-cells.txt", TextEncoding::Utf8, {{"red apple", "červené jablko"}, {"green", "zelený"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readAll(exchangeFixture(c.file), c.encoding), c.rows) << c.file;
  }
}

TEST(TabSeparatedReader, RowsKeepEightCellsAndTheirLine) {
  ScratchDir dir;
  const QString path = dir.file("wide.txt");
  writeBytes(path, "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\r\n\"two\r\nlines\"\tx\r\nlast\ty");
  TabSeparatedReader reader(path, TextEncoding::Utf8);
  TextRow row;
  ASSERT_TRUE(reader.next(row));
  EXPECT_EQ(row.cellCount, 10);
  EXPECT_EQ(row.cells.size(), 8);
  EXPECT_EQ(row.line, 1);
  ASSERT_TRUE(reader.next(row));
  EXPECT_EQ(row.line, 2);
  ASSERT_TRUE(reader.next(row));
  EXPECT_EQ(row.line, 4);  // the quoted line break counts as a line of the file
  EXPECT_FALSE(reader.next(row));
}

// A character cut by the 64 KiB block boundary is joined again, in every encoding and every form.
TEST(TabSeparatedReader, CharactersAcrossBlockBoundaries) {
  ScratchDir dir;
  const QByteArray cesu = "\xED\xA0\xBD\xED\xB8\x80";
  const QByteArray four = "\xF0\x9F\x98\x80";
  for (const QByteArray& character : {QByteArray("\xC5\xAF"), QByteArray("\xE2\x82\xAC"), four, cesu}) {
    for (int shift = 1; shift < character.size(); ++shift) {
      const QString path = dir.file("boundary.txt");
      QByteArray bytes(64 * 1024 - shift - 2, 'a');
      bytes += "\tb" + character + "\tc";
      writeBytes(path, bytes);
      const std::vector<QStringList> rows = readAll(path, TextEncoding::Utf8);
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].value(1), "b" + QString::fromUtf8(character == cesu ? four : character)) << shift;
    }
  }
}

TEST(ScanImportFile, BadFilesAreRefusedWithTheLine) {
  struct Case {
    const char* file;
    TextEncoding encoding;
    QString expected;  // part of the message
  } cases[] = {
      {"empty.txt", TextEncoding::Utf8, "neobsahuje žádný řádek"},
      {"binary.txt", TextEncoding::Utf8, "řádek 1: bajt 0x89"},
      // Every byte is a character of Windows-1250, so the first line of a picture is a row without a tab.
      {"binary.txt", TextEncoding::Windows1250, "řádek 1: chybí tabulátor"},
      {"invalid-utf8.txt", TextEncoding::Utf8, "řádek 2: bajt 0xFD"},
      {"three-fields.txt", TextEncoding::Utf8, "řádek 2: řádek má 3 sloupce"},
      {"unclosed-quote.txt", TextEncoding::Utf8, "řádek 2: uvozovky"},
      {"one-column.txt", TextEncoding::Utf8, "řádek 2: chybí tabulátor"},
      {"missing.txt", TextEncoding::Utf8, "nelze otevřít"},
  };
  for (const Case& c : cases) {
    const QString message = errorOf([&] { scanImportFile(exchangeFixture(c.file), c.encoding); });
    EXPECT_TRUE(message.contains(c.expected)) << c.file << ": " << message.toStdString();
  }
}

TEST(ScanImportFile, CountsRowsAndCells) {
  const ImportFileInfo info = scanImportFile(exchangeFixture("subjects.txt"), TextEncoding::Utf8);
  EXPECT_EQ(info.rows, 7);
  EXPECT_EQ(info.maxCells, 8);
  EXPECT_EQ(info.size, QFile(exchangeFixture("subjects.txt")).size());
}

// A huge file is never read whole: a file of zeros stops at its first byte, a file without line
// breaks (or with a quote that never closes) at the longest cell the reader accepts.
TEST(ScanImportFile, HugeFilesStopEarly) {
  ScratchDir dir;
  const QString zeros = dir.file("zeros.txt");
  {
    QFile file(zeros);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a\tb\r\n");
    ASSERT_TRUE(file.resize(qint64(2) * 1024 * 1024 * 1024));  // sparse: takes no disk space
  }
  EXPECT_TRUE(errorOf([&] { scanImportFile(zeros, TextEncoding::Utf8); }).contains("řádek 2: řídicí znak U+0000"));
  EXPECT_TRUE(errorOf([&] { readImportRows(zeros, TextEncoding::Utf8, 1000); }).contains("U+0000"));
  // The preview of its first row does not read on.
  EXPECT_EQ(readImportRows(zeros, TextEncoding::Utf8, 1).size(), 1u);

  const QString longLine = dir.file("long.txt");
  writeBytes(longLine, "a\t" + QByteArray(kMaxCellLength + 10, 'x'));
  EXPECT_TRUE(errorOf([&] { scanImportFile(longLine, TextEncoding::Utf8); }).contains("delší než 65536 znaků"));
  const QString longQuote = dir.file("quote.txt");
  writeBytes(longQuote, "a\t\"" + QByteArray(kMaxCellLength + 10, 'x') + "\"\r\n");
  EXPECT_TRUE(errorOf([&] { scanImportFile(longQuote, TextEncoding::Utf8); }).contains("řádek 1: uvozovky"));
}

TEST(ScanImportFile, StopsWhenAsked) {
  ScratchDir dir;
  const QString path = dir.file("many.txt");
  QByteArray bytes;
  for (int i = 0; i < 5000; ++i) bytes += "word" + QByteArray::number(i) + "\tslovo\r\n";
  writeBytes(path, bytes);
  int calls = 0;
  EXPECT_THROW(scanImportFile(path, TextEncoding::Utf8, [&](qint64, qint64) { return ++calls < 2; }), ImportStopped);
  EXPECT_EQ(calls, 2);
}

TEST(SubjectOfCell, OnlyNumbersZeroToFifteen) {
  const std::pair<QString, int> cases[] = {{"0", 0},  {"3", 3},   {"15", 15}, {"16", 0}, {"-1", 0},
                                           {"x", 0},  {"", 0},    {"3x", 0},  {"1e1", 0}, {"007", 7}};
  for (const auto& [cell, subject] : cases) EXPECT_EQ(subjectOfCell(cell), subject) << cell.toStdString();
}

}  // namespace
}  // namespace tarv
