/*
 * Lists, renames and removes the dictionary profiles kept in the application's QSettings. Listing
 * takes the group names under Profiles and opens a ProfileStore for each of them. Removal works on
 * raw QSettings paths, so the key passes through profileKeyForSettings first. Removal and erasure
 * raise an Error when the sync fails.
 */
#include "profiles/ProfileList.h"

#include <QSettings>

#include "common/Error.h"
#include "profiles/ProfileStore.h"

namespace tarv {
namespace {

const QString kProfiles = QStringLiteral("Profiles");
const QString kNotGiven = QStringLiteral("<nezadáno>");


void syncOrThrow(QSettings& settings) {
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    throw Error(QStringLiteral("Nastavení se nepodařilo uložit do souboru „%1“.").arg(settings.fileName()));
  }
}

}  // namespace

QList<ProfileEntry> LoadProfileEntries() {
  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  settings.beginGroup(kProfiles);
  // Only child groups count as profiles; values stored directly under Profiles are not listed.
  const QStringList keys = settings.childGroups();
  settings.endGroup();

  QList<ProfileEntry> entries;
  for (const QString& key : keys) {
    if (key == QLatin1String("Default")) continue;
    const ProfileStore store(key);
    ProfileEntry entry;
    entry.key = key;
    entry.combination = store.readInt(QStringLiteral("LangCombination"), 0);
    const QString original = store.readText(QStringLiteral("OriginalDatabaseName"), kNotGiven);
    // NewName wins; without it OriginalDatabaseName is used, and without both kNotGiven.
    entry.displayName = store.readText(QStringLiteral("NewName"), original);
    entry.path = store.readText(QStringLiteral("DataSource"), kNotGiven);
    entries.append(entry);
  }
  return entries;
}

void RemoveProfile(const QString& key) {
  // An empty key would map to Default and erase that profile, so it is ignored.
  if (key.isEmpty()) return;
  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  settings.remove(kProfiles + QLatin1Char('/') + profileKeyForSettings(key));
  syncOrThrow(settings);
}

QString RenameProfile(const QString& key, const QString& text) {
  ProfileStore store(key);
  QString name = text.trimmed();
  // A blank or all-space text brings back the stored OriginalDatabaseName.
  if (name.isEmpty()) name = store.readText(QStringLiteral("OriginalDatabaseName"), QStringLiteral("<změňte název>"));
  store.writeText(QStringLiteral("NewName"), name);
  store.sync();
  return name;
}

void EraseAllProfiles() {
  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  settings.remove(kProfiles);
  syncOrThrow(settings);
}

}  // namespace tarv
