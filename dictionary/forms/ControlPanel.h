#pragma once
// The control panel program "tarvctl7", which lies next to the dictionary program.
#include <QString>

namespace tarv {

// The full path of tarvctl7 in the folder of the running program.
QString controlPanelProgram();

// Starts the control panel detached from this process, in its own folder. False when the file is not
// there or cannot be started.
bool startControlPanel();

}  // namespace tarv
