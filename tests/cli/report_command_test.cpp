// tarvelo report: the line the entry editor's "Uložit" writes, for a stored translation, with the given
// corrections; a missing translation or an unwritable file fails with the Czech reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/cli/command_run.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::cli {
namespace {

using test::ScratchDir;

// Reads the report file as UTF-16 little-endian: each byte pair, low byte first, becomes one
// character, so bytes 0x64 0x00 give 'd'; an odd last byte is dropped by the halving. It splits
// the text into lines at CRLF and skips empty ones. A file that cannot be opened gives an empty
// list.
QStringList fieldsOfLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  QString text(bytes.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    text[i] = QChar(static_cast<char16_t>(static_cast<uchar>(bytes[2 * i]) | static_cast<uchar>(bytes[2 * i + 1]) << 8));
  }
  return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(TarveloReport, AppendsTheLineOfAStoredTranslation) {
  ScratchDir dir;
  const QString source = test::makeSource(dir, "Testovací", {test::row("dog", "pes", 4)});
  const QString db = dir.file("t.di7");
  ASSERT_EQ(tarvelo({"load", source, db, "--name", "Testovací slovník"}).code, 0);
  // Adds a translation with a comment and article so the report has non-empty fields to copy; its
  // id comes from the JSON result.
  const CommandRun added = tarvelo({"add", db, "cat", "kočka", "--comment", "zvíře", "--article2", "f", "--json"});
  ASSERT_EQ(added.code, 0) << added.err.toStdString();
  const QString id = QString::number(added.json()["id"].toInteger());
  const QString file = dir.file("chyby.txt");

  const CommandRun report = tarvelo({"report", db, id, "--file", file, "--word2", "kocour", "--description", "rod\tšpatně"});
  ASSERT_EQ(report.code, 0) << report.err.toStdString();
  // A second report with no corrections appends a second line to the same file instead of
  // replacing the first.
  ASSERT_EQ(tarvelo({"report", db, id, "--file", file}).code, 0);
  const QStringList lines = fieldsOfLines(file);
  ASSERT_EQ(lines.size(), 2);
  const QStringList first = lines[0].split(QLatin1Char('\t'));
  ASSERT_EQ(first.size(), 14);
  // Fields 0 and 1 are not compared. The stored values come first, and the corrected word2
  // "kocour" lands in field 10.
  EXPECT_EQ(first.mid(2, 11), (QStringList{"0", "cat", "", "kočka", "f", "zvíře", "", "", "kocour", "", ""}));
  EXPECT_EQ(first[13], QStringLiteral("rod špatně"));
  // Without corrections, the correction and description fields 8 to 13 stay empty.
  EXPECT_EQ(lines[1].split(QLatin1Char('\t')).mid(8, 6), (QStringList{"", "", "", "", "", ""}));

  // Id 99999 was never added: the run exits with 1 and names the id.
  const CommandRun missing = tarvelo({"report", db, "99999", "--file", file});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("99999")));
  // A folder named like the report file, so opening it for writing fails.
  ASSERT_TRUE(QDir().mkpath(dir.file("folder.txt")));
  const CommandRun blocked = tarvelo({"report", db, id, "--file", dir.file("folder.txt")});
  EXPECT_EQ(blocked.code, 1);
  EXPECT_TRUE(blocked.err.contains(QStringLiteral("Vyskytl se problém s otevřením souboru"))) << blocked.err.toStdString();
  // Neither failed run added a line to the file.
  EXPECT_EQ(fieldsOfLines(file).size(), 2);
}

}  // namespace
}  // namespace tarv::cli
