#pragma once
// The searches of one DICT connection: MATCH and DEFINE over the engine's term search, on read-only
// connections of the calling thread (one per database file, opened when first used).
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "dictionary/core/Sqlite.h"
#include "dictionary/core/dict/DictDatabases.h"

namespace tarv {

// The strategies a client may ask for, each mapped onto a search kind of the lookup.
enum class DictStrategy { Exact, Prefix, Substring, Regex, Lev };

struct DictStrategyInfo {
  DictStrategy strategy;
  const char* name;
  const char* description;
};
const std::vector<DictStrategyInfo>& dictStrategies();
// null for an unknown name; "." is the default (prefix).
const DictStrategyInfo* dictStrategy(const QString& name);

struct DictDefinition {
  QString headword;
  QString text;  // the headword, then one translation a line, indented as the result tree shows it
};

class DictLookup {
 public:
  // Headword texts that match, in the order of the searched language, each text once; at most most.
  // Error (Czech) for a pattern the strategy cannot take.
  QStringList match(const DictDatabase& database, DictStrategy strategy, const QString& word, int most);
  // The headwords equal to word (case and accents ignored) with their translations.
  std::vector<DictDefinition> define(const DictDatabase& database, const QString& word, int most);

 private:
  db::Connection& connectionOf(const DictDatabase& database);
  std::map<QString, std::unique_ptr<db::Connection>> connections_;
};


}  // namespace tarv
