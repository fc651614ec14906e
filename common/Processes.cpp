#include "common/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace tarv {
namespace {

// The executable of a process, or empty when it cannot be read (kernel threads, zombies, other users).
// A program file replaced while it runs is shown by the kernel with " (deleted)" appended; it is still
// the same program.
QString executableOf(const QString& pid) {
  const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid));
  char buffer[PATH_MAX];
  const ssize_t length = readlink(link.constData(), buffer, sizeof buffer);
  if (length <= 0) return QString();
  QString path = QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
  static const QString deletedMark = QStringLiteral(" (deleted)");
  if (path.endsWith(deletedMark)) path.chop(deletedMark.size());
  return path;
}

// The real user of a process from its /proc entry's owner; -1 when it is gone.
long ownerOf(const QString& pid) {
  struct stat info {};
  const QByteArray entry = QFile::encodeName(QStringLiteral("/proc/%1").arg(pid));
  return ::stat(entry.constData(), &info) == 0 ? static_cast<long>(info.st_uid) : -1;
}

bool matches(const QString& executable, const QString& name) {
  return executable.compare(name, Qt::CaseInsensitive) == 0 ||
         QFileInfo(executable).fileName().compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool KillProcessByName(const QString& name) {
  if (name.isEmpty()) return false;
  const QString ownPid = QString::number(getpid());
  bool lastSucceeded = false;
  const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : pids) {
    bool isNumber = false;
    const pid_t id = static_cast<pid_t>(pid.toLong(&isNumber));
    if (!isNumber || id <= 0 || pid == ownPid) continue;
    // Only this user's programs: run as root, an update must not end other users' dictionaries.
    if (ownerOf(pid) != static_cast<long>(::getuid())) continue;
    const QString executable = executableOf(pid);
    if (executable.isEmpty() || !matches(executable, name)) continue;
    lastSucceeded = ::kill(id, SIGTERM) == 0;
  }
  return lastSucceeded;
}

}  // namespace tarv
