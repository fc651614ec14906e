#pragma once
// The tables, indexes, view and triggers of a dictionary database (".di7"), their creation and the
// check that an opened file has everything the program reads.
#include <QString>

#include "dictionary/core/Sqlite.h"

namespace tarv::schema {

// PRAGMA user_version of the files this program writes; it refuses files of a later version.
constexpr int kVersion = 1;

// The table that records how the search keys of Term1 and Term2 were computed.
inline constexpr const char* kSearchKeyInfoTable = "SearchKeyInfo";

// "Term1" for language 1, "Term2" for language 2.
const char* termTable(int language);

// Runs every CREATE statement of the format and sets user_version, inside the caller's transaction.
void createObjects(db::Connection& connection);

// What checkStructure found: every object exactly as createObjects makes it (the files of this
// program), or objects that differ in their text but have every table, column, index and trigger the
// program reads (an older writer, another tool, names in other letter case).
enum class Structure { AsCreated, Compatible };

// Throws StructureError naming what is missing (tables, columns, indexes with their columns and
// uniqueness, the view, the triggers), or when the file's user_version is newer than kVersion.
// Reads only; never writes into the file. A file as created costs one query over sqlite_schema; only
// the others are described table by table.
Structure checkStructure(db::Connection& connection);

}  // namespace tarv::schema
