#pragma once
// The list of registered dictionary databases, as the control panel shows it: every group under
// "Profiles" except "Default" (the dictionary program's own, never shown), with the values the panel
// reads. Removing and renaming change the same settings file that the dictionary program reads.
#include <QList>
#include <QString>

namespace tarv {

struct ProfileEntry {
  QString key;          // the group name under "Profiles"
  QString path;         // DataSource, "<nezadáno>" when missing
  QString displayName;  // NewName, else OriginalDatabaseName, else "<nezadáno>"
  int combination = 0;  // LangCombination, 0 when missing
};

// Every profile but "Default", in the order of their keys. Nothing checks that the files still exist.
QList<ProfileEntry> LoadProfileEntries();

// Erases the profile with all its sub-groups (the dictionary program's history, layout, ...). The
// database file is not touched.
void RemoveProfile(const QString& key);

// Stores `text` as the profile's display name; an empty text restores the database's own name
// ("<změňte název>" when the profile has none). Returns the name stored.
QString RenameProfile(const QString& key, const QString& text);

// Erases every profile, "Default" included, so every profile setting starts again from its default.
void EraseAllProfiles();

}  // namespace tarv
