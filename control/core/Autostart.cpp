/*
 * Manages the autostart entry as a launcher file under the user's configuration folder. Enabling
 * creates its folder and writes the launcher, with no arguments, through CreateShellLink.
 * Disabling deletes the file, and the state is read back only from whether it exists.
 */
#include "control/core/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/Error.h"
#include "common/ShellLinks.h"

namespace tarv {

QString autostartEntryPath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(config).filePath(QStringLiteral("autostart/tarvctl7.desktop"));
}

void SetRunOnStartup(bool on, const QString& program) {
  const QString entry = autostartEntryPath();
  if (!on) {
    // Turning it off when no entry exists succeeds without doing anything.
    if (QFile::exists(entry) && !QFile::remove(entry)) {
      throw Error(QStringLiteral("Položku automatického spuštění „%1“ nelze odstranit.").arg(entry));
    }
    return;
  }
  if (!QDir().mkpath(QFileInfo(entry).absolutePath())) {
    throw Error(QStringLiteral("Složku „%1“ nelze vytvořit.").arg(QFileInfo(entry).absolutePath()));
  }
  CreateShellLink(program, {}, entry, QStringLiteral("Tarvelo 7 - ovládací panel"),
                  QStringLiteral("Tarvelo 7 - ovládací panel"));
}

bool IsRunOnStartup() { return QFile::exists(autostartEntryPath()); }

}  // namespace tarv
