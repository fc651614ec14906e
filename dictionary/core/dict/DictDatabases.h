#pragma once
// The databases a DICT server offers: each dictionary file once per direction, named by its languages
// ("en-cs" searches the English headwords, "cs-en" the Czech ones; a second file of the same pair gets
// "-2" and so on). What a connection's thread needs is copied here when the server starts: the file,
// the searched language and the collation description of its search keys.
#include <QString>
#include <QStringList>
#include <vector>

#include "dictionary/core/SearchKeys.h"

namespace tarv {

struct DictDatabase {
  QString name;         // as clients address it
  QString description;  // "Anglicko-český (en-cs.di7)"
  QString path;         // absolute
  int direction = 0;    // 0 searches Term1, 1 Term2
  int lcid = 0;         // Windows locale of the searched language
  SearchKeys keys;      // the searched language's collation (each thread makes its own collator)
  bool keysCurrent = true;
};

// Opens each file read-only to read its languages. Error (Czech) for a file that is missing or no
// dictionary database.
std::vector<DictDatabase> openDictDatabases(const QStringList& paths);

// The short code of a language index ("cs", "en", "de", "fr", "ru", "es", "pl"; "lN" otherwise).
QString languageCode(int language);

}  // namespace tarv
