#include "cli/OpenedDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace tarv::cli {

OpenedDatabase::OpenedDatabase(const QString& path, Console& console) : window_(console), engine_(&window_) {
  const QFileInfo file(path);
  if (!file.isFile()) {
    throw Error(QStringLiteral("Soubor databáze neexistuje: %1").arg(QDir::toNativeSeparators(path)));
  }
  engine_.SetDataSource(file.absoluteFilePath());
  engine_.SetConnected(true);
  if (!engine_.IsConnected()) throw ReportedError(window_.lastMessage());
}

}  // namespace tarv::cli
