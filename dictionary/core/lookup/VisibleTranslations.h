#pragma once
// The subject dictionary filter of the lookup: which Translation rows of a term the current selection
// shows. Runs on whichever connection the caller owns (a worker's or the user-interface thread's).
#include <QString>
#include <vector>

#include "profiles/Languages.h"
#include "dictionary/core/Sqlite.h"
#include "dictionary/core/lookup/TermNodeData.h"

namespace tarv {

// A child node to be: the values of its Translation row and the text of its term.
struct ChildRow {
  TermNodeData data;
  QString text;
};

// lang is the language of the term (0 language 1, 1 language 2). A row counts when it is no reference
// of the other language and its subject dictionary is in dicts (any when dicts is empty).
bool hasVisibleTranslations(db::Connection& connection, int lang, qint64 termId, DictSet dicts);

// How many rows hasVisibleTranslations counts: the number of children the term's node will have.
int countVisibleTranslations(db::Connection& connection, int lang, qint64 termId, DictSet dicts);

// The counting rows in index order, as children of a node of language lang: a translation gets the
// other language, a reference the same one.
std::vector<ChildRow> visibleChildren(db::Connection& connection, int lang, qint64 termId, DictSet dicts);

}  // namespace tarv
