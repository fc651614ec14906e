#pragma once
// Checks that a file which is about to take the place of a user's dictionary database is whole: what
// every replacement of a live file (compaction, rebuild) runs before it touches the live file.
#include <QString>

#include "dictionary/core/Sqlite.h"

namespace tarv::maintenance {

// True when the file opens as SQLite and holds the tables that make it one of our dictionary
// databases; anything else the user named by mistake must never be overwritten.
bool isDictionaryDatabase(const QString& path);

// PRAGMA integrity_check and the integrity of the headword search indexes. Error with the Czech reason
// (what names the file in the message: "Kopie databáze", "Nová databáze").
void checkDictionaryIntegrity(db::Connection& connection, const QString& what);

}  // namespace tarv::maintenance
