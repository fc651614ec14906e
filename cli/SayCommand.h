#pragma once
// tarvelo say: speaks a word through the program's speech synthesis (espeak-ng), or writes it to a WAV
// file, so that speech can be used and checked without the window or a sound device.
#include "cli/Arguments.h"
#include "cli/Console.h"

namespace tarv::cli {

int commandSay(const Arguments& arguments, Console& console);
CommandSyntax saySyntax();

}  // namespace tarv::cli
