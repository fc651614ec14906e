#pragma once
// tarvelo register: records a database file as a profile of the dictionary program, the way the control
// panel registers a file, so that tarv7 opens it with its own settings.
#include "cli/Arguments.h"
#include "cli/Console.h"

namespace tarv::cli {

int commandRegister(const Arguments& arguments, Console& console);
CommandSyntax registerSyntax();

}  // namespace tarv::cli
