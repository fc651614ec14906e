/*
 * Reads and writes the caption and data fonts and their colours in one QSettings store. Fonts are
 * kept as QFont::toString() text and colours as #rrggbb; unset or unreadable values come back as a
 * default QFont or an invalid QColor. It also converts fonts to text and back for code that keeps
 * them as strings, and derives the result-tree row height from the data font's pixel height.
 */
#include "profiles/FontStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "common/Error.h"

namespace tarv {

namespace {

const QString kCaptionFontKey = QStringLiteral("general/fonts/CaptionFont");
const QString kDataFontKey = QStringLiteral("general/fonts/DataFont");
const QString kCaptionColorKey = QStringLiteral("general/fonts/CaptionColor");
const QString kDataColorKey = QStringLiteral("general/fonts/DataColor");

QColor readColor(const QSettings& settings, const QString& key) {
  const QVariant value = settings.value(key);
  // A stored value that is not a string counts as no colour.
  if (value.typeId() != QMetaType::QString) return QColor();
  const QColor color = QColor::fromString(value.toString());
  return color.isValid() ? color : QColor();
}

void writeColor(QSettings& settings, const QString& key, const QColor& color) {
  if (color.isValid()) {
    settings.setValue(key, color.name(QColor::HexRgb));
  } else {
    // An invalid colour removes the key, so the next read gives the desktop's text colour again.
    settings.remove(key);
  }
}

QFont readFont(const QSettings& settings, const QString& key) {
  const QVariant value = settings.value(key);
  return value.typeId() == QMetaType::QString ? fontFromText(value.toString()) : QFont();
}

// The height of the font's characters in pixels, without leading: the pixel size when the font has one,
// otherwise its point size at the screen's logical resolution (96 dpi without a screen).
int absolutePixelHeight(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  // Example: 12 pt at 96 dpi is 12 × 96 / 72 = 16 pixels.
  return qRound(font.pointSizeF() * dpi / 72.0);
}

}  // namespace

// A font with no attribute set gives empty text, so the application font is used and follows the
// desktop.
QString fontText(const QFont& font) { return font.resolveMask() == 0 ? QString() : font.toString(); }

QFont fontFromText(const QString& text) {
  QFont font;
  // When the text is empty or fromString() fails, a fresh default font is returned.
  if (!text.isEmpty() && font.fromString(text)) return font;
  return QFont();
}

int dataNodeHeight(const QFont& dataFont) {
  const int height = absolutePixelHeight(dataFont);
  // Example: 16 pixels gives 21; 9 pixels (7 pt at 96 dpi) falls to the fixed 16.
  return height > 10 ? height + 5 : 16;
}

FontStore readFontStore() {
  const QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  return {readFont(settings, kCaptionFontKey), readFont(settings, kDataFontKey),
          readColor(settings, kCaptionColorKey), readColor(settings, kDataColorKey)};
}

void writeFontStore(const FontStore& fonts) {
  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  // Fonts are written with toString() here, whether or not anything was set on them.
  settings.setValue(kCaptionFontKey, fonts.captionFont.toString());
  settings.setValue(kDataFontKey, fonts.dataFont.toString());
  writeColor(settings, kCaptionColorKey, fonts.captionColor);
  writeColor(settings, kDataColorKey, fonts.dataColor);
  settings.sync();
  // sync() writes the store out; a failed write shows in status() and becomes an Error naming the
  // settings file.
  if (settings.status() != QSettings::NoError) {
    throw Error(QStringLiteral("Písma se nepodařilo uložit do souboru „%1“.").arg(settings.fileName()));
  }
}

}  // namespace tarv
