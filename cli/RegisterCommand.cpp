#include "cli/RegisterCommand.h"

#include <QDir>
#include <QFileInfo>

#include "cli/Commands.h"
#include "cli/OpenedDatabase.h"
#include "profiles/ProfileStore.h"

namespace tarv::cli {

CommandSyntax registerSyntax() { return {{}, {}, 1, 2}; }

// The profile's key is the file's full path; the values are those the control panel writes when it adds
// a file. Registering a file again is no error (scripts run it every time): its settings stay, only a
// given display name replaces the old one.
int commandRegister(const Arguments& arguments, Console& console) {
  const QString path = QFileInfo(arguments.positional[0]).absoluteFilePath();
  const QString displayName = arguments.positional.value(1).trimmed();
  OpenedDatabase database(path, console);
  TDictionary& engine = database.engine();
  if (engine.DatabaseVersion != QLatin1String("7.0")) throw Error(QStringLiteral("Nesprávná verze databáze!"));

  ProfileStore store(path);
  const bool known = store.contains(QStringLiteral("DataSource"));
  if (!known) {
    store.writeText(QStringLiteral("DataSource"), path);
    store.writeInt(QStringLiteral("LangCombination"), engine.LangCombination);
    store.writeText(QStringLiteral("OriginalDatabaseName"), engine.OriginalDatabaseName);
    if (engine.LangCombination == 1 || engine.LangCombination == 2) {
      store.writeBool(QStringLiteral("ShowArticles"), true);
    }
  }
  if (!displayName.isEmpty()) store.writeText(QStringLiteral("NewName"), displayName);
  store.sync();

  const QString name = store.readText(QStringLiteral("NewName"), engine.OriginalDatabaseName);
  const QString shown = QDir::toNativeSeparators(path);
  console.line(known ? QStringLiteral("Databáze již je zaevidována: %1 („%2“)").arg(shown, name)
                     : QStringLiteral("Zaevidováno: %1 („%2“)").arg(shown, name));
  console.result({{QStringLiteral("file"), path},
                  {QStringLiteral("profile"), store.profileKey()},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("new"), !known}});
  return kSuccess;
}

}  // namespace tarv::cli
