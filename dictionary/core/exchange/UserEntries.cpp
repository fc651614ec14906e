/*
 * Reads, orders and deletes the translations of the user dictionary (Profession 0).
 * readUserEntries runs one query that joins each translation to its headwords and, for a
 * cross-reference, to the headword it points to, then builds each UserEntry with plain texts for
 * display and marked values for export. sortUserEntries orders them by ID or by the collations of
 * the two languages; deleteUserEntries removes them all; userSortFromText turns the option text
 * into a UserSort.
 */
#include "dictionary/core/exchange/UserEntries.h"

#include <algorithm>

#include "common/LocaleCompare.h"
#include "profiles/Languages.h"

namespace tarv {

namespace {

// R1 and R2 are the headwords a cross-reference points to in its one language.
constexpr const char* kUserEntries =
    "SELECT T.ID, T.Reference, T1.Term, T2.Term, R1.Term, R2.Term, T.Comment, T.Article1, T.Article2, "
    "T.Key1, T.Key2 "
    "FROM Translation AS T "
    "LEFT JOIN Term1 AS T1 ON T1.ID = T.Term1 "
    "LEFT JOIN Term2 AS T2 ON T2.ID = T.Term2 "
    "LEFT JOIN Term1 AS R1 ON T.Reference = 1 AND R1.ID = T.Term2 "
    "LEFT JOIN Term2 AS R2 ON T.Reference = 2 AND R2.ID = T.Term1 "
    "WHERE T.Profession = 0 AND (?1 OR T.Reference = 0) "
    "ORDER BY T.ID";

constexpr const char* kDeleteUserEntries = "DELETE FROM Translation WHERE Profession = 0";

}  // namespace

std::vector<UserEntry> readUserEntries(TFData& data, bool withReferences) {
  std::vector<UserEntry> entries;
  db::Statement query = data.FConnection.prepare(kUserEntries);
  // Binds ?1: 1 lets cross-reference rows through, 0 keeps only rows with Reference = 0.
  query.bind(1, withReferences ? 1 : 0);
  while (query.step()) {
    UserEntry entry;
    entry.id = query.integer(0);
    entry.reference = static_cast<int>(query.integer(1));
    // A Language2Reference row takes its first text from R2.Term (column 5), a Language1Reference
    // row its second from R1.Term (column 4); every other row uses T1.Term and T2.Term.
    const int column1 = entry.reference == Language2Reference ? 5 : 2;
    const int column2 = entry.reference == Language1Reference ? 4 : 3;
    // A NULL here means the LEFT JOIN found no headword, so the row is skipped instead of giving
    // an empty text.
    if (query.isNull(column1) || query.isNull(column2)) continue;
    entry.text1 = query.text(column1);
    entry.text2 = query.text(column2);
    const QString marker = kReferenceMarker + QLatin1Char(' ');
    // Only the referring side gets the marker and a space; text1 and text2 stay unmarked.
    entry.values.Word1 = entry.reference == Language2Reference ? marker + entry.text1 : entry.text1;
    entry.values.Word2 = entry.reference == Language1Reference ? marker + entry.text2 : entry.text2;
    entry.values.Comment = query.text(6);
    entry.values.Article1 = query.text(7);
    entry.values.Article2 = query.text(8);
    entry.values.Key1 = query.text(9);
    entry.values.Key2 = query.text(10);
    entry.values.Profession = 0;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void sortUserEntries(std::vector<UserEntry>& entries, UserSort order, int lang1Id, int lang2Id) {
  // The query already returns rows by ID; sorting again restores that order for a vector sorted
  // before.
  if (order == UserSort::None) {
    std::sort(entries.begin(), entries.end(), [](const UserEntry& a, const UserEntry& b) { return a.id < b.id; });
    return;
  }
  // Each column sorts in the collation of its language (a cross-reference's text sorts among them:
  // one collation per column keeps the order consistent).
  const bool byFirst = order == UserSort::ByLanguage1;
  const int lcid1 = localeId(byFirst ? lang1Id : lang2Id);
  const int lcid2 = localeId(byFirst ? lang2Id : lang1Id);
  const auto first = [byFirst](const UserEntry& e) -> const QString& { return byFirst ? e.text1 : e.text2; };
  const auto second = [byFirst](const UserEntry& e) -> const QString& { return byFirst ? e.text2 : e.text1; };
  // Stable: entries equal in both columns keep their existing order. With ByLanguage2, text2 is
  // compared in the language-2 collation first, then text1 in the language-1 collation.
  std::stable_sort(entries.begin(), entries.end(), [&](const UserEntry& a, const UserEntry& b) {
    int c = CompareLocale(lcid1, first(a), first(b));
    if (c == 0) c = CompareLocale(lcid2, second(a), second(b));
    return c < 0;
  });
}

qint64 deleteUserEntries(TFData& data) {
  data.FConnection.prepare(kDeleteUserEntries).execute();
  // Called straight after the DELETE, so changes() gives the number of rows it removed.
  return data.FConnection.changes();
}

UserSort userSortFromText(const QString& text) {
  // Surrounding spaces are ignored, so " 2 " gives ByLanguage2; the error message shows the text
  // as passed.
  const QString key = text.trimmed();
  if (key == QLatin1String("1")) return UserSort::ByLanguage1;
  if (key == QLatin1String("2")) return UserSort::ByLanguage2;
  if (key == QLatin1String("0")) return UserSort::None;
  throw Error(QStringLiteral("Řazení „%1“ neznám: 1 řadí podle jazyka 1, 2 podle jazyka 2, 0 v pořadí uložení.").arg(text));
}

}  // namespace tarv
