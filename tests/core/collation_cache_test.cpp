// The search collation kept in binary form: made once, then opened from the cache folder; a damaged,
// cut or foreign file is never used and is written again from the rules.
#include <gtest/gtest.h>

#include <unicode/ucol.h>
#include <unicode/uvernum.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <functional>

#include "dictionary/core/SearchKeys.h"
#include "dictionary/core/collation/CollationCache.h"

namespace tarv {
namespace {

// The Czech rules, read once; SetUp, fileBytes and writeBytes all name the cache file by these
// rules.
const QString kCzechRules = SearchKeys::rulesForLocale("cs_CZ");

class CollationCacheTest : public ::testing::Test {
 protected:
  // How many times the builder ran, that is, how often the collator was made from the rules rather
  // than taken from the cache file.
  int built = 0;

  // With the Czech file gone, the first open() of each test must build; the Russian and empty rule
  // sets have their files removed in the test that uses them.
  void SetUp() override { QFile::remove(collationCacheFile(kCzechRules)); }

  // The builder opens the rules with primary strength, so case and accents give equal keys, and
  // counts each call in built.
  CachedCollator open(const QString& rules = kCzechRules) {
    return openCachedCollator(rules, [this, &rules] {
      ++built;
      UErrorCode status = U_ZERO_ERROR;
      UParseError parseError{};
      CollatorPtr collator(ucol_openRules(reinterpret_cast<const UChar*>(rules.utf16()), static_cast<int32_t>(rules.size()),
                                          UCOL_ON, UCOL_PRIMARY, &parseError, &status));
      EXPECT_FALSE(U_FAILURE(status));
      return collator;
    });
  }

  // The sort key bytes, compared bytewise: equal keys mean the collator holds the two texts equal,
  // and the byte order is the collation order.
  static QByteArray key(const CachedCollator& c, const QString& text) {
    uint8_t buffer[256];
    const int32_t n = ucol_getSortKey(c.collator.get(), reinterpret_cast<const UChar*>(text.utf16()),
                                      static_cast<int32_t>(text.size()), buffer, sizeof buffer);
    return QByteArray(reinterpret_cast<const char*>(buffer), n);
  }

  // The cache's collator sorts Czech as the rules do: "ch" after "h", accents ignored.
  static void expectCzech(const CachedCollator& c) {
    ASSERT_TRUE(c.collator);
    // In Czech "ch" is a letter of its own after "h", so "hrad" < "chata" < "ida".
    EXPECT_LT(key(c, QStringLiteral("hrad")), key(c, QStringLiteral("chata")));
    EXPECT_LT(key(c, QStringLiteral("chata")), key(c, QStringLiteral("ida")));
    EXPECT_EQ(key(c, QStringLiteral("dum")), key(c, QStringLiteral("DŮM")));
  }

