#pragma once
// One DICT protocol conversation (RFC 2229) over the served databases, without the socket: the server
// feeds it request lines and sends what it answers. Commands: CLIENT, SHOW DB|STRAT|INFO|SERVER,
// MATCH, DEFINE, STATUS, OPTION MIME, HELP, QUIT; AUTH and SASLAUTH are refused (no users here).
// Texts go as UTF-8 with CRLF line ends; a text line that begins with "." gets a second one.
#include <QByteArray>
#include <QStringList>
#include <vector>

#include "dictionary/core/dict/DictDatabases.h"
#include "dictionary/core/dict/DictLookup.h"

namespace tarv {

class DictSession {
 public:
  // At most this many matches or definitions per database and command: a MATCH of one letter on a
  // large dictionary must not tie up the connection's thread for long.
  static constexpr int kMostAnswers = 10000;

  explicit DictSession(const std::vector<DictDatabase>& databases) : databases_(databases) {}

  // The greeting the server sends first; msgId is unique per connection.
  static QByteArray banner(const QByteArray& msgId);
  // The answer to one request line (without its CRLF); closing is set after QUIT.
  QByteArray answer(const QByteArray& line, bool& closing);

  // The request parameters: atoms, or strings in double or single quotes with backslash escapes.
  static QStringList split(const QString& line);

 private:
  QByteArray showDatabases() const;
  QByteArray showStrategies() const;
  QByteArray showInfo(const QString& name) const;
  QByteArray match(const QString& database, const QString& strategy, const QString& word);
  QByteArray define(const QString& database, const QString& word);
  // The databases a name selects: one by name, "*" every one, "!" every one until the first that
  // answers (the caller stops there).
  std::vector<const DictDatabase*> selected(const QString& name) const;

  const std::vector<DictDatabase>& databases_;
  DictLookup lookup_;
  int commands_ = 0;
};

}  // namespace tarv
