#pragma once
// Registering a dictionary database file as a profile, as the control panel adds one, `tarvelo register`
// records one and `tarv7 PATH NAME` takes a database that no profile names yet. One set of rules for all:
// the file must open, hold a Properties row and be of version "7.0"; a new profile gets DataSource,
// LangCombination, OriginalDatabaseName and, for German and French, ShowArticles.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Error.h"
#include "profiles/ProfileList.h"

namespace tarv {

// The control panel's copy of a database's Properties row. An empty Name means the row is missing.
struct TDatabaseProperties {
  QString Name;
  QString Version;
  QDateTime Date;
  int Lang1ID = 0;
  int Lang2ID = 0;
  int LangCombination = 0;
  QString AvailableDicts;
};

// Opens the file read-only (nothing is written into it) and reads its first Properties row. Error
// "Nastaly potíže s otevřením databáze: …" when it does not open, "Databáze neobsahuje informační
// tabulku! …" when the row cannot be read; a table without rows gives an empty Name.
TDatabaseProperties ReadDatabaseProperties(const QString& path);

// The lines of the panel's properties box: file, version, date, combination ("Anglicko-český"), then the
// subject dictionaries the database holds under the four edition headings.
QStringList DatabasePropertiesText(const QString& path, const TDatabaseProperties& properties);

// The control panel's add: Error "Nesprávná verze databáze!" for another version and "Tato databáze již
// je zaevidována!" when the profile exists. Nothing when the file has no Properties row (no message,
// as the panel adds nothing then). The entry of the new profile otherwise.
std::optional<ProfileEntry> AddDatabase(const QString& path);

// For scripts and the dictionary program: registering a registered file again is no error and keeps its
// settings; a non-empty `displayName` becomes its name. `added` tells whether the profile is new.
struct RegisteredDatabase {
  ProfileEntry entry;
  bool added = false;
};
RegisteredDatabase RegisterDatabase(const QString& path, const QString& displayName);

// Whether a profile holds this database (its key exists under "Profiles").
bool IsDatabaseRegistered(const QString& path);

// The first argument of `tarv7 PATH NAME` as the window should take it. A profile key ("default") or a
// path that is no file passes unchanged (the window says why it cannot open it); a database that no
// profile names yet is registered under NAME, and one that is no dictionary is left to the window too.
// Error when PATH's profile key belongs to another database: the window would open that one instead.
QString ProfileArgument(const QString& argument, const QString& displayName);

}  // namespace tarv
