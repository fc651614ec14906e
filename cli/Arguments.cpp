/*
 * Turns a command's argument list into positional arguments, option values and flags as its
 * CommandSyntax allows, with --json and --help accepted by every command. number and parseId then
 * convert option values and IDs with range checks. Every misuse throws UsageError.
 */
#include "cli/Arguments.h"

namespace tarv::cli {

namespace {
const QStringList kCommonFlags = {QStringLiteral("--json"), QStringLiteral("--help")};
}

Arguments parseArguments(const QStringList& arguments, const CommandSyntax& syntax) {
  Arguments parsed;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // After a lone --, and for anything not starting with --, including short options such as -x,
    // the argument is positional.
    if (optionsEnded || !argument.startsWith(QLatin1String("--")) || argument == QLatin1String("-")) {
      parsed.positional << argument;
      continue;
    }
    if (argument == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    QString name = argument;
    QString value;
    bool inlineValue = false;
    // For --limit=5 the name is --limit and the value is 5.
    if (const qsizetype eq = argument.indexOf(QLatin1Char('=')); eq > 0) {
      name = argument.left(eq);
      value = argument.mid(eq + 1);
      inlineValue = true;
    }
    if (syntax.valueOptions.contains(name)) {
      if (!inlineValue) {
        // The next argument is taken as the value even when it begins with --.
        if (i + 1 >= arguments.size()) throw UsageError(QStringLiteral("Volbě %1 chybí hodnota.").arg(name));
        value = arguments[++i];
      }
      parsed.values.insert(name, value);
    } else if (syntax.flagOptions.contains(name) || kCommonFlags.contains(name)) {
      if (inlineValue) throw UsageError(QStringLiteral("Volba %1 nemá hodnotu.").arg(name));
      parsed.flags.insert(name);
    } else {
      throw UsageError(QStringLiteral("Neznámá volba %1.").arg(name));
    }
  }
  // --help skips the positional count checks, so it works with any number of arguments.
  if (parsed.flags.contains(QStringLiteral("--help"))) return parsed;
  if (parsed.positional.size() < syntax.minPositional) throw UsageError(QStringLiteral("Chybí argumenty."));
  if (parsed.positional.size() > syntax.maxPositional) {
    // The message names the first surplus argument: with a maximum of 1 and positionals a and b,
    // it is b.
    throw UsageError(QStringLiteral("Nadbytečný argument: %1").arg(parsed.positional.value(syntax.maxPositional)));
  }
  return parsed;
}

int Arguments::number(const QString& option, int fallback, int min, int max) const {
  // An absent option gives the fallback, which is not checked against min and max.
  if (!values.contains(option)) return fallback;
  bool ok = false;
  const int result = values.value(option).toInt(&ok);
  if (!ok || result < min || result > max) {
    throw UsageError(QStringLiteral("Volba %1 čeká celé číslo od %2 do %3, ne „%4“.")
                         .arg(option)
                         .arg(min)
                         .arg(max)
                         .arg(values.value(option)));
  }
  return result;
}

qint64 parseId(const QString& text) {
  bool ok = false;
  const qint64 id = text.toLongLong(&ok);
  if (!ok || id <= 0) throw UsageError(QStringLiteral("ID překladu musí být kladné celé číslo, ne „%1“.").arg(text));
  return id;
}

}  // namespace tarv::cli
