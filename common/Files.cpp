/*
 * Lists matching entries under a folder by recursion. FindFiles checks the start folder and
 * converts the mask, then collect walks each folder: with deep set it first descends into the real
 * subfolders, and then it appends the folder's own non-folder matches to one shared list.
 */
#include "common/Files.h"

#include <QDir>
#include <QFileInfo>

#include "common/Error.h"

namespace tarv {
namespace {

constexpr QDir::Filters kEveryEntry =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
constexpr QDir::SortFlags kNameOrder = QDir::Name | QDir::IgnoreCase;

// A link to a folder is not a real folder here, so it is listed as a match and never followed.
bool isRealFolder(const QFileInfo& entry) { return entry.isDir() && !entry.isSymLink(); }

// Windows wildcards: "*.*" matches names without a dot as well.
QStringList nameFilters(const QString& mask) {
  return {mask == QLatin1String("*.*") ? QStringLiteral("*") : mask};
}

void collect(const QString& folder, const QStringList& filters, bool deep, QStringList& found) {
  const QDir dir(folder);
  if (deep) {
    for (const QFileInfo& entry : dir.entryInfoList(kEveryEntry, kNameOrder)) {
      if (isRealFolder(entry)) collect(entry.filePath(), filters, deep, found);
    }
  }
  for (const QFileInfo& entry : dir.entryInfoList(filters, kEveryEntry, kNameOrder)) {
    if (!isRealFolder(entry)) found.append(entry.filePath());
  }
}

}  // namespace

QStringList FindFiles(const QString& folder, const QString& mask, bool deep) {
  const QFileInfo start(folder);
  // Listing a folder's entries needs both read and execute permission on it.
  if (!start.isDir() || !start.isReadable() || !start.isExecutable()) {
    throw Error(QStringLiteral("Složku \"%1\" nelze prohledat.").arg(QDir::toNativeSeparators(folder)));
  }
  QStringList found;
  collect(start.absoluteFilePath(), nameFilters(mask), deep, found);
  return found;
}

}  // namespace tarv
