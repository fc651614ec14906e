#pragma once
// The string that opens a dictionary database. SQLite has no users or passwords, so it names only the file.
#include <QString>

namespace tarv {

// An SQLite URI ("file://" and the percent-encoded absolute path) that opens exactly `path`, whatever
// characters it holds; open it with SQLITE_OPEN_URI. `programFolder` is not needed by SQLite and is
// ignored. Throws tarv::Error for an empty path.
QString BuildConnectionString(const QString& path, const QString& programFolder = QString());

}  // namespace tarv
