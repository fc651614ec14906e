#pragma once
// The two fonts common to all profiles: the caption font (window, progress bars) and the data font
// (inputs, result trees, history lists, info window). The control panel writes them; the dictionary
// program only reads them when its main window is created.
//
// Layout in QSettings("Quendel Soft", "Tarvelo7"): group "general/fonts", values "CaptionFont" and
// "DataFont", each the text of QFont::toString() (family, point or pixel size, weight, style, ...).
// A missing or unreadable value gives the application's default font. The colour of each font is kept
// beside it ("CaptionColor", "DataColor", as "#rrggbb"); none, or a text that is no colour, means the
// desktop palette's text colour (an invalid QColor).
#include <QColor>
#include <QFont>

namespace tarv {

struct FontStore {
  QFont captionFont;
  QFont dataFont;
  QColor captionColor;
  QColor dataColor;
};

FontStore readFontStore();
void writeFontStore(const FontStore& fonts);

// The engine keeps fonts as text (it links no desktop library): the text of QFont::toString(), or
// empty for a font nothing was set on (the application's font, which then follows the desktop).
QString fontText(const QFont& font);
// The font of such a text; an empty or unreadable text gives the application's font.
QFont fontFromText(const QString& text);

// Default row height of the result trees for a data font: the font's character height h in pixels
// (its pixel size, or its point size at the screen's logical resolution), plus 5 when h > 10, else 16.
int dataNodeHeight(const QFont& dataFont);

}  // namespace tarv
