// Language order of headwords: Czech and English rules, case and accents, and use from many threads.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <latch>
#include <random>
#include <thread>
#include <vector>

#include "common/Utility.h"

using namespace tarv;

namespace {

constexpr int kCzech = 0x0405;
constexpr int kEnglish = 0x0409;
constexpr int kUnknown = 0x7FFF;

struct Case {
  int lcid;
  QString a, b;
  int expected;
};

QStringList sortedIn(int lcid, QStringList words) {
  std::stable_sort(words.begin(), words.end(),
                   [lcid](const QString& a, const QString& b) { return CompareLocale(lcid, a, b) < 0; });
  return words;
}

const QStringList kCzechOrder = {"cukr", "čaj", "čas", "hrad", "hrach", "chata", "chléb", "ivan",
                                 "rak", "řeka", "sýr", "šach", "zámek", "žába"};

}  // namespace

TEST(CompareLocale, FollowsTheLanguageRules) {
  const Case cases[] = {
      {kCzech, "chata", "hrad", 1},     // "ch" is a letter of its own, after "h"
      {kCzech, "chata", "ivan", -1},    // ... and before "i"
      {kEnglish, "chata", "hrad", -1},  // in English it is just "c" + "h"
      {kCzech, "čaj", "cukr", 1},       // "č" is a letter after "c"
      {kEnglish, "čaj", "cukr", -1},    // in English the caron only breaks ties
      {kCzech, "řeka", "rybník", 1},
      {kCzech, "áb", "ac", -1},         // "á" is "a" with an accent, not a letter of its own
      {kCzech, "byt", "být", -1},       // the accent breaks the tie
      {kCzech, "dům", "dům", 0},
      {kCzech, "dům", QString::fromUtf8("du\u030Am"), 0},  // combining ring = precomposed "ů"
      {kCzech, "dům", "Dům", -1},       // case-sensitive: small letters first
      {kEnglish, "House", "house", 1},
      {kEnglish, "", "a", -1},
      {kEnglish, "", "", 0},
      {kUnknown, "b", "a", 1},          // unknown locales still compare, by the root order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.toStdString() + " <> " + c.b.toStdString() + " in " + std::to_string(c.lcid));
    EXPECT_EQ(CompareLocale(c.lcid, c.a, c.b), c.expected);
    EXPECT_EQ(CompareLocale(c.lcid, c.b, c.a), -c.expected);  // and the other way round
  }
}

TEST(CompareLocale, SortsCzechHeadwordsInDictionaryOrder) {
  QStringList shuffled = kCzechOrder;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  EXPECT_EQ(sortedIn(kCzech, shuffled), kCzechOrder);
}

// Search threads compare at the same time, each with the locales of its own dictionary; every thread
// must get the answers a lone thread gets, also while they set up their first comparisons together.
TEST(CompareLocale, GivesTheSameOrderInConcurrentThreads) {
  const int locales[] = {kCzech, kEnglish, 0x0407, 0x040C, 0x0419, 0x0C0A, 0x0415};
  constexpr int kLocaleCount = std::size(locales);
  QStringList words = kCzechOrder;
  for (const QString& word : kCzechOrder) words << word.toUpper() << word + "ová";
  words << "Straße" << "strasse" << "éclair" << "eclair" << "ёлка" << "елка" << "łąka" << "lampa" << "ñandú";

  constexpr int kThreads = 6;
  std::vector<std::vector<QStringList>> results(kThreads, std::vector<QStringList>(kLocaleCount));
  std::vector<int> unstable(kThreads, 0);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();  // all begin together, none finds a collator ready
      std::mt19937 random(t);
      for (int round = 0; round < 140; ++round) {
        QStringList shuffled = words;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const int locale = (round + t) % kLocaleCount;  // every thread keeps several collators at once
        const QStringList sorted = sortedIn(locales[locale], shuffled);
        if (results[t][locale].isEmpty()) {
          results[t][locale] = sorted;
        } else if (results[t][locale] != sorted) {
          ++unstable[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (int locale = 0; locale < kLocaleCount; ++locale) {
    const QStringList expected = sortedIn(locales[locale], words);
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_EQ(results[t][locale], expected) << "thread " << t << ", locale " << locales[locale];
    }
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(unstable[t], 0) << "thread " << t;
  EXPECT_NE(sortedIn(kCzech, words), sortedIn(kEnglish, words));
}
