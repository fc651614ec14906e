/*
 * Reads and writes the caption font and the data font in the user's QSettings under a fixed
 * organisation and application name. Each font is stored as the text produced by QFont::toString.
 */
#include "dictionary/core/FontStore.h"

#include <QSettings>

#include "common/Error.h"

namespace tarv {

namespace {

const QString kCaptionFontKey = QStringLiteral("general/fonts/CaptionFont");
const QString kDataFontKey = QStringLiteral("general/fonts/DataFont");

QFont readFont(const QSettings& settings, const QString& key) {
  const QVariant value = settings.value(key);
  QFont font;
  // A missing key, a value that is not a string, or text QFont cannot parse all give a default
  // QFont.
  if (value.typeId() == QMetaType::QString && font.fromString(value.toString())) return font;
  return QFont();
}

}  // namespace

FontStore readFontStore() {
  const QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  return {readFont(settings, kCaptionFontKey), readFont(settings, kDataFontKey)};
}

void writeFontStore(const FontStore& fonts) {
  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  settings.setValue(kCaptionFontKey, fonts.captionFont.toString());
  settings.setValue(kDataFontKey, fonts.dataFont.toString());
  // sync() writes the settings at once, so status() reflects this write, and a failure throws with
  // the settings file name.
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    throw Error(QStringLiteral("Písma se nepodařilo uložit do souboru „%1“.").arg(settings.fileName()));
  }
}

}  // namespace tarv
