#pragma once
// The command line of tarvelo: a command, its positional arguments and its options. Each command
// declares which options it takes, so a misspelt option is an error and not silently ignored.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "common/Error.h"

namespace tarv::cli {

// A command line that does not fit the command (exit code 2).
class UsageError : public Error {
 public:
  using Error::Error;
};

struct CommandSyntax {
  QStringList valueOptions;  // "--out", taking the next argument (or "--out=FILE")
  QStringList flagOptions;   // "--json"
  int minPositional = 0;
  int maxPositional = 0;
};

struct Arguments {
  QStringList positional;
  QMap<QString, QString> values;
  QSet<QString> flags;

  bool has(const QString& option) const { return flags.contains(option) || values.contains(option); }
  QString value(const QString& option, const QString& fallback = QString()) const {
    return values.value(option, fallback);
  }
  // The option's value as a whole number in [min, max]; fallback when the option is absent.
  int number(const QString& option, int fallback, int min, int max) const;
};

// "--json" and "--help" are accepted by every command. "--" ends the options, so a word that starts
// with "-" can still be given.
Arguments parseArguments(const QStringList& arguments, const CommandSyntax& syntax);

// A positional argument as a whole number above 0 (a translation ID).
qint64 parseId(const QString& text);

}  // namespace tarv::cli
