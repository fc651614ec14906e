/*
 * Decides whether a database path may use a profile key by comparing the path with the DataSource
 * already stored in that profile.
 */
#include "profiles/ProfileOwner.h"

#include <QDir>
#include <QFileInfo>

#include "profiles/ProfileStore.h"

namespace tarv {

namespace {

QString comparable(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

QString profileOwnerConflict(const QString& profileKey, const QString& path) {
  const QString owner = ProfileStore(profileKey).readText(QStringLiteral("DataSource"));
  // Both sides become absolute, cleaned paths, so "/p/./a.di7" and "/p/a.di7" match; an empty
  // DataSource means the profile has no owner yet.
  if (owner.isEmpty() || comparable(owner) == comparable(path)) return QString();
  return QStringLiteral("Databáze %1 dostala stejný klíč profilu jako již zaevidovaná databáze %2 (cesty se liší "
                        "jen znaky „/“ a „#“). Nastavení té databáze zůstávají beze změny; přejmenujte soubor nebo "
                        "jeho složku, aby se cesty lišily i jinak.")
      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(owner));
}

}  // namespace tarv
