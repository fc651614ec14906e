/*
 * Starts the dictionary program beside the running one, detached, with a profile's database path
 * and display name as two arguments, and writes desktop shortcuts that carry the same argument
 * list.
 */
#include "control/core/DictionaryLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "common/ShellLinks.h"

namespace tarv {

QString dictionaryProgram() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarv7"));
}

QStringList dictionaryArguments(const QString& databasePath, const QString& displayName) {
  return {databasePath, displayName};
}

qint64 StartDictionary(const QString& databasePath, const QString& displayName, const QString& program) {
  qint64 pid = 0;
  const QFileInfo file(program);
  // A missing or non-executable file returns 0 before any start is tried, and pid also stays 0
  // when startDetached fails.
  if (!file.isExecutable()) return 0;
  if (!QProcess::startDetached(file.absoluteFilePath(), dictionaryArguments(databasePath, displayName),
                               file.absolutePath(), &pid)) {
    return 0;
  }
  return pid;
}

QString CreateProfileShortcut(const QString& databasePath, const QString& displayName, const QString& program) {
  return CreateDesktopShortcut(program, dictionaryArguments(databasePath, displayName), displayName, displayName);
}

}  // namespace tarv
