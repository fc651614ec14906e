#pragma once
// Texts from a database or a file reach a terminal only with their control characters escaped: a
// stored ESC would otherwise colour or reprogram the user's terminal, and a stored newline would break
// the line structure that scripts read.
#include <QString>

namespace tarv::cli {

// C0 controls except the tab, DEL and C1 controls as visible escapes ("\n", "\r", "\e", "\x7F", "\u009B");
// a newline is kept when keepNewlines is set (a message of several lines).
QString terminalSafe(const QString& text, bool keepNewlines = false);

}  // namespace tarv::cli
