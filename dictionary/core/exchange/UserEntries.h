#pragma once
// The translations of the user's own dictionary (subject dictionary 0) as the user dictionary window
// lists them and the export writes them, in one of three orders.
//
// A cross-reference row joins two headwords of one language; its texts are those the row really
// points to (the second from Term1 for kind 1, the first from Term2 for kind 2). In the values the
// referring text carries the marker ">> ", as the editor took it in, so that an exported file imports
// back to the same cross-reference.
#include <QString>
#include <vector>

#include "dictionary/core/Data.h"
#include "dictionary/core/EntryValues.h"

namespace tarv {

// 0 as the database returns the rows (their IDs), 1 by language 1, then language 2, 2 the other way.
enum class UserSort { None = 0, ByLanguage1 = 1, ByLanguage2 = 2 };

struct UserEntry {
  qint64 id = 0;
  int reference = PairReference;
  QString text1;  // as shown: without the marker
  QString text2;
  EntryValues values;  // as exported: the referring text with the marker
};

// Ordinary pairs only, or cross-references too. Rows whose headword is gone are left out.
std::vector<UserEntry> readUserEntries(TFData& data, bool withReferences);

// Sorts by the collation of each text's language (lang1Id, lang2Id: language indexes); stable, so
// equal texts keep their ID order.
void sortUserEntries(std::vector<UserEntry>& entries, UserSort order, int lang1Id, int lang2Id);

// Removes every translation of the user dictionary, cross-references included, in one statement (so a
// kill leaves all of them or none); headwords and keyword links stay. Returns how many went.
qint64 deleteUserEntries(TFData& data);

// "1"/"2"/"0"; Error for anything else.
UserSort userSortFromText(const QString& text);

}  // namespace tarv
