// Search keys and folding: what the beginning and any-part searches will match on.
#include <gtest/gtest.h>

#include <QStringList>
#include <thread>
#include <vector>

#include "dictionary/core/SearchKeys.h"

namespace tarv {
namespace {

// Language numbers handed to SearchKeys. The constructor chooses its collation by this number:
// Czech gets its own rules, which contain "ch", while English and Polish share one set of rules.
constexpr int kCzech = 0;
constexpr int kEnglish = 1;
constexpr int kRussian = 4;
constexpr int kSpanish = 5;
constexpr int kPolish = 6;

// One PrimaryEquality case: two spellings in one language, and whether their search keys must be
// byte-equal. At this strength case and accents are ignored, but a different letter or an extra
// letter is not.
struct KeyPair {
  int language;
  const char* a;
  const char* b;
  bool equal;
};

class PrimaryEquality : public ::testing::TestWithParam<KeyPair> {};

// Keys must never be empty for non-empty text. Otherwise two empty keys would compare equal, and
// an "equal" case would pass by accident.
TEST_P(PrimaryEquality, KeysCompareAsExpected) {
  const KeyPair& c = GetParam();
  const SearchKeys keys(c.language);
  const QByteArray a = keys.searchKey(QString::fromUtf8(c.a));
  const QByteArray b = keys.searchKey(QString::fromUtf8(c.b));
  EXPECT_FALSE(a.isEmpty());
  EXPECT_EQ(a == b, c.equal) << c.a << " / " << c.b;
}

// In Czech, "chata" and "cata" stay apart because "ch" counts as a letter of its own. "land" and
// "lands" show that a longer word never gets the same key.
INSTANTIATE_TEST_SUITE_P(
    Languages, PrimaryEquality,
    ::testing::Values(KeyPair{kCzech, "dum", "dům", true}, KeyPair{kCzech, "cesky", "Český", true},
                      KeyPair{kCzech, "CESKY", "český", true}, KeyPair{kCzech, "řeka", "reka", true},
                      KeyPair{kCzech, "dum", "dva", false}, KeyPair{kCzech, "chata", "cata", false},
                      KeyPair{kEnglish, "Land", "land", true}, KeyPair{kEnglish, "cafe", "Café", true},
                      KeyPair{kEnglish, "land", "lands", false}, KeyPair{kRussian, "ёлка", "Елка", true},
                      KeyPair{kSpanish, "nino", "niño", true}, KeyPair{kPolish, "lodz", "Łódź", true}));

// prefixBounds gives an inclusive [lower, upper] pair of search keys, so a beginning search
// becomes a range over keys. The prefix is compared at key strength, so "dů" also takes in "Dumas"
// and "DŮM".
TEST(SearchKeys, PrefixBoundsEncloseWordsThatBeginWithThePrefix) {
  const SearchKeys keys(kCzech);
  const auto [lower, upper] = keys.prefixBounds(QStringLiteral("dů"));
  auto inside = [&](const char* word) {
    const QByteArray key = keys.searchKey(QString::fromUtf8(word));
    return key >= lower && key <= upper;
  };
  for (const char* word : {"dům", "Dumas", "du", "DŮM", "dutý"}) EXPECT_TRUE(inside(word)) << word;
  for (const char* word : {"dva", "d", "dt", "ducha"}) {
    // "ducha" ends in the letter "ch", so it still begins with "du"; "d" and "dt" sort before.
    EXPECT_EQ(inside(word), std::string(word) == "ducha") << word;
  }
}

// Each neighbouring pair in the list must compare strictly lower. That puts hrad < Hůl < chata <
// chůze < ihned, so the Czech letter "ch" sorts after every "h" word and before "i".
TEST(SearchKeys, CzechChIsOneLetterBetweenHAndI) {
  const SearchKeys keys(kCzech);
  const QStringList ordered = {QStringLiteral("cukr"), QStringLiteral("hrad"), QStringLiteral("Hůl"),
                               QStringLiteral("chata"), QStringLiteral("chůze"), QStringLiteral("ihned")};
  for (int i = 0; i + 1 < ordered.size(); ++i) {
    EXPECT_LT(keys.searchKey(ordered[i]), keys.searchKey(ordered[i + 1])) << ordered[i].toStdString();
  }
  // So a beginning search for "c" does not list "chata", one for "ch" does.
  const auto [cLower, cUpper] = keys.prefixBounds(QStringLiteral("c"));
  const QByteArray chata = keys.searchKey(QStringLiteral("chata"));
  // Since "ch" is one letter, "chata" does not begin with "c" and falls outside that range.
  EXPECT_FALSE(chata >= cLower && chata <= cUpper);
  const auto [chLower, chUpper] = keys.prefixBounds(QStringLiteral("ch"));
  EXPECT_TRUE(chata >= chLower && chata <= chUpper);
}

// An empty prefix must enclose every key, even the key of a Cyrillic word under English rules.
TEST(SearchKeys, EmptyPrefixEnclosesEverything) {
  const SearchKeys keys(kEnglish);
  const auto [lower, upper] = keys.prefixBounds(QString());
  for (const char* word : {"a", "zzz", "дом"}) {
    const QByteArray key = keys.searchKey(QString::fromUtf8(word));
    EXPECT_TRUE(key >= lower && key <= upper) << word;
  }
}

// Keys are not cut to a fixed length. Two 301-character texts that differ only in their last
// letter still get keys in order, with "b" below "c".
TEST(SearchKeys, LongTextsGetWholeKeys) {
  const SearchKeys keys(kCzech);
  const QString longA = QString(300, QLatin1Char('a')) + QStringLiteral("b");
  const QString longB = QString(300, QLatin1Char('a')) + QStringLiteral("c");
  EXPECT_LT(keys.searchKey(longA), keys.searchKey(longB));
}

// fold lowers case and strips accents for the any-part search, and ß becomes "ss". The joker
// characters % _ * ? pass through unchanged, so patterns still match after folding. "Ł" only loses
// its case and stays "ł", and empty text stays empty.
TEST(SearchKeys, FoldRemovesCaseAndAccentsButKeepsJokers) {
  const std::pair<const char*, const char*> cases[] = {
      {"Dům", "dum"},         {"ČESKÝ", "cesky"},   {"Straße", "strasse"}, {"Ёлка", "елка"},
      {"%dů_m*?", "%du_m*?"}, {"Łódź", "łodz"},     {"", ""},
      // decomposed input folds like the composed one
      {"Du\xcc\x8am", "dum"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(SearchKeys::fold(QString::fromUtf8(input)), QString::fromUtf8(expected)) << input;
  }
}

// Latin text folds by a short way; a Cyrillic letter added at its end makes the whole folding run.
// Both must give the same for every character the short way takes, alone and among others.
TEST(SearchKeys, LatinTextFoldsAsTheFullFoldingWould) {
  // "Ж" folds to "ж" alone. So for any text the short way handles, fold(text) followed by "ж" must
  // equal fold(text + "Ж").
  const QString cyrillic = QStringLiteral("Ж");
  const QString folded = QStringLiteral("ж");
  QString all;
  // Every code unit from 1 up to 0x24F is tried between "Ab" and "Z", so it has neighbours. Then
  // all of them are folded together in one string.
  for (char16_t c = 1; c < 0x250; ++c) {
    const QString text = QStringLiteral("Ab") + QChar(c) + QStringLiteral("Z");
    EXPECT_EQ(SearchKeys::fold(text) + folded, SearchKeys::fold(text + cyrillic)) << int(c);
    all += QChar(c);
  }
  EXPECT_EQ(SearchKeys::fold(all) + folded, SearchKeys::fold(all + cyrillic));
  // These samples include a sharp s beside its capital form, a dotted capital I, titlecase
  // digraphs and a ligature. These are characters whose case mapping can change the length of the
  // text.
  for (const char* text : {"Příliš žluťoučký kůň", "STRASSE Straße", "İstanbul", "ǅemal ǈubljana", "Œuvre ﬁ"}) {
    const QString latin = QString::fromUtf8(text);
    EXPECT_EQ(SearchKeys::fold(latin) + folded, SearchKeys::fold(latin + cyrillic)) << text;
  }
}

// foldedPrefixBounds works on folded text and gives a half-open range [lower, upper). Every text
// starting with "du" falls inside, including one that ends in a very high code point. "d", "dt",
// "dv" and "e" fall outside.
TEST(SearchKeys, FoldedPrefixBoundsSelectTheFoldedTextsWithThePrefix) {
  const auto [lower, upper] = SearchKeys::foldedPrefixBounds(QStringLiteral("du"));
  for (const char* word : {"du", "dum", "duzzz", "du\xf4\x8f\xbf\xbf"}) {
    const QString text = QString::fromUtf8(word);
    EXPECT_TRUE(text >= lower && text < upper) << word;
  }
  for (const char* word : {"d", "dv", "dt", "e"}) {
    const QString text = QString::fromUtf8(word);
    EXPECT_FALSE(text >= lower && text < upper) << word;
  }
  // For an empty prefix the upper bound is a null string, which stands for "no upper limit".
  EXPECT_TRUE(SearchKeys::foldedPrefixBounds(QString()).second.isNull());
}

// Four threads share one const SearchKeys object. Every key they compute must match the one
// computed beforehand on this thread, and calls to prefixBounds are mixed in between.
TEST(SearchKeys, ThreadsComputeKeysAtTheSameTime) {
  const SearchKeys keys(kCzech);
  QStringList words;
  for (int i = 0; i < 200; ++i) words << QStringLiteral("chůze%1 Dům řeka").arg(i);
  std::vector<QByteArray> expected;
  for (const QString& word : words) expected.push_back(keys.searchKey(word));

  // Each thread counts only into its own slot, so no counter is written by two threads.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < words.size(); ++i) {
          if (keys.searchKey(words[i]) != expected[static_cast<size_t>(i)]) ++mismatches[t];
          keys.prefixBounds(words[i]);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int count : mismatches) EXPECT_EQ(count, 0);
}

TEST(SearchKeys, CollationDescriptionFollowsTheLanguage) {
  EXPECT_EQ(SearchKeys(kCzech).locale(), QByteArray("cs"));
  EXPECT_EQ(SearchKeys(kEnglish).locale(), QByteArray("en_US"));
  EXPECT_TRUE(SearchKeys(kCzech).rules().contains(QStringLiteral("ch")));
  // The version does not tell tailorings apart, which is why the rules are recorded with it.
  EXPECT_FALSE(SearchKeys(kCzech).collatorVersion().isEmpty());
  EXPECT_EQ(SearchKeys(kEnglish).rules(), SearchKeys(kPolish).rules());
}

}  // namespace
}  // namespace tarv
