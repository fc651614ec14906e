/*
 * Turns a database file into a profile. The path is normalised and the Properties row is read
 * through a read-only connection. Then the version and the ownership of the profile key are
 * checked, and only after that are the profile's settings written and synced. AddDatabase,
 * RegisterDatabase and ProfileArgument share these steps in this order. They differ in what a
 * missing row or an existing profile means: nothing returned, an error, or the argument handed
 * back as given.
 */
#include "dictionary/core/registry/DatabaseRegistration.h"

#include <QDir>
#include <QFileInfo>

#include "common/Error.h"
#include "dictionary/core/Data.h"
#include "dictionary/core/PropertiesText.h"
#include "profiles/Languages.h"
#include "profiles/ProfileOwner.h"
#include "profiles/ProfileStore.h"

namespace tarv {
namespace {

const QString kLineBreak = QStringLiteral("\n");

TDatabaseProperties copyOf(const DatabaseProperties& row) {
  TDatabaseProperties properties;
  properties.Version = row.Version;
  properties.LangCombination = row.LangCombination;
  properties.Lang1ID = row.Lang1ID;
  properties.Lang2ID = row.Lang2ID;
  properties.AvailableDicts = row.AvailableDicts;
  properties.Date = row.Date;
  properties.Name = row.Name;
  return properties;
}

// The full path a profile keeps: absolute, with "." and ".." resolved, so one file gives one key.
QString profilePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Two paths that differ only in "/" and "#" share a key; the second is refused it before anything is written.
void requireOwnKey(const QString& path) {
  // The same path goes in as both arguments; a non-empty result is the message thrown, so nothing
  // has been written yet.
  const QString conflict = profileOwnerConflict(path, path);
  if (!conflict.isEmpty()) throw Error(conflict);
}

void requireVersion(const TDatabaseProperties& properties) {
  // Compared as text, so "7" or "7.00" is refused as well.
  if (properties.Version != QLatin1String("7.0")) throw Error(QStringLiteral("Nesprávná verze databáze!"));
}

ProfileEntry entryOf(const ProfileStore& store, const QString& path) {
  ProfileEntry entry;
  entry.key = store.profileKey();
  entry.path = path;
  entry.combination = store.readInt(QStringLiteral("LangCombination"), 0);
  // NewName wins over OriginalDatabaseName, and "<nezadáno>" appears when neither is stored.
  entry.displayName = store.readText(QStringLiteral("NewName"),
                                     store.readText(QStringLiteral("OriginalDatabaseName"), QStringLiteral("<nezadáno>")));
  return entry;
}

void writeNewProfile(ProfileStore& store, const QString& path, const TDatabaseProperties& properties) {
  store.writeText(QStringLiteral("DataSource"), path);
  store.writeInt(QStringLiteral("LangCombination"), properties.LangCombination);
  store.writeText(QStringLiteral("OriginalDatabaseName"), properties.Name);
  // German and French nouns are shown with their articles unless the user says otherwise.
  if (properties.LangCombination == 1 || properties.LangCombination == 2) {
    store.writeBool(QStringLiteral("ShowArticles"), true);
  }
}

}  // namespace

TDatabaseProperties ReadDatabaseProperties(const QString& path) {
  TFData data;
  try {
    // A missing file becomes an Error here so that it gets the same opening message as a failed
    // connection.
    if (!QFileInfo(path).isFile()) throw Error(QStringLiteral("soubor neexistuje"));
    data.openConnection(path, db::OpenMode::ReadOnly);
  } catch (const Error& error) {
    throw Error(QStringLiteral("Nastaly potíže s otevřením databáze: ") + QDir::toNativeSeparators(path) + kLineBreak +
                QStringLiteral(" (") + error.message() + QLatin1Char(')'));
  }
  try {
    // Only StructureError counts as a missing row; any other failure of the read gets the
    // information-table message below.
    return copyOf(data.readProperties());
  } catch (const StructureError&) {
    return {};  // no row: nothing to add, and nothing to say
  } catch (const Error& error) {
    throw Error(QStringLiteral("Databáze neobsahuje informační tabulku!") + kLineBreak + QStringLiteral(" (") +
                error.message() + QLatin1Char(')'));
  }
}

QStringList DatabasePropertiesText(const QString& path, const TDatabaseProperties& properties) {
  QStringList lines;
  lines << QStringLiteral("Soubor: ") + QDir::toNativeSeparators(path);
  lines << QStringLiteral("Verze: ") + properties.Version;
  lines << QStringLiteral("Datum: ") + properties.Date.date().toString(QStringLiteral("d. M. yyyy"));
  lines << QStringLiteral("Kombinace: ") + directionTitle(properties.Lang1ID, properties.Lang2ID);
  lines << QStringLiteral("Obory:");
  const DictSet available = DictSetFromText(properties.AvailableDicts);
  // Every non-empty edition heading is listed, even when no subject under it is held.
  for (int subject = 0; subject < kSubjectCount; ++subject) {
    const QString heading = editionHeading(subject);
    if (!heading.isEmpty()) lines << heading;
    if (dictSetHas(available, subject)) lines << QLatin1Char('\t') + subjectName(subject);
  }
  return lines;
}

bool IsDatabaseRegistered(const QString& path) {
  // A key that holds other settings but no DataSource counts as unregistered.
  return ProfileStore(profilePath(path)).contains(QStringLiteral("DataSource"));
}

std::optional<ProfileEntry> AddDatabase(const QString& file) {
  const QString path = profilePath(file);
  const TDatabaseProperties properties = ReadDatabaseProperties(path);
  // A table without rows: the panel adds nothing and shows no message.
  if (properties.Name.isEmpty()) return std::nullopt;
  requireVersion(properties);
  // Checked before the store is opened, so a colliding path reports the conflict, not "already
  // registered", and nothing is written.
  requireOwnKey(path);
  ProfileStore store(path);
  if (IsDatabaseRegistered(path)) throw Error(QStringLiteral("Tato databáze již je zaevidována!"));
  writeNewProfile(store, path, properties);
  store.sync();
  return entryOf(store, path);
}

RegisteredDatabase RegisterDatabase(const QString& file, const QString& displayName) {
  const QString path = profilePath(file);
  const TDatabaseProperties properties = ReadDatabaseProperties(path);
  if (properties.Name.isEmpty()) {
    throw Error(QStringLiteral("Databáze neobsahuje informační tabulku!") + kLineBreak +
                QStringLiteral(" (tabulka Properties nemá žádný řádek)"));
  }
  requireVersion(properties);
  requireOwnKey(path);
  ProfileStore store(path);
  // An existing profile keeps all its settings; only NewName may change below.
  const bool added = !IsDatabaseRegistered(path);
  if (added) writeNewProfile(store, path, properties);
  const QString name = displayName.trimmed();
  // A blank or whitespace-only name leaves any stored NewName untouched.
  if (!name.isEmpty()) store.writeText(QStringLiteral("NewName"), name);
  store.sync();
  return {entryOf(store, path), added};
}

QString ProfileArgument(const QString& argument, const QString& displayName) {
  if (!QFileInfo(argument).isFile()) return argument;
  const QString path = profilePath(argument);
  // Outside the try, so a key conflict reaches the caller, while any other registration failure
  // falls back to the argument.
  requireOwnKey(path);
  if (IsDatabaseRegistered(path)) return argument;
  try {
    // Returns the normalised absolute path, not the argument as typed.
    return RegisterDatabase(path, displayName).entry.path;
  } catch (const Error&) {
    return argument;
  }
}

}  // namespace tarv
