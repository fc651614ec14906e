#pragma once
// Cleaning of text that enters a search from outside the search inputs: the clipboard, or a click on a
// result whose word goes to the clipboard.
#include <QString>

namespace tarv {

// The text without any of the characters = / + * % # : ; ' \ | and the control characters bell, tab,
// line feed, carriage return and escape: separators and pattern characters that would turn a copied
// word into something else than a plain beginning search.
QString CleanCapturedText(const QString& text);

}  // namespace tarv
