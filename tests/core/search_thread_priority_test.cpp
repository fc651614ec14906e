// The search workers run below the user-interface thread: Linux ignores QThread's priorities, so each
// worker raises its own nice value, and the thread that launched it keeps its own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <atomic>
#include <cerrno>

#include "dictionary/core/lookup/SearchThread.h"

namespace tarv::test {
namespace {

int ownNice() {
  errno = 0;
  const int value = getpriority(PRIO_PROCESS, 0);
  EXPECT_EQ(errno, 0);
  return value;
}

TEST(SearchThreadPriority, EveryRunOfTheWorkerIsBelowTheLaunchingThread) {
  const int launcher = ownNice();
  const int expected = qMin(19, launcher + SearchThread::kNiceBelowStarter);
  SearchThread worker;
  // The thread is started anew for every search: each run lowers itself again.
  for (int run = 0; run < 2; ++run) {
    std::atomic<int> seen{-100};
    std::atomic<pid_t> workerTid{0};
    worker.launch([&] {
      workerTid = gettid();
      seen = ownNice();
    });
    ASSERT_TRUE(worker.wait(QDeadlineTimer(10000)));
    EXPECT_NE(workerTid.load(), gettid());
    EXPECT_EQ(seen.load(), expected) << "run " << run;
    if (launcher < 19) EXPECT_GT(seen.load(), launcher);
  }
  EXPECT_EQ(ownNice(), launcher);  // the user-interface thread keeps its priority
}

}  // namespace
}  // namespace tarv::test
