/*
 * Builds the text lines that describe the engine's open database: file, version, date in the
 * locale's short format and the language pair, then one line per subject dictionary with its
 * count, each preceded by a heading when editionHeading returns one. Database errors from
 * countTotals pass through unchanged.
 */
#include "dictionary/core/PropertiesText.h"

#include <QLocale>

#include "dictionary/core/Dictionary.h"

namespace tarv {

QString editionHeading(int subject) {
  switch (subject) {
    case 1: return QStringLiteral("   Edice Základ:");
    case 2: return QStringLiteral("   Edice Standard:");
    case 4: return QStringLiteral("   Edice Profesionál:");
    case 9: return QStringLiteral("   Edice Odborník:");
    default: return QString();
  }
}

QStringList DatabasePropertiesLines(TDictionary& engine) {
  QStringList lines;
  lines << QStringLiteral("Soubor: ") + engine.DataSource;
  lines << QStringLiteral("Verze: ") + engine.DatabaseVersion;
  lines << QStringLiteral("Datum: ") + QLocale().toString(engine.DatabaseDate.date(), QLocale::ShortFormat);
  lines << QStringLiteral("Kombinace: ") + combiningForm(engine.Lang1ID) + QLatin1Char('-') +
               adjective(engine.Lang2ID);
  lines << QStringLiteral("Obory:");
  for (const auto& [subject, total] : engine.data().countTotals()) {
    // One unknown number aborts the whole list, so no partial text is returned.
    if (subject < 0 || subject >= kSubjectCount) {
      throw Error(QStringLiteral("V databázi je neznámý obor číslo %1.").arg(subject));
    }
    const QString heading = editionHeading(subject);
    // Numbers without a heading continue the group of the last heading above them.
    if (!heading.isEmpty()) lines << heading;
    lines << QStringLiteral("      ") + QStringLiteral("   ") + QLatin1Char('\t') + subjectName(subject) +
                 QStringLiteral(": ") + QString::number(total);
  }
  return lines;
}

}  // namespace tarv
