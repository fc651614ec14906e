#pragma once
// A compact stand-in for every headword text of one table during a large import: a text whose bits are
// not all set is certainly not in the table, so the import stores such a new headword without first
// looking for it (most headwords of a large import are new, and each look costs a walk of the text
// index). A text that may be there is looked up as before; so is every text when the filter is empty.
// Built in one pass over the table, which pays only when the import brings many rows.
#include <QByteArrayView>
#include <QtGlobal>
#include <vector>

namespace tarv {

namespace db {
class Connection;
}

class HeadwordFilter {
 public:
  // About how many headwords the table (1 or 2) holds, without reading them.
  static qint64 headwordsIn(db::Connection& connection, int table);
  // Reads every text of the headword table into a filter sized for about `texts` texts in all (those
  // there and those still to come).
  void build(db::Connection& connection, int table, qint64 texts);
  void clear();
  bool isBuilt() const { return !bits_.empty(); }

  // False only when the exact text (its UTF-8 bytes) is not in the table.
  bool mayHold(QByteArrayView utf8) const;
  void add(QByteArrayView utf8);

 private:
  std::vector<quint64> bits_;
  quint64 mask_ = 0;
};

}  // namespace tarv
