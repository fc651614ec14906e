#pragma once
// tarvelo lookup and tarvelo phrases: the dictionary program's own search (threads, filter and result
// trees) run from the command line, printing the trees.
#include "cli/Arguments.h"
#include "cli/Console.h"

namespace tarv::cli {

int commandLookup(const Arguments& arguments, Console& console);
int commandPhrases(const Arguments& arguments, Console& console);

CommandSyntax lookupSyntax();
CommandSyntax phrasesSyntax();

// The built-in database: en-cs.di7 in the folder above the program's folder.
QString builtinDatabasePath();

}  // namespace tarv::cli
