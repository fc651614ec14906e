#pragma once
// Finding and ending the real programs a test starts: by their executable and arguments in /proc.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <functional>

namespace tarv::test {

// The argument list of a running process (program first), empty when it is gone.
inline QStringList processArguments(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList arguments;
  for (const QByteArray& part : file.readAll().split('\0')) arguments.append(QString::fromLocal8Bit(part));
  if (!arguments.isEmpty() && arguments.last().isEmpty()) arguments.removeLast();
  return arguments;
}

inline QString processExecutable(qint64 pid) {
  return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

// Ids of the running processes of `program` (not zombies).
inline QList<qint64> processesOf(const QString& program) {
  QList<qint64> found;
  const QString wanted = QFileInfo(program).canonicalFilePath();
  for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = name.toLongLong(&number);
    if (!number) continue;
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (status.open(QIODevice::ReadOnly) && status.readAll().contains(") Z ")) continue;
    if (processExecutable(pid) == wanted) found.append(pid);
  }
  return found;
}

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 15000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > milliseconds) return false;
    QThread::msleep(20);
  }
  return true;
}

}  // namespace tarv::test
