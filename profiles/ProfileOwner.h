#pragma once
// A profile key is a database path with "/" and "\" replaced by "#", so two paths can share one key
// ("/p/a#b.di7" and "/p/a/b.di7"). The profile's "DataSource" value names the database that owns the
// key; another path is refused the key instead of taking over the first database's profile.
#include <QString>

namespace tarv {

// The Czech refusal when the profile profileKey belongs to a database other than path; empty when the
// profile is new or is path's own.
QString profileOwnerConflict(const QString& profileKey, const QString& path);

}  // namespace tarv
