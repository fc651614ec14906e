#pragma once
// The SQL of the data module's statements, one text per headword table where the table differs
// (index 0 for Term1/Keyword1, 1 for Term2/Keyword2). Every value is a bound parameter.
#include <stdexcept>

namespace tarv {

// 0 for language 1, 1 for language 2.
inline int schemaSlot(int language) {
  if (language != 1 && language != 2) throw std::invalid_argument("language must be 1 or 2");
  return language - 1;
}

namespace data_sql {

inline constexpr const char* kTermText[2] = {
    "SELECT Term FROM Term1 WHERE ID = ?1",
    "SELECT Term FROM Term2 WHERE ID = ?1",
};

inline constexpr const char* kTermsByFolded[2] = {
    "SELECT ID, Term FROM Term1 INDEXED BY Term1_Folded WHERE Folded = ?1 ORDER BY ID",
    "SELECT ID, Term FROM Term2 INDEXED BY Term2_Folded WHERE Folded = ?1 ORDER BY ID",
};

inline constexpr const char* kTermsByText[2] = {
    "SELECT ID, Term FROM Term1 INDEXED BY Term1_Term WHERE Term = ?1 COLLATE NOCASE ORDER BY ID",
    "SELECT ID, Term FROM Term2 INDEXED BY Term2_Term WHERE Term = ?1 COLLATE NOCASE ORDER BY ID",
};

// The headword whose text is exactly this one (letter case counts): the NOCASE index finds every
// case variant, the second comparison keeps the exact one, the oldest when a file holds several.
inline constexpr const char* kTermIdOfText[2] = {
    "SELECT min(ID) FROM Term1 INDEXED BY Term1_Term WHERE Term = ?1 COLLATE NOCASE AND Term = ?1",
    "SELECT min(ID) FROM Term2 INDEXED BY Term2_Term WHERE Term = ?1 COLLATE NOCASE AND Term = ?1",
};

inline constexpr const char* kInsertTerm[2] = {
    "INSERT INTO Term1(Term, SearchKey, Folded) VALUES (?1, ?2, ?3)",
    "INSERT INTO Term2(Term, SearchKey, Folded) VALUES (?1, ?2, ?3)",
};

inline constexpr const char* kUpdateKeys[2] = {
    "UPDATE Term1 SET SearchKey = ?2, Folded = ?3 WHERE ID = ?1",
    "UPDATE Term2 SET SearchKey = ?2, Folded = ?3 WHERE ID = ?1",
};

inline constexpr const char* kAllTermIds[2] = {
    "SELECT ID FROM Term1 ORDER BY ID",
    "SELECT ID FROM Term2 ORDER BY ID",
};

// Rows another program inserted without the search columns; each query runs on its own index.
inline constexpr const char* kTermIdsWithoutKey[2] = {
    "SELECT ID FROM Term1 INDEXED BY Term1_SearchKey WHERE SearchKey IS NULL "
    "UNION SELECT ID FROM Term1 INDEXED BY Term1_Folded WHERE Folded IS NULL ORDER BY 1",
    "SELECT ID FROM Term2 INDEXED BY Term2_SearchKey WHERE SearchKey IS NULL "
    "UNION SELECT ID FROM Term2 INDEXED BY Term2_Folded WHERE Folded IS NULL ORDER BY 1",
};

#define TARV_TRANSLATION_COLUMNS \
  "SELECT ID, Reference, Term1, Term2, Comment, Profession, Article1, Article2, Key1, Key2, Modified FROM Translation "

// Seek on the index of the headword column and read on in index order (by ID), as the original's
// table-direct datasets did.
inline constexpr const char* kTranslationsOfTerm[2] = {
    TARV_TRANSLATION_COLUMNS "INDEXED BY Translation_Term1 WHERE Term1 = ?1 ORDER BY ID",
    TARV_TRANSLATION_COLUMNS "INDEXED BY Translation_Term2 WHERE Term2 = ?1 ORDER BY ID",
};

inline constexpr const char* kTranslationById = TARV_TRANSLATION_COLUMNS "WHERE ID = ?1";

#undef TARV_TRANSLATION_COLUMNS

inline constexpr const char* kCountTotals =
    "SELECT Profession, count(*) AS total FROM Translation GROUP BY Profession ORDER BY Profession";

inline constexpr const char* kPhrasesOfKeyword[2] = {
    "SELECT Term FROM Keyword1 WHERE Keyword = ?1 ORDER BY Term",
    "SELECT Term FROM Keyword2 WHERE Keyword = ?1 ORDER BY Term",
};

inline constexpr const char* kKeywordsOfPhrase[2] = {
    "SELECT Keyword FROM Keyword1 INDEXED BY Keyword1_Term WHERE Term = ?1 ORDER BY Keyword",
    "SELECT Keyword FROM Keyword2 INDEXED BY Keyword2_Term WHERE Term = ?1 ORDER BY Keyword",
};

inline constexpr const char* kGrammarNote =
    "SELECT Keyword, Description FROM Grammar1 WHERE Keyword = ?1 COLLATE NOCASE ORDER BY rowid";

inline constexpr const char* kReadProperties =
    "SELECT Version, LangCombination, Lang1ID, Lang2ID, AvailableDicts, Date, Name FROM Properties "
    "ORDER BY rowid LIMIT 1";

inline constexpr const char* kUpdateProperties =
    "UPDATE Properties SET Version = ?1, LangCombination = ?2, Lang1ID = ?3, Lang2ID = ?4, "
    "AvailableDicts = ?5, Date = ?6, Name = ?7 WHERE rowid = (SELECT min(rowid) FROM Properties)";

inline constexpr const char* kInsertProperties =
    "INSERT INTO Properties(Version, LangCombination, Lang1ID, Lang2ID, AvailableDicts, Date, Name) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

inline constexpr const char* kSearchKeyInfo =
    "SELECT Locale, Rules, CollatorVersion, UnicodeVersion FROM SearchKeyInfo WHERE TableName = ?1";

inline constexpr const char* kWriteSearchKeyInfo =
    "INSERT OR REPLACE INTO SearchKeyInfo(TableName, Locale, Rules, CollatorVersion, UnicodeVersion, "
    "IcuVersion) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

}  // namespace data_sql
}  // namespace tarv
