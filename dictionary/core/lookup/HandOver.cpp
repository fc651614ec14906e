#include "dictionary/core/lookup/HandOver.h"

#include <chrono>

namespace tarv {

namespace {
constexpr int kLaterBatch = 512;      // headwords per batch once the first screens are over
constexpr qint64 kFlushAfterMs = 15;  // a slow statement still shows what it found so far
constexpr int kMostPending = 4096;    // headwords the user-interface thread may be behind
}  // namespace

HandOver::HandOver(Deliver deliver, RunControl& control, int firstBatch)
    : deliver_(std::move(deliver)), control_(control), firstBatch_(std::max(1, firstBatch)) {
  sinceFlush_.start();
}

void HandOver::add(FoundHeadword&& headword) {
  batch_.push_back(std::move(headword));
  const auto size = static_cast<int>(batch_.size());
  const bool early = !pastFirstScreens();
  if ((early && size >= firstBatch_) || size >= kLaterBatch || sinceFlush_.elapsed() >= kFlushAfterMs) flush();
}

void HandOver::flush() {
  sinceFlush_.restart();
  if (batch_.empty() || control_.stop.load()) {
    batch_.clear();
    return;
  }
  const auto size = static_cast<int>(batch_.size());
  control_.pending.fetch_add(size);
  delivered_ += size;
  deliver_(std::make_shared<HeadwordBatch>(std::move(batch_)));
  batch_ = HeadwordBatch();
  waitWhileBehind();
}

void HandOver::waitWhileBehind() {
  std::unique_lock<std::mutex> lock(control_.mutex);
  while (control_.pending.load() > kMostPending && !control_.stop.load()) {
    control_.wake.wait_for(lock, std::chrono::milliseconds(2));
  }
}

}  // namespace tarv
