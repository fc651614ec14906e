#include "common/ConnectionString.h"

#include <QFileInfo>
#include <QUrl>

#include "common/Error.h"

namespace tarv {

QString BuildConnectionString(const QString& path, const QString& programFolder) {
  Q_UNUSED(programFolder);
  if (path.isEmpty()) throw Error(QStringLiteral("Není zadána cesta k databázi."));
  // Everything but unreserved ASCII and "/" is encoded: "?" and "#" would start the URI's query or
  // fragment, "%" an escape, and non-ASCII letters travel as their UTF-8 bytes. The empty authority
  // ("file://") keeps a path that starts with "//" from being read as a host name.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(absolute, "/"));
}

}  // namespace tarv
