#pragma once
// The pictures of the two programs, drawn in code like the dictionary window's: the control panel's
// icon (the window, the tray, the installed icon) and the dictionary program's installed icon.
#include <QIcon>

namespace tarv::icons {

QIcon controlPanelIcon();
QIcon dictionaryProgramIcon();
// The tab pictures of the panel's pages 0..2.
QIcon pageIcon(int page);

}  // namespace tarv::icons
