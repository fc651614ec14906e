// The term search of the engine: search kinds, word-root retries, the translation filter, case groups
// and texts that must neither break a statement nor write to the database.
#include "common/LocaleCompare.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

class SearchTest : public LookupTest {
 protected:
  void SetUp() override {
    createDatabase({
        {"house", "dům"},
        {"House", "Dům", 1, "rod"},
        {"household", "domácnost"},
        {"housewife", "hospodyně"},
        {"hose", "hadice"},
        {"bank", "banka"},
        {"Bank", "břeh"},
        {"BANK", "banka (zkratka)"},
        {"dumb", "němý"},
        {"apple", "jablko"},
        {"cesky", "ceský"},
        {"mouse", "myš", 5},
        {"law", "zákon", 3},
        {"law", "právo", 5},
        {"50%off", "sleva"},
        {"50 off", "padesát"},
        {"a_b", "podtržítko"},
        {"axb", "iks"},
        {"back\\slash", "zpětné lomítko"},
        {"star*", "hvězdička"},
        {"what?", "co"},
        {"automobile", "automobil"},
        {"mobile home", "obytný vůz"},
        {"sea", "moře"},
        {"seal", "tuleň"},
    });
    open();
  }
};

TEST_F(SearchTest, BeginningSearchIgnoresCaseAndAccentsAndListsInLocaleOrder) {
  search("HOUS");
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "House", "household", "housewife"}));
  // A Czech headword found without its accents, in the other direction.
  engine->SetDirection(1);
  search("dum");
  EXPECT_EQ(headwords(terms()), (QStringList{"dům", "Dům"}));
  search("CESKY");
  EXPECT_EQ(headwords(terms()), (QStringList{"ceský"}));
  EXPECT_TRUE(window.diagnostics.isEmpty());
}

TEST_F(SearchTest, CaseVariantsComeTogetherInLocaleOrder) {
  search("bank");
  EXPECT_EQ(headwords(terms()), (QStringList{"bank", "Bank", "BANK"}));
}

TEST_F(SearchTest, WordRootRetriesShortenTheText) {
  struct Case {
    int wordRoot;
    QString text;
    QStringList expected;
  };
  const Case cases[] = {
      {1, "housexyz", {"house", "House", "household", "housewife"}},
      {2, "xyhose", {"hose"}},
      {0, "housexyz", {}},
      {1, "qqq", {}},  // shortened to nothing: no headword, the search still ends
  };
  for (const Case& c : cases) {
    engine->SetWordRoot(c.wordRoot);
    search(c.text);
    EXPECT_EQ(headwords(terms()), c.expected) << c.text.toStdString() << " root " << c.wordRoot;
  }
}

TEST_F(SearchTest, WholeFieldFindsTheHeadwordOnlyWithoutCaseAndAccents) {
  engine->SetWordRoot(0);
  search("HOUSE", 0);
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "House"}));
  engine->SetDirection(1);
  search("dum", 0);
  EXPECT_EQ(headwords(terms()), (QStringList{"dům", "Dům"}));
  // With the left word root a whole-field search also retries.
  engine->SetDirection(0);
  engine->SetWordRoot(1);
  search("housex", 0);
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "House"}));
}

TEST_F(SearchTest, SubjectDictionariesFilterHeadwordsAndTranslations) {
  engine->SetWordRoot(0);
  engine->SetSelectedDicts(dictSetWith(0, 1));
  search("mouse");
  EXPECT_TRUE(headwords(terms()).isEmpty()) << "only dictionary 5 translates it";
  search("law");
  EXPECT_TRUE(headwords(terms()).isEmpty());

  engine->SetSelectedDicts(dictSetWith(0, 5));
  search("law");
  EXPECT_EQ(lines(terms()), (QStringList{"law", "  právo"}));

  engine->SetSelectedDicts(0);  // nothing selected: every dictionary counts
  search("law");
  EXPECT_EQ(lines(terms()), (QStringList{"law", "  právo", "  zákon"}));
}

