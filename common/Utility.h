#pragma once
// The shared routines of both programs: text, locale comparison, clipboard, files, processes, launchers,
// the database open string and the program version. Include this one header; the routines live in files
// split by concern. Failures are tarv::Error carrying the Czech text for the user.
#include "common/Clipboard.h"
#include "common/ConnectionString.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/LocaleCompare.h"
#include "common/Processes.h"
#include "common/ShellLinks.h"
#include "common/TextRoutines.h"

#include <QString>

namespace tarv {

// The four numbers of the program version joined by dots, e.g. "7.0.0.1"; empty when the build gave none.
QString GetProgramVersion();

}  // namespace tarv
