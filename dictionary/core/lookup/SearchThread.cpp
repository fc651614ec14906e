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

TFData& WorkerConnection::open(const QString& path) {
  const quint64 identity = identityOf(path);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (data_.isOpen() && path == path_ && identity == fileIdentity_) return data_;
  data_.close();
  data_.openConnection(path, db::OpenMode::ReadOnly);
  data_.openDatasets();
  path_ = path;
  fileIdentity_ = identity;
  return data_;
}

void WorkerConnection::interrupt() {
  const std::lock_guard<std::mutex> lock(mutex_);
  data_.FConnection.interrupt();
}

void WorkerConnection::close() {
  const std::lock_guard<std::mutex> lock(mutex_);
  data_.close();
}

}  // namespace tarv
