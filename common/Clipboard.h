#pragma once
// The system clipboard as plain Unicode text. Both routines belong to the user-interface thread.
#include <QString>

namespace tarv {

// The clipboard's text; empty when it holds none or cannot be read (no graphical session, called off
// the user-interface thread). Never throws.
QString ReadClipboardText();

// Puts the text on the clipboard. Throws tarv::Error when there is no clipboard to write to.
void WriteClipboardText(const QString& text);

}  // namespace tarv
