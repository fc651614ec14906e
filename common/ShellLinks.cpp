/*
 * Builds freedesktop launcher files as text. CreateShellLink quotes each Exec argument, escapes
 * every value, writes the file through QSaveFile and marks it executable. CreateDesktopShortcut
 * only derives the file name and desktop folder, then delegates. Every failure goes through
 * failLink, which throws tarv::Error naming the link.
 */
#include "common/ShellLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "common/Error.h"

namespace tarv {
namespace {

const QString kExtension = QStringLiteral(".desktop");

[[noreturn]] void failLink(const QString& linkPath, const QString& reason) {
  throw Error(QStringLiteral("Zástupce \"%1\" nelze vytvořit: %2")
                  .arg(QDir::toNativeSeparators(linkPath), reason));
}

// The escapes of every string value of a desktop entry.
QString escapeValue(const QString& value) {
  QString result;
  result.reserve(value.size());
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '\\': result += QLatin1String("\\\\"); break;
      case '\n': result += QLatin1String("\\n"); break;
      case '\t': result += QLatin1String("\\t"); break;
      case '\r': result += QLatin1String("\\r"); break;
      default: result += c;
    }
  }
  // Only a leading space needs an escape, because the reader trims space around '='; "\s" keeps
  // it.
  if (result.startsWith(QLatin1Char(' '))) result.replace(0, 1, QLatin1String("\\s"));
  return result;
}

// One argument of Exec: quoted when it holds a character the launcher would read as syntax, with
// '"', '`', '$' and '\' escaped inside the quotes; '%' doubled everywhere, since a lone one starts a
// field code.
QString execArgument(const QString& argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  // An empty argument is still quoted, so it stays one argument ("") instead of vanishing.
  bool needsQuotes = argument.isEmpty();
  for (const QChar c : argument) needsQuotes = needsQuotes || reserved.contains(c);

  QString result;
  if (needsQuotes) result += QLatin1Char('"');
  for (const QChar c : argument) {
    if (needsQuotes && QStringLiteral("\"`$\\").contains(c)) result += QLatin1Char('\\');
    result += c;
    // Doubling happens inside and outside quotes alike: 50% has no reserved character and is
    // written as 50%%.
    if (c == QLatin1Char('%')) result += c;
  }
  if (needsQuotes) result += QLatin1Char('"');
  return result;
}

QString execLine(const QString& target, const QStringList& arguments) {
  QStringList parts{execArgument(target)};
  for (const QString& argument : arguments) parts.append(execArgument(argument));
  return parts.join(QLatin1Char(' '));
}

}  // namespace

void CreateShellLink(const QString& target, const QStringList& arguments, const QString& linkPath,
                     const QString& description, const QString& shownName) {
  const QString name = shownName.isEmpty() ? QFileInfo(linkPath).completeBaseName() : shownName;
  if (name.isEmpty()) failLink(linkPath, QStringLiteral("název zástupce je prázdný."));
  if (target.isEmpty()) failLink(linkPath, QStringLiteral("není zadán spouštěný program."));
  const QFileInfo program(target);

  QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
  entry += QStringLiteral("Name=") + escapeValue(name) + QLatin1Char('\n');
  if (!description.isEmpty()) entry += QStringLiteral("Comment=") + escapeValue(description) + QLatin1Char('\n');
  // Order matters: arguments are quoted first, then the whole line is escaped like any string
  // value. The argument a\b c therefore becomes "a\\b c" and then "a\\\\b c" in the file.
  entry += QStringLiteral("Exec=") + escapeValue(execLine(program.absoluteFilePath(), arguments)) +
           QLatin1Char('\n');
  entry += QStringLiteral("Path=") + escapeValue(program.absolutePath()) + QLatin1Char('\n');
  entry += QStringLiteral("Terminal=false\n");

  // QSaveFile writes to a temporary file and replaces linkPath only on commit, so a failed write
  // leaves an earlier launcher intact.
  QSaveFile file(linkPath);
  if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
    failLink(linkPath, file.errorString());
  }
  // Existing permissions are kept. Execute is added for the owner, and for group and others only
  // where they may read: 0644 becomes 0755, and 0600 becomes 0700.
  QFileDevice::Permissions permissions = QFile::permissions(linkPath) | QFileDevice::ExeOwner |
                                         QFileDevice::ExeUser;
  if (permissions & QFileDevice::ReadGroup) permissions |= QFileDevice::ExeGroup;
  if (permissions & QFileDevice::ReadOther) permissions |= QFileDevice::ExeOther;
  if (!QFile::setPermissions(linkPath, permissions)) {
    failLink(linkPath, QStringLiteral("soubor nelze označit jako spustitelný."));
  }
}

QString CreateDesktopShortcut(const QString& target, const QStringList& arguments, const QString& name,
                              const QString& description) {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  QString fileName = name;
  // "Slovník A/B" is written as "Slovník A-B.desktop". The extension check ignores case, so
  // "x.DESKTOP" gets no second extension.
  fileName.replace(QLatin1Char('/'), QLatin1Char('-'));
  if (!fileName.endsWith(kExtension, Qt::CaseInsensitive)) fileName += kExtension;
  if (desktop.isEmpty() || !QDir().mkpath(desktop)) {
    failLink(fileName, QStringLiteral("složku plochy nelze najít ani vytvořit."));
  }
  const QString linkPath = QDir(desktop).filePath(fileName);
  // No shown name is passed, so the launcher's name is the file's base name, with "/" already
  // turned into "-".
  CreateShellLink(target, arguments, linkPath, description);
  return linkPath;
}

}  // namespace tarv
