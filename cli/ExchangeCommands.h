#pragma once
// tarvelo export and import: the user dictionary to a tab-separated text file and such a file into a
// database, over the engine code of the dictionary program's Export and Import.
#include "cli/Arguments.h"
#include "cli/Console.h"

namespace tarv::cli {

int commandExport(const Arguments& arguments, Console& console);
int commandImport(const Arguments& arguments, Console& console);
CommandSyntax exportSyntax();
CommandSyntax importSyntax();

}  // namespace tarv::cli
