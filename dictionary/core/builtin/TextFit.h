#pragma once
// Texts of the built-in data must fit the database's column widths (255 for headwords, 50 for
// comments). Shortening keeps whole characters and, where one is near, whole words.
#include <QString>

namespace tarv::builtin {

// The text itself when it has at most maxLength UTF-16 units; otherwise its beginning ended by "…",
// cut at a word boundary when one lies in the last third, never inside a surrogate pair or between a
// letter and its combining accent.
QString fitText(const QString& text, int maxLength);

}  // namespace tarv::builtin
