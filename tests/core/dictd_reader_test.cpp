// The dictd format reader on dictionaries written by the test.
#include <gtest/gtest.h>

#include <QFile>

#include "common/Error.h"
#include "dictionary/core/builtin/DictdReader.h"
#include "tests/core/dictd_fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::builtin {
namespace {

using test::DictdFixtureEntry;
using test::ScratchDir;

TEST(DictdNumber, DecodesBase64DigitsMostSignificantFirst) {
  struct Case {
    const char* digits;
    qint64 value;
  } cases[] = {
      {"A", 0}, {"B", 1}, {"a", 26}, {"0", 52}, {"+", 62}, {"/", 63}, {"BA", 64}, {"zN", 51 * 64 + 13},
      {"Os0u", ((14LL * 64 + 44) * 64 + 52) * 64 + 46},
      {"", -1}, {"A=", -1}, {"-", -1}, {"AAAAAAAAA", -1},  // empty, foreign characters, beyond 48 bits
  };
  // Each case pairs digits with what decodeDictdNumber must return, and -1 marks input it must
  // refuse. Digits count from 'A' = 0 to '/' = 63, most significant first: "BA" is 1*64 + 0 = 64
  // and "zN" is 51*64 + 13 = 3277. Nine 'A' digits are refused although their value is zero, so
  // the refusal goes by the digit count.
  for (const Case& c : cases) EXPECT_EQ(decodeDictdNumber(QByteArrayView(c.digits)), c.value) << c.digits;
  // This round-trips values through the fixture's own encoder. (1 << 47) + 5 needs eight digits, 8
  // * 6 = 48 bits, which is the widest length the table above accepts.
  for (qint64 value : {0LL, 63LL, 64LL, 4095LL, 4096LL, 3853670LL, (1LL << 47) + 5})
    EXPECT_EQ(decodeDictdNumber(test::dictdNumber(value)), value);
}

// The two keys starting with "00" become metadata under "info" and "short" instead of entries. The
// remaining three keep index order ("house" before "dum"), and the empty key still counts as an
// entry.
TEST(ReadDictd, EntriesInIndexOrderWithMetadataApart) {
  ScratchDir dir;
  const QString base = dir.file("eng-ces");
  test::writeDictd(base, {
                             {"00-database-info", "00-database-info\nTest dictionary\nchanged 2017-11-29\n"},
                             {"00databaseshort", "Test ver. 1\n"},
                             {"house", "house <n>\ndům\n"},
                             {"dum", "dům\nhouse\n"},
                             {"", "- <n>\npomlčka\n"},  // dictd leaves the key of "-" empty
                         });
  const DictdDictionary dictionary = readDictd(base);
  ASSERT_EQ(dictionary.entries.size(), 3u);
  EXPECT_EQ(dictionary.entries[0].key, "house");
  EXPECT_EQ(dictionary.entries[0].body, "house <n>\ndům\n");
  EXPECT_EQ(dictionary.entries[1].body, "dům\nhouse\n");
  EXPECT_EQ(dictionary.entries[2].body, "- <n>\npomlčka\n");
  // The info body loses its first line, which repeats the key, and its final line break. The short
  // body only loses the line break.
  EXPECT_EQ(dictionary.metadata.value("info"), "Test dictionary\nchanged 2017-11-29");
  EXPECT_EQ(dictionary.metadata.value("short"), "Test ver. 1");
  // This is set from the files just written, so it must be valid after any successful read.
  EXPECT_TRUE(dictionary.newestFileTime.isValid());
}

TEST(ReadDictd, ToleratesCrLfFourthColumnSharedEntriesAndPlainData) {
  ScratchDir dir;
  const QString base = dir.file("plain");
  const QByteArray data = QStringLiteral("colour\nbarva\nčerný\nblack\n").toUtf8();
  // "colour\nbarva\n" is 6 + 1 + 5 + 1 = 13 bytes, so the first entry starts at 'A' (0) and is 13
  // bytes long.
  const QByteArray colour = QByteArray("A\t") + test::dictdNumber(13);
  // The second entry starts at 13 and takes the rest. "černý\nblack\n" is 14 UTF-8 bytes because č
  // and ý take two bytes each.
  const QByteArray black = test::dictdNumber(13) + '\t' + test::dictdNumber(data.size() - 13);
  // Every line ends in CR LF, and the "colour" line has a fourth column, "Colour", that must be
  // ignored. "color" repeats the offset and length of "colour".
  test::writeBytes(base + ".index", "colour\t" + colour + "\tColour\r\n" + "color\t" + colour + "\r\n" +
                                        "cerny\t" + black + "\r\n");
  test::writeBytes(base + ".dict", data);  // no .dict.dz: the uncompressed file is read
  const DictdDictionary dictionary = readDictd(base);
  ASSERT_EQ(dictionary.entries.size(), 2u);  // "color" points at the entry of "colour"
  EXPECT_EQ(dictionary.entries[0].body, "colour\nbarva\n");
  EXPECT_EQ(dictionary.entries[1].key, "cerny");
  EXPECT_EQ(dictionary.entries[1].body, "černý\nblack\n");
}

TEST(ReadGzipFile, RefusesWhatIsNotCompleteGzip) {
  ScratchDir dir;
  QByteArray text;
  for (int i = 0; i < 2000; ++i) text += "řádek " + QByteArray::number(i) + "\n";
  // The first check is a plain round trip of text written by zlib, before any damaged copy is
  // made.
  test::writeGzip(dir.file("good.dz"), text);
  EXPECT_EQ(readGzipFile(dir.file("good.dz")), text);

  QFile good(dir.file("good.dz"));
  good.open(QIODevice::ReadOnly);
  const QByteArray packed = good.readAll();
  QByteArray badChecksum = packed;
  // The gzip trailer is the CRC-32 followed by the 4-byte length. Byte size - 6 lies inside the
  // CRC, so the data inflates but the checksum no longer matches.
  badChecksum[badChecksum.size() - 6] = static_cast<char>(badChecksum[badChecksum.size() - 6] ^ 0x5a);
  test::writeBytes(dir.file("cut.dz"), packed.left(packed.size() / 2));
  test::writeBytes(dir.file("crc.dz"), badChecksum);
  test::writeBytes(dir.file("text.dz"), "house\tdům\n");
  test::writeBytes(dir.file("empty.dz"), "");
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"cut.dz", "je poškozený nebo neúplný"},
      {"crc.dz", "je poškozený nebo neúplný"},
      {"text.dz", "není ve formátu gzip"},
      {"empty.dz", "není ve formátu gzip"},
      {"missing.dz", "neexistuje"},
  };
  // ADD_FAILURE rather than FAIL lets the loop try every case even after one file is accepted.
  // Each refusal must throw Error, and its message must contain both the expected phrase and the
  // file name.
  for (const Case& c : cases) {
    try {
      readGzipFile(dir.file(c.file));
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().contains(c.message)) << c.file << ": " << error.what();
      EXPECT_TRUE(error.message().contains(c.file)) << error.what();
    }
  }
}

}  // namespace
}  // namespace tarv::builtin
