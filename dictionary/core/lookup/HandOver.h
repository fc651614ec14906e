#pragma once
// How a search worker passes what it found to the user-interface thread: in small batches, in search
// order. The first batch leaves as soon as it fills the visible part of a tree, later ones at least
// every few milliseconds, so the first screenful appears at once and the event loop is never flooded.
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "dictionary/core/lookup/VisibleTranslations.h"

namespace tarv {

// A headword (or phrase) that passed the filter, with the number of its visible translations when the
// search counted them (-1 when it did not); the rows themselves are read when the node opens.
struct FoundHeadword {
  qint64 termId = 0;
  QString text;
  int translations = -1;
};

using HeadwordBatch = std::vector<FoundHeadword>;

// Shared by a worker and the user-interface thread for one run.
struct RunControl {
  std::atomic<bool> stop{false};
  // Headwords handed over but not yet turned into nodes; the worker waits while there are many, so a
  // search of one letter never holds the whole result in memory twice.
  std::atomic<int> pending{0};
  // Written by the term worker before it returns: the shortened text its word-root retry found,
  // empty when the typed text itself found the headwords.
  QString rootFound;

  // Sets stop and wakes the worker when it waits for the user-interface thread: a newer search waits
  // for the worker to end, and typing must not wait for a worker's sleep.
  void requestStop() {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
  }
  std::mutex mutex;
  std::condition_variable wake;
};

class HandOver {
 public:
  using Deliver = std::function<void(std::shared_ptr<HeadwordBatch>)>;
  HandOver(Deliver deliver, RunControl& control, int firstBatch);

  void add(FoundHeadword&& headword);
  void flush();
  int delivered() const { return delivered_; }
  // The first screens of headwords go over in batches of the first size, so a short first batch is
  // not followed by a wait for a large one; after them, large batches keep the hand-over cheap.
  bool pastFirstScreens() const { return delivered_ >= kFirstScreens; }
  static constexpr int kFirstScreens = 64;

 private:
  void waitWhileBehind();

  Deliver deliver_;
  RunControl& control_;
  int firstBatch_;
  int delivered_ = 0;
  HeadwordBatch batch_;
  QElapsedTimer sinceFlush_;
};

}  // namespace tarv
