#pragma once
// Ending running programs by name, as an update must end running dictionary programs first.
#include <QString>

namespace tarv {

// Sends SIGTERM to every process of the current user whose executable's file name or full path equals
// `name`, ignoring letter case; never to the calling process itself nor to other users' processes. Returns whether the last signal was delivered;
// false when no process matched.
bool KillProcessByName(const QString& name);

}  // namespace tarv
