#include "dictionary/core/lookup/SearchThread.h"

#include <sys/stat.h>

#include <QFile>

namespace tarv {

namespace {

// Device and inode: a compacted or replaced file at the same path is another file.
quint64 identityOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return (static_cast<quint64>(info.st_dev) << 40) ^ static_cast<quint64>(info.st_ino);
}

}  // namespace

void SearchThread::launch(std::function<void()> body) {
  body_ = std::move(body);
  start(QThread::LowPriority);
}

void SearchThread::run() {
  if (body_) body_();
}

db::Connection& WorkerConnection::open(const QString& path) {
  const quint64 identity = identityOf(path);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (connection_.isOpen() && path == path_ && identity == fileIdentity_) return connection_;
  connection_.close();
  connection_.open(path, db::OpenMode::ReadOnly);
  // Searches revisit the same pages of the indexes; 32 MiB keep most of them between searches.
  connection_.exec("PRAGMA cache_size = -32768");
  path_ = path;
  fileIdentity_ = identity;
  return connection_;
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
