#pragma once
// A tool button whose caption changes (the find buttons read "Přerušit hledání!" while a search runs)
// keeps one width, that of its widest caption, so that its toolbar is never laid out again during a
// search and the button never drops into the bar's overflow menu. The width follows font and style
// changes.
#include <QStringList>

class QToolButton;

namespace tarv {

// captions: every text the button's action may show, the current one included.
void keepWidthForCaptions(QToolButton* button, const QStringList& captions);

}  // namespace tarv
