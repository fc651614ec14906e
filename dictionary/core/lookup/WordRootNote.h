#pragma once
// With a word root on, a text that finds nothing is searched again shorter ("kočka" in the English
// direction finds "koala" through "ko"). The found headwords then do not contain the typed word, and the
// status bar says so with the text that did find them.
#include <QString>

namespace tarv {

// The state panel's note for the text that found the headwords; empty when the typed text itself did.
QString wordRootNote(const QString& foundText);

}  // namespace tarv
