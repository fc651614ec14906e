#pragma once
// tarvelo's commands. Each takes its parsed arguments and the console and returns the exit code:
// 0 success, 1 failure (with a message), 2 a command line that does not fit (with the usage).
#include <QStringList>
#include <QTextStream>

#include "cli/Arguments.h"
#include "cli/Console.h"

namespace tarv::cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

// Runs one command line (without the program name).
int runTarvelo(const QStringList& arguments, QTextStream& out, QTextStream& err, bool errIsTerminal = false);

QString helpText();

int commandBuild(const Arguments& arguments, Console& console);
int commandLoad(const Arguments& arguments, Console& console);
int commandInfo(const Arguments& arguments, Console& console);
int commandAdd(const Arguments& arguments, Console& console);
int commandEdit(const Arguments& arguments, Console& console);
int commandDelete(const Arguments& arguments, Console& console);
int commandCompact(const Arguments& arguments, Console& console);
int commandRebuild(const Arguments& arguments, Console& console);
int commandReport(const Arguments& arguments, Console& console);

// The syntax of each command, for parsing and for tests.
CommandSyntax commandSyntax(const QString& command);

}  // namespace tarv::cli
