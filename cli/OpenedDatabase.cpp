/*
 * Opens a database through the engine as the dictionary program does: the file is checked first
 * and then connected, read-only when asked.
 */
#include "cli/OpenedDatabase.h"

#include <QFileInfo>

#include "dictionary/core/SqliteErrors.h"

namespace tarv::cli {

OpenedDatabase::OpenedDatabase(const QString& path, Console& console, bool readOnly)
    : window_(console), engine_(&window_) {
  const QString problem = db::databaseFileProblem(path);
  if (!problem.isEmpty()) throw Error(problem);
  engine_.OpenForReadingOnly = readOnly;
  engine_.SetDataSource(QFileInfo(path).absoluteFilePath());
  engine_.SetConnected(true);
  // The engine has already shown why it refused through the console window, so its last message
  // becomes a ReportedError.
  if (!engine_.IsConnected()) throw ReportedError(window_.lastMessage());
}

}  // namespace tarv::cli
