#pragma once
// The SQL of the lookup, one text per headword table (index 0 for Term1/Keyword1, 1 for Term2/Keyword2).
// Every value is a bound parameter; user text never becomes part of the SQL.
namespace tarv::lookup_sql {

// Every headword row of the term search carries the number of its visible translations (the filter of
// kCountVisible below; ?9 is the selected dictionary set), so that no statement per headword follows.
inline constexpr int kDictsParameter = 9;
#define TARV_VISIBLE_OF_T1                                                                              \
  "(SELECT count(*) FROM Translation INDEXED BY Translation_Unique WHERE Term1 = t.ID AND Reference <> 2 " \
  "AND (?9 = 0 OR (?9 >> Profession) & 1))"
#define TARV_VISIBLE_OF_T2                                                                              \
  "(SELECT count(*) FROM Translation INDEXED BY Translation_Term2 WHERE Term2 = t.ID AND Reference <> 1 " \
  "AND (?9 = 0 OR (?9 >> Profession) & 1))"

// Beginning search: a range of the primary-strength sort keys ([?1, ?2], bytewise).
inline constexpr const char* kBeginning[2][2] = {
    {"SELECT t.Term, t.ID, t.SearchKey, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t INDEXED BY Term1_SearchKey "
     "WHERE t.SearchKey >= ?1 AND t.SearchKey <= ?2",
     "SELECT t.Term, t.ID, t.SearchKey, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t INDEXED BY Term1_SearchKey "
     "WHERE t.SearchKey >= ?1 AND t.SearchKey <= ?2 ORDER BY t.SearchKey"},
    {"SELECT t.Term, t.ID, t.SearchKey, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t INDEXED BY Term2_SearchKey "
     "WHERE t.SearchKey >= ?1 AND t.SearchKey <= ?2",
     "SELECT t.Term, t.ID, t.SearchKey, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t INDEXED BY Term2_SearchKey "
     "WHERE t.SearchKey >= ?1 AND t.SearchKey <= ?2 ORDER BY t.SearchKey"},
};

inline constexpr const char* kBeginningCount[2] = {
    "SELECT count(*) FROM Term1 INDEXED BY Term1_SearchKey WHERE SearchKey >= ?1 AND SearchKey <= ?2",
    "SELECT count(*) FROM Term2 INDEXED BY Term2_SearchKey WHERE SearchKey >= ?1 AND SearchKey <= ?2",
};

// The same over the folded text, for a read-only file whose sort keys another ICU version computed:
// [?1, ?2) in code point order.
inline constexpr const char* kBeginningFolded[2] = {
    "SELECT t.Term, t.ID, t.Folded, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t INDEXED BY Term1_Folded "
    "WHERE t.Folded >= ?1 AND t.Folded < ?2 ORDER BY t.Folded",
    "SELECT t.Term, t.ID, t.Folded, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t INDEXED BY Term2_Folded "
    "WHERE t.Folded >= ?1 AND t.Folded < ?2 ORDER BY t.Folded",
};

// Whole field: the headwords equal to the text at the primary level (case and accents ignored).
inline constexpr const char* kWhole[2] = {
    "SELECT t.Term, t.ID, t.SearchKey, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t INDEXED BY Term1_SearchKey "
    "WHERE t.SearchKey = ?1",
    "SELECT t.Term, t.ID, t.SearchKey, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t INDEXED BY Term2_SearchKey "
    "WHERE t.SearchKey = ?1",
};

inline constexpr const char* kWholeFolded[2] = {
    "SELECT t.Term, t.ID, t.Folded, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t INDEXED BY Term1_Folded WHERE t.Folded = ?1",
    "SELECT t.Term, t.ID, t.Folded, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t INDEXED BY Term2_Folded WHERE t.Folded = ?1",
};

// Any part through the trigram index (AnyPartSearch.cpp): the IDs of the headwords whose folded text
// holds the literal run ?1 (an FTS5 phrase), in ID order. A superset of the matches: each candidate is
// then checked against the whole pattern.
inline constexpr const char* kAnyPartCandidates[2] = {
    "SELECT rowid FROM Term1Folded WHERE Term1Folded MATCH ?1 ORDER BY rowid",
    "SELECT rowid FROM Term2Folded WHERE Term2Folded MATCH ?1 ORDER BY rowid",
};

// The same candidates with their values, in ID order.
inline constexpr const char* kAnyPartRows[2] = {
    "SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t "
    "WHERE t.ID IN (SELECT rowid FROM Term1Folded WHERE Term1Folded MATCH ?1) ORDER BY t.ID",
    "SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t "
    "WHERE t.ID IN (SELECT rowid FROM Term2Folded WHERE Term2Folded MATCH ?1) ORDER BY t.ID",
};

// The values of one candidate (?1 its ID).
inline constexpr const char* kAnyPartRow[2] = {
    "SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t WHERE t.ID = ?1",
    "SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t WHERE t.ID = ?1",
};

// Every headword in the order of a sorted search (equal sort keys by ID), read from the index alone.
inline constexpr const char* kAnyPartWalk[2] = {
    "SELECT ID FROM Term1 INDEXED BY Term1_SearchKey ORDER BY SearchKey, ID",
    "SELECT ID FROM Term2 INDEXED BY Term2_SearchKey ORDER BY SearchKey, ID",
};

// Any part, by reading every headword (no literal run long enough for the index); ?1 is the GLOB
// pattern of the first part.
inline constexpr const char* kAnyPartScan[2][2] = {
    {"SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t WHERE t.Folded GLOB ?1",
     "SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T1 " FROM Term1 AS t "
     "INDEXED BY Term1_SearchKey WHERE t.Folded GLOB ?1 ORDER BY t.SearchKey, t.ID"},
    {"SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t WHERE t.Folded GLOB ?1",
     "SELECT t.ID, t.Term, t.SearchKey, t.Folded, " TARV_VISIBLE_OF_T2 " FROM Term2 AS t "
     "INDEXED BY Term2_SearchKey WHERE t.Folded GLOB ?1 ORDER BY t.SearchKey, t.ID"},
};

#undef TARV_VISIBLE_OF_T1
#undef TARV_VISIBLE_OF_T2

// The translation filter of a headword of language 1 (index 0: its rows by Translation.Term1, without
// references of language 2) or language 2. ?2 is the selected dictionary set, 0 for all.
inline constexpr const char* kHasVisible[2] = {
    "SELECT 1 FROM Translation INDEXED BY Translation_Term1 WHERE Term1 = ?1 AND Reference <> 2 "
    "AND (?2 = 0 OR (?2 >> Profession) & 1) LIMIT 1",
    "SELECT 1 FROM Translation INDEXED BY Translation_Term2 WHERE Term2 = ?1 AND Reference <> 1 "
    "AND (?2 = 0 OR (?2 >> Profession) & 1) LIMIT 1",
};

// How many rows of a term the filter above lets through (the translations its node will have).
inline constexpr const char* kCountVisible[2] = {
    "SELECT count(*) FROM Translation INDEXED BY Translation_Term1 WHERE Term1 = ?1 AND Reference <> 2 "
    "AND (?2 = 0 OR (?2 >> Profession) & 1)",
    "SELECT count(*) FROM Translation INDEXED BY Translation_Term2 WHERE Term2 = ?1 AND Reference <> 1 "
    "AND (?2 = 0 OR (?2 >> Profession) & 1)",
};

// The rows that become child nodes, with the text of the child's term: a translation lives in the
// other headword table, a reference in the same one.
inline constexpr const char* kVisibleChildren[2] = {
    "SELECT tr.ID, tr.Reference, tr.Term2, tr.Profession, tr.Article2, tr.Comment, "
    "CASE WHEN tr.Reference = 0 THEN (SELECT Term FROM Term2 WHERE ID = tr.Term2) "
    "ELSE (SELECT Term FROM Term1 WHERE ID = tr.Term2) END "
    "FROM Translation AS tr INDEXED BY Translation_Term1 WHERE tr.Term1 = ?1 AND tr.Reference <> 2 "
    "AND (?2 = 0 OR (?2 >> tr.Profession) & 1) ORDER BY tr.ID",
    "SELECT tr.ID, tr.Reference, tr.Term1, tr.Profession, tr.Article1, tr.Comment, "
    "CASE WHEN tr.Reference = 0 THEN (SELECT Term FROM Term1 WHERE ID = tr.Term1) "
    "ELSE (SELECT Term FROM Term2 WHERE ID = tr.Term1) END "
    "FROM Translation AS tr INDEXED BY Translation_Term2 WHERE tr.Term2 = ?1 AND tr.Reference <> 1 "
    "AND (?2 = 0 OR (?2 >> tr.Profession) & 1) ORDER BY tr.ID",
};

// The phrases that contain a word, in the order of their text's sort key.
inline constexpr const char* kPhrases[2] = {
    "SELECT t.ID, t.Term, t.SearchKey FROM Keyword1 AS k JOIN Term1 AS t ON t.ID = k.Term "
    "WHERE k.Keyword = ?1 ORDER BY t.SearchKey",
    "SELECT t.ID, t.Term, t.SearchKey FROM Keyword2 AS k JOIN Term2 AS t ON t.ID = k.Term "
    "WHERE k.Keyword = ?1 ORDER BY t.SearchKey",
};

}  // namespace tarv::lookup_sql
