#pragma once
// Putting checked update files into the installation so that a crash at any moment leaves the old or the
// new programs, never a mix:
//   1. the journal ".tarvelo-update" in the installation folder lists the targets;
//   2. every new file is copied next to its target as "<name>.tarvelo-new" and flushed to disk;
//   3. each target is renamed to "<name>.tarvelo-old" and its new file renamed into place;
//   4. the journal gets the line "done", then the old copies and the journal are removed.
// Any failure before 4 renames the old copies back (rollback). A program killed in between leaves the
// journal; RecoverInterruptedUpdate, run before the next update and by `tarvelo`, finishes step 4 when
// "done" is there and rolls back otherwise.
#include <QList>
#include <QString>

namespace tarv::update {

struct StagedFile {
  QString name;    // relative path inside the installation
  QString source;  // the checked download
};

// Error when the folder (or a target's folder) cannot be written, a target would lie behind a symbolic
// link, or a step fails (everything is rolled back then).
void InstallFiles(const QString& installation, const QList<StagedFile>& files);

// Whether the user can replace files in this installation (a package under /usr: no).
bool IsInstallationWritable(const QString& installation, const QList<QString>& names);

// Completes or undoes an update that was interrupted. Returns whether there was one.
bool RecoverInterruptedUpdate(const QString& installation);

}  // namespace tarv::update
