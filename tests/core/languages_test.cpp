/*
 * Checks the text form of a dictionary set, a bitmask with bit n for subject n from 0 to 16. Also
 * checks the lookups of language names, direction titles, adverbs, locale ids and subject names,
 * including indexes outside their tables.
 */
#include <gtest/gtest.h>

#include "profiles/Languages.h"

namespace tarv {
namespace {

// Parsing drops repeats, numbers above 16, negatives, words, and an item with a leading space ("1,
// 2" keeps only 1). Formatting lists the set bits once each, in ascending order.
TEST(DictSetText, ParsesAndFormats) {
  struct Case {
    const char* text;
    DictSet set;
    const char* formatted;
  } cases[] = {
      {"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", kAllDicts, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
      {"16,3,3", (1u << 3) | (1u << 16), "3,16"},
      {"1, 2", 1u << 1, "1"},
      {"", 0, ""},
      {"17,abc,-1,2", 1u << 2, "2"},
      {"0,2,16", 1u | (1u << 2) | (1u << 16), "0,2,16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DictSetFromText(QString::fromUtf8(c.text)), c.set);
    EXPECT_EQ(DictSetToText(c.set), QString::fromUtf8(c.formatted));
  }
}

TEST(Languages, NamesAndTitles) {
  EXPECT_EQ(directionTitle(1, 0), QStringLiteral("Anglicko-český"));
  EXPECT_EQ(directionTitle(0, 1), QStringLiteral("Česko-anglický"));
  EXPECT_EQ(directionTitle(2, 0), QStringLiteral("Německo-český"));
  EXPECT_EQ(adverb(1), QStringLiteral("anglicky"));
  EXPECT_EQ(localeId(2), 0x0407);
  EXPECT_EQ(subjectName(16), QStringLiteral("<rezerva>"));
  EXPECT_EQ(subjectName(1), QStringLiteral("Všeobecný - základní"));
  // Out-of-range indexes never read past the tables.
  EXPECT_TRUE(languageName(9).isEmpty());
  EXPECT_TRUE(languageName(-1).isEmpty());
  EXPECT_TRUE(languageName(7).isEmpty());
  EXPECT_EQ(localeId(8), 0);
  EXPECT_TRUE(subjectName(17).isEmpty());
}

}  // namespace
}  // namespace tarv
