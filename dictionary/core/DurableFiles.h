#pragma once
// Putting new files in place so that a crash or a power cut leaves the old state or the new one, and
// the work files of a run that was killed are cleared by the next run for the same target.
#include <QString>

namespace tarv {

// fsync of a file, and of a folder (which makes a rename or a new entry in it durable). Error with a
// Czech message when the disk refuses.
void syncFile(const QString& path);
void syncFolder(const QString& folder);

// Syncs from, renames it to to (never over an existing file) and syncs the folder. Error when to
// exists or the rename fails; from is then left for the caller to remove.
void renameIntoPlace(const QString& from, const QString& to);

// A work entry beside target: ".<name of target>.<host>-<pid>-<random><suffix>". The name tells which
// process made it, so a later run can tell a leftover of a killed run from the work of a live one.
// Created as an empty file (O_EXCL) when create is set; otherwise only a name nobody uses yet.
QString workFileBeside(const QString& target, const QString& suffix, bool create);

// The same for a work folder of a program run in folder: "<prefix><host>-<pid>-<random>".
QString workFolderIn(const QString& folder, const QString& prefix);

// Removes the leftovers of killed runs: entries of folder named prefix…suffix whose process is gone
// on this host (with their "-wal", "-shm" and "-journal" files; folders with their content). Entries
// of older versions without a process number count as left over when unchanged for a day.
// Returns how many were removed.
int removeStaleWorkEntries(const QString& folder, const QString& prefix, const QString& suffix);

// The prefix of the work files of target (".<name>.").
QString workPrefixOf(const QString& target);

}  // namespace tarv
