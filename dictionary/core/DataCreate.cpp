// Creating a new, empty dictionary database.
#include <QFile>
#include <QFileInfo>

#include "dictionary/core/Data.h"
#include "dictionary/core/DurableFiles.h"
#include "dictionary/core/Schema.h"

namespace tarv {

namespace {

void removeWithJournals(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

void fillDictionaryDatabase(const QString& path, const DatabaseProperties& properties) {
  TFData data;
  data.openConnection(path, db::OpenMode::ReadWrite);
  {
    db::Transaction transaction(data.FConnection);
    schema::createObjects(data.FConnection);
    transaction.commit();
  }
  data.FConnection.enableWal();
  // writeProperties and openDatasets write the Properties row and the collation records through
  // the same code that keeps them later.
  data.openDatasets();
  data.writeProperties(properties);
  data.close();
}

void createDictionaryDatabase(const QString& path, const DatabaseProperties& properties) {
  if (QFileInfo::exists(path)) throw Error(QStringLiteral("Soubor %1 již existuje.").arg(path));
  const QString folder = QFileInfo(path).absolutePath();
  removeStaleWorkEntries(folder, workPrefixOf(path), QStringLiteral(".new"));
  // Made by us and not by a temporary-file class so the final database gets the usual permissions
  // under the umask.
  const QString temporary = workFileBeside(path, QStringLiteral(".new"), /*create=*/true);
  try {
    fillDictionaryDatabase(temporary, properties);
    renameIntoPlace(temporary, path);
  } catch (...) {
    removeWithJournals(temporary);
    throw;
  }
}

}  // namespace tarv
