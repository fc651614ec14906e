#pragma once
// A search worker's thread and its own read-only connection to the dictionary database. The
// connection stays open between searches (opening reads the schema, which would cost every search a
// few milliseconds) and is opened again when the file at the path is another one. The engine's own
// connection has checked the file's structure already.
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

#include "dictionary/core/Sqlite.h"

namespace tarv {

class SearchThread : public QThread {
 public:
  using QThread::QThread;
  // How much higher the worker's nice value is than that of the thread that launched it (at most 19).
  static constexpr int kNiceBelowStarter = 5;
  // Runs body once on the thread, below the priority of the calling thread. The previous run must
  // have ended.
  void launch(std::function<void()> body);
  // QThread::wait(), with the end of the body ordered before what follows also for ThreadSanitizer:
  // Qt reports a thread's end through its own futex mutex, which a sanitizer cannot see in a Qt that
  // was not built with it, and would take the next run's use of the connection for a race.
  bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

 protected:
  void run() override;

 private:
  std::function<void()> body_;
  std::atomic<unsigned> bodiesEnded_{0};
};

class WorkerConnection {
 public:
  // On the worker's thread: opens the file read-only, or keeps the open connection when it is still
  // the same file.
  db::Connection& open(const QString& path);
  // Only while no worker runs: the file's mapping goes (the next open() maps it again). Pages searches
  // touched in the mapping count as the process's resident memory while it stays, most of the file
  // after a search of one letter (the kernel maps the neighbours of each page read too).
  void releaseMapping();
  // From any thread: makes a running statement return early.
  void interrupt();
  // Only while no worker runs.
  void close();

 private:
  std::mutex mutex_;  // open and close against interrupt
  db::Connection connection_;
  QString path_;
  quint64 fileIdentity_ = 0;
  bool mapped_ = false;
  void map();
};

}  // namespace tarv
