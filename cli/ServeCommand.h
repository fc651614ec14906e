#pragma once
// tarvelo serve: the dictionaries over the DICT protocol (RFC 2229), for dict and every DICT client.
#include "cli/Arguments.h"
#include "cli/Console.h"

namespace tarv::cli {

int commandServe(const Arguments& arguments, Console& console);
CommandSyntax serveSyntax();

}  // namespace tarv::cli
