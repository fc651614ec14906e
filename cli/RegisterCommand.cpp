#include "cli/RegisterCommand.h"

#include <QDir>

#include "cli/Commands.h"
#include "dictionary/core/registry/DatabaseRegistration.h"

namespace tarv::cli {

CommandSyntax registerSyntax() { return {{}, {}, 1, 2}; }

// The same registration as the control panel's and the dictionary program's. Registering a file again is
// no error (scripts run it every time): its settings stay, only a given display name replaces the old one.
int commandRegister(const Arguments& arguments, Console& console) {
  const RegisteredDatabase registered = RegisterDatabase(arguments.positional[0], arguments.positional.value(1));
  const ProfileEntry& entry = registered.entry;
  const QString shown = QDir::toNativeSeparators(entry.path);
  console.line(registered.added ? QStringLiteral("Zaevidováno: %1 („%2“)").arg(shown, entry.displayName)
                                : QStringLiteral("Databáze již je zaevidována: %1 („%2“)").arg(shown, entry.displayName));
  console.result({{QStringLiteral("file"), entry.path},
                  {QStringLiteral("profile"), entry.key},
                  {QStringLiteral("name"), entry.displayName},
                  {QStringLiteral("new"), registered.added}});
  return kSuccess;
}

}  // namespace tarv::cli
