#pragma once
// Starting the dictionary program for a profile. The database path and the display name travel as two
// separate arguments, never through a command line that a shell or the program would split again, so a
// name with spaces or a double quote arrives whole. Desktop shortcuts carry the same two arguments.
#include <QString>
#include <QStringList>

namespace tarv {

// The dictionary program beside the running program ("tarv7" in the same folder).
QString dictionaryProgram();

QStringList dictionaryArguments(const QString& databasePath, const QString& displayName);

// Starts `program` detached with the two arguments in the program's folder. Returns its process id,
// or 0 when it could not start (a missing program does nothing visible, as before).
qint64 StartDictionary(const QString& databasePath, const QString& displayName,
                       const QString& program = dictionaryProgram());

// A launcher named after the profile on the user's desktop. Returns the file written; Error when it
// cannot be written.
QString CreateProfileShortcut(const QString& databasePath, const QString& displayName,
                              const QString& program = dictionaryProgram());

}  // namespace tarv
