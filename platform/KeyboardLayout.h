#pragma once
// The keyboard layouts of the desktop session, named by Windows language identifiers in decimal (1029
// Czech, 1033 English, 1031 German, ...) as the profile stores them (Lang1KB, Lang2KB). On an X11 session
// they are the XKB groups of the core keyboard, i.e. the layouts that "setxkbmap -query" lists (at most
// four); activating one locks its group. Elsewhere (Wayland, no display, offscreen) there are none and
// activating does nothing. Nothing here blocks, throws or needs the X library at build time.
#include <QList>
#include <QString>

namespace tarv {

struct KeyboardLayout {
  int languageId = 0;  // 0 when the layout's language is not known here
  QString layout;      // the XKB layout name, e.g. "cz"
  int group = 0;       // its XKB group, 0..3
};

// The session's layouts in group order; empty where there are no switchable layouts.
QList<KeyboardLayout> installedKeyboardLayouts();

// Makes the first layout of that language the active one. False when the language has no layout here or
// the session has no switchable layouts.
bool activateKeyboardLayout(int languageId);

// The language identifier of the active layout; 0 when unknown or where there are no layouts.
int activeKeyboardLayout();

// The language identifier of an XKB layout name ("cz" 1029, "us" 1033, "gb" 2057, ...); 0 when unknown.
int languageIdOfXkbLayout(const QString& layout);

}  // namespace tarv
