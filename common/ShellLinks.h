#pragma once
// Program launchers: freedesktop ".desktop" files, which stand where shell links stood.
#include <QString>
#include <QStringList>

namespace tarv {

// Writes (or overwrites) the launcher `linkPath` that starts `target` with `arguments`, each passed as one
// argument whatever it contains, in the target's folder. Its name is `shownName`, or the link's base name
// when that is empty, its comment `description`; the file is made executable, as desktops require of
// trusted launchers. Throws tarv::Error.
void CreateShellLink(const QString& target, const QStringList& arguments, const QString& linkPath,
                     const QString& description, const QString& shownName = QString());

// The same launcher, named `name` (".desktop" added when missing; "/" cannot be part of a file name and
// becomes "-"), in the user's desktop folder, which is created when missing. Returns the file written.
// Throws tarv::Error.
QString CreateDesktopShortcut(const QString& target, const QStringList& arguments, const QString& name,
                              const QString& description);

}  // namespace tarv