  static QByteArray fileBytes() {
    QFile file(collationCacheFile(kCzechRules));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Truncate, so that a shorter case, down to the empty one, leaves nothing of the earlier content
  // behind.
  static void writeBytes(const QByteArray& bytes) {
    QFile file(collationCacheFile(kCzechRules));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
};

TEST_F(CollationCacheTest, TheFirstOpenBuildsAndStoresTheNextOpensTheImage) {
  const CachedCollator first = open();
  EXPECT_EQ(built, 1);
  // An empty image marks a collator made from the rules; a non-empty one marks a collator opened
  // from the stored file.
  EXPECT_TRUE(first.image.isEmpty());
  expectCzech(first);
  ASSERT_TRUE(QFile::exists(collationCacheFile(kCzechRules)));
  EXPECT_TRUE(collationCacheFile(kCzechRules).startsWith(collationCacheFolder()));

  const CachedCollator second = open();
  EXPECT_EQ(built, 1) << "the rules were built again";
  EXPECT_FALSE(second.image.isEmpty());
  expectCzech(second);
  // ucol_getVersion fills four bytes; the two versions are compared byte for byte.
  UVersionInfo a, b;
  ucol_getVersion(first.collator.get(), a);
  ucol_getVersion(second.collator.get(), b);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(a), 4), QByteArray(reinterpret_cast<char*>(b), 4))
      << "the database records the collator's version with its keys";
  for (const char* text : {"Chata", "čaj", "Łódź", "дом", "123 straße"}) {
    EXPECT_EQ(key(first, QString::fromUtf8(text)), key(second, QString::fromUtf8(text))) << text;
  }
}

TEST_F(CollationCacheTest, ADamagedFileIsRebuiltNeverUsed) {
  open();
  const QByteArray good = fileBytes();
  ASSERT_GT(good.size(), 1000);
  // Content changed and its checksum made to fit, as by a program of another version: only what the
  // file says about itself can tell.
  auto resealed = [&good](const QByteArray& from, const QByteArray& to) {
    // The last 32 bytes, the length of a SHA-256 digest, are taken as the checksum: the first
    // occurrence of from is replaced and a fresh digest is appended, so only the recorded content
    // can reveal the change.
    QByteArray content = good.left(good.size() - 32);
    const qsizetype at = content.indexOf(from);
    EXPECT_GE(at, 0);
    content.replace(at, from.size(), to);
    return content + QCryptographicHash::hash(content, QCryptographicHash::Sha256);
  };
  // QDataStream writes strings as big-endian UTF-16.
  auto utf16 = [](const QString& text) {
    QByteArray bytes;
    // High byte first, for example 'A' (0x0041) becomes 0x00 then 0x41.
    for (QChar c : text) bytes += QByteArray(1, static_cast<char>(c.unicode() >> 8)) + static_cast<char>(c.unicode() & 0xff);
    return bytes;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray flipped = good;
  // XOR with 1 flips the lowest bit of the middle byte only.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 1);
  const QString icu = QString::fromLatin1(U_ICU_VERSION);
  const Case cases[] = {
      {"empty", QByteArray()},
      {"cut in half", good.left(good.size() / 2)},
      {"one bit flipped", flipped},
      {"garbage", QByteArray(5000, '\x7f')},
      {"another ICU version recorded", resealed(utf16(icu), utf16(QStringLiteral("9") + icu.mid(1)))},
      {"other rules recorded", resealed(utf16(QStringLiteral("&H<ch")), utf16(QStringLiteral("&G<ch")))},
  };
  // For each case the open must rebuild, return no image, still sort as Czech, and write back
  // bytes equal to the first good file, which the next open then takes without building.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(c.bytes);
    built = 0;
    const CachedCollator damaged = open();
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(damaged.image.isEmpty());
    expectCzech(damaged);
    // Written again, whole: the next open takes it.
    EXPECT_EQ(fileBytes(), good);
    built = 0;
    expectCzech(open());
    EXPECT_EQ(built, 0);
  }
}

TEST_F(CollationCacheTest, EachRuleSetHasAFileOfItsOwn) {
  const QString russian = SearchKeys::rulesForLocale("ru_RU");
  const QString none;  // English, German and the others: the root order with the search's settings
  QFile::remove(collationCacheFile(russian));
  QFile::remove(collationCacheFile(none));
  EXPECT_NE(collationCacheFile(russian), collationCacheFile(kCzechRules));
  EXPECT_NE(collationCacheFile(none), collationCacheFile(kCzechRules));
  open();
  open(russian);
  const CachedCollator fromRules = open(none);
  // Three builds, one per rule set, the empty rule set included.
  EXPECT_EQ(built, 3);
  EXPECT_FALSE(open().image.isEmpty());
  EXPECT_FALSE(open(russian).image.isEmpty());
  const CachedCollator cached = open(none);
  EXPECT_FALSE(cached.image.isEmpty());
  EXPECT_EQ(built, 3);
  for (const char* text : {"Chata", "Über", "straße", "дом"}) {
    EXPECT_EQ(key(fromRules, QString::fromUtf8(text)), key(cached, QString::fromUtf8(text))) << text;
  }
}

TEST_F(CollationCacheTest, AFolderThatCannotBeWrittenOnlyCostsTime) {
  // A file where the cache folder should be: nothing can be stored, the collator still works.
  const QString folder = collationCacheFolder();
  // A plain file put where the folder should be means no cache file can be created, so every open
  // builds again, as the count of two shows.
  QDir(folder).removeRecursively();
  {
    QFile blocker(folder);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  expectCzech(open());
  expectCzech(open());
  EXPECT_EQ(built, 2);
  // Removing the blocker lets later tests create the folder.
  QFile::remove(folder);
}

}  // namespace
}  // namespace tarv
