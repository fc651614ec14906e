/*
 * Runs the three cached lookup queries that decide which Translation rows of a term the dictionary
 * selection shows: an existence test, a count, and the rows themselves as ChildRow values. Each
 * function picks its query variant by the term's language slot, binds the term id as parameter 1
 * and the DictSet as an integer as parameter 2, and holds a ResetAfterUse guard on the cached
 * statement for the whole call.
 */
#include "dictionary/core/lookup/VisibleTranslations.h"

#include "dictionary/core/lookup/LookupStatements.h"
#include "dictionary/core/lookup/ResetAfterUse.h"

namespace tarv {

namespace {

// Language 1 maps to slot 1 and every other value, 0 included, to slot 0; the slot indexes the
// query arrays.
int slotOf(int lang) { return lang == 1 ? 1 : 0; }

}  // namespace

bool hasVisibleTranslations(db::Connection& connection, int lang, qint64 termId, DictSet dicts) {
  db::Statement& statement = connection.cached(lookup_sql::kHasVisible[slotOf(lang)]);
  ResetAfterUse reset(statement);
  statement.bind(1, termId).bind(2, static_cast<qint64>(dicts));
  // True as soon as the query yields one row; the row's columns are never read.
  return statement.step();
}

int countVisibleTranslations(db::Connection& connection, int lang, qint64 termId, DictSet dicts) {
  db::Statement& statement = connection.cached(lookup_sql::kCountVisible[slotOf(lang)]);
  ResetAfterUse reset(statement);
  statement.bind(1, termId).bind(2, static_cast<qint64>(dicts));
  // A query that returns no row gives 0 instead of failing.
  return statement.step() ? static_cast<int>(statement.integer(0)) : 0;
}

std::vector<ChildRow> visibleChildren(db::Connection& connection, int lang, qint64 termId, DictSet dicts) {
  db::Statement& statement = connection.cached(lookup_sql::kVisibleChildren[slotOf(lang)]);
  ResetAfterUse reset(statement);
  statement.bind(1, termId).bind(2, static_cast<qint64>(dicts));
  std::vector<ChildRow> children;
  while (statement.step()) {
    ChildRow child;
    // A positive column 1 marks a reference. With lang 0, a reference child gets Lang 0 and a
    // translation gets Lang 1 - 0 = 1.
    const bool reference = statement.integer(1) > 0;
    child.data.TranslationId = statement.integer(0);
    child.data.IsReference = reference;
    child.data.Lang = reference ? slotOf(lang) : 1 - slotOf(lang);
    child.data.TermId = statement.integer(2);
    child.data.Profession = static_cast<int>(statement.integer(3));
    child.data.Article = statement.text(4);
    child.data.Comment = statement.text(5);
    child.text = statement.text(6);
    children.push_back(std::move(child));
  }
  return children;
}

}  // namespace tarv
