#pragma once
// The progress of a running rebuild, shared by its worker and the window: the worker writes the rows
// handled in the current step, the step's row count and its start; the window reads them every second
// for the progress bar and the time estimate, and sets the stop request that the worker's next
// progress report answers by stopping.
#include <QDateTime>
#include <QString>
#include <atomic>

#include "dictionary/core/rebuild/FlatSourceLoader.h"

namespace tarv::rebuild {

class RebuildProgress {
 public:
  // For LoadCallbacks::progress: records the counts (a new step restarts the clock) and returns false
  // once a stop was requested.
  bool report(LoadStep step, qint64 done, qint64 total);
  void requestStop() { stop_ = true; }
  bool stopRequested() const { return stop_; }
  void reset();

  qint64 rows() const { return rows_; }
  qint64 maximum() const { return maximum_; }
  // Whole seconds since the current step started.
  qint64 elapsedSeconds() const;

 private:
  std::atomic<qint64> rows_{0};
  std::atomic<qint64> maximum_{0};
  std::atomic<qint64> stepStartMs_{0};
  std::atomic<int> step_{-1};
  std::atomic<bool> stop_{false};
};

// "Zbývající čas: 1:05:09": the rows left divided by the rows done, times the seconds so far; empty
// while no row is done.
QString remainingTimeText(qint64 rows, qint64 maximum, qint64 elapsedSeconds);

}  // namespace tarv::rebuild
