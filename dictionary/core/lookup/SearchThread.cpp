#include "dictionary/core/lookup/SearchThread.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>

namespace tarv {

namespace {

// Device and inode: a compacted or replaced file at the same path is another file.
quint64 identityOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return (static_cast<quint64>(info.st_dev) << 40) ^ static_cast<quint64>(info.st_ino);
}

// Linux ignores QThread's priorities for ordinary threads; what its scheduler weighs is the nice value,
// which on Linux belongs to each thread. A new thread starts with the nice value of the thread that
// started it (the user-interface thread), so the worker adds its distance to that.
void lowerOwnPriority() {
  errno = 0;
  const int inherited = getpriority(PRIO_PROCESS, 0);  // 0: the calling thread
  if (errno != 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), qMin(19, inherited + SearchThread::kNiceBelowStarter));
}

}  // namespace

void SearchThread::launch(std::function<void()> body) {
  wait();
  body_ = std::move(body);
  start(QThread::LowPriority);
}

void SearchThread::run() {
  lowerOwnPriority();
  if (body_) body_();
  bodiesEnded_.fetch_add(1, std::memory_order_release);
}

bool SearchThread::wait(QDeadlineTimer deadline) {
  const bool ended = QThread::wait(deadline);
  if (ended) bodiesEnded_.load(std::memory_order_acquire);
  return ended;
}

db::Connection& WorkerConnection::open(const QString& path) {
  const quint64 identity = identityOf(path);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (connection_.isOpen() && path == path_ && identity == fileIdentity_) {
    map();
    return connection_;
  }
  connection_.close();
  connection_.open(path, db::OpenMode::ReadOnly);
  // Searches revisit the same pages of the indexes; 32 MiB keep most of them between searches.
  connection_.exec("PRAGMA cache_size = -32768");
  mapped_ = false;
  path_ = path;
  fileIdentity_ = identity;
  map();
  return connection_;
}

// Pages are read straight from the file's mapping instead of being copied in by the kernel. Only on
// these read-only connections: a writer's pages stay out of the mapping. When the file shrinks (a
// compaction copied a smaller one over it) SQLite maps it again at the next read.
void WorkerConnection::map() {
  if (mapped_) return;
  connection_.exec("PRAGMA mmap_size = 1073741824");
  mapped_ = true;
}

void WorkerConnection::releaseMapping() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!mapped_ || !connection_.isOpen()) return;
  mapped_ = false;
  connection_.exec("PRAGMA mmap_size = 0");
}

void WorkerConnection::interrupt() {
  const std::lock_guard<std::mutex> lock(mutex_);
  connection_.interrupt();
}

void WorkerConnection::close() {
  const std::lock_guard<std::mutex> lock(mutex_);
  connection_.close();
}

}  // namespace tarv
