/*
 * Turns one request line into the complete reply bytes. answer() splits the line into words,
 * dispatches on the uppercased command and returns status lines and dot-terminated bodies built by
 * status(), body() and quoted(). MATCH and DEFINE resolve the database name through selected() and
 * search through the session's own DictLookup, whose database connections live as long as the
 * session. commands_ counts every line answered, errors included, for STATUS. An Error from the
 * lookup becomes a status line; other exceptions leave answer() for the caller.
 */
#include "dictionary/core/dict/DictSession.h"

#include <QFileInfo>

#include "common/Error.h"

namespace tarv {

namespace {

// A status line; a line break in the text (a database's error message) would end it early.
QByteArray status(int code, QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // status(550, "x") gives "550 x\r\n".
  return QByteArray::number(code) + ' ' + text.toUtf8() + "\r\n";
}

// A text body: each line with CRLF, a leading "." doubled, the body ended by a line of one ".".
QByteArray body(const QString& text) {
  QByteArray result;
  // "a\n.b" becomes "a\r\n..b\r\n.\r\n"; an empty text still yields one empty line before the
  // terminator.
  for (QString line : text.split(QLatin1Char('\n'))) {
    line.remove(QLatin1Char('\r'));
    if (line.startsWith(QLatin1Char('.'))) line.prepend(QLatin1Char('.'));
    result += line.toUtf8() + "\r\n";
  }
  return result + ".\r\n";
}

// A word as a parameter of an answer line: in double quotes, with the quote and backslash escaped.
QString quoted(const QString& word) {
  QString text = word;
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

const QString kInvalidDatabase = QStringLiteral("Invalid database, use \"SHOW DB\" for list of databases");
const QString kInvalidStrategy = QStringLiteral("Invalid strategy, use \"SHOW STRAT\" for a list of strategies");
const QString kSyntax = QStringLiteral("Syntax error, command not recognized");
const QString kIllegal = QStringLiteral("Syntax error, illegal parameters");

}  // namespace

QByteArray DictSession::banner(const QByteArray& msgId) {
  return "220 127.0.0.1 tarvelo DICT server <mime> <" + msgId + ">\r\n";
}

QStringList DictSession::split(const QString& line) {
  QStringList words;
  QString word;
  bool inWord = false;
  QChar quote;
  // quote holds the opening quote while inside a string, and inWord marks a started word, so ""
  // yields an empty word rather than nothing.
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (!quote.isNull()) {
      // Inside quotes a backslash takes the next character as it is, including the other quote
      // sign; a backslash at the very end of the line is kept itself.
      if (c == u'\\' && i + 1 < line.size()) {
        word += line.at(++i);
      } else if (c == quote) {
        quote = QChar();
      } else {
        word += c;
      }
      continue;
    }
    if (c == u' ' || c == u'\t') {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

std::vector<const DictDatabase*> DictSession::selected(const QString& name) const {
  std::vector<const DictDatabase*> result;
  for (const DictDatabase& database : databases_) {
    // Both "*" and "!" give every database in the configured order; a name matching none gives an
    // empty list, which the callers answer with 550.
    if (name == QLatin1String("*") || name == QLatin1String("!") || database.name == name) result.push_back(&database);
  }
  return result;
}

QByteArray DictSession::answer(const QByteArray& line, bool& closing) {
  // The count goes up before parsing, so empty and unknown lines also raise the STATUS count.
  ++commands_;
  const QStringList words = split(QString::fromUtf8(line).trimmed());
  if (words.isEmpty()) return status(500, kSyntax);
  const QString command = words.at(0).toUpper();
  // value() gives an empty string when there is no second word, so SHOW or OPTION alone falls
  // through to an error status.
  const QString second = words.value(1).toUpper();
  if (command == QLatin1String("QUIT")) {
    closing = true;
    return status(221, QStringLiteral("bye"));
  }
  if (command == QLatin1String("CLIENT")) return status(250, QStringLiteral("ok"));
  if (command == QLatin1String("STATUS")) {
    return status(210, QStringLiteral("status [d/m/c = 0/0/%1; %2 databases]").arg(commands_).arg(databases_.size()));
  }
  // OPTION with anything but MIME reaches the final 500.
  if (command == QLatin1String("OPTION") && second == QLatin1String("MIME")) return status(250, QStringLiteral("ok"));
  if (command == QLatin1String("AUTH") || command == QLatin1String("SASLAUTH")) {
    return status(502, QStringLiteral("Command not implemented"));
  }
  if (command == QLatin1String("HELP")) {
    return status(113, QStringLiteral("help text follows")) +
           body(QStringLiteral("CLIENT info\nDEFINE database word\nMATCH database strategy word\n"
                               "SHOW DB\nSHOW STRAT\nSHOW INFO database\nSHOW SERVER\nSTATUS\nHELP\nQUIT")) +
           status(250, QStringLiteral("ok"));
  }
  if (command == QLatin1String("SHOW")) {
    if (second == QLatin1String("DB") || second == QLatin1String("DATABASES")) return showDatabases();
    if (second == QLatin1String("STRAT") || second == QLatin1String("STRATEGIES")) return showStrategies();
    // SHOW INFO needs exactly one database name after it; extra or missing words get 501.
    if (second == QLatin1String("INFO") && words.size() == 3) return showInfo(words.at(2));
    if (second == QLatin1String("SERVER")) {
      return status(114, QStringLiteral("server information follows")) +
             body(QStringLiteral("tarvelo serve: slovníky Tarvelo 7 přes protokol DICT")) + status(250, QStringLiteral("ok"));
    }
    return status(501, kIllegal);
  }
  if (command == QLatin1String("MATCH")) {
    // Word counts are exact, so a search term with spaces must be quoted, or it arrives as extra
    // words and gets 501.
    if (words.size() != 4) return status(501, kIllegal);
    return match(words.at(1), words.at(2), words.at(3));
  }
  if (command == QLatin1String("DEFINE")) {
    if (words.size() != 3) return status(501, kIllegal);
    return define(words.at(1), words.at(2));
  }
  return status(500, kSyntax);
}

QByteArray DictSession::showDatabases() const {
  if (databases_.empty()) return status(554, QStringLiteral("No databases present"));
  QStringList lines;
  for (const DictDatabase& database : databases_) lines << database.name + QLatin1Char(' ') + quoted(database.description);
  return status(110, QStringLiteral("%1 databases present").arg(databases_.size())) + body(lines.join(QLatin1Char('\n'))) +
         status(250, QStringLiteral("ok"));
}

QByteArray DictSession::showStrategies() const {
  QStringList lines;
  for (const DictStrategyInfo& info : dictStrategies()) {
    lines << QLatin1String(info.name) + QLatin1Char(' ') + quoted(QLatin1String(info.description));
  }
  // The count in the status line is the number of strategy lines listed.
  return status(111, QStringLiteral("%1 strategies present").arg(lines.size())) + body(lines.join(QLatin1Char('\n'))) +
         status(250, QStringLiteral("ok"));
}

QByteArray DictSession::showInfo(const QString& name) const {
  for (const DictDatabase& database : databases_) {
    if (database.name != name) continue;
    // The body holds the description and the file's name without its directory.
    return status(112, QStringLiteral("database information follows")) +
           body(QStringLiteral("%1\n%2").arg(database.description, QFileInfo(database.path).fileName())) +
           status(250, QStringLiteral("ok"));
  }
  return status(550, kInvalidDatabase);
}

QByteArray DictSession::match(const QString& database, const QString& strategy, const QString& word) {
  const std::vector<const DictDatabase*> databases = selected(database);
  if (databases.empty()) return status(550, kInvalidDatabase);
  const DictStrategyInfo* info = dictStrategy(strategy);
  if (!info) return status(551, kInvalidStrategy);
  QStringList lines;
  try {
    // Lines from all selected databases go into one 152 answer, each prefixed with its database's
    // name.
    for (const DictDatabase* each : databases) {
      const QStringList found = lookup_.match(*each, info->strategy, word, kMostAnswers);
      for (const QString& text : found) lines << each->name + QLatin1Char(' ') + quoted(text);
      // For "!", the first database with any match ends the loop and the rest are not searched.
      if (!found.isEmpty() && database == QLatin1String("!")) break;
    }
  } catch (const Error& e) {
    // A pattern the strategy cannot take, such as an invalid regular expression, is answered with
    // 501 and the reason.
    return status(501, kIllegal + QStringLiteral(": ") + e.message());
  }
  if (lines.isEmpty()) return status(552, QStringLiteral("No match"));
  return status(152, QStringLiteral("%1 matches found").arg(lines.size())) + body(lines.join(QLatin1Char('\n'))) +
         status(250, QStringLiteral("ok"));
}

QByteArray DictSession::define(const QString& database, const QString& word) {
  const std::vector<const DictDatabase*> databases = selected(database);
  if (databases.empty()) return status(550, kInvalidDatabase);
  // Each definition's 151 line and body are gathered first, because the 150 line that leads them
  // carries the count.
  QByteArray texts;
  int count = 0;
  try {
    for (const DictDatabase* each : databases) {
      const std::vector<DictDefinition> found = lookup_.define(*each, word, kMostAnswers);
      for (const DictDefinition& definition : found) {
        // For example: 151 "dog" en-cs "Anglicko-český (en-cs.di7)", followed by its body.
        texts += status(151, quoted(definition.headword) + QLatin1Char(' ') + each->name + QLatin1Char(' ') +
                                 quoted(each->description)) +
                 body(definition.text);
        ++count;
      }
      if (!found.empty() && database == QLatin1String("!")) break;
    }
  } catch (const Error& e) {
    // For DEFINE a failing lookup answers 420, whereas MATCH treats an Error as a bad pattern.
    return status(420, QStringLiteral("Server temporarily unavailable: ") + e.message());
  }
  if (count == 0) return status(552, QStringLiteral("No match"));
  return status(150, QStringLiteral("%1 definitions retrieved").arg(count)) + texts + status(250, QStringLiteral("ok"));
}

}  // namespace tarv
