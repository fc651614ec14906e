#include "dictionary/core/DurableFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <cstring>

#include "common/Error.h"

namespace tarv {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

void syncPath(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
  if (fd < 0) return;  // nothing to sync: the caller's next step reports a missing file
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder (EINVAL); the data is as safe as they allow.
  if (rc != 0 && error != EINVAL && error != EROFS) {
    throw Error(QStringLiteral("Soubor %1 nelze bezpečně uložit na disk (%2). Zkontrolujte disk a akci zopakujte.")
                    .arg(shown(path), QString::fromLocal8Bit(std::strerror(error))));
  }
}

// Host names may contain "-", process numbers and our random parts do not. Dots are replaced so
// that a work name never looks like the work name of another target.
QString hostPart() {
  QString host = QSysInfo::machineHostName();
  host.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
  return host.isEmpty() ? QStringLiteral("localhost") : host;
}

QString ownerTag() {
  return hostPart() + QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('-') +
         QString::number(QRandomGenerator::global()->generate(), 36);
}

bool processGone(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// middle is what the name holds between prefix and suffix.
bool isLeftOver(const QString& middle, const QFileInfo& entry) {
  const qsizetype lastDash = middle.lastIndexOf(QLatin1Char('-'));
  const qsizetype pidDash = lastDash > 0 ? middle.lastIndexOf(QLatin1Char('-'), lastDash - 1) : -1;
  if (pidDash > 0) {
    bool ok = false;
    const qint64 pid = middle.mid(pidDash + 1, lastDash - pidDash - 1).toLongLong(&ok);
    if (ok && middle.left(pidDash) == hostPart()) return processGone(pid);
  }
  // Another host's work, or a name without a process number: only age tells.
  return entry.lastModified().secsTo(QDateTime::currentDateTime()) > 24 * 3600;
}

}  // namespace

void syncFile(const QString& path) { syncPath(path, O_RDONLY); }

void syncFolder(const QString& folder) { syncPath(folder, O_RDONLY | O_DIRECTORY); }

void renameIntoPlace(const QString& from, const QString& to) {
  syncFile(from);
  // QFile::rename never replaces a file that appeared meanwhile.
  if (!QFile::rename(from, to)) {
    throw Error(QStringLiteral("Soubor %1 nelze uložit: již existuje, nebo do složky nelze zapisovat.").arg(shown(to)));
  }
  syncFolder(QFileInfo(to).absolutePath());
}

QString workPrefixOf(const QString& target) {
  return QStringLiteral(".") + QFileInfo(target).fileName() + QLatin1Char('.');
}

QString workFileBeside(const QString& target, const QString& suffix, bool create) {
  const QFileInfo info(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = info.absolutePath() + QLatin1Char('/') + workPrefixOf(target) + ownerTag() + suffix;
    if (!create) {
      if (!QFileInfo::exists(name)) return name;
      continue;
    }
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  throw Error(QStringLiteral("Ve složce %1 nelze vytvořit dočasný soubor. Zkontrolujte oprávnění a volné místo.")
                  .arg(shown(info.absolutePath())));
}

QString workFolderIn(const QString& folder, const QString& prefix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = folder + QLatin1Char('/') + prefix + ownerTag();
    if (::mkdir(QFile::encodeName(name).constData(), 0700) == 0) return name;
    if (errno != EEXIST) break;
  }
  throw Error(QStringLiteral("Ve složce %1 nelze vytvořit pracovní složku. Zkontrolujte oprávnění a volné místo.")
                  .arg(shown(folder)));
}

int removeStaleWorkEntries(const QString& folder, const QString& prefix, const QString& suffix) {
  int removed = 0;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if (!name.startsWith(prefix) || !name.endsWith(suffix) || name.size() <= prefix.size() + suffix.size()) continue;
    const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    // ".a.di7.<tag>.load" must not match the work files of ".a.di7.x.di7" and the like.
    if (middle.contains(QLatin1Char('.')) || middle.contains(QLatin1Char('/'))) continue;
    if (!isLeftOver(middle, entry)) continue;
    if (entry.isDir()) {
      if (QDir(entry.absoluteFilePath()).removeRecursively()) ++removed;
      continue;
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) QFile::remove(entry.absoluteFilePath() + QLatin1String(companion));
    if (QFile::remove(entry.absoluteFilePath())) ++removed;
  }
  return removed;
}

}  // namespace tarv
