#pragma once
// Searching a folder tree for files by a wildcard mask, as the control panel finds its databases.
#include <QString>
#include <QStringList>

namespace tarv {

// Full paths of the entries of `folder` whose names match `mask` ("*.di7"; letter case ignored, "*.*"
// means every name), except real folders: files, links and other special entries are listed. With `deep`
// the subfolders are searched first (not those reached through a link, so link loops cannot recur) and
// their results come before the folder's own entries; each level is in name order. Throws tarv::Error
// when `folder` itself cannot be read; an unreadable subfolder adds nothing.
QStringList FindFiles(const QString& folder, const QString& mask, bool deep);

}  // namespace tarv