TEST_F(SearchTest, AnyPartPatterns) {
  struct Case {
    QString pattern;
    QStringList expected;
  };
  const Case cases[] = {
      {"ouse", {"house", "House", "household", "housewife", "mouse"}},  // through the trigram index
      {"OUSEH", {"household"}},
      {"h*s*d", {"household"}},
      {"h?se", {"hose"}},
      {"auto+mob", {"automobile"}},
      {"mob+auto", {"automobile"}},
      {"mob+", {"automobile", "mobile home"}},
      {"\"mobile\" home", {"mobile home"}},
      {"%", {"50%off"}},             // literal, not a joker
      {"0%o", {"50%off"}},
      {"_", {"a_b"}},                // literal, not one character
      {"a_b", {"a_b"}},
      {"\\", {"back\\slash"}},
      {"k\\s", {"back\\slash"}},
      {"[", {}},
      {"sea", {"sea", "seal"}},
      {"zzz*", {}},
  };
  for (const Case& c : cases) {
    search(c.pattern, 2);
    EXPECT_EQ(headwords(terms()), c.expected) << c.pattern.toStdString();
  }
  EXPECT_TRUE(window.diagnostics.isEmpty()) << window.diagnostics.join('\n').toStdString();
}

TEST_F(SearchTest, AnyPartShortNonAsciiLiteralTakesThePlainScan) {
  engine->SetDirection(1);
  // Two characters, one of them outside ASCII: the trigram index would find nothing.
  search("ům", 2);
  EXPECT_EQ(headwords(terms()), (QStringList{"dům", "Dům"}));
  search("um", 2);  // accents ignored in a pattern too
  EXPECT_EQ(headwords(terms()), (QStringList{"dům", "Dům"}));
  search("myš", 2);
  EXPECT_EQ(headwords(terms()), (QStringList{"myš"}));
}

TEST_F(SearchTest, AnyPartSearchNeverRetries) {
  engine->SetWordRoot(1);
  search("housexyz", 2);
  EXPECT_TRUE(headwords(terms()).isEmpty());
}

TEST_F(SearchTest, UnsortedSearchStillFindsEverything) {
  engine->Sort = false;
  search("hous");
  QStringList found = headwords(terms());
  found.sort();
  EXPECT_EQ(found, (QStringList{"House", "house", "household", "housewife"}));
}

TEST_F(SearchTest, HostileTextsNeitherFailNorWrite) {
  const QByteArray before = fileDigest(path);
  QString loneSurrogates;
  loneSurrogates += QChar(0xD800);
  loneSurrogates += QStringLiteral("hou");
  loneSurrogates += QChar(0xDC00);
  const QString texts[] = {
      QStringLiteral("\"; DROP TABLE Term1; --"),
      QStringLiteral("ho'use\""),
      QStringLiteral("%_\\[]*?+"),
      QString(QChar(7)) + QChar(0) + QStringLiteral("house") + QChar(27),
      QString(10000, QLatin1Char('h')),
      QString(10000, QChar(0x10D)) + QStringLiteral("*?+"),
      QString(5000, QLatin1Char('?')),
      QString(5000, QLatin1Char('*')) + QStringLiteral("ouse"),
      QString(3000, QLatin1Char('+')),
      loneSurrogates,
      QString(QChar(0xDBFF)),
  };
  for (int root : {0, 1, 2}) {
    engine->SetWordRoot(root);
    for (int kind : {0, 1, 2}) {
      for (const QString& text : texts) {
        // The retries of very long texts are many statements each; one kind shows they end well.
        if (root != 0 && kind == 0 && text.size() > 1000) continue;
        search(text, kind);
        EXPECT_TRUE(window.diagnostics.isEmpty())
            << "kind " << kind << " root " << root << ": " << window.diagnostics.join('\n').toStdString();
        window.diagnostics.clear();
      }
    }
  }
  // What a hostile text finds is still a sensible result.
  engine->SetWordRoot(0);
  search(QString(QChar(7)) + QStringLiteral("house") + QChar(27), 1);
  EXPECT_EQ(headwords(terms()).value(0), QStringLiteral("house"));
  search(QStringLiteral("5000%o"), 2);
  EXPECT_TRUE(headwords(terms()).isEmpty());

  engine.reset();
  EXPECT_EQ(fileDigest(path), before) << "a search wrote to the database";
}

TEST_F(SearchTest, EmptyTextStartsNothingAndKeepsTheTrees) {
  search("bank");
  const QStringList before = headwords(terms());
  engine->StartSearch(QString());
  EXPECT_FALSE(engine->IsSearching());
  EXPECT_EQ(headwords(terms()), before);
}

