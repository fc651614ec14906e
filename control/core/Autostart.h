#pragma once
// Starting the control panel with the desktop session: an XDG autostart entry
// "~/.config/autostart/tarvctl7.desktop" (under $XDG_CONFIG_HOME when set) that runs the program from
// where it lies now, so a moved installation is registered again at the next start.
#include <QString>

namespace tarv {

QString autostartEntryPath();

// Writes the entry for `program` (on) or removes it (off). Error when the file cannot be written or removed.
void SetRunOnStartup(bool on, const QString& program);

bool IsRunOnStartup();

}  // namespace tarv
