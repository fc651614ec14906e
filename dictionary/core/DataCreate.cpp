// Creating a new, empty dictionary database.
#include <fcntl.h>
#include <cerrno>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "dictionary/core/Data.h"
#include "dictionary/core/Schema.h"

namespace tarv {

namespace {

// A new empty file next to target with a name nobody else uses (O_EXCL). Made by us and not by a
// temporary-file class so the final database gets the usual permissions under the umask.
QString createUniqueFileBeside(const QString& target) {
  const QFileInfo info(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".") +
                         QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".new");
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  throw Error(QStringLiteral("Nelze vytvořit soubor ve složce %1.").arg(info.absolutePath()));
}

void removeWithJournals(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

void fillNewDatabase(const QString& path, const DatabaseProperties& properties) {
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

}  // namespace

void createDictionaryDatabase(const QString& path, const DatabaseProperties& properties) {
  if (QFileInfo::exists(path)) throw Error(QStringLiteral("Soubor %1 již existuje.").arg(path));
  const QString temporary = createUniqueFileBeside(path);
  try {
    fillNewDatabase(temporary, properties);
    // QFile::rename never replaces an existing file, so a file that appeared meanwhile stays.
    if (!QFile::rename(temporary, path)) {
      throw Error(QStringLiteral("Soubor %1 nelze vytvořit (již existuje nebo složka není zapisovatelná).")
                      .arg(path));
    }
  } catch (...) {
    removeWithJournals(temporary);
    throw;
  }
}

}  // namespace tarv
