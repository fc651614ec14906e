#pragma once
// One piece of work on a thread of its own, whose end is handed to the user-interface thread. The
// object joins its thread when it goes, so no work outlives the window that owns it; the end of work
// that finishes while its owner is being destroyed is dropped with the owner's pending events.
#include <QObject>
#include <functional>
#include <thread>

namespace tarv {

class BackgroundRun : public QObject {
 public:
  // work runs on the new thread; finished runs afterwards on the owner's thread.
  BackgroundRun(QObject* owner, std::function<void()> work, std::function<void()> finished)
      : QObject(owner), finished_(std::move(finished)) {
    thread_ = std::thread([this, work = std::move(work)] {
      work();
      QMetaObject::invokeMethod(this, [this] { finished_(); }, Qt::QueuedConnection);
    });
  }
  ~BackgroundRun() override {
    if (thread_.joinable()) thread_.join();
  }
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

 private:
  std::function<void()> finished_;
  std::thread thread_;
};

}  // namespace tarv
