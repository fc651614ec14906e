/*
 * Replaces installation files through a journal. InstallFiles records each target with "=" or "+",
 * stages copies beside the targets, swaps them in by renames, marks the journal "done" and cleans
 * up. rollBack and finish read the same lines, and RecoverInterruptedUpdate chooses between them
 * by whether "done" is the last line.
 */
#include "control/core/update/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <fcntl.h>
#include <unistd.h>

#include "common/Error.h"

namespace tarv::update {
namespace {

const QString kJournal = QStringLiteral(".tarvelo-update");
const QString kNew = QStringLiteral(".tarvelo-new");
const QString kOld = QStringLiteral(".tarvelo-old");

// Flushes a file, or a folder's entries, to disk. A path that cannot be opened is skipped
// silently.
void syncPath(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The target's path, refused when a part of it below the installation is a symbolic link: writing
// through it could replace a file outside the installation.
QString targetPath(const QDir& root, const QString& name) {
  QString path = root.absolutePath();
  // Every prefix is checked; e.g. for lib/x.so, neither root/lib nor root/lib/x.so may be a
  // symbolic link.
  for (const QString& part : name.split(QLatin1Char('/'))) {
    path += QLatin1Char('/') + part;
    if (QFileInfo(path).isSymLink()) {
      throw Error(QStringLiteral("Aktualizace by zapisovala přes symbolický odkaz „%1“; nic nebylo změněno.").arg(path));
    }
  }
  return path;
}

void writeJournal(const QString& installation, const QStringList& lines) {
  // QSaveFile renames its temporary on commit, so a reader sees a whole journal, old or new. The
  // folder sync makes that rename durable.
  QSaveFile journal(QDir(installation).filePath(kJournal));
  if (!journal.open(QIODevice::WriteOnly) || journal.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n') < 0 ||
      !journal.commit()) {
    throw Error(QStringLiteral("Záznam aktualizace nelze zapsat: %1").arg(journal.errorString()));
  }
  syncPath(installation);
}

QStringList readJournal(const QString& installation) {
  QFile journal(QDir(installation).filePath(kJournal));
  if (!journal.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(journal.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Journal lines are the targets, "=" before one that existed, "+" before one the update adds.
QString targetOf(const QString& line) { return line.mid(1); }

// Puts the old copies back, removes added files and the new copies: the state before the update.
void rollBack(const QStringList& lines) {
  for (const QString& line : lines) {
    const QString target = targetOf(line);
    // An old copy means the target was moved aside, so it is put back. A "+" target without an old
    // copy did not exist before and is removed. An "=" target without one was never moved.
    if (QFileInfo::exists(target + kOld)) {
      QFile::remove(target);
      QFile::rename(target + kOld, target);
    } else if (line.startsWith(QLatin1Char('+'))) {
      QFile::remove(target);
    }
    QFile::remove(target + kNew);
  }
}

void finish(const QString& installation, const QStringList& lines) {
  for (const QString& line : lines) {
    const QString target = targetOf(line);
    // Old copies are dropped only after "done" is recorded, so a crash here just repeats this
    // cleanup on recovery.
    QFile::remove(target + kOld);
    QFile::remove(target + kNew);
  }
  QFile::remove(QDir(installation).filePath(kJournal));
  syncPath(installation);
}

}  // namespace

bool IsInstallationWritable(const QString& installation, const QList<QString>& names) {
  const QDir root(installation);
  if (!QFileInfo(root.absolutePath()).isWritable()) return false;
  for (const QString& name : names) {
    const QFileInfo target(root.filePath(name));
    QFileInfo folder(target.absolutePath());
    while (!folder.exists() && folder.absoluteFilePath() != root.absolutePath()) folder = QFileInfo(folder.absolutePath());
    if (!folder.isWritable()) return false;
    if (target.exists() && !target.isWritable()) return false;
  }
  return true;
}

bool RecoverInterruptedUpdate(const QString& installation) {
  // A journal being written when the program was killed leaves its temporary file.
  const QDir root(installation);
  for (const QString& partial : root.entryList({kJournal + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
    QFile::remove(root.filePath(partial));
  }
  QStringList lines = readJournal(installation);
  if (lines.isEmpty()) return false;
  // "done" means every rename succeeded, so cleanup completes; otherwise the earlier state is
  // restored.
  const bool done = lines.last() == QLatin1String("done");
  if (done) lines.removeLast();
  if (done) {
    finish(installation, lines);
  } else {
    rollBack(lines);
    QFile::remove(QDir(installation).filePath(kJournal));
  }
  return true;
}

void InstallFiles(const QString& installation, const QList<StagedFile>& files) {
  RecoverInterruptedUpdate(installation);
  const QDir root(installation);
  QStringList targets;
  QStringList lines;
  for (const StagedFile& file : files) {
    targets.append(targetPath(root, file.name));
    // Existence is recorded before anything changes, so a rollback knows which targets to delete
    // rather than restore.
    lines.append((QFileInfo::exists(targets.last()) ? QLatin1Char('=') : QLatin1Char('+')) + targets.last());
  }
  try {
    // The journal comes first, so that copies staged by a killed run are found and removed.
    writeJournal(installation, lines);
    for (int i = 0; i < files.size(); ++i) {
      const QString staged = targets[i] + kNew;
      QFile::remove(staged);
      if (!QDir().mkpath(QFileInfo(targets[i]).absolutePath()) || !QFile::copy(files[i].source, staged)) {
        throw Error(QStringLiteral("Soubor „%1“ nelze připravit k nahrazení.").arg(targets[i]));
      }
      const QFileInfo old(targets[i]);
      // A replaced file keeps its old permissions; a new file gets the copy's permissions plus
      // owner-execute.
      QFile::setPermissions(staged, old.exists() ? old.permissions()
                                                 : QFile::permissions(staged) | QFileDevice::ExeOwner);
      syncPath(staged);
    }
    // Renames start only after every copy is staged and synced, so a failed copy leaves all
    // targets untouched.
    for (const QString& target : targets) {
      if (QFileInfo::exists(target) && !QFile::rename(target, target + kOld)) {
        throw Error(QStringLiteral("Soubor „%1“ nelze nahradit.").arg(target));
      }
      if (!QFile::rename(target + kNew, target)) throw Error(QStringLiteral("Soubor „%1“ nelze nahradit.").arg(target));
    }
    syncPath(installation);
    // "done" is written only after the folder sync, which commits the new state.
    writeJournal(installation, lines + QStringList{QStringLiteral("done")});
  } catch (const Error&) {
    rollBack(lines);
    QFile::remove(root.filePath(kJournal));
    throw;
  }
  finish(installation, lines);
}

}  // namespace tarv::update