TEST_F(SearchTest, HasVisibleTranslationsOnTheEngineConnection) {
  TFData& data = engine->data();
  const qint64 mouse = data.termIdsByText(1, "mouse").at(0);
  EXPECT_TRUE(engine->HasVisibleTranslations(mouse, 0, true));
  engine->SetSelectedDicts(dictSetWith(0, 2));
  EXPECT_FALSE(engine->HasVisibleTranslations(mouse, 0, true));
  EXPECT_FALSE(engine->HasVisibleTranslations(999999, 0, true));
}

// A reference row holds two IDs of one headword table; seen from the other language its IDs would
// name unrelated headwords, so it counts only for its own language.
TEST_F(LookupTest, ReferenceRowsCountOnlyForTheirLanguage) {
  // In a new file both headword tables number from 1, so the IDs of the two rows collide on purpose:
  // Term1 gamma 1, delta 2 (a language-1 reference) and Term2 alpha 1, beta 2 (a language-2 one).
  createDatabase({
      {"gamma", ">> delta"},
      {">> alpha", "beta"},
  });
  open();
  engine->SetWordRoot(0);
  search("gamma");
  EXPECT_EQ(lines(terms()), (QStringList{"gamma", "  \u00BB delta"}));
  search("delta");
  EXPECT_TRUE(lines(terms()).isEmpty());
  engine->SetDirection(1);
  search("beta");
  EXPECT_EQ(lines(terms()), (QStringList{"beta", "  \u00BB alpha"}));
  search("alpha");
  EXPECT_TRUE(lines(terms()).isEmpty());
}

// References come before the translations, which follow the order of their language.
TEST_F(LookupTest, ReferenceChildrenSortFirst) {
  createDatabase({
      {"colour", "barva"},
      {"colour", ">> color"},
      {"colour", "odstín"},
      {"colour", "Barvička"},
  });
  open();
  search("colour");
  EXPECT_EQ(lines(terms()), (QStringList{"colour", "  \u00BB color", "  barva", "  Barvička", "  odstín"}));
}

// A read-only file whose sort keys another ICU version computed: the folded text stands in for them.
TEST_F(LookupTest, StaleSortKeysOfAReadOnlyFileFallBackToTheFoldedText) {
  createDatabase({{"house", "dům"}, {"House", "Dům"}, {"housing", "bydlení"}, {"hose", "hadice"}});
  {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadWrite);
    data.FConnection.exec("UPDATE SearchKeyInfo SET CollatorVersion = '0'");
  }
  engine = std::make_unique<TDictionary>(&window);
  engine->SetDataSource(path);
  engine->data().openConnection(path, db::OpenMode::ReadOnly);
  engine->data().openDatasets();
  engine->LoadDatabaseProperties();
  ASSERT_FALSE(engine->data().searchKeysCurrent(1));
  engine->SetWordRoot(0);
  search("HOUS");
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "House", "housing"}));
  search("house", 0);
  EXPECT_EQ(headwords(terms()), (QStringList{"house", "House"}));
  engine->SetDirection(1);
  search("dum");
  EXPECT_EQ(headwords(terms()), (QStringList{"dům", "Dům"}));
  EXPECT_TRUE(window.diagnostics.isEmpty());
}

// More headwords equal without regard to case than the original buffer held (101).
TEST_F(LookupTest, LargeCaseGroupDoesNotEndTheSearch) {
  std::vector<Entry> entries;
  for (int mask = 0; mask < 150; ++mask) {
    QString word = QStringLiteral("abcdefgh");
    for (int bit = 0; bit < 8; ++bit) {
      if (mask & (1 << bit)) word[bit] = word[bit].toUpper();
    }
    entries.push_back({word, QStringLiteral("slovo %1").arg(mask)});
  }
  entries.push_back({"abcdefghz", "konec"});
  createDatabase(entries);
  open();
  search("abcdefgh");
  const QStringList found = headwords(terms());
  ASSERT_EQ(found.size(), 151);
  EXPECT_TRUE(window.diagnostics.isEmpty());
  for (int i = 1; i < 150; ++i) {
    EXPECT_LE(CompareLocale(localeId(1), found.at(i - 1), found.at(i)), 0) << i;
  }
  EXPECT_EQ(found.last(), QStringLiteral("abcdefghz"));
}

}  // namespace
}  // namespace tarv::test
