/*
 * Opens every given database file read-only and turns each into two search directions: Lang1 →
 * Lang2, then the reverse. Each direction gets a name built from language codes, made unique by a
 * numeric suffix. A missing or unopenable file throws, so the caller gets either every database or
 * none.
 */
#include "dictionary/core/dict/DictDatabases.h"

#include <QDir>
#include <QFileInfo>

#include "common/Error.h"
#include "dictionary/core/Data.h"
#include "profiles/Languages.h"

namespace tarv {

// Numbers outside the table still get a code. Example: 7 becomes "l7".
QString languageCode(int language) {
  static const char* const kCodes[] = {"cs", "en", "de", "fr", "ru", "es", "pl"};
  if (language >= 0 && language < static_cast<int>(std::size(kCodes))) return QLatin1String(kCodes[language]);
  return QStringLiteral("l%1").arg(language);
}

std::vector<DictDatabase> openDictDatabases(const QStringList& paths) {
  std::vector<DictDatabase> result;
  QStringList taken;
  // Repeated names get suffixes: the first "en-cs" stays as it is, then "en-cs-2", then "en-cs-3".
  auto uniqueName = [&taken](const QString& base) {
    QString name = base;
    for (int n = 2; taken.contains(name); ++n) name = base + QStringLiteral("-%1").arg(n);
    taken << name;
    return name;
  };
  for (const QString& path : paths) {
    const QFileInfo file(path);
    if (!file.isFile()) {
      throw Error(QStringLiteral("Soubor databáze neexistuje: %1").arg(QDir::toNativeSeparators(path)));
    }
    TFData data;
    DatabaseProperties properties;
    try {
      data.openConnection(file.absoluteFilePath(), db::OpenMode::ReadOnly);
      data.openDatasets();
      properties = data.readProperties();
    } catch (const Error& e) {
      throw Error(QStringLiteral("Databázi %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(path), e.message()));
    }
    const int languages[2] = {properties.Lang1ID, properties.Lang2ID};
    // Direction 0 runs from Lang1 to Lang2 and direction 1 the reverse way. searchKeys and
    // searchKeysCurrent take the direction numbered from 1.
    for (int direction = 0; direction < 2; ++direction) {
      const int from = languages[direction];
      const int to = languages[1 - direction];
      DictDatabase database{uniqueName(languageCode(from) + QLatin1Char('-') + languageCode(to)),
                            QStringLiteral("%1 (%2)").arg(directionTitle(from, to), file.fileName()),
                            file.absoluteFilePath(),
                            direction,
                            localeId(from),
                            data.searchKeys(direction + 1),
                            data.searchKeysCurrent(direction + 1)};
      result.push_back(std::move(database));
    }
  }
  return result;
}

}  // namespace tarv
